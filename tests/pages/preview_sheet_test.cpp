// The preview sheet and the close-up view through their widgets (offscreen): the paging strip,
// scroll bars and centring, the drawing choices kept in the settings file, image edits from
// the preview, the preview-looking dialog, help, and the close-up at true size.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <array>
#include <string>
#include <vector>

#include "controls/ButtonStrip.h"
#include "controls/ControlId.h"
#include "model/ProjectKind.h"
#include "pages/PreviewTestKit.h"
#include "pages/preview/DlgLabelZoom.h"
#include "pages/preview/PreviewPaging.h"
#include "pages/preview/PreviewSettings.h"
#include "pages/preview/SheetPreview.h"
#include "pages/preview/SheetPreviewPgGragh.h"
#include "pages/preview/SheetPreviewPgPosition.h"
#include "render/DcTestSupport.h"
#include "settings/SettingsFile.h"
#include "support/ModalDriver.h"
#include "support/TempDir.h"
#include "util/ProgramFolders.h"

namespace vellumora::pages {
namespace {

using controls::FindControl;
using testing::kLabelGreen;
using testing::kPaperGrey;
using testing::kPaperGreyRef;
using testing::PixelRect;
using testing::Rgb;

// Records each help topic asked for instead of showing it, so a test can compare the full list of
// requests; a repeated topic is appended again, not merged.
class RecordingHelp : public util::HelpService {
 public:
  void ShowTopic(const std::string& topic) override { topics.push_back(topic); }
  std::vector<std::string> topics;
};

// Edits one image record of the project the way the image editor does: writes the record,
// asks for a reload, answers whether it changed.
class ScriptedImageEditor : public ImageEditLauncher {
 public:
  // Keeps a reference to the project, so the project must outlive the editor; in the test that
  // uses it, the project is declared before the editor.
  explicit ScriptedImageEditor(model::Base& project) : project_(project) {}

  // Each call is recorded before anything else, so a cancelled edit still counts. An empty
  // bitmap_path returns false before the record is touched. Otherwise the record is marked used
  // and opaque and given the new file, and reload is called only after SetFilePath succeeds. A
  // true result is what the sheet takes as a change.
  bool EditImage(int index, int project_kind, const ImageReload& reload) override {
    calls.push_back({index, project_kind});
    if (bitmap_path.empty()) return false;
    // The index is used as given, with no range check, so callers must pass one of the project's
    // image indexes.
    model::Image& image = project_.common.images[index];
    image.used = 1;
    image.transparent = 0;
    if (!image.SetFilePath(bitmap_path)) return false;
    // The callback hands the edited record back to the preview, which reloads it into the page's
    // own image slot and redraws.
    reload(image);
    return true;
  }

  // One call as received: the image index and the project kind the preview passed.
  struct Call {
    int index;
    int kind;
  };
  std::vector<Call> calls;
  std::string bitmap_path;  // empty: the user cancels

 private:
  model::Base& project_;
};

// Each test gets a fresh program folder, so the settings file, and with it the preview state
// stored there, starts empty. The options are loaded from that file and shared with every sheet by
// pointer.
class PreviewSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the settings file is opened, so CreateOrOpen creates it in the temporary
    // folder rather than a real one.
    util::SetModuleDirectoryForTesting(program_.path().string());
    settings::SettingsFile file;
    ASSERT_TRUE(file.CreateOrOpen());
    settings::PrinterSettings printer;
    file.LoadGlobalGeneral(options_, printer);
    // Set after loading, so the pixel checks against kPaperGrey hold whatever the new settings
    // file holds for the paper colour.
    options_.PaperColor = kPaperGreyRef;
  }
  void TearDown() override { util::SetModuleDirectoryForTesting(""); }

  // Help and options point at the fixture's members, so later changes to options_ reach an open
  // sheet. With no editor passed, the image-edit button is disabled.
  PreviewServices Services(ImageEditLauncher* editor = nullptr) {
    PreviewServices services;
    services.dialogs.help = &help_;
    services.options = &options_;
    services.image_editor = editor;
    return services;
  }

