// Long label texts of every shape: what the label's clip throws away is not drawn at all, and
// what is drawn gives exactly the pixels of drawing every line whole under the clip, on the
// preview's bitmap, the close-up's screen scale and the printer's resolution, in every
// alignment; and a printed page holds the same as when every line was handed whole to the
// painter's own text drawing.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "model/BaseSingle.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/dc/FontCache.h"
#include "render/dc/ImageDc.h"
#include "render/dc/PdfDocument.h"
#include "render/dc/RecordingDc.h"
#include "render/drawing/LabelGdiState.h"
#include "render/drawing/LabelImageSet.h"
#include "render/drawing/LabelPainter.h"
#include "render/drawing/SheetDrawing.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/layout/LabelFont.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "util/Units.h"

namespace vellumora::render {
namespace {

using vellumora::testing::RunProcess;

// Words of ordinary length, with accents, ligature pairs ("ffi") and digits; `line_bytes` > 0
// breaks the text into lines of about that length.
std::string Words(size_t bytes, size_t line_bytes = 0) {
  static const char* const kWords[] = {"office", "label", "Wave", "To.",    "harbour",
                                       "naïve",  "1234",  "fox",  "Straße", "affine"};
  std::string text;
  size_t line = 0;
  for (size_t i = 0; text.size() < bytes; ++i) {
    const std::string word = kWords[(i * 7 + i / 3) % 10];
    text += word;
    line += word.size() + 1;
    if (line_bytes > 0 && line >= line_bytes) {
      text += '\n';
      line = 0;
    } else {
      text += ' ';
    }
  }
  return text;
}

// `count` pieces taken in turn from `pieces`, each followed by `separator`.
std::string Repeated(const std::vector<std::string>& pieces, size_t count,
                     const std::string& separator) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += pieces[i % pieces.size()] + separator;
  return text;
}

struct Shape {
  const char* what;
  std::string text;
  bool cut;  // less than the whole text is drawn on a label
};

// Every kind of text whose drawing must be cut to what shows: plain and other scripts, right to
// left and mixed, tabs, control characters and line ends inside a line, combining marks,
// stacked marks far from their line.
std::vector<Shape> Shapes() {
  std::string stacked;
  for (int i = 0; i < 40; ++i) stacked += "\xCD\x9F";  // combining double macron below
  return {
      {"one long line", Words(3000), true},
      {"many lines", Words(6000, 70), true},
      {"lines of other scripts and bytes",
       "日本語のテキスト " + Words(900) + " \x80\x93 Ωmega e\xCC\x81\xCC\x81 " + Words(900) + "\n" +
           Words(1500, 90),
       true},
      {"a tab every ten bytes", Repeated({"harbour", "label", "ffi", "Straße"}, 400, "\t"), true},
      {"right to left", Repeated({"שלום", "עולם", "תווית", "מדפסת"}, 500, " "), true},
      {"an Arabic line", Repeated({"مرحبا", "بالعالم", "ملصق"}, 400, " "), true},
      {"mixed directions and digits",
       Repeated({"label", "שלום", "1234", "עולם", "sheet", "(א)", "ABC"}, 600, " "), true},
      {"right to left first", "שלום " + Words(2500), true},
      {"Arabic lines inside the line", Repeated({"مرحبا بالعالم", "ملصق", "12 شارع"}, 300, "\r\n"),
       true},
      {"Persian with zero-width non-joiners",
       Repeated({"می‌روم", "برچسب‌ها"}, 400, " "), true},
      {"control characters", Repeated({"harbour\x01", "label\x02", "of\x1f", "x\x7f"}, 500, "."),
       true},
      {"line ends inside the line",
       Repeated({"harbour label", "of the sheet", "שלום", "\xE2\x80\xA8", "עולם 12"}, 300,
                "\r\x0b\x0c\xE2\x80\xA9"),
       true},
      {"a combining accent on every line",
       Repeated({"Cafe\xCC\x81", "re\xCC\x81sume\xCC\x81"}, 400, "\n"), true},
      {"stacked marks far below the label", Words(3000, 40) + "\nA" + stacked, true},
  };
}

// A project whose labels show nothing but their text.
model::BaseSingle TextOnlyProject(std::string text) {
  model::BaseSingle project;
  project.text = std::move(text);
  project.place.label_width = 30;
  project.place.label_height = 12;
  project.common.border.used = 0;
  project.common.bkgnd.used = 0;
  for (model::Image& image : project.common.images) image.used = 0;
  return project;
}

TextBlock Measured(const model::BaseSingle& project) {
  FixedDeviceMeasurer measurer;
  MeasurerFontGuard font(measurer, LabelLogFont(project.font));
  TextBlock block;
  block.Measure(measurer, project.text, project.align,
                util::MmToHundredthsInch(project.place.label_width),
                util::MmToHundredthsInch(project.place.label_height));
  return block;
}

// The label with every line drawn whole under the label's clip: shaped, as the label draws
// its lines (a line that cannot be shaped exactly goes to TextOut, as the label sends it), or
// handed to TextOut, as labels were drawn before lines were cut.
enum class Whole { kShaped, kTextOut };
void DrawEveryLineWhole(Dc& dc, int32_t x, int32_t y, const TextBlock& block,
                        const LabelPainter& painter, bool y_up, Whole how) {
  FontCache fonts;
  DrawLabelLayers(dc, x, y, painter, y_up, false,
                  [&](Dc& target, int32_t left, int32_t top, bool up) {
                    const int32_t down = up ? -1 : 1;
                    int32_t line_y = top + down * block.Top();
                    for (const TextLine& line : block.Lines()) {
                      if (how == Whole::kTextOut) {
                        target.TextOut(left + line.left, line_y, line.text);
                      } else {
                        ShapedLine shaped(line.text, fonts.Resolve(target.CurrentFont()).font);
                        if (shaped.Exact()) {
                          target.DrawShapedLine(left + line.left, line_y, shaped, shaped.Whole());
                        } else {
                          target.TextOut(left + line.left, line_y, line.text);
                        }
                      }
                      line_y += down * block.LineHeight();
                    }
                  });
}

struct Device {
  const char* name;
  int dpi;
  bool y_up;  // MM_LOENGLISH, as the close-up and the printer draw
};
constexpr Device kDevices[] = {
    {"preview", 100, false}, {"close-up", 96, true}, {"printer", 600, true}};

size_t GlyphsDrawn(const RecordingDc& dc) {
  size_t glyphs = 0;
  for (const DcCall& call : dc.CallsNamed("ShapedLine"))
    glyphs += static_cast<size_t>(call.args[2]);
  return glyphs;
}

// How many glyphs the label's drawing gives the device, and how many the text has; a line handed
// to TextOut whole counts all of its glyphs.
std::pair<size_t, size_t> GlyphsOfLabel(const Device& device, const model::BaseSingle& project,
                                        const TextBlock& block) {
  RecordingDc dc(ImageDeviceCaps(2000, 2000, device.dpi, device.dpi));
  ScopedLabelGdi gdi(dc, project.font, project.common.border, device.y_up);
  const LabelImageSet images;
  const LabelPainter painter(project, images);
  DrawLabel(dc, 40, device.y_up ? -30 : 30, block, painter, device.y_up, false);
  FontCache fonts;
  size_t all = 0;
  for (const TextLine& line : block.Lines())
    all += ShapedLine(line.text, fonts.Resolve(dc.CurrentFont()).font).GlyphCount();
  size_t drawn = GlyphsDrawn(dc);
  for (const DcCall& call : dc.CallsNamed("TextOut"))
    drawn += ShapedLine(call.text, fonts.Resolve(dc.CurrentFont()).font).GlyphCount();
  return {drawn, all};
}

// The label drawn at (40, 30) hundredths of an inch in from the image's top-left corner.
QImage DrawnLabel(const Device& device, const model::BaseSingle& project, const TextBlock& block,
                  bool whole) {
  const double scale = device.dpi / 100.0;
  QImage image(static_cast<int>(200 * scale), static_cast<int>(110 * scale), QImage::Format_RGB32);
  image.fill(Qt::white);
  ImageDc dc(&image, device.dpi, device.dpi);
  ScopedLabelGdi gdi(dc, project.font, project.common.border, device.y_up);
  const LabelImageSet images;
  const LabelPainter painter(project, images);
  const int32_t y = device.y_up ? -30 : 30;
  if (whole) {
    DrawEveryLineWhole(dc, 40, y, block, painter, device.y_up, Whole::kShaped);
  } else {
    DrawLabel(dc, 40, y, block, painter, device.y_up, false);
  }
  return image;
}

// Varies the project's face, size, style and alignment from one case to the next.
void Vary(model::BaseSingle& project, int variant, uint8_t horizontal) {
  static const char* const kFaces[] = {"Arial", "Tahoma", "Courier New"};
  project.align.horizontal = horizontal;
  project.align.vertical = static_cast<uint8_t>(variant % 3);
  project.align.horizontal_margin = 12;
  project.align.vertical_margin = 1.5;
  std::snprintf(project.font.face, sizeof project.font.face, "%s", kFaces[variant % 3]);
  project.font.height = -(8 + 5 * (variant % 4));
  project.font.italic = variant % 2;
  project.font.underline = horizontal == 2 || variant % 5 == 1;
  project.font.strike_out = variant % 7 == 3;
}

TEST(LongLabelText, CutLinesGiveThePixelsOfWholeLines) {
  int variant = 0;
  for (const Shape& shape : Shapes()) {
    for (uint8_t horizontal = 0; horizontal <= 4; ++horizontal) {
      model::BaseSingle project = TextOnlyProject(shape.text);
      Vary(project, variant++, horizontal);
      const TextBlock block = Measured(project);
      for (const Device& device : kDevices) {
        SCOPED_TRACE(std::string(shape.what) + ", alignment " + std::to_string(horizontal) + ", " +
                     device.name);
        const QImage cut = DrawnLabel(device, project, block, false);
        const QImage whole = DrawnLabel(device, project, block, true);
        EXPECT_TRUE(cut == whole);
        const auto [drawn, all] = GlyphsOfLabel(device, project, block);
        EXPECT_GT(all, 0u);
        if (shape.cut) {
          EXPECT_LT(drawn, all / 3);
        }
      }
    }
  }
}

// A sheet of 36 labels whose text is 300 KB: one line, or 6,000 lines.
TEST(LongLabelText, ALabelDrawsWhatCanShowOnIt) {
  const size_t kBytes = 300000;
  for (const std::string& text : {Words(kBytes), Words(kBytes, 50),
                                  Repeated({"harbour", "שלום", "x\x01"}, kBytes / 8, "\t")}) {
    for (uint8_t horizontal : {model::Align::kLeft, model::Align::kCenter, model::Align::kRight}) {
      SCOPED_TRACE(std::to_string(horizontal) + " " + text.substr(0, 20));
      model::BaseSingle project = TextOnlyProject(text);
      project.align.horizontal = horizontal;
      project.trace.count_kind = model::TraceSF::kByLabels;
      project.trace.label_count = 36;
      settings::PrinterSettings settings;
      settings.edge_left = settings.edge_top = settings.edge_right = settings.edge_bottom = 0;
      const PaperSetup paper = PaperSetup::Fill(settings);
      FixedDeviceMeasurer measurer;
      platform::ScriptedMessageBoxService messages;
      SinglePrintLayout layout;
      ASSERT_TRUE(layout.Build(measurer, paper, project, project.text, project.align, messages));
      RecordingDc dc(ImageDeviceCaps(5000, 7000, 600, 600));
      ScopedLabelGdi gdi(dc, project.font, project.common.border, true);
      const LabelImageSet images;
      const LabelPainter painter(project, images);
      DrawSingleSheet(dc, painter, layout, 0, true, false);
      // A label 30 mm wide holds some 25 characters a line and a few lines; what is drawn beyond
      // them is the margin of ink that may reach in. Drawn whole, it would be all 300 KB on every
      // label.
      const size_t lines = dc.CallsNamed("ShapedLine").size();
      EXPECT_LE(lines, 36u * 12);
      EXPECT_LE(GlyphsDrawn(dc), 36u * 1500);
      EXPECT_GE(lines, 36u);
    }
  }
}

// What prints: a page of labels of every shape of text (but tabs, below) drawn into a PDF as the
// print job draws them, and drawn again with every line handed whole to TextOut, rasterised by
// poppler's cairo backend, are the same picture.
class PrintedLongText : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"pdftocairo", "pdftotext"})
      if (!vellumora::testing::HaveProgram(tool)) GTEST_SKIP() << tool << " is missing";
  }

  // A4 whose printable corner lies a fraction of a logical unit off the grid (76 and 99 pixels
  // at 600 dpi); labels 30 x 12 mm at odd places, so lines start between 64ths of a unit.
  std::string Print(const std::string& name, const std::vector<model::BaseSingle>& projects,
                    Whole whole, bool cut) {
    const std::string path = dir_.File(name + ".pdf");
    PdfDocument document(path, PaperGeometry{210, 297, 3.2, 4.2, 0, 0, 600, true});
    EXPECT_TRUE(document.StartDoc(name)) << document.LastError();
    EXPECT_TRUE(document.StartPage()) << document.LastError();
    Dc& dc = document.dc();
    for (size_t i = 0; i < projects.size(); ++i) {
      const model::BaseSingle& project = projects[i];
      const TextBlock block = Measured(project);
      ScopedLabelGdi gdi(dc, project.font, project.common.border, true);
      const LabelImageSet images;
      const LabelPainter painter(project, images);
      const int32_t x = 37 + static_cast<int32_t>(i % 5) * 160 + static_cast<int32_t>(i % 3);
      const int32_t y = -(29 + static_cast<int32_t>(i / 5) * 60 + static_cast<int32_t>(i % 7));
      if (cut) {
        DrawLabel(dc, x, y, block, painter, true, false);
      } else {
        DrawEveryLineWhole(dc, x, y, block, painter, true, whole);
      }
    }
    EXPECT_TRUE(document.EndPage()) << document.LastError();
    EXPECT_TRUE(document.EndDoc()) << document.LastError();
    return path;
  }

  QImage Raster(const std::string& pdf) {
    const std::string base = pdf + "-page";
    const vellumora::testing::ProcessResult r =
        RunProcess({"pdftocairo", "-png", "-r", "300", "-singlefile", pdf, base});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return QImage(QString::fromStdString(base + ".png")).convertToFormat(QImage::Format_RGB32);
  }

  vellumora::testing::TempDir dir_;
};

