/*
 * Drives PdfDocument end to end. Each test draws through its Dc between StartDoc, StartPage,
 * EndPage and EndDoc, then inspects the written file with the Poppler command-line tools run as
 * child processes. Pages are rasterised at 100 dpi, where a LoEnglish unit is one pixel, and
 * sampled with a tolerance. The tests also check that a bitmap drawn repeatedly is stored as one
 * object, that hatch spacing follows inches, that write failures and abandoned documents leave an
 * existing file as it was, and that steps out of order are refused.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "render/DcTestSupport.h"
#include "render/dc/DeviceImage.h"
#include "render/dc/DrawingHelpers.h"
#include "render/dc/PdfDocument.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace vellumora::render {
namespace {

using vellumora::testing::ReadFileBytes;
using vellumora::testing::RunProcess;
using vellumora::testing::TempDir;
using vellumora::testing::WriteFileBytes;

// 100 x 60 mm with unprintable edges of 5 (left), 4 (top), 3 (right) and 2 mm (bottom).
const PaperGeometry kPaper{100, 60, 5, 4, 3, 2, 600, true};

// Skips every test when any of the tools is missing, and gives each test its own temporary
// directory for outputs.
class DcPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"pdfinfo", "pdftoppm", "pdfimages", "pdftotext"})
      if (!vellumora::testing::HaveProgram(tool)) GTEST_SKIP() << tool << " is missing";
  }
  // One page rendered at 100 dpi: one pixel per MM_LOENGLISH unit.
  QImage Render(const std::string& pdf, int page) {
    // With -singlefile, pdftoppm writes base.png with no page number appended, and -f and -l set
    // to the same number select that single page. Converting to RGB32 makes each pixel read as
    // 0xffRRGGBB.
    std::string base = dir_.File("page" + std::to_string(page));
    vellumora::testing::ProcessResult r =
        RunProcess({"pdftoppm", "-r", "100", "-png", "-singlefile", "-f", std::to_string(page),
                    "-l", std::to_string(page), pdf, base});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return QImage(QString::fromStdString(base + ".png")).convertToFormat(QImage::Format_RGB32);
  }
  TempDir dir_;
};

// Compares the blue, green and red bytes separately and ignores the top byte; each may differ by
// up to 40. For example 0xE01010 is near 0xFF0000, since the differences are 31, 16 and 16.
bool Near(uint32_t pixel, uint32_t want) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                 static_cast<int>((want >> shift) & 0xFF)) > 40)
      return false;
  return true;
}

// Two pages, each drawn in MM_LOENGLISH from the printable corner; the page has the paper's
// size, and drawing stops at the printable area.
TEST_F(DcPdf, TwoPagesAtThePaperSize) {
  std::string path = dir_.File("two.pdf");
  PdfDocument doc(path, kPaper);
  ASSERT_TRUE(doc.StartDoc("Two pages")) << doc.LastError();
  Dc& dc = doc.dc();
  // The map mode is set once here and is asserted to be still in force on the second page.
  dc.SetMapMode(kMmLoEnglish);  // kept from page to page
  ASSERT_TRUE(doc.StartPage()) << doc.LastError();
  // The brush value 0x0000FF is checked below as red 0xFF0000 in the rendered pixels: the brush
  // value holds red in its low byte, while the image pixel holds it in its third byte.
  EXPECT_TRUE(dc.FillRect(util::Rect{0, 0, 100, -100}, Brush::Solid(0x0000FF)));
  ASSERT_TRUE(doc.EndPage()) << doc.LastError();
  ASSERT_TRUE(doc.StartPage()) << doc.LastError();
  EXPECT_EQ(dc.GetMapMode(), kMmLoEnglish);
  // This rectangle is far larger than the paper; only the printable area takes the colour, as the
  // edge checks on page 2 measure.
  dc.FillRect(util::Rect{-10000, 10000, 10000, -10000}, Brush::Solid(0xFF0000));
  dc.SelectFont(LogFont{"Arial", -20});
  dc.SetBkMode(kTransparent);
  dc.SetTextColor(0xFFFFFF);
  EXPECT_TRUE(dc.TextOut(20, -40, "Vellumora page two"));
  ASSERT_TRUE(doc.EndPage());
  ASSERT_TRUE(doc.EndDoc()) << doc.LastError();
  EXPECT_EQ(doc.PageCount(), 2);

  vellumora::testing::ProcessResult info = RunProcess({"pdfinfo", path});
  ASSERT_EQ(info.exit_code, 0) << info.err;
  EXPECT_TRUE(std::regex_search(info.out, std::regex(R"(Pages:\s+2\n)"))) << info.out;
  EXPECT_TRUE(std::regex_search(info.out, std::regex(R"(Title:\s+Two pages\n)"))) << info.out;
  std::smatch size;
  ASSERT_TRUE(
      std::regex_search(info.out, size, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")));
  // Page size in points: 100 mm / 25.4 * 72 is 283.5, and 60 mm gives 170.1, each checked within
  // one point.
  EXPECT_NEAR(std::stod(size[1]), 100 / 25.4 * 72, 1.0);
  EXPECT_NEAR(std::stod(size[2]), 60 / 25.4 * 72, 1.0);

  // Page 1: the red inch starts at the printable corner (19.7, 15.7 pixels in).
  QImage one = Render(path, 1);
  ASSERT_FALSE(one.isNull());
  // At 100 dpi the 5 mm and 4 mm edges are 19.7 and 15.7 pixels, and the inch is 100 pixels. Red
  // therefore spans about x 19.7 to 119.7 and y 15.7 to 115.7: (21, 17) is just inside the corner,
  // while x 18, y 14 and x 121 fall just outside.
  EXPECT_TRUE(Near(testing::Rgb(one, 70, 65), 0xFF0000));
  EXPECT_TRUE(Near(testing::Rgb(one, 21, 17), 0xFF0000));
  EXPECT_TRUE(Near(testing::Rgb(one, 18, 65), 0xFFFFFF));
  EXPECT_TRUE(Near(testing::Rgb(one, 70, 14), 0xFFFFFF));
  EXPECT_TRUE(Near(testing::Rgb(one, 121, 65), 0xFFFFFF));
  // Page 2: everything blue but the unprintable edges.
  QImage two = Render(path, 2);
  // 100 by 60 mm at 100 dpi is 393.7 by 236.2 pixels.
  ASSERT_NEAR(two.width(), 394, 1);
  ASSERT_NEAR(two.height(), 236, 1);
  EXPECT_TRUE(Near(testing::Rgb(two, 30, 30), 0x0000FF));
  EXPECT_TRUE(Near(testing::Rgb(two, 3, 100), 0xFFFFFF));    // left edge, 5 mm
  EXPECT_TRUE(Near(testing::Rgb(two, 100, 3), 0xFFFFFF));    // top edge, 4 mm
  EXPECT_TRUE(Near(testing::Rgb(two, 390, 100), 0xFFFFFF));  // right edge, 3 mm
  EXPECT_TRUE(Near(testing::Rgb(two, 100, 233), 0xFFFFFF));  // bottom edge, 2 mm
  // The printable area ends at 97 mm across (381.9 pixels) and 58 mm down (228.3 pixels), so x 375
  // and y 222 lie inside it and x 390 and y 233 outside.
  EXPECT_TRUE(Near(testing::Rgb(two, 375, 100), 0x0000FF));
  EXPECT_TRUE(Near(testing::Rgb(two, 100, 222), 0x0000FF));

  vellumora::testing::ProcessResult text =
      RunProcess({"pdftotext", "-f", "2", "-l", "2", path, "-"});
  // Finding the string in the pdftotext output shows that TextOut wrote extractable text on page
  // 2.
  EXPECT_NE(text.out.find("Vellumora page two"), std::string::npos) << text.out;
}

// A bitmap drawn many times (whole, in parts, on several pages) is stored once; so is one with
// transparent colours.
TEST_F(DcPdf, ImageIsStoredOnce) {
  // Each pixel's colour encodes its position: x * 8 in the red byte, y * 8 in the green byte and
  // blue fixed at 0x40. A sampled pixel therefore shows which source pixel landed there.
  auto colour = [](int x, int y) { return static_cast<uint32_t>(x * 8 << 16 | y * 8 << 8 | 0x40); };
  std::vector<uint8_t> dib = testing::BuildPackedDib(testing::Fixture(24, 32, 24), colour);
  DeviceImage opaque = DeviceImage::FromPackedDib(dib);
  // The same bitmap with one colour treated as transparent; the assertion below requires some
  // pixel to match that colour.
  const ColorRef key[] = {MakeColorRef(0, 0, 0x40)};
  DeviceImage keyed = DeviceImage::FromPackedDib(dib, key);
  ASSERT_TRUE(keyed.HasTransparency());

  std::string path = dir_.File("images.pdf");
  PdfDocument doc(path, kPaper);
  ASSERT_TRUE(doc.StartDoc("Images"));
  Dc& dc = doc.dc();
  dc.SetMapMode(kMmLoEnglish);
  // Five draws on each of two pages: the opaque bitmap whole and as two source parts, then the
  // keyed bitmap at two sizes.
  for (int page = 0; page < 2; ++page) {
    ASSERT_TRUE(doc.StartPage());
    EXPECT_TRUE(DrawDibWhole(dc, opaque, 0, 0, 64, -48));
    EXPECT_TRUE(DrawDib(dc, opaque, 80, 0, 120, -30, 4, 2, 24, 17));
    EXPECT_TRUE(DrawDib(dc, opaque, 130, 0, 150, -20, 10, 10, 20, 20));
    EXPECT_TRUE(DrawDibWhole(dc, keyed, 0, -60, 32, -84));
    EXPECT_TRUE(DrawDibWhole(dc, keyed, 40, -60, 104, -108));
    ASSERT_TRUE(doc.EndPage());
  }
  ASSERT_TRUE(doc.EndDoc()) << doc.LastError();

  vellumora::testing::ProcessResult list = RunProcess({"pdfimages", "-list", path});
  ASSERT_EQ(list.exit_code, 0) << list.err;
  std::istringstream lines(list.out);
  std::string line;
  std::set<std::string> image_objects;
  int image_rows = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string page, num, type, width, height, color, comp, bpc, enc, interp, object;
    fields >> page >> num >> type >> width >> height >> color >> comp >> bpc >> enc >> interp >>
        object;
    // Header lines and rows of any other type are skipped; only image rows are counted and their
    // object numbers collected.
    if (type != "image") continue;
    ++image_rows;
    image_objects.insert(object);
  }
  // Ten image rows but only two object numbers: every draw of the same bitmap, on both pages,
  // refers to one stored object.
  EXPECT_EQ(image_rows, 10) << list.out;
  EXPECT_EQ(image_objects.size(), 2u) << list.out;
  // Parts land where they were asked for: source (4, 2) is the top-left of the second copy.
  QImage page = Render(path, 1);
  // The second copy starts at logical x 80 from the printable corner at about (19.7, 15.7), so its
  // top-left pixel is near (100, 16). One pixel further in still falls in the first source pixel,
  // because 24 source columns stretch over 40 pixels. colour(4, 2) has red 32, green 16 and blue
  // 0x40.
  uint32_t corner = testing::Rgb(page, 20 + 81, 16 + 1);
  EXPECT_TRUE(Near(corner, colour(4, 2))) << std::hex << corner;
}

// Hatches are as coarse on paper as in the preview: lines 0.08 inch apart, not 8 printer dots.
TEST_F(DcPdf, HatchSpacingFollowsThePreview) {
  std::string path = dir_.File("hatch.pdf");
  PdfDocument doc(path, kPaper);
  ASSERT_TRUE(doc.StartDoc("Hatch"));
  ASSERT_TRUE(doc.StartPage());
  doc.dc().SetMapMode(kMmLoEnglish);
  doc.dc().SetBkMode(kTransparent);
  // A horizontal hatch in black with a transparent background, over one square inch from the
  // printable corner.
  doc.dc().FillRect(util::Rect{0, 0, 100, -100}, Brush::Hatch(kHsHorizontal, 0));
  ASSERT_TRUE(doc.EndDoc()) << doc.LastError();
  QImage page = Render(path, 1);
  std::vector<int> lines;
  bool dark = false;
  // Scans column 70 down the filled inch and records the y of each change from light to dark,
  // which gives one entry per hatch line.
  for (int y = 16; y < 115; ++y) {
    bool now = qGray(page.pixel(70, y)) < 128;
    if (now && !dark) lines.push_back(y);
    dark = now;
  }
  // 100 pixels at 8 pixels per line gives about 12 lines, whereas a spacing of 8 dots at 600 dpi
  // would be 1.3 pixels and give far more.
  ASSERT_GE(lines.size(), 11u);
  ASSERT_LE(lines.size(), 13u);
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_NEAR(lines[i] - lines[i - 1], 8, 1);
}

// Writing stops at a file size limit as on a full disk: the document fails with the reason,
// leaves no new file and keeps the old one.
TEST_F(DcPdf, WriteErrorsAreReported) {
  std::string path = dir_.File("full.pdf");
  WriteFileBytes(path, "the previous document");
  // The xorshift steps scramble each colour so that the 300 by 300 image data does not repeat and
  // the file outgrows the limit set below.
  std::vector<uint8_t> noise_dib =
      testing::BuildPackedDib(testing::Fixture(24, 300, 300), [](int x, int y) {
        uint32_t v = static_cast<uint32_t>(x * 7919 + y * 104729);
        v ^= v << 13, v ^= v >> 17, v ^= v << 5;
        return v & 0xFFFFFF;
      });
  DeviceImage noise = DeviceImage::FromPackedDib(noise_dib);

  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // By default a write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process. Ignoring the
  // signal makes the write fail with an error instead, and the document must report that error.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  // Only the soft limit is lowered, to 32 KiB; the hard limit is unchanged, so the old limit can
  // be set again afterwards.
  small.rlim_cur = 32 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool ended = true;
  std::string error;
  {
    PdfDocument doc(path, kPaper);
    EXPECT_TRUE(doc.StartDoc("Too big"));
    EXPECT_TRUE(doc.StartPage());
    DrawDibWhole(doc.dc(), noise, 0, 0, 300, 300);
    doc.EndPage();
    ended = doc.EndDoc();
    error = doc.LastError();
  }
  // The limit and the signal handling are put back before the checks, so nothing written later
  // runs under them.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(ended);
  EXPECT_NE(error.find("Cannot write the file " + path), std::string::npos) << error;
  EXPECT_EQ(ReadFileBytes(path), "the previous document");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left behind
}

TEST_F(DcPdf, FailedAndAbortedDocumentsWriteNothing) {
  // The folder does not exist, so StartDoc fails at once and the error names the path.
  PdfDocument nowhere(dir_.File("missing/folder/out.pdf"), kPaper);
  EXPECT_FALSE(nowhere.StartDoc("x"));
  EXPECT_NE(nowhere.LastError().find("missing/folder/out.pdf"), std::string::npos);

  std::string empty_path = dir_.File("empty.pdf");
  PdfDocument empty(empty_path, kPaper);
  ASSERT_TRUE(empty.StartDoc("Empty"));
  // A document with no pages cannot be ended, and no file is created.
  EXPECT_FALSE(empty.EndDoc());
  EXPECT_EQ(empty.LastError(), "The document has no pages");
  EXPECT_FALSE(std::filesystem::exists(empty_path));

  std::string kept = dir_.File("kept.pdf");
  WriteFileBytes(kept, "older");
  {
    // Both a document aborted here and one destroyed before EndDoc leave the earlier content of
    // kept.pdf unchanged.
    PdfDocument aborted(kept, kPaper);
    ASSERT_TRUE(aborted.StartDoc("Aborted"));
    ASSERT_TRUE(aborted.StartPage());
    aborted.dc().Rectangle(0, 0, 100, 100);
    aborted.AbortDoc();
  }
  {
    PdfDocument dropped(kept, kPaper);  // destroyed unfinished
    ASSERT_TRUE(dropped.StartDoc("Dropped"));
    ASSERT_TRUE(dropped.StartPage());
  }
  EXPECT_EQ(ReadFileBytes(kept), "older");

  // A paper width of zero is refused at StartDoc.
  PdfDocument bad_paper(dir_.File("bad.pdf"), PaperGeometry{0, 297});
  EXPECT_FALSE(bad_paper.StartDoc("x"));
}

// Steps out of order are refused, and nothing can be drawn outside a page.
TEST_F(DcPdf, StepsMustComeInOrder) {
  std::string path = dir_.File("order.pdf");
  PdfDocument doc(path, kPaper);
  // Before StartDoc, neither a page step nor EndDoc is accepted. A second StartDoc, a nested
  // StartPage and drawing outside a page are refused as well.
  EXPECT_FALSE(doc.StartPage());
  EXPECT_FALSE(doc.EndPage());
  EXPECT_FALSE(doc.EndDoc());
  ASSERT_TRUE(doc.StartDoc("Order"));
  EXPECT_FALSE(doc.StartDoc("Again"));
  EXPECT_FALSE(doc.dc().Rectangle(0, 0, 10, 10));
  ASSERT_TRUE(doc.StartPage());
  EXPECT_FALSE(doc.StartPage());
  EXPECT_TRUE(doc.dc().Rectangle(0, 0, 10, 10));
  ASSERT_TRUE(doc.EndPage());
  EXPECT_FALSE(doc.dc().Rectangle(0, 0, 10, 10));
  ASSERT_TRUE(doc.StartPage());
  ASSERT_TRUE(doc.EndDoc());  // ends the open page too
  // The page left open when EndDoc was called is counted, and pdfinfo reports the same two pages.
  EXPECT_EQ(doc.PageCount(), 2);
  vellumora::testing::ProcessResult info = RunProcess({"pdfinfo", path});
  EXPECT_TRUE(std::regex_search(info.out, std::regex(R"(Pages:\s+2\n)"))) << info.out;
}

}  // namespace
}  // namespace vellumora::render