  // The sheet with the layout, shown at a fixed size.
  template <typename Layout>
  void Show(SheetPreview& sheet, const Layout& layout, QSize size = QSize(900, 700)) {
    // The page draws from the fixture's images_, so an image the preview reloads lands in images_,
    // where a test can check it.
    sheet.SetLayout(images_, PreviewedLayout(layout));
    sheet.resize(size);
    sheet.show();
    // Waits until the window is exposed, so the drawing area and scroll-bar ranges are laid out
    // before any check reads them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  }

  // Grabs what the widget shows now, with the scroll offset applied. PageImage, by contrast, is
  // the whole page bitmap.
  static QImage Grab(QWidget* widget) { return widget->grab().toImage(); }

  vellumora::testing::TempDir program_;
  settings::AppOptions options_;
  RecordingHelp help_;
  // Slot i of this set holds the picture for image record i of the project.
  render::LabelImageSet images_;  // the page's slots
  testing::LayoutBuilder builder_;
};

TEST_F(PreviewSheetTest, PagingStripAndPageTextFollowThePage) {
  const render::PaperSetup paper = testing::Paper();
  // 22 labels fill a sheet, so 529 labels make 24 full sheets plus one label on the 25th: 529 = 24
  // × 22 + 1.
  model::BaseMultiple project = testing::MultipleProject(22 * 24 + 1);  // 25 sheets of 2 x 11
  render::MultiplePrintLayout layout;
  builder_.Build(layout, paper, project);
  SheetPreview sheet(SheetPreview::kMultipleCaption, Services());
  Show(sheet, layout);
  EXPECT_EQ(sheet.windowTitle(), "Preview multiple printing");
  auto* strip = sheet.findChild<controls::ButtonStrip*>();
  ASSERT_NE(strip, nullptr);
  auto* text = FindControl<QLabel>(&sheet, SheetPreviewPgGragh::kPageTextId);
  ASSERT_NE(text, nullptr);
  SheetPreviewPgGragh* graph = sheet.GraphPage();

  struct Step {
    int command;
    const char* text;
    bool back, forward;
  };
  // Trace: 1, back ten is disabled so 1, forward ten 11, next 12, last 25, forward ten is disabled
  // so 25, back ten 15, previous 14, first 1.
  const std::vector<Step> steps = {
      {0, "Page: 1 of 25", false, true},
      {kCmdBackTenPages, "Page: 1 of 25", false, true},  // disabled: a click does nothing
      {kCmdForwardTenPages, "Page: 11 of 25", true, true},
      {kCmdNextPage, "Page: 12 of 25", true, true},
      {kCmdLastPage, "Page: 25 of 25", true, false},
      {kCmdForwardTenPages, "Page: 25 of 25", true, false},
      {kCmdBackTenPages, "Page: 15 of 25", true, true},
      {kCmdPreviousPage, "Page: 14 of 25", true, true},
      {kCmdFirstPage, "Page: 1 of 25", false, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    // Command 0 only checks the starting state, without a click.
    if (step.command != 0) QTest::mouseClick(strip->Button(step.command), Qt::LeftButton);
    EXPECT_EQ(text->text().toStdString(), step.text);
    // The three backward buttons must be enabled exactly when the page is not the first, and the
    // three forward ones exactly when it is not the last.
    for (int command : {kCmdFirstPage, kCmdBackTenPages, kCmdPreviousPage})
      EXPECT_EQ(strip->IsButtonEnabled(command), step.back);
    for (int command : {kCmdNextPage, kCmdForwardTenPages, kCmdLastPage})
      EXPECT_EQ(strip->IsButtonEnabled(command), step.forward);
    // The picture is that of the page shown: the last sheet holds one label only.
    const QImage& picture = graph->PageImage();
    ASSERT_FALSE(picture.isNull());
    // Current is zero-based, so 24 is the 25th sheet. The point (400, 100) lies in a label on a
    // full sheet but on bare paper on the last sheet, which holds a single label.
    const bool last_sheet = graph->Paging().Current() == 24;
    EXPECT_EQ(Rgb(picture, 400, 100), last_sheet ? kPaperGrey : kLabelGreen);
  }
}

// The page bitmap is larger than the area. Each scroll bar ranges from 0 to bitmap size minus area
// size, so at the maximum the bitmap's last row or column meets the area's edge.
TEST_F(PreviewSheetTest, APageIsDrawnOnceAndOnlyCopiedWhileScrolling) {
  const render::PaperSetup paper = testing::Paper(0, 0, 4);  // B2: 1968 x 2783 pixels
  model::BaseSingle project = testing::SingleProject(2);
  render::SinglePrintLayout layout;
  builder_.Build(layout, paper, project);
  SheetPreview sheet(SheetPreview::kSingleCaption, Services());
  Show(sheet, layout);
  SheetPreviewPgGragh* graph = sheet.GraphPage();
  auto* vertical = FindControl<QScrollBar>(&sheet, SheetPreviewPgGragh::kVerticalScrollId);
  auto* horizontal = FindControl<QScrollBar>(&sheet, SheetPreviewPgGragh::kHorizontalScrollId);
  ASSERT_NE(vertical, nullptr);
  ASSERT_NE(horizontal, nullptr);
  const QRect area = graph->DrawingArea();
  EXPECT_TRUE(vertical->isEnabled());
  EXPECT_TRUE(horizontal->isEnabled());
  EXPECT_EQ(vertical->maximum(), 2783 - area.height());
  EXPECT_EQ(horizontal->maximum(), 1968 - area.width());
  EXPECT_EQ(vertical->pageStep(), area.height());

  // cacheKey changes only when the image data is replaced, so an equal key later proves that
  // scrolling did not redraw the page.
  const qint64 drawn = graph->PageImage().cacheKey();
  vertical->setValue(700);
  // One page step on the horizontal bar moves from 0 by the area's width, which is the position
  // checked next.
  horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(graph->VerticalAxis().Position(), 700);
  EXPECT_EQ(graph->HorizontalAxis().Position(), area.width());
  const QImage shown = Grab(graph);
  EXPECT_EQ(graph->PageImage().cacheKey(), drawn);  // not drawn again
  const QImage& page = graph->PageImage();
  for (const QPoint at : {QPoint(3, 3), QPoint(area.width() / 2, area.height() / 3),
                          QPoint(area.width() - 2, area.height() - 2)}) {
    // The area's pixel at (x, y) must equal the bitmap pixel offset by the scroll positions: for
    // example, area point (3, 3) shows bitmap point (area width + 3, 703).
    EXPECT_EQ(Rgb(shown, area.left() + at.x(), area.top() + at.y()),
              Rgb(page, area.width() + at.x(), 700 + at.y()))
        << at.x() << "," << at.y();
  }
  // Scrolling past the end stops with the bitmap's end at the area's end.
  vertical->setValue(vertical->maximum() + 500);
  // A value past the end is clamped to the maximum, 2783 minus the area height.
  EXPECT_EQ(graph->VerticalAxis().Position(), 2783 - area.height());

  // Another page keeps the scroll position and draws its own picture.
  QTest::mouseClick(sheet.findChild<controls::ButtonStrip*>()->Button(kCmdNextPage),
                    Qt::LeftButton);
  // A new cache key shows the next page drew its own bitmap, while the vertical position kept its
  // clamped value.
  EXPECT_NE(graph->PageImage().cacheKey(), drawn);
  EXPECT_EQ(graph->VerticalAxis().Position(), 2783 - area.height());
}

// A paper smaller than the area cannot scroll, so both bars are disabled and the bitmap is placed
// in the middle.
TEST_F(PreviewSheetTest, ASmallPaperIsCentredWithBothScrollBarsDisabled) {
  const render::PaperSetup paper = testing::CustomPaper(80, 60);  // 314 x 236 pixels
  model::BaseSingle project = testing::SingleProject(1);
  project.place.margin_x = project.place.margin_y = 5;
  project.place.label_width = 30;
  project.place.label_height = 20;
  render::SinglePrintLayout layout;
  builder_.Build(layout, paper, project);
  SheetPreview sheet(SheetPreview::kSingleCaption, Services());
  Show(sheet, layout);
  SheetPreviewPgGragh* graph = sheet.GraphPage();
  EXPECT_FALSE(
      FindControl<QScrollBar>(&sheet, SheetPreviewPgGragh::kVerticalScrollId)->isEnabled());
  EXPECT_FALSE(
      FindControl<QScrollBar>(&sheet, SheetPreviewPgGragh::kHorizontalScrollId)->isEnabled());

  const QRect area = graph->DrawingArea();
  // Integer halving of the spare room: if the area were 601 pixels wide, left would be area.left()
  // + 143.
  const int left = area.left() + (area.width() - 314) / 2;
  const int top = area.top() + (area.height() - 236) / 2;
  const QImage shown = Grab(graph);
  // Paper at both inner corners and non-paper one pixel beyond each side pins the bitmap's size
  // and position exactly.
  EXPECT_EQ(Rgb(shown, left, top), kPaperGrey);
  EXPECT_EQ(Rgb(shown, left + 313, top + 235), kPaperGrey);
  EXPECT_NE(Rgb(shown, left - 1, top + 100), kPaperGrey);
  EXPECT_NE(Rgb(shown, left + 314, top + 100), kPaperGrey);
  EXPECT_NE(Rgb(shown, left + 100, top - 1), kPaperGrey);
  EXPECT_NE(Rgb(shown, left + 100, top + 236), kPaperGrey);
  // The first label (5 mm in: 19 pixels) at its place on the centred paper.
  EXPECT_EQ(Rgb(shown, left + 19, top + 19), kLabelGreen);
  // One pixel to the left of the label's first column is still paper, so the label starts exactly
  // 19 pixels in.
  EXPECT_EQ(Rgb(shown, left + 18, top + 19), kPaperGrey);
}

TEST_F(PreviewSheetTest, WithoutPagesPagingIsDisabledAndNothingIsDrawn) {
  const render::PaperSetup paper = testing::Paper();
  model::BaseMultiple project = testing::MultipleProject(0);
  render::MultiplePrintLayout layout;
  builder_.Build(layout, paper, project);
  // Guards the premise: with no pages, this test really covers the empty case.
  ASSERT_EQ(layout.PageCount(), 0);
  SheetPreview sheet(SheetPreview::kMultipleCaption, Services());
  Show(sheet, layout);
  auto* strip = sheet.findChild<controls::ButtonStrip*>();
  for (int command : kPagingCommands) EXPECT_FALSE(strip->IsButtonEnabled(command)) << command;
  EXPECT_EQ(FindControl<QLabel>(&sheet, SheetPreviewPgGragh::kPageTextId)->text(), "Page: 0 of 0");
  // Runs the commands directly, bypassing the disabled buttons, to check that paging itself stays
  // on 0 and draws nothing when there are no pages.
  for (int command : kPagingCommands) sheet.GraphPage()->RunPagingCommand(command);
  EXPECT_EQ(sheet.GraphPage()->Paging().Current(), 0);
  EXPECT_TRUE(sheet.GraphPage()->PageImage().isNull());
  const QImage shown = Grab(sheet.GraphPage());
  const QRect area = sheet.GraphPage()->DrawingArea();
  // With no page bitmap, the area's centre must not show paper colour.
  EXPECT_NE(Rgb(shown, area.center().x(), area.center().y()), kPaperGrey);
}

// Each sheet writes its drawing choices and its active tab when it is destroyed, and a new sheet
// reads them back from the settings file.
TEST_F(PreviewSheetTest, DrawingChoicesAndActivePageSurviveClosingAndReopening) {
  const render::PaperSetup paper = testing::Paper();
  model::BaseSingle project = testing::SingleProject(1);
  render::SinglePrintLayout layout;
  builder_.Build(layout, paper, project);
  {
    SheetPreview sheet(SheetPreview::kSingleCaption, Services());
    Show(sheet, layout);
    // A new settings file: the real page, no false border, the preview page.
    EXPECT_TRUE(
        FindControl<QRadioButton>(&sheet, SheetPreviewPgGragh::kDrawRealPageId)->isChecked());
    EXPECT_FALSE(FindControl<QCheckBox>(&sheet, SheetPreviewPgGragh::kFalseBorderId)->isChecked());
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 0);
    QTest::mouseClick(FindControl<QRadioButton>(&sheet, SheetPreviewPgGragh::kDrawEdgeLinesId),
                      Qt::LeftButton);
    QTest::mouseClick(FindControl<QCheckBox>(&sheet, SheetPreviewPgGragh::kFalseBorderId),
                      Qt::LeftButton);
    EXPECT_EQ(sheet.GraphPage()->DrawMode(), kDrawEdgeLines);
    EXPECT_TRUE(sheet.GraphPage()->FalseBorder());
    sheet.Tabs()->setCurrentIndex(1);
  }
  {
    settings::SettingsFile file;
    ASSERT_TRUE(file.OpenExisting());
    // PreviewState holds, in order, the draw mode, the false-border flag and the active tab index.
    EXPECT_EQ(LoadPreviewState(file), (PreviewState{kDrawEdgeLines, true, 1}));
  }
  {
    SheetPreview sheet(SheetPreview::kSingleCaption, Services());
    Show(sheet, layout);
    EXPECT_TRUE(
        FindControl<QRadioButton>(&sheet, SheetPreviewPgGragh::kDrawEdgeLinesId)->isChecked());
    EXPECT_TRUE(FindControl<QCheckBox>(&sheet, SheetPreviewPgGragh::kFalseBorderId)->isChecked());
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 1);
    EXPECT_EQ(sheet.GraphPage()->DrawMode(), kDrawEdgeLines);
    QTest::mouseClick(FindControl<QRadioButton>(&sheet, SheetPreviewPgGragh::kHideEdgesId),
                      Qt::LeftButton);
  }
  settings::SettingsFile file;
  ASSERT_TRUE(file.OpenExisting());
  EXPECT_EQ(LoadPreviewState(file), (PreviewState{kHideEdges, true, 1}));
}

