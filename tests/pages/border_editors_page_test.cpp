// The Single page's common-property button with the real border and background editors: OK
// refreshes the summary, marks the project modified and repaints the live preview; Cancel
// leaves all three alone, even after the polygon library wrote points.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "PageFixture.h"
#include "controls/ControlId.h"
#include "controls/TextStatic.h"
#include "controls/WindowText.h"
#include "editors/background/DlgEditBkgnd.h"
#include "editors/border/DlgEditBorder.h"
#include "editors/polygon/DlgPolygonLib.h"
#include "model/RecordSummaries.h"
#include "pages/QtPropertyEditors.h"
#include "pages/single/SheetMainPgSingle.h"
#include "support/ModalDriver.h"

namespace vellumora::pages::testing {
namespace {

using controls::FindControl;
using vellumora::testing::ModalDriver;
using Window = SheetMainPgSingle;

// Counts the pixels whose colour is exactly rgb; the & 0xFFFFFF drops the alpha byte, so a red
// pixel read as 0xFFFF0000 from an RGB32 image compares equal to 0xFF0000.
int CountPixels(const QImage& image, uint32_t rgb) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == rgb;
  return count;
}

// Unlike the other page tests, the common-property button here opens the real border and
// background dialogs; only message boxes and file choices stay scripted.
class BorderEditorsOnThePage : public SinglePageTest {
 protected:
  BorderEditorsOnThePage() {
    editors::EditorServices editor_services;
    // The editors get only the scripted message service; the other two dialog services are left
    // null.
    editor_services.dialogs = {&messages_, nullptr, nullptr};
    editor_services.files = &files_;
    // The editors must be in services_ before the window is built on the next lines, because the
    // window takes services_ when it is constructed.
    real_editors_ = std::make_unique<QtPropertyEditors>(nullptr, editor_services);
    services_.editors = real_editors_.get();
    window_ = std::make_unique<Window>(services_);
    window_->resize(window_->sizeHint());
    window_->show();
    // Waiting for the window to be exposed lets the later grab() of the preview and the simulated
    // mouse clicks act on a mapped window.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // New is answered with p.vqs so every test starts from a fresh project; the flag is then
    // cleared so any modification seen afterwards comes from the editor alone.
    files_.ExpectChoose(controls::FileDialogKind::kNewProject, File("p.vqs"));
    std::string given;
    EXPECT_EQ(Logic().DoProjectCommand(kCmdNew, given), kStatusNewDone);
    Logic().SetModifiedFlag(false);
  }