TEST_F(PrintedLongText, PagesAreThoseOfWholeLinesHandedToTextOut) {
  std::vector<model::BaseSingle> projects;
  int variant = 0;
  for (const Shape& shape : Shapes()) {
    if (shape.text.find('\t') != std::string::npos) continue;
    for (uint8_t horizontal : {model::Align::kLeft, model::Align::kCenter, model::Align::kRight}) {
      model::BaseSingle project = TextOnlyProject(shape.text);
      Vary(project, variant++, horizontal);
      projects.push_back(project);
    }
  }
  const QImage before = Raster(Print("before", projects, Whole::kTextOut, false));
  const QImage whole = Raster(Print("whole", projects, Whole::kShaped, false));
  const QImage after = Raster(Print("after", projects, Whole::kShaped, true));
  ASSERT_FALSE(before.isNull());
  before.save("/tmp/dbg-before.png");
  whole.save("/tmp/dbg-whole.png");
  after.save("/tmp/dbg-after.png");
  EXPECT_TRUE(before == whole);
  EXPECT_TRUE(before == after);
}

// Tab stops fall every 80 logical units from the line's start in print as in the layout that
// measured the line (and so in the preview): a tabbed line prints as wide as it was measured.
TEST_F(PrintedLongText, TabStopsPrintWhereTheLineWasMeasured) {
  model::BaseSingle project = TextOnlyProject("ab\tcd\tef");
  project.place.label_width = 100;
  project.align.horizontal = model::Align::kLeft;
  const std::string pdf = Print("tabs", {project}, Whole::kShaped, true);
  const std::string boxes = RunProcess({"pdftotext", "-bbox", pdf, "-"}).out;
  std::vector<double> starts;
  const std::regex word(R"re(<word xMin="([0-9.]+)"[^>]*>(ab|cd|ef)</word>)re");
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
       it != std::sregex_iterator(); ++it)
    starts.push_back(std::stod((*it)[1]));
  ASSERT_EQ(starts.size(), 3u) << boxes;
  // 80 hundredths of an inch are 57.6 points.
  EXPECT_NEAR(starts[1] - starts[0], 57.6, 0.5);
  EXPECT_NEAR(starts[2] - starts[0], 115.2, 0.5);
}

}  // namespace
}  // namespace vellumora::render