TEST_F(PreviewSheetTest, WithoutASettingsFileTheDefaultsServeAndNothingIsWritten) {
  // With no settings file, the sheet starts from the defaults, and the test expects the destroyed
  // sheet to create no file.
  std::filesystem::remove(settings::SettingsFilePath(false));
  {
    SheetPreview sheet(SheetPreview::kSingleCaption, Services());
    EXPECT_EQ(sheet.GraphPage()->DrawMode(), kDrawRealPage);
    sheet.GraphPage()->SetDrawMode(kHideEdges);
  }
  EXPECT_FALSE(std::filesystem::exists(settings::SettingsFilePath(false)));
}

TEST_F(PreviewSheetTest, AnImageEditedFromThePreviewIsReloadedAndMarksTheRunChanged) {
  const render::PaperSetup paper = testing::Paper();
  model::BaseMultiple project = testing::MultipleProject(3);
  render::MultiplePrintLayout layout;
  builder_.Build(layout, paper, project);
  const std::vector<uint8_t> bmp = render::testing::BuildBmpFile(
      render::testing::Fixture(24, 40, 30), [](int, int) { return 0x0000FFu; });
  const std::string path = program_.File("blue.bmp");
  vellumora::testing::WriteFileBytes(path, std::string(bmp.begin(), bmp.end()));

  {
    // Without an editor the button is disabled.
    SheetPreview sheet(SheetPreview::kMultipleCaption, Services());
    Show(sheet, layout);
    // Without an image editor in the services, the edit button starts disabled.
    EXPECT_FALSE(FindControl<QWidget>(&sheet, SheetPreviewPgGragh::kEditImageId)->isEnabled());
  }
  ScriptedImageEditor editor(project);
  SheetPreview sheet(SheetPreview::kMultipleCaption, Services(&editor));
  Show(sheet, layout);
  auto* edit = FindControl<QWidget>(&sheet, SheetPreviewPgGragh::kEditImageId);
  auto* combo = FindControl<QComboBox>(&sheet, SheetPreviewPgGragh::kImageComboId);
  ASSERT_TRUE(edit->isEnabled());
  ASSERT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->itemText(1), "image 2");

  // Cancelled: nothing changed.
  combo->setCurrentIndex(1);
  QTest::mouseClick(edit, Qt::LeftButton);
  ASSERT_EQ(editor.calls.size(), 1u);
  EXPECT_EQ(editor.calls[0].index, 1);
  EXPECT_EQ(editor.calls[0].kind, model::kProjectMultiple);
  EXPECT_FALSE(sheet.IsChanged());
  const PixelRect first =
      testing::ToPixels(layout.PageWithTexts(0).rows[0].items[0].rect, project.place);
  EXPECT_EQ(Rgb(sheet.GraphPage()->PageImage(), first.left + 2, first.top + 2), kLabelGreen);

  editor.bitmap_path = path;
  QTest::mouseClick(edit, Qt::LeftButton);
  // A successful edit marks the run changed, reloads slot 1 and keeps the combo on the edited
  // image. The combo text gains " - used" because the editor set used to 1.
  EXPECT_TRUE(sheet.IsChanged());
  EXPECT_FALSE(images_.At(1).IsNull());  // loaded into the page's own slot
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(combo->itemText(1), "image 2 - used");
  const QImage& picture = sheet.GraphPage()->PageImage();
  // Blue covers offsets 0..39 by 0..29 from the label's corner, so (39, 29) is blue and (41, 31)
  // is outside the picture and stays label green.
  EXPECT_EQ(Rgb(picture, first.left + 2, first.top + 2), 0x0000FFu);
  EXPECT_EQ(Rgb(picture, first.left + 39, first.top + 29), 0x0000FFu);
  EXPECT_EQ(Rgb(picture, first.left + 41, first.top + 31), kLabelGreen);

  // A record that is not one of the project's is no business of the preview.
  model::Image stranger;
  stranger.used = 1;
  sheet.GraphPage()->ReloadImage(stranger);
  EXPECT_EQ(Rgb(sheet.GraphPage()->PageImage(), first.left + 2, first.top + 2), 0x0000FFu);
}

