// Texts that do not fit their labels are cut at the label's edge, so the Single page and the
// preview sheet say so; and the Single page's live preview of a huge label stays as small as
// the preview box.

#include <QLabel>
#include <QTest>

#include "PreviewTestKit.h"
#include "SingleWindowFixture.h"
#include "pages/LabelPreviewBox.h"
#include "pages/preview/SheetPreviewPgGragh.h"
#include "render/dc/Dc.h"
#include "render/dc/DeviceCaps.h"
#include "render/layout/LabelFont.h"

namespace vellumora::pages::testing {
namespace {

// A line that the project's label font draws at least `mm` wide, and less than a character
// more.
std::string LineOfWidth(const model::Base& project, double mm) {
  render::FixedDeviceMeasurer measurer;
  render::MeasurerFontGuard font(measurer, render::LabelLogFont(project.font));
  const int32_t wanted = util::MmToHundredthsInch(mm);
  std::string line;
  for (size_t i = 0; measurer.Measure(line).width < wanted; ++i) line += "Harbour Lane "[i % 13];
  return line;
}

class SinglePageFit : public SingleWindowTest {
 protected:
  SinglePageFit() {
    files_.ExpectChoose(controls::FileDialogKind::kNewProject, File("p.vqs"));
    std::string given;
    EXPECT_EQ(Logic().DoProjectCommand(kCmdNew, given), kStatusNewDone);
  }

  std::string Notice() {
    return window_.findChild<QLabel*>(SheetMainPgSingle::kOverflowName)->text().toStdString();
  }
};

TEST_F(SinglePageFit, ThePageSaysWhenTheTextDoesNotFit) {
  EXPECT_EQ(Notice(), "");  // the template's sample fits
  Editor()->moveCursor(QTextCursor::End);
  QTest::keyClicks(Editor(), " and a line far too long to fit on any label of this sheet");
  EXPECT_EQ(Notice(), "Text wider than the label");
  Editor()->SetText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12");
  EXPECT_EQ(Notice(), "Text taller than the label");
  Editor()->SetText("Fits");
  EXPECT_EQ(Notice(), "");
  messages_.Expect("Save change of the Single project?", util::MessageResult::No);
  std::string given;
  Logic().DoProjectCommand(kCmdClose, given);
  EXPECT_EQ(Notice(), "");
}

// The shipped template sets its text 12 mm in from the left edge (clear of its images): a line
// narrower than the label but wider than the room left is cut at the right edge.
TEST_F(SinglePageFit, TextCutAfterTheTemplatesMarginIsNoticed) {
  Editor()->SetText(LineOfWidth(Logic().Project(), 60));
  EXPECT_EQ(Notice(), "Text wider than the label");
}

TEST_F(SinglePageFit, EveryAlignmentIsNoticedWhereItCutsTheText) {
  model::BaseSingle& project = Logic().Project();
  project.common.border.used = 0;  // no rings: only the label's edges count
  ASSERT_DOUBLE_EQ(project.place.label_width, 66.67);
  ASSERT_DOUBLE_EQ(project.place.label_height, 25.4);
  struct Case {
    uint8_t horizontal;
    double margin;  // horizontal, mm
    double width;   // of the line, mm
    uint8_t vertical;
    double vertical_margin;
    const char* notice;
  };
  using model::Align;
  const char* const kWider = "Text wider than the label";
  const char* const kTaller = "Text taller than the label";
  const Case cases[] = {
      {Align::kLeft, 12, 54, Align::kMiddle, 0, ""},
      {Align::kLeft, 12, 60, Align::kMiddle, 0, kWider},
      {Align::kLeft, -2, 30, Align::kMiddle, 0, kWider},
      {Align::kCenterLeft, 12, 60, Align::kMiddle, 0, ""},
      {Align::kCenter, 12, 64, Align::kMiddle, 0, ""},
      {Align::kCenter, 0, 67, Align::kMiddle, 0, kWider},
      {Align::kCenterRight, 12, 60, Align::kMiddle, 0, ""},
      {Align::kRight, 0, 60, Align::kMiddle, 0, ""},
      {Align::kRight, 12, 60, Align::kMiddle, 0, kWider},
      {Align::kLeft, 0, 30, Align::kTop, 24, kTaller},
      {Align::kLeft, 0, 30, Align::kBottom, 24, kTaller},
      {Align::kLeft, 0, 30, Align::kTop, 10, ""},
      {Align::kRight, 12, 60, Align::kBottom, 24, "Text wider and taller than the label"},
  };
  for (const Case& c : cases) {
    project.align.horizontal = c.horizontal;
    project.align.horizontal_margin = c.margin;
    project.align.vertical = c.vertical;
    project.align.vertical_margin = c.vertical_margin;
    Editor()->SetText(LineOfWidth(project, c.width));
    EXPECT_EQ(Notice(), c.notice) << int(c.horizontal) << " " << c.margin << " " << c.width << " "
                                  << int(c.vertical) << " " << c.vertical_margin;
  }
}

// Forwards to the real page and notes the bitmap each label picture is drawn on.
class NotingSource : public LabelPreviewSource {
 public:
  explicit NotingSource(LabelPreviewSource& page) : page_(page) {}
  bool PreviewHasProject() const override { return page_.PreviewHasProject(); }
  util::ColorRef PreviewPaperColor() const override { return page_.PreviewPaperColor(); }
  int32_t PreviewLabelWidth() const override { return page_.PreviewLabelWidth(); }
  int32_t PreviewLabelHeight() const override { return page_.PreviewLabelHeight(); }
  void DrawPreviewLabel(render::Dc& dc, int32_t width, int32_t height) override {
    bitmap_width = dc.GetDeviceCaps(render::kHorzRes);
    bitmap_height = dc.GetDeviceCaps(render::kVertRes);
    page_.DrawPreviewLabel(dc, width, height);
  }
  void PreviewScaled(int percent) override { page_.PreviewScaled(percent); }

