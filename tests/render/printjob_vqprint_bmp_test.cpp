// Bitmaps as users' programs write them (ImageMagick's default writer: 108- and 124-byte
// headers, bit-field masks), printed from a project through vqprint and the real job code,
// then read back from the PDF by poppler: label images and background patterns.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "model/BaseSingle.h"
#include "support/ChildProcess.h"
#include "support/ImageMagickBmp.h"
#include "support/TempDir.h"
#include "util/FixedText.h"

namespace vellumora::render {
namespace {

namespace fs = std::filesystem;
using vellumora::testing::ProcessResult;
using vellumora::testing::RunProcess;

// At 100 dots per inch a pixel is a hundredth of an inch, the unit labels are laid out in. The
// first label's top-left corner lies at the default margins, 4.76 mm and 12.7 mm: (18, 50).
constexpr int kDpi = 100;
constexpr int kLabelLeft = 18;
constexpr int kLabelTop = 50;

class VqPrintBitmaps : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"convert", "pdftoppm", "pdfimages"}) {
      if (!vellumora::testing::HaveProgram(tool)) GTEST_SKIP() << tool << " missing";
    }
  }

  // Writes the picture with ImageMagick's default BMP writer; answers its path.
  std::string Convert(const std::string& name, std::vector<std::string> args) {
    const std::string path = dir_.File(name);
    args.insert(args.begin(), "convert");
    args.push_back(path);
    const ProcessResult made = RunProcess(args);
    EXPECT_EQ(made.exit_code, 0) << made.err;
    return path;
  }

  // Prints the project with vqprint (the given copy of it, whose folder is its program folder)
  // at no unprintable edges and rasterises the first page.
  QImage Print(const model::BaseSingle& project, const std::string& vqprint) {
    const std::string path = dir_.File("project.vqs");
    model::BaseSingle saved = project;
    EXPECT_TRUE(saved.SaveAs(path));
    const std::string pdf = dir_.File("labels.pdf");
    const ProcessResult printed = RunProcess({vqprint, "--edges", "0,0,0,0", path, pdf});
    EXPECT_EQ(printed.exit_code, 0) << printed.err;
    pdf_images_ = RunProcess({"pdfimages", "-list", pdf}).out;
    const std::string base = dir_.File("page");
    EXPECT_EQ(RunProcess({"pdftoppm", "-r", std::to_string(kDpi), "-png", "-singlefile", pdf, base})
                  .exit_code,
              0);
    return QImage(QString::fromStdString(base + ".png"));
  }

  static model::BaseSingle BlankProject() {
    model::BaseSingle project;
    project.text.clear();
    return project;
  }

  vellumora::testing::TempDir dir_;
  std::string pdf_images_;
};

bool Near(QRgb pixel, QRgb expected) {
  return std::abs(qRed(pixel) - qRed(expected)) <= 8 &&
         std::abs(qGreen(pixel) - qGreen(expected)) <= 8 &&
         std::abs(qBlue(pixel) - qBlue(expected)) <= 8;
}