TEST_F(PreviewSheetTest, NewLooksDrawThePageAgain) {
  const render::PaperSetup paper = testing::Paper(20, 20);  // 78-pixel edges
  model::BaseSingle project = testing::SingleProject(1);
  render::SinglePrintLayout layout;
  builder_.Build(layout, paper, project);
  SheetPreview sheet(SheetPreview::kSingleCaption, Services());
  Show(sheet, layout);
  SheetPreviewPgGragh* graph = sheet.GraphPage();
  graph->SetDrawMode(kDrawEdgeLines);
  // With a one-pixel edge line, the line sits at the 78-pixel margin and the label's green starts
  // by x = 81.
  options_.EdgeThickness = 1;
  EXPECT_EQ(Rgb(graph->PageImage(), 5, 5), kPaperGrey);
  EXPECT_NE(Rgb(graph->PageImage(), 78, 400), kLabelGreen);
  EXPECT_EQ(Rgb(graph->PageImage(), 81, 400), kLabelGreen);

  // The options are the program's: a change shows at the next drawing.
  options_.PaperColor = 0xFFFFFF;
  // The sheet reads the shared options when it draws, so the new colour appears in the bitmap
  // without any call to the sheet.
  EXPECT_EQ(Rgb(graph->PageImage(), 5, 5), 0xFFFFFFu);

  // "Edit preview looking" edits them; OK draws with the new thickness.
  vellumora::testing::ModalDriver driver([](QWidget* dialog) {
    auto* thickness = FindControl<QLineEdit>(dialog, 1080);
    ASSERT_NE(thickness, nullptr);
    thickness->setText("8");
    QTest::mouseClick(FindControl<QPushButton>(dialog, 1038), Qt::LeftButton);
  });
  QTest::mouseClick(FindControl<QWidget>(&sheet, SheetPreviewPgGragh::kPreviewLookingId),
                    Qt::LeftButton);
  EXPECT_TRUE(driver.Appeared());
  EXPECT_EQ(options_.EdgeThickness, 8);
  // The thicker line now reaches x = 81, which was green at thickness 1.
  EXPECT_NE(Rgb(graph->PageImage(), 81, 400), kLabelGreen);
}

