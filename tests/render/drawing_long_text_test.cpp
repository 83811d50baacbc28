// Long label texts of every shape: what the label's clip throws away is not drawn at all, and
// what is drawn gives exactly the pixels of drawing every line whole under the clip, on the
// preview's bitmap, the close-up's screen scale and the printer's resolution, in every
// alignment; and a printed page holds the same as when every line was handed whole to the
// painter's own text drawing.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <map>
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
  // The painter's own TextOut of a whole line places its glyphs as the line's shaping does;
  // not so where letters from a fallback font meet combining marks or joiners.
  bool painted_alike = true;
};

// Every kind of text whose drawing must be cut to what shows: plain and other scripts, right to
// left and mixed, tabs, control characters and line ends inside a line, combining marks,
// stacked marks far from their line; and lines whose letters come from fallback fonts beside
// marks and joiners (Thai, vowelled Arabic, a decomposed accent next to a symbol, marks the face
// lacks, joined emoji, a mark after a line separator).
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
      {"Thai from a fallback font", Repeated({"สวัสดี", "ชาวโลก", "ฉลาก", "เครื่องพิมพ์"}, 400, " "),
       true, false},
      {"a decomposed accent beside a fallback symbol",
       Repeated({"Jose\xCC\x81 \xE2\x98\x85 harbour", "label"}, 400, " "), true, false},
      {"vowelled Arabic", Repeated({"بِسْمِ", "اللَّهِ", "الرَّحْمَٰنِ", "كِتَابٌ"}, 400, " "), true, false},
      {"marks the face lacks",
       Repeated({"la\xE1\xAA\xB0" "bel", "sh\xE2\x83\x97" "eet", "pr\xE2\x83\xA1int"}, 400, " "),
       true, false},
      {"emoji joined by zero-width joiners",
       Repeated({"family", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", "parcel"}, 400, " "),
       true, false},
      {"a mark after a line separator",
       Repeated({"label", "sheet\xE2\x80\xA8\xCC\x81", "printer"}, 400, " "), true, false},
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
// its lines, or handed to TextOut, as labels were drawn before lines were cut.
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
                        target.DrawShapedLine(left + line.left, line_y, shaped, shaped.Whole());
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
  std::vector<model::BaseSingle> alike;
  std::vector<model::BaseSingle> shaped_only;
  int variant = 0;
  for (const Shape& shape : Shapes()) {
    if (shape.text.find('\t') != std::string::npos) continue;
    for (uint8_t horizontal : {model::Align::kLeft, model::Align::kCenter, model::Align::kRight}) {
      model::BaseSingle project = TextOnlyProject(shape.text);
      Vary(project, variant++, horizontal);
      (shape.painted_alike ? alike : shaped_only).push_back(project);
    }
  }
  // Lines the painter places as their shaping does print as they did when handed to TextOut.
  const QImage before = Raster(Print("before", alike, Whole::kTextOut, false));
  const QImage whole = Raster(Print("whole", alike, Whole::kShaped, false));
  const QImage after = Raster(Print("after", alike, Whole::kShaped, true));
  ASSERT_FALSE(before.isNull());
  EXPECT_TRUE(before == whole);
  EXPECT_TRUE(before == after);
  // The others print their shaping, cut or whole alike. (The first use of a colour emoji font in
  // a process gives its glyphs wider advances than every later use, so that is done first.)
  Print("first", shaped_only, Whole::kShaped, false);
  const QImage shaped_whole = Raster(Print("shaped-whole", shaped_only, Whole::kShaped, false));
  const QImage shaped_cut = Raster(Print("shaped-cut", shaped_only, Whole::kShaped, true));
  ASSERT_FALSE(shaped_whole.isNull());
  EXPECT_TRUE(shaped_whole == shaped_cut);
}

// Tab stops fall every 80 logical units from the line's start in print as in the layout that
// measured the line (and so in the preview): a tabbed line prints as wide as it was measured and
// inside its label, also where letters from a fallback font meet marks.
TEST_F(PrintedLongText, TabStopsPrintWhereTheLineWasMeasured) {
  struct Case {
    const char* text;
    std::vector<std::string> words;  // the Latin words, in the order of the text
    bool right_to_left;              // the line starts at its right end
  };
  const Case cases[] = {
      {"ab\tcd\tef", {"ab", "cd", "ef"}, false},
      // Vowelled Arabic first: a right-to-left line whose letters and marks come from a fallback
      // font, so its stop lies 80 units left of its right end.
      {"\xD8\xA8\xD9\x90\xD8\xB3\xD9\x92\xD9\x85\xD9\x90 ab\tcd", {"ab", "cd"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    model::BaseSingle project = TextOnlyProject(c.text);
    project.place.label_width = 100;
    project.align.horizontal = model::Align::kLeft;
    const std::string pdf = Print("tabs", {project}, Whole::kShaped, true);
    const std::string boxes = RunProcess({"pdftotext", "-bbox", pdf, "-"}).out;
    std::map<std::string, std::pair<double, double>> found;
    double line_right = 0;
    const std::regex word(R"re(<word xMin="([0-9.]+)"[^>]*xMax="([0-9.]+)"[^>]*>([^<]+)</word>)re");
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
         it != std::sregex_iterator(); ++it) {
      line_right = std::max(line_right, std::stod((*it)[2]));
      if (std::find(c.words.begin(), c.words.end(), (*it)[3]) != c.words.end())
        found[(*it)[3]] = {std::stod((*it)[1]), std::stod((*it)[2])};
    }
    ASSERT_EQ(found.size(), c.words.size()) << boxes;
    // The label's left edge: 37 hundredths of an inch in from the printable corner, 3.2 mm in.
    const double left = 37 * 0.72 + 3.2 / 25.4 * 72;
    const double right = left + 100 / 25.4 * 72;
    for (const std::string& w : c.words) {
      EXPECT_GE(found[w].first, left - 0.5) << w;
      EXPECT_LE(found[w].second, right + 0.5) << w;
    }
    // 80 hundredths of an inch are 57.6 points: the words after tabs keep the measured stops.
    if (c.right_to_left) {
      EXPECT_NEAR(line_right - found[c.words.back()].second, 57.6, 1.0) << boxes;
    } else {
      for (size_t i = 1; i < c.words.size(); ++i)
        EXPECT_NEAR(found[c.words[i]].first - found[c.words[0]].first, 57.6 * double(i), 0.5)
            << boxes;
    }
  }
}

}  // namespace
}  // namespace vellumora::render
