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

namespace vellumora::pages::testing {
namespace {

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

TEST(PreviewSheetFit, ThePageSaysWhenItsTextsDoNotFit) {
  const render::PaperSetup paper = Paper();
  model::BaseMultiple project = MultipleProject(22);  // a sheet of 2 x 11 labels
  project.records.Append("A record far too long for the width of any label on this sheet");
  render::MultiplePrintLayout layout;
  LayoutBuilder builder;
  builder.Build(layout, paper, project);
  ASSERT_EQ(layout.PageCount(), 2);
  std::array<util::Dib, 4> dibs;
  SheetPreviewPgGragh page{PreviewServices()};
  page.SetLayout(PreviewedLayout(layout), dibs);
  auto* notice = page.findChild<QLabel*>(SheetPreviewPgGragh::kOverflowName);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text().toStdString(), "");
  page.RunPagingCommand(kCmdNextPage);
  EXPECT_EQ(notice->text().toStdString(), "Text wider than the label");
}

}  // namespace
}  // namespace vellumora::pages::testing