TEST_F(PreviewSheetTest, HelpEnterAndEscape) {
  SheetPreview sheet(SheetPreview::kFormatCaption, Services());
  sheet.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  QTest::mouseClick(FindControl<QWidget>(&sheet, SheetPreviewPgGragh::kHelpId), Qt::LeftButton);
  EXPECT_EQ(help_.topics, std::vector<std::string>{"project/preview.htm"});
  // Return leaves the sheet open; only Escape closes it, and closing that way rejects.
  QTest::keyClick(&sheet, Qt::Key_Return);
  EXPECT_TRUE(sheet.isVisible());
  QTest::keyClick(&sheet, Qt::Key_Escape);
  EXPECT_FALSE(sheet.isVisible());
  EXPECT_EQ(sheet.result(), QDialog::Rejected);
}

TEST_F(PreviewSheetTest, ShowFormatRunsTheSheetModallyOnBothPages) {
  const render::PaperSetup paper = testing::Paper();
  model::BaseFormat project = testing::FormatProject(40);
  render::FormatPrintLayout layout;
  builder_.Build(layout, paper, project);
  SheetPreview sheet(SheetPreview::kFormatCaption, Services());
  int pages_seen = -1;
  const model::Base* position_project = nullptr;
  // The checks run inside the callback because the sheet's state has to be read while ShowFormat's
  // modal loop is still running; rejecting then ends the loop.
  vellumora::testing::ModalDriver driver([&](QWidget* dialog) {
    pages_seen = sheet.GraphPage()->Paging().Count();
    position_project = sheet.PositionPage()->Layout().Project();
    static_cast<QDialog*>(dialog)->reject();
  });
  EXPECT_EQ(sheet.ShowFormat(images_, layout), QDialog::Rejected);
  EXPECT_TRUE(driver.Appeared());
  EXPECT_EQ(pages_seen, 2);
  // The position page refers to the caller's own project object, checked by address.
  EXPECT_EQ(position_project, &project);
  EXPECT_FALSE(sheet.IsChanged());
}

