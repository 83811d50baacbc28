// The border editor, the polygon library and the user polygon editor as windows: what their
// controls enable, show and remember, and how the two polygon editors hand their points to the
// border editor (and back out of it on Cancel).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "controls/ControlId.h"
#include "controls/HideButton.h"
#include "controls/TextStatic.h"
#include "editors/DcCanvas.h"
#include "editors/border/DlgEditBorder.h"
#include "editors/polygon/DlgPolygonLib.h"
#include "editors/polygon/DlgUserPolygon.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/dc/ImageDc.h"
#include "render/drawing/BorderDrawing.h"
#include "settings/SettingsFile.h"
#include "support/ModalDriver.h"
#include "support/TempProgramFolder.h"

namespace vellumora::editors {
namespace {

using controls::FindControl;
using util::MessageResult;

// The library asks this before OK hands its outline over; Yes goes on and No keeps the library
// open.
constexpr const char* kLibraryQuestion =
    "Polygon will be modified,\ndo you still want to continue?\n";

template <typename T = QWidget>
T* Control(const QWidget* dialog, int id) {
  // A missing control fails the test without stopping it, and null is returned.
  T* control = FindControl<T>(dialog, id);
  EXPECT_NE(control, nullptr) << "control " << id;
  return control;
}

template <typename T = QWidget>
T* Named(const QWidget* dialog, const char* name) {
  // Controls without a numeric id are found by their Qt object name.
  T* control = dialog->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

void Click(const QWidget* dialog, int id) {
  // A real mouse click is sent, so the button reacts as it would to a user.
  QTest::mouseClick(Control(dialog, id), Qt::LeftButton);
}

std::string Text(const QWidget* dialog, int id) {
  // The control must be a TextStatic; its text is read back through Text().
  return Control<controls::TextStatic>(dialog, id)->Text();
}

class PolygonDialogsTest : public ::testing::Test {
 protected:
  PolygonDialogsTest() {
    // Members are initialised before this body runs, so the settings file is created while the
    // temporary program folder already exists.
    settings::SettingsFile settings;
    EXPECT_TRUE(settings.CreateOrOpen());
  }
  void TearDown() override {
    std::string why;
    // Done fails when an expected message box was never shown, and why gives the reason.
    EXPECT_TRUE(messages_.Done(&why)) << why;
  }
  // Only the scripted message boxes are supplied; the other two services are null.
  controls::DialogServices Services() { return {&messages_, nullptr, nullptr}; }

  vellumora::testing::TempProgramFolder program_{false};
  platform::ScriptedMessageBoxService messages_;
};

TEST_F(PolygonDialogsTest, BorderControlsFollowUseAndShape) {
  model::Border border;
  DlgEditBorder dialog(border, std::nullopt, Services());
  dialog.show();
  auto* use = Control<QCheckBox>(&dialog, DlgEditBorder::kUseId);
  auto* shape = Control<QComboBox>(&dialog, DlgEditBorder::kShapeId);
  // While the border is unused, thickness and shape are disabled.
  EXPECT_FALSE(Control(&dialog, DlgEditBorder::kThicknessId)->isEnabled());
  EXPECT_FALSE(shape->isEnabled());
  use->click();
  struct Case {
    int index;
    bool gap, corner, slash, polygon;
  };
  // Shapes 3 and 4 use gap and corner width, only 4 uses the slashes, shape 5 uses only the
  // polygon library, and shape 0 only the gap.
  const Case cases[] = {{3, true, true, false, false},
                        {4, true, true, true, false},
                        {5, false, false, false, true},
                        {0, true, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    shape->setCurrentIndex(c.index);
    EXPECT_TRUE(Control(&dialog, DlgEditBorder::kThicknessId)->isEnabled());
    EXPECT_EQ(Control(&dialog, DlgEditBorder::kGapId)->isEnabled(), c.gap);
    EXPECT_EQ(Control(&dialog, DlgEditBorder::kCornerWidthId)->isEnabled(), c.corner);
    // The slash controls have consecutive ids, so +3 reaches the fourth of them.
    EXPECT_EQ(Control(&dialog, DlgEditBorder::kSlashTopLeftId + 3)->isEnabled(), c.slash);
    EXPECT_EQ(Control(&dialog, DlgEditBorder::kLibraryId)->isEnabled(), c.polygon);
    // Each shape change moves the focus onto the widget Hide() returns.
    EXPECT_EQ(dialog.focusWidget(), dialog.Hide());  // a new shape moves the focus away
  }
}

TEST_F(PolygonDialogsTest, BorderOkRefusesOrWrites) {
  model::Border border;
  border.used = 1;
  border.shape = model::Border::kShapeEllipse;
  // The 100 by 50 label size lets OK check the adjustments against the label.
  DlgEditBorder dialog(border, BorderEditor::LabelSize{100, 50}, Services());
  dialog.show();
  Control<QLineEdit>(&dialog, DlgEditBorder::kCountId)->setText("0");
  // A count of 0 shows this error, and the dialog stays open with the stored count left at 1.
  messages_.Expect("Error\nBorder count must >= 1\n");
  Click(&dialog, controls::kOkButtonId);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(border.count, 1);

  Control<QLineEdit>(&dialog, DlgEditBorder::kCountId)->setText("2");
  Control<QLineEdit>(&dialog, DlgEditBorder::kAdjustLeftId)->setText("50");
  // The control two ids after the left adjustment holds adjust_right; 50 + 50 on a width of 100
  // leaves nothing inside, but 50 + 49 leaves 1 and is accepted.
  Control<QLineEdit>(&dialog, DlgEditBorder::kAdjustLeftId + 2)->setText("50");
  messages_.Expect("Error\nBorder adjustments leave nothing of the label inside them\n");
  Click(&dialog, controls::kOkButtonId);
  Control<QLineEdit>(&dialog, DlgEditBorder::kAdjustLeftId + 2)->setText("49");
  Click(&dialog, controls::kOkButtonId);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(border.count, 2);
  EXPECT_EQ(border.adjust_right, 49);
}

// The border as the label drawing draws it on a white 100 x 100 picture: the colour on its
// top edge, and in the middle.
std::pair<uint32_t, uint32_t> DrawnEdgeAndMiddle(const model::Border& border) {
  // Drawing happens in an inner scope so the ImageDc is gone before the pixels are read; masking
  // with 0xFFFFFF drops the alpha byte.
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    render::ImageDc dc(&image);
    render::DrawBorder(dc, 0, 0, 100, 100, border, false);
  }
  // Pixel (50, 1) lies on the top edge and (50, 50) in the middle.
  return {image.pixel(50, 1) & 0xFFFFFF, image.pixel(50, 50) & 0xFFFFFF};
}

TEST_F(PolygonDialogsTest, APolygonBorderStoredWithoutRingsIsDrawnAfterOk) {
  // A square outline in red, stored (as by a file) with a ring count of 0.
  model::Border border;
  border.used = 1;
  border.shape = model::Border::kShapeUserPolygon;
  border.count = 0;
  border.thickness = 3;
  border.color = 0x0000FF;
  border.point_count = 4;
  border.points[1] = {65535, 0};
  border.points[2] = {65535, 65535};
  border.points[3] = {0, 65535};
  // With a ring count of 0 the outline is not drawn at all, so the edge stays white.
  ASSERT_EQ(DrawnEdgeAndMiddle(border).first, 0xFFFFFFu);  // nothing drawn

  DlgEditBorder dialog(border, std::nullopt, Services());
  dialog.show();
  // The count box is disabled for a user polygon, so OK writes a count of 1 itself.
  EXPECT_FALSE(Control(&dialog, DlgEditBorder::kCountId)->isEnabled());
  Click(&dialog, controls::kOkButtonId);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(border.count, 1);
  // The stored 0x0000FF reads back as 0xFF0000 from the image, bytes in reverse order; the middle
  // stays white because only the outline is drawn.
  EXPECT_EQ(DrawnEdgeAndMiddle(border), std::pair(0xFF0000u, 0xFFFFFFu));
}

TEST_F(PolygonDialogsTest, LibraryPointsGoBackOutOnCancel) {
  model::Border border;
  border.used = 1;
  border.shape = model::Border::kShapeUserPolygon;
  const model::Border before = border;
  DlgEditBorder dialog(border, std::nullopt, Services());
  dialog.show();
  EXPECT_EQ(Text(&dialog, DlgEditBorder::kPointsId), "Points = 0");
  // The library opens on its remembered (default) Standard outline; OK asks first.
  messages_.Expect(kLibraryQuestion, MessageResult::Yes);
  // The driver is set up before the click because the click blocks until the modal library closes;
  // the callback runs once the library appears.
  vellumora::testing::ModalDriver library([](QWidget* modal) {
    ASSERT_NE(qobject_cast<DlgPolygonLib*>(modal), nullptr);
    Click(modal, controls::kOkButtonId);
  });
  Click(&dialog, DlgEditBorder::kLibraryId);
  ASSERT_TRUE(library.Appeared());
  // The library's outline replaces the points at once, and the points label follows the new count.
  EXPECT_GT(border.point_count, 3);
  EXPECT_EQ(Text(&dialog, DlgEditBorder::kPointsId),
            "Points = " + std::to_string(border.point_count));
  Click(&dialog, controls::kCancelButtonId);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Cancel puts back every point the library wrote.
  EXPECT_TRUE(border.Equals(before));
}

TEST_F(PolygonDialogsTest, UserPolygonPointsMakeTheBorderOkWrite) {
  model::Border border;
  border.used = 1;
  border.shape = model::Border::kShapeUserPolygon;
  border.point_count = 3;
  border.points[1] = {65024, 0};
  border.points[2] = {0, 65024};
  DlgEditBorder dialog(border, std::nullopt, Services());
  dialog.show();
  vellumora::testing::ModalDriver user([](QWidget* modal) {
    ASSERT_NE(qobject_cast<DlgUserPolygon*>(modal), nullptr);
    // Spaces around the comma are accepted.
    Control<QLineEdit>(modal, DlgUserPolygon::kInputId)->setText("256 , 256");
    Click(modal, DlgUserPolygon::kAddId);
    Click(modal, controls::kOkButtonId);
  });
  Click(&dialog, DlgEditBorder::kUserPolygonId);
  ASSERT_TRUE(user.Appeared());
  // The border gains the fourth point at once, with the typed 256 stored as 65280 in slot 0.
  EXPECT_EQ(border.point_count, 4);
  EXPECT_EQ(border.points[0], (model::BorderPoint{65280, 65280}));
  EXPECT_EQ(Text(&dialog, DlgEditBorder::kPointsId), "Points = 4");
  Click(&dialog, controls::kOkButtonId);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(border.point_count, 4);
}

TEST_F(PolygonDialogsTest, LibraryRegeneratesAndEnablesAsTheParametersChange) {
  DlgPolygonLib dialog(Services());
  dialog.show();
  Named<QTabWidget>(&dialog, "tabs")->setCurrentIndex(PolygonLibrary::kFun);
  Named<QAbstractButton>(&dialog, "funShape1")->click();  // "Equivalent"
  Named<QLineEdit>(&dialog, "funCount")->setText("6");
  // The fun outline is regenerated on each change: a count of 6 gives exactly 6 points.
  EXPECT_EQ(Text(&dialog, DlgPolygonLib::kPointsLabelId), "Points = 6");
  EXPECT_EQ(dialog.Result().Count(), 6);
  // The "Equivalent" shape has no depth; "Egg" uses the depth but neither count nor rotation.
  EXPECT_FALSE(Named(&dialog, "funDepth")->isEnabled());
  Named<QAbstractButton>(&dialog, "funShape3")->click();  // "Egg"
  EXPECT_FALSE(Named(&dialog, "funCount")->isEnabled());
  EXPECT_FALSE(Named(&dialog, "funRotate")->isEnabled());
  EXPECT_TRUE(Named(&dialog, "funDepth")->isEnabled());

  Named<QTabWidget>(&dialog, "tabs")->setCurrentIndex(PolygonLibrary::kStandard);
  // Turning off the left side disables its count and the top's degree; the "Round" shape enables
  // the top degree but not the left one.
  Named<QCheckBox>(&dialog, "standardLeftUse")->setChecked(false);
  EXPECT_FALSE(Named(&dialog, "standardLeftCount")->isEnabled());
  EXPECT_FALSE(Named(&dialog, "standardTopDegree")->isEnabled());
  Named<QAbstractButton>(&dialog, "standardShape4")->click();  // "Round"
  EXPECT_TRUE(Named(&dialog, "standardTopDegree")->isEnabled());
  EXPECT_FALSE(Named(&dialog, "standardLeftDegree")->isEnabled());

  // OK asks; No keeps the library open.
  messages_.Expect(kLibraryQuestion, MessageResult::No);
  Click(&dialog, controls::kOkButtonId);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PolygonDialogsTest, LibraryParametersAreRememberedEvenOnCancel) {
  {
    DlgPolygonLib dialog(Services());
    dialog.show();
    Named<QTabWidget>(&dialog, "tabs")->setCurrentIndex(PolygonLibrary::kHouse);
    Named<QCheckBox>(&dialog, "houseFlag2")->setChecked(true);  // chimney
    Named<QAbstractButton>(&dialog, "houseEdge3")->click();     // "no edge"
    Named<QTabWidget>(&dialog, "tabs")->setCurrentIndex(PolygonLibrary::kFun);
    Named<QLineEdit>(&dialog, "funRotate")->setText("12.5");
    Named<QTabWidget>(&dialog, "tabs")->setCurrentIndex(PolygonLibrary::kHouse);
    // Cancel still saves the current tab and every tab's parameters.
    Click(&dialog, controls::kCancelButtonId);
  }
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  EXPECT_EQ(settings.LoadPolygonLibTab(), PolygonLibrary::kHouse);
  EXPECT_EQ(settings.LoadPolygonLibHouse().selected, 3);
  EXPECT_EQ(settings.LoadPolygonLibFun().rotation, 12.5);

  DlgPolygonLib again(Services());
  EXPECT_EQ(Named<QTabWidget>(&again, "tabs")->currentIndex(), PolygonLibrary::kHouse);
  EXPECT_TRUE(Named<QCheckBox>(&again, "houseFlag2")->isChecked());
  // The saved rotation 12.5 is shown with two decimals.
  EXPECT_EQ(Named<QLineEdit>(&again, "funRotate")->text(), "12.50");
  // The house with a chimney and no edge regenerates to 9 points as soon as the dialog is built.
  EXPECT_EQ(Text(&again, DlgPolygonLib::kPointsLabelId), "Points = 9");
}

TEST_F(PolygonDialogsTest, UserPolygonPicksListsAndRemembersHowItShowsPoints) {
  model::Border border;
  {
    DlgUserPolygon dialog(border, Services());
    dialog.show();
    auto* input = Control<QLineEdit>(&dialog, DlgUserPolygon::kInputId);
    auto* preview = Named<DcCanvas>(&dialog, "preview");
    // Preview clicks are measured from the grid's top-left corner, and the input box shows them
    // one-based: offset (11, 36) gives "12, 37", and (254, 0) gives "255, 1".
    const QPoint grid(DlgUserPolygon::kPreview.left, DlgUserPolygon::kPreview.top);
    QTest::mouseDClick(preview, Qt::LeftButton, {}, grid + QPoint(11, 36));
    EXPECT_EQ(input->text(), "12, 37");
    QTest::mouseDClick(preview, Qt::LeftButton, {}, grid + QPoint(254, 0));
    EXPECT_EQ(input->text(), "255, 1");
    Click(&dialog, DlgUserPolygon::kAddId);
    // Text without a space after the comma is accepted as well.
    input->setText("12,37");
    Click(&dialog, DlgUserPolygon::kAddId);
    auto* list = Named<QTableWidget>(&dialog, "pointList");
    ASSERT_EQ(list->rowCount(), 2);
    // The list numbers its rows from 1 and shows x and y in the next two columns.
    EXPECT_EQ(list->item(1, 0)->text(), "2");
    EXPECT_EQ(list->item(1, 1)->text(), "12");
    EXPECT_EQ(list->item(1, 2)->text(), "37");
    EXPECT_EQ(list->currentRow(), 1);  // the new point is selected
    input->clear();
    // Emitting the double-click signal on row 0 copies that point back into the input box.
    list->cellDoubleClicked(0, 1);
    EXPECT_EQ(input->text(), "255, 1");

    // Two points are too few, so OK shows this message and the dialog stays open.
    messages_.Expect("You must add at least 3 points.");
    Click(&dialog, controls::kOkButtonId);
    EXPECT_TRUE(dialog.isVisible());
    // The chosen way of showing points is saved even though the dialog is cancelled, while the
    // border keeps no points.
    Named<QAbstractButton>(&dialog, "showPoints2")->click();
    Click(&dialog, controls::kCancelButtonId);
  }
  EXPECT_EQ(border.point_count, 0);
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  EXPECT_EQ(settings.LoadUserPolygonShowPoints(), 2);
}

}  // namespace
}  // namespace vellumora::editors