  int32_t bitmap_width = 0;
  int32_t bitmap_height = 0;

 private:
  LabelPreviewSource& page_;
};

TEST_F(SinglePageFit, AHugeLabelIsDrawnScaledDown) {
  model::BaseSingle& project = Logic().Project();
  // 80 x 40 inches: a bitmap of the label's full size would take 128 MB (and a crafted file
  // may ask for 20000 x 20000 hundredths, 1.6 GB).
  project.place.label_width = 2032;
  project.place.label_height = 1016;
  GreenLabels(project);
  NotingSource source(window_);
  LabelPreviewBox box(source);
  box.resize(222, 122);  // a drawing area of 200 x 100 at (11, 11)
  const QImage shown = box.grab().toImage();
  EXPECT_LE(source.bitmap_width, 200 + 10);
  EXPECT_LE(source.bitmap_height, 100 + 10);
  // Shown at 2.5 %: the whole area is the label's green background.
  const LabelPreviewGeometry geometry = ComputeLabelPreview({0, 0, 222, 122}, 8000, 4000);
  EXPECT_EQ(geometry.percent, 2);
  EXPECT_EQ(Rgb(shown, 12, 12), kLabelGreen);
  EXPECT_EQ(Rgb(shown, 209, 109), kLabelGreen);
}

// The preview sheet's notice, for each kind of layout, with the shipped templates' look: text
// set 12 mm in from the left edge, a line 60 mm wide on a label 66.67 mm wide.
class PreviewSheetCut : public ::testing::Test {
 protected:
  std::string NoticeOf(const PreviewedLayout& layout, int page = 0) {
    render::LabelImageSet images;
    SheetPreviewPgGragh sheet{PreviewServices()};
    sheet.SetLayout(layout, images);
    for (int i = 0; i < page; ++i) sheet.RunPagingCommand(kCmdNextPage);
    auto* notice = sheet.findChild<QLabel*>(SheetPreviewPgGragh::kOverflowName);
    return notice != nullptr ? notice->text().toStdString() : "no notice";
  }
  template <typename Project>
  Project Shipped(const char* name) {
    Project project;
    int32_t version = 0;
    EXPECT_TRUE(project.Open(program_.Template(name), &version, nullptr)) << name;
    EXPECT_EQ(project.align.horizontal, model::Align::kLeft);
    EXPECT_DOUBLE_EQ(project.align.horizontal_margin, 12.0);
    return project;
  }