TEST_F(PreviewSheetTest, CloseUpDrawsTheFirstSheetAtTheScreensTrueSize) {
  const render::PaperSetup paper = testing::Paper(5, 5);
  model::BaseSingle project = testing::SingleProject(2);
  render::SinglePrintLayout layout;
  builder_.Build(layout, paper, project);
  DlgLabelZoom zoom(Services());
  bool checked = false;
  // An ASSERT inside the callback returns only from the lambda, so the checked flag confirms the
  // callback ran to its end.
  vellumora::testing::ModalDriver driver([&](QWidget* dialog) {
    EXPECT_EQ(dialog, &zoom);
    const QImage& picture = zoom.Picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), zoom.size());
    const PixelRect first =
        testing::ToPixels(layout.Pages()[0].rows[0].items[0].rect, project.place);
    // The close-up scales layout pixels by DPI / 100. At 96 DPI, for example, the layout point 120
    // maps to 115 after truncation.
    const double scale_x = zoom.DpiX() / 100.0;
    const double scale_y = zoom.DpiY() / 100.0;
    EXPECT_EQ(Rgb(picture, static_cast<int>((first.left + 20) * scale_x),
                  static_cast<int>((first.top + 20) * scale_y)),
              kLabelGreen);
    checked = true;
    zoom.reject();
  });
  // Both trailing arguments are null. The dialog runs modally until the callback rejects it, and
  // its result comes back here.
  EXPECT_EQ(zoom.Run(images_, &layout, nullptr, nullptr), QDialog::Rejected);
  EXPECT_TRUE(driver.Appeared());
  EXPECT_TRUE(checked);
  EXPECT_EQ(zoom.windowTitle(), "Close-up view");
}

}  // namespace
}  // namespace vellumora::pages