// A label image of 100 x 50 pixels, red on the left and blue on the right, printed at its
// actual size: one hundredth of an inch a pixel. A 32-bit picture's alpha is not drawn (the
// right half is fully transparent there), as no 32-bit bitmap's ever was.
TEST_F(VqPrintBitmaps, LabelImagesWrittenByImageMagick) {
  for (const vellumora::testing::ImageMagickBmpCase& c :
       vellumora::testing::ImageMagickDefaultBmps()) {
    SCOPED_TRACE(c.name);
    const std::string bmp = dir_.File("picture.bmp");
    ASSERT_TRUE(vellumora::testing::WriteHalvesBmp(bmp, c));
    ASSERT_EQ(vellumora::testing::BmpHeaderAndBits(bmp), std::make_pair(c.header, c.bits));

    model::BaseSingle project = BlankProject();
    model::Image& image = project.common.images[0];
    image.used = 1;
    image.fit = model::Image::kActualSize;
    image.transparent = 0;
    image.source_rect = {0, 0, 100 * 0.254, 50 * 0.254};
    ASSERT_TRUE(util::CopyFixedTextWhole(image.file_name, bmp));
    const QImage page = Print(project, vellumora::testing::ToolsDir() + "/vqprint");
    ASSERT_FALSE(page.isNull());
    EXPECT_NE(pdf_images_.find("rgb"), std::string::npos) << pdf_images_;

    EXPECT_TRUE(Near(page.pixel(kLabelLeft + 25, kLabelTop + 25), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(page.pixel(kLabelLeft + 75, kLabelTop + 25), qRgb(0, 0, 255)));
    EXPECT_TRUE(Near(page.pixel(kLabelLeft + 75, kLabelTop + 45), qRgb(0, 0, 255)));
    // Outside the picture: the label's own white.
    EXPECT_TRUE(Near(page.pixel(kLabelLeft + 125, kLabelTop + 25), qRgb(255, 255, 255)));
    EXPECT_TRUE(Near(page.pixel(kLabelLeft + 25, kLabelTop + 75), qRgb(255, 255, 255)));
  }
}

// The background's fixed patterns come from the program folder; a user's pattern from
// anywhere. An 8 x 8 pattern that ImageMagick writes (1 bit, a 108-byte header), black on the
// left and white on the right, fills the label with the pattern's fore and back colours.
TEST_F(VqPrintBitmaps, BackgroundPatternsWrittenByImageMagick) {
  const std::string pattern = Convert("stripes.bmp", {"-size", "4x8", "xc:black", "-size", "4x8",
                                                      "xc:white", "+append", "-type", "Bilevel"});
  ASSERT_EQ(vellumora::testing::BmpHeaderAndBits(pattern).second, 1);
  ASSERT_GT(vellumora::testing::BmpHeaderAndBits(pattern).first, 40);

  // A copy of vqprint whose folder holds the pattern where fixed patterns are looked up.
  const fs::path program = dir_.path() / "program";
  fs::create_directories(program / "bin" / "images" / "update" / "pattern");
  fs::copy_file(pattern, program / "bin" / "images" / "update" / "pattern" / "stripes.bmp");
  fs::copy_file(vellumora::testing::ToolsDir() + "/vqprint", program / "vqprint");

  struct Case {
    const char* name;
    uint8_t style;
  };
  for (const Case& c : {Case{"fixed pattern", model::Bkgnd::kFixedPattern},
                        Case{"user pattern", model::Bkgnd::kUserPattern}}) {
    SCOPED_TRACE(c.name);
    model::BaseSingle project = BlankProject();
    model::Bkgnd& bkgnd = project.common.bkgnd;
    bkgnd.used = 1;
    bkgnd.style = c.style;
    bkgnd.pattern_fore_color = 0x0000FF;  // red
    bkgnd.pattern_back_color = 0x00FF00;  // green
    ASSERT_TRUE(util::CopyFixedTextWhole(bkgnd.fixed_pattern, "stripes"));
    ASSERT_TRUE(util::CopyFixedTextWhole(bkgnd.user_pattern, pattern));
    const QImage page = Print(project, (program / "vqprint").string());
    ASSERT_FALSE(page.isNull());

    // The label (66.67 x 25.4 mm) is filled with stripes four pixels wide; the fixed pattern
    // takes the chosen colours, the user's pattern keeps its own. Counted over the label's
    // inside, away from its edges.
    const bool fixed = c.style == model::Bkgnd::kFixedPattern;
    const QRgb fore = fixed ? qRgb(255, 0, 0) : qRgb(0, 0, 0);
    const QRgb back = fixed ? qRgb(0, 255, 0) : qRgb(255, 255, 255);
    int fore_count = 0, back_count = 0, total = 0;
    for (int y = kLabelTop + 10; y < kLabelTop + 90; ++y) {
      for (int x = kLabelLeft + 10; x < kLabelLeft + 250; ++x, ++total) {
        fore_count += Near(page.pixel(x, y), fore);
        back_count += Near(page.pixel(x, y), back);
      }
    }
    EXPECT_GT(fore_count, total * 3 / 10);
    EXPECT_GT(back_count, total * 3 / 10);
    // Outside the label: the paper.
    EXPECT_TRUE(Near(page.pixel(kLabelLeft - 8, kLabelTop + 50), qRgb(255, 255, 255)));
  }
}

}  // namespace
}  // namespace vellumora::render