  SingleProjectPage& Logic() { return window_->Logic(); }
  model::CommonProps& Common() { return Logic().Project().common; }
  std::string Summary() {
    return FindControl<controls::TextStatic>(window_.get(), Window::kIdCommonSummary)->Text();
  }
  // The grab is converted to RGB32 so that pixel() gives the 0xAARRGGBB form CountPixels masks.
  QImage Preview() {
    return FindControl(window_.get(), Window::kIdPreview)
        ->grab()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // Presses the common-property button; the editor that opens is handled by act.
  bool EditCommon(std::function<void(QWidget*)> act) {
    // The driver gets act before the click, because the click enters the dialog's modal loop and
    // only returns once act has closed it; the ASSERT_TRUE around each call relies on the value
    // returned here.
    ModalDriver driver(std::move(act));
    QTest::mouseClick(FindControl(window_.get(), Window::kIdCommonButton), Qt::LeftButton);
    return driver.Appeared();
  }

  std::unique_ptr<QtPropertyEditors> real_editors_;
  std::unique_ptr<Window> window_;
};

TEST_F(BorderEditorsOnThePage, BorderOkShowsEverywhere) {
  // A new project starts with the border selected, so the button opens the border editor without
  // this test choosing it.
  ASSERT_EQ(Common().selected_item, model::CommonProps::kSelectBorder);
  Common().border.used = 0;
  // Border off and summaries redrawn, so the preview starts with no red at all and any red found
  // later comes from the editor's OK.
  window_->ShowSummaries(Logic().Project());
  EXPECT_EQ(CountPixels(Preview(), 0xFF0000), 0);
  ASSERT_TRUE(EditCommon([](QWidget* modal) {
    ASSERT_NE(qobject_cast<editors::DlgEditBorder*>(modal), nullptr);
    FindControl<QCheckBox>(modal, editors::DlgEditBorder::kUseId)->setChecked(true);
    FindControl<QLineEdit>(modal, editors::DlgEditBorder::kThicknessId)->setText("3");
    // The colour field is set through SetTextAndRedraw rather than setText, as it is looked up as
    // a plain control and not as a QLineEdit.
    controls::SetTextAndRedraw(FindControl(modal, editors::DlgEditBorder::kColorId), "FF0000");
    QTest::mouseClick(FindControl(modal, controls::kOkButtonId), Qt::LeftButton);
  }));
  EXPECT_EQ(Common().border.used, 1);
  EXPECT_EQ(Common().border.thickness, 3);
  EXPECT_EQ(Summary(), model::Describe(Common().border));
  EXPECT_NE(Summary().find("thick=3"), std::string::npos);
  EXPECT_EQ(Logic().IsModified(), 1);
  // A 3-pixel red frame around the preview gives well over 100 matching pixels; the threshold only
  // proves the border is drawn.
  EXPECT_GT(CountPixels(Preview(), 0xFF0000), 100);
}

TEST_F(BorderEditorsOnThePage, BorderCancelAfterTheLibraryChangesNothing) {
  // A used user-polygon border makes the Library button ask whether the polygon may change; the
  // Yes scripted below lets the library open.
  Common().border.used = 1;
  Common().border.shape = model::Border::kShapeUserPolygon;
  // Copied before the edit so Equals can show afterwards that no field changed.
  const model::Border before = Common().border;
  const std::string summary = Summary();
  messages_.Expect("Polygon will be modified,\ndo you still want to continue?\n",
                   util::MessageResult::Yes);
  bool library_shown = false;
  ASSERT_TRUE(EditCommon([&](QWidget* modal) {
    // This inner driver is armed inside the outer act, before Library is clicked, so it catches
    // the library dialog opened from within the border editor.
    ModalDriver library([&](QWidget* inner) {
      library_shown = qobject_cast<editors::DlgPolygonLib*>(inner) != nullptr;
      QTest::mouseClick(FindControl(inner, controls::kOkButtonId), Qt::LeftButton);
    });
    QTest::mouseClick(FindControl(modal, editors::DlgEditBorder::kLibraryId), Qt::LeftButton);
    // The library has already written its points into the editor when Cancel is pressed; the
    // checks below show none of them reach the project.
    QTest::mouseClick(FindControl(modal, controls::kCancelButtonId), Qt::LeftButton);
  }));
  EXPECT_TRUE(library_shown);
  EXPECT_TRUE(Common().border.Equals(before));
  EXPECT_EQ(Summary(), summary);
  EXPECT_EQ(Logic().IsModified(), 0);
}

TEST_F(BorderEditorsOnThePage, BackgroundOkShowsEverywhere) {
  // Selecting the background makes the same button open the background editor instead.
  Common().selected_item = model::CommonProps::kSelectBackground;
  Common().bkgnd.used = 0;
  window_->ShowSummaries(Logic().Project());
  EXPECT_EQ(CountPixels(Preview(), 0x00FF00), 0);
  ASSERT_TRUE(EditCommon([](QWidget* modal) {
    ASSERT_NE(qobject_cast<editors::DlgEditBkgnd*>(modal), nullptr);
    FindControl<QCheckBox>(modal, editors::DlgEditBkgnd::kUseId)->setChecked(true);
    controls::SetTextAndRedraw(FindControl(modal, editors::DlgEditBkgnd::kSolidColorId), "00FF00");
    QTest::mouseClick(FindControl(modal, controls::kOkButtonId), Qt::LeftButton);
  }));
  EXPECT_EQ(Common().bkgnd.used, 1);
  EXPECT_EQ(Summary(), "style=colorful-solid, color=00FF00");
  EXPECT_EQ(Logic().IsModified(), 1);
  // A solid green fill covers far more of the preview than a frame, hence the larger threshold.
  EXPECT_GT(CountPixels(Preview(), 0x00FF00), 1000);

  // Unchanged: the editor ends as cancelled and the page stays as it is.
  Logic().SetModifiedFlag(false);
  // Pressing OK without touching anything counts as a cancel, so the cleared flag stays 0.
  ASSERT_TRUE(EditCommon([](QWidget* modal) {
    QTest::mouseClick(FindControl(modal, controls::kOkButtonId), Qt::LeftButton);
  }));
  EXPECT_EQ(Logic().IsModified(), 0);
}

}  // namespace
}  // namespace vellumora::pages::testing
