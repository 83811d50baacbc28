// The Single page's window: what it enables, shows and previews as a project comes and goes.

#include <QLabel>
#include <QTest>

#include "PageFixture.h"
#include "controls/ControlId.h"
#include "controls/LabelRichEdit.h"
#include "controls/TextStatic.h"
#include "controls/ZorderPopup.h"
#include "pages/LabelPreviewBox.h"
#include "pages/single/SheetMainPgSingle.h"

namespace vellumora::pages::testing {
namespace {

using controls::FindControl;
using Window = SheetMainPgSingle;

// Checks how the label preview fits a label into its frame and, through a shown SheetMainPgSingle
// window, which controls a project enables, what the scale caption says and how the pick list sets
// the common property. ComputeLabelPreview gives the drawing area inside the frame, the rectangle
// that the label is centred in, and the whole percent scale. The window tests create projects
// through the page logic and then read the real widgets.
TEST(LabelPreview, FitsAndCentres) {
  const util::Rect frame{0, 0, 222, 122};  // the drawing area is 200 x 100 at (11, 11)
  struct Case {
    int32_t width, height;
    util::Rect target;
    int percent;
  };
  // Worked: 100x50 fits, so x = 11 + (200-100)/2 = 61 and y = 11 + (100-50)/2 = 36. 400x100 scales
  // by 200/400 to 200x50 at y 36. 300x300 scales by 100/300 to 100x100 at x 61, and 33.3 truncates
  // to 33.
  const Case cases[] = {
      {100, 50, {61, 36, 161, 86}, 100},    // fits: full size, centred
      {200, 100, {11, 11, 211, 111}, 100},  // exactly
      {400, 100, {11, 36, 211, 86}, 50},    // twice as wide
      {300, 300, {61, 11, 161, 111}, 33},   // a third, truncated
  };
  for (const Case& c : cases) {
    LabelPreviewGeometry geometry = ComputeLabelPreview(frame, c.width, c.height);
    EXPECT_EQ(geometry.area, (util::Rect{11, 11, 211, 111}));
    EXPECT_EQ(geometry.target, c.target) << c.width << "x" << c.height;
    EXPECT_EQ(geometry.percent, c.percent) << c.width << "x" << c.height;
  }
}

// Shows the real window and waits until it is exposed, so painting and mouse clicks reach its
// widgets.
class SinglePageWindow : public SinglePageTest {
 protected:
  SinglePageWindow() : window_(services_) {
    window_.resize(window_.sizeHint());
    window_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  SingleProjectPage& Logic() { return window_.Logic(); }
  // The caption that states the preview's scale, or that nothing is drawn.
  std::string Resize() {
    return FindControl<QLabel>(&window_, Window::kIdResize)->text().toStdString();
  }
  void NewProjectHere(const std::string& path) {
    files_.ExpectChoose(controls::FileDialogKind::kNewProject, path);
    std::string given;
    ASSERT_EQ(Logic().DoProjectCommand(kCmdNew, given), kStatusNewDone);
  }

  Window window_;
};

// Every project control is disabled without a project, enabled after New and disabled again after
// close. The common caption follows the selected item, which is the border at first.
TEST_F(SinglePageWindow, ControlsFollowTheProject) {
  const int project_controls[] = {
      Window::kIdPlaceSummary, Window::kIdPlaceButton,   Window::kIdTraceSummary,
      Window::kIdTraceButton,  Window::kIdFontSummary,   Window::kIdFontButton,
      Window::kIdAlignSummary, Window::kIdAlignButton,   Window::kIdZorderSummary,
      Window::kIdZorderButton, Window::kIdCommonSummary, Window::kIdCommonButton,
      Window::kIdPickButton,   Window::kIdLabelText};
  auto* text = FindControl<controls::LabelRichEdit>(&window_, Window::kIdLabelText);
  auto* place = FindControl<controls::TextStatic>(&window_, Window::kIdPlaceSummary);
  auto* caption = FindControl<QLabel>(&window_, Window::kIdCommonCaption);
  for (int id : project_controls) {
    ASSERT_NE(FindControl(&window_, id), nullptr) << id;
    EXPECT_FALSE(FindControl(&window_, id)->isEnabled()) << id;
  }
  EXPECT_EQ(Resize(), "No project to draw");
  EXPECT_EQ(caption->text().toStdString(), "Common");

  NewProjectHere(File("p.vqs"));
  for (int id : project_controls) EXPECT_TRUE(FindControl(&window_, id)->isEnabled()) << id;
  EXPECT_FALSE(place->Text().empty());
  EXPECT_EQ(caption->text().toStdString(), "Border");
  EXPECT_EQ(text->Text(), Logic().Project().text);

  // Typing is a change of the project; typing it back is none.
  QTest::keyClicks(text, "!");
  EXPECT_EQ(Logic().IsModified(), 1);
  QTest::keyClick(text, Qt::Key_Backspace);
  EXPECT_EQ(Logic().IsModified(), 0);

  std::string given;
  Logic().DoProjectCommand(kCmdClose, given);
  for (int id : project_controls) EXPECT_FALSE(FindControl(&window_, id)->isEnabled()) << id;
  EXPECT_TRUE(place->Text().empty());
  EXPECT_EQ(text->Text(), "");
  EXPECT_EQ(Resize(), "No project to draw");
}

TEST_F(SinglePageWindow, ThePreviewShowsTheScale) {
  NewProjectHere(File("p.vqs"));
  auto* preview = FindControl(&window_, Window::kIdPreview);
  model::Place& place = Logic().Project().place;
  place.label_width = 25.4;  // an inch: 100 pixels, fits
  place.label_height = 12.7;
  preview->repaint();
  EXPECT_EQ(Resize(), "Resize 100%");
  // Eight times the drawing area's width: shown at an eighth.
  const LabelPreviewGeometry area =
      ComputeLabelPreview({0, 0, preview->width(), preview->height()}, 0, 0);
  // 25.4 mm is 100 pixels, so 0.254 mm is one pixel. Eight drawing-area widths give 100/8 = 12.5,
  // truncated to 12.
  place.label_width = area.area.Width() * 8 * 0.254;
  preview->repaint();
  EXPECT_EQ(Resize(), "Resize 12%");
}

TEST_F(SinglePageWindow, ThePickListChoosesTheCommonProperty) {
  NewProjectHere(File("p.vqs"));
  auto* list = window_.findChild<controls::ZorderPopup*>();
  ASSERT_NE(list, nullptr);
  QTest::mouseClick(FindControl<QWidget>(&window_, Window::kIdPickButton), Qt::LeftButton);
  ASSERT_TRUE(list->isVisible());
  // The second row: the background.
  QTest::mouseClick(list, Qt::LeftButton, {},
                    QPoint(20, controls::ZorderPopup::kTopLines + list->ItemHeight() * 3 / 2));
  // A pick closes the list, selects the background, renames the caption and marks the project
  // modified.
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(Logic().Project().common.selected_item, model::CommonProps::kSelectBackground);
  EXPECT_EQ(FindControl<QLabel>(&window_, Window::kIdCommonCaption)->text().toStdString(), "Bkgnd");
  EXPECT_EQ(Logic().IsModified(), 1);
}

}  // namespace
}  // namespace vellumora::pages::testing