  vellumora::testing::TempProgramFolder program_;
  const render::PaperSetup paper_ = Paper();
  LayoutBuilder builder_;
};

TEST_F(PreviewSheetCut, SingleMultipleAndFormatTextsCutAfterTheMargin) {
  model::BaseSingle single = Shipped<model::BaseSingle>("default.vqs");
  single.text = LineOfWidth(single, 60);
  render::SinglePrintLayout single_layout;
  builder_.Build(single_layout, paper_, single);
  EXPECT_EQ(NoticeOf(PreviewedLayout(single_layout)), "Text wider than the label");

  model::BaseMultiple multiple;
  int32_t version = 0;
  ASSERT_TRUE(multiple.Open(program_.Template("default.vqm"), false, &version, nullptr));
  multiple.records.Append(LineOfWidth(multiple, 60));
  multiple.trace.first_record = 3;  // that record alone
  render::MultiplePrintLayout multiple_layout;
  builder_.Build(multiple_layout, paper_, multiple);
  EXPECT_EQ(NoticeOf(PreviewedLayout(multiple_layout)), "Text wider than the label");

  model::BaseFormat format = Shipped<model::BaseFormat>("default.vqf");
  format.rows.Clear();
  format.rows.AddRow();
  format.rows.GetCell(0, 0)->text = LineOfWidth(format, 60);
  for (int32_t c = 0; c < model::FormatRow::kCellCount; ++c) format.rows.GetCell(0, c)->gap = 0;
  render::FormatPrintLayout format_layout;
  builder_.Build(format_layout, paper_, format);
  EXPECT_EQ(NoticeOf(PreviewedLayout(format_layout)), "Text wider than the label");
  // Aligned centre-left, the same texts fit.
  single.align.horizontal = multiple.align.horizontal = format.align.horizontal =
      model::Align::kCenterLeft;
  render::SinglePrintLayout single_centred;
  builder_.Build(single_centred, paper_, single);
  render::MultiplePrintLayout multiple_centred;
  builder_.Build(multiple_centred, paper_, multiple);
  render::FormatPrintLayout format_centred;
  builder_.Build(format_centred, paper_, format);
  for (const PreviewedLayout& layout :
       {PreviewedLayout(single_centred), PreviewedLayout(multiple_centred),
        PreviewedLayout(format_centred)}) {
    const std::string notice = NoticeOf(layout);
    EXPECT_TRUE(notice == "" || notice == "Text runs into the border") << notice;
  }
}

TEST(PreviewSheetFit, ThePageSaysWhenItsTextsDoNotFit) {
  const render::PaperSetup paper = Paper();
  model::BaseMultiple project = MultipleProject(22);  // a sheet of 2 x 11 labels
  project.records.Append("A record far too long for the width of any label on this sheet");
  render::MultiplePrintLayout layout;
  LayoutBuilder builder;
  builder.Build(layout, paper, project);
  ASSERT_EQ(layout.PageCount(), 2);
  render::LabelImageSet images;
  SheetPreviewPgGragh page{PreviewServices()};
  page.SetLayout(PreviewedLayout(layout), images);
  auto* notice = page.findChild<QLabel*>(SheetPreviewPgGragh::kOverflowName);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text().toStdString(), "");
  page.RunPagingCommand(kCmdNextPage);
  EXPECT_EQ(notice->text().toStdString(), "Text wider than the label");
}

}  // namespace
}  // namespace vellumora::pages::testing
