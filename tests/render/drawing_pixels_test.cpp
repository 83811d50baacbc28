// Pixel probes of drawn labels on a 100-dpi image (one pixel per 0.01 inch): every background
// style, every border shape, and label images with their transparent colours and fit modes.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "model/CommonProps.h"
#include "model/Font.h"
#include "model/Place.h"
#include "model/Zorder.h"
#include "render/DcTestSupport.h"
#include "render/dc/ImageDc.h"
#include "render/drawing/LabelGdiState.h"
#include "render/drawing/LabelImageSet.h"
#include "render/drawing/LabelPainter.h"
#include "support/TempDir.h"
#include "util/Dib.h"
#include "util/FixedText.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace vellumora::render {
namespace {

using testing::BuildBmpFile;
using testing::Fixture;
using testing::Rgb;
using testing::WhiteImage;

constexpr uint32_t kRed = 0xFF0000;  // as a pixel, 0xRRGGBB
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr ColorRef kRedRef = 0x0000FF;  // the same colours as records hold them
constexpr ColorRef kGreenRef = 0x00FF00;
constexpr ColorRef kBlueRef = 0xFF0000;

template <size_t N>
void SetText(char (&field)[N], const std::string& text) {
  ASSERT_TRUE(util::CopyFixedTextWhole(field, text));
}

// A label of 262 x 100 pixels (the default Place) drawn at (16, 16) on a white image.
class LabelPixels : public ::testing::Test {
 protected:
  static constexpr int kX = 16;
  static constexpr int kY = 16;

  void SetUp() override {
    util::SetModuleDirectoryForTesting(program_.path().string());
    std::filesystem::create_directories(util::PatternDirectory());
  }
  void TearDown() override { util::SetModuleDirectoryForTesting(""); }

  // Draws the label through the preview path (y down) or the printer path (MM_LOENGLISH, y up,
  // the label's top edge at logical -kY).
  QImage Draw(bool y_up = false) {
    QImage image = WhiteImage(300, 140);
    ImageDc dc(&image);
    LabelImageSet images(dibs_, std::span<const model::Image, 4>(common_.images));
    LabelPainter painter(place_, zorder_, common_, images);
    ScopedLabelGdi gdi(dc, font_, common_.border, y_up);
    DrawLabelLayers(dc, kX, y_up ? -kY : kY, painter, y_up, false, nullptr);
    return image;
  }

  std::string WritePattern(const std::string& name, int black_x, int black_y) {
    std::vector<uint8_t> bytes =
        BuildBmpFile(Fixture(1, 8, 8, {0x000000, 0xFFFFFF}),
                     [&](int x, int y) { return x == black_x && y == black_y ? 0u : 1u; });
    std::string path = util::JoinPath(util::PatternDirectory(), name + ".bmp");
    vellumora::testing::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
  }

  void LoadImage(int slot, const std::vector<uint8_t>& bmp) {
    ASSERT_TRUE(dibs_[slot].LoadBytes(bmp.data(), bmp.size()));
    common_.images[slot].used = 1;
  }

  vellumora::testing::TempDir program_;
  model::Place place_;
  model::Zorder zorder_;
  model::Font font_;
  model::CommonProps common_;
  util::Dib dibs_[4];
};

TEST_F(LabelPixels, SolidBackgroundFillsTheLabelOnly) {
  common_.bkgnd.used = 1;
  common_.bkgnd.solid_color = kGreenRef;
  for (bool y_up : {false, true}) {
    QImage image = Draw(y_up);
    EXPECT_EQ(Rgb(image, kX, kY), kGreen);
    EXPECT_EQ(Rgb(image, kX + 261, kY + 99), kGreen);
    EXPECT_EQ(Rgb(image, kX - 1, kY), 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, kX + 262, kY + 100), 0xFFFFFFu);
  }
  common_.bkgnd.used = 0;
  EXPECT_EQ(Rgb(Draw(), kX + 10, kY + 10), 0xFFFFFFu);
}

TEST_F(LabelPixels, HatchLinesLeaveTheGapsUntouched) {
  common_.bkgnd.used = 1;
  common_.bkgnd.style = model::Bkgnd::kHatch;
  common_.bkgnd.hatch_type = 0;  // horizontal: one line in every 8 rows
  common_.bkgnd.hatch_color = kBlueRef;
  QImage image = Draw();
  int lines = 0;
  for (int y = kY; y < kY + 8; ++y) lines += Rgb(image, kX + 20, y) == kBlue ? 1 : 0;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(Rgb(image, kX + 20, kY + 3), 0xFFFFFFu);  // transparent background mode
}

TEST_F(LabelPixels, FixedPatternTakesItsColoursFromTheRecord) {
  // One black pixel at the top-left of the 8 x 8 tile; tiles line up with the image's origin.
  WritePattern("dot", 0, 0);
  model::Bkgnd& bkgnd = common_.bkgnd;
  bkgnd.used = 1;
  bkgnd.style = model::Bkgnd::kFixedPattern;
  SetText(bkgnd.fixed_pattern, "dot");
  struct Case {
    ColorRef fore, back;
    bool mirror, flip;
    int dot_x, dot_y;  // where the foreground pixel lands in the tile
    uint32_t fore_pixel, back_pixel;
  };
  const Case cases[] = {
      {kRedRef, kGreenRef, false, false, 0, 0, kRed, kGreen},
      // A white foreground stays white: the background colour replaces only what was white.
      {0xFFFFFF, kBlueRef, false, false, 0, 0, 0xFFFFFF, kBlue},
      {kRedRef, kGreenRef, true, false, 7, 0, kRed, kGreen},
      {kRedRef, kGreenRef, false, true, 0, 7, kRed, kGreen},
      {kRedRef, kGreenRef, true, true, 7, 7, kRed, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mirror " << c.mirror << " flip " << c.flip);
    bkgnd.pattern_fore_color = c.fore;
    bkgnd.pattern_back_color = c.back;
    bkgnd.mirror_pattern = c.mirror;
    bkgnd.flip_pattern = c.flip;
    QImage image = Draw();
    EXPECT_EQ(Rgb(image, 32 + c.dot_x, 32 + c.dot_y), c.fore_pixel);
    EXPECT_EQ(Rgb(image, 32 + (c.dot_x + 1) % 8, 32 + c.dot_y), c.back_pixel);
    EXPECT_EQ(Rgb(image, 32 + c.dot_x, 32 + (c.dot_y + 3) % 8), c.back_pixel);
  }
}

TEST_F(LabelPixels, UserPatternAndMissingPatterns) {
  model::Bkgnd& bkgnd = common_.bkgnd;
  bkgnd.used = 1;
  bkgnd.style = model::Bkgnd::kUserPattern;
  std::vector<uint8_t> bytes =
      BuildBmpFile(Fixture(24, 8, 8), [](int x, int) { return x < 4 ? kRed : kBlue; });
  std::string path = program_.File("mine.bmp");
  vellumora::testing::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
  SetText(bkgnd.user_pattern, path);
  QImage image = Draw();
  EXPECT_EQ(Rgb(image, 33, 40), kRed);
  EXPECT_EQ(Rgb(image, 37, 40), kBlue);

  // A pattern that does not load paints nothing (and does not fail the label).
  SetText(bkgnd.user_pattern, program_.File("missing.bmp"));
  EXPECT_EQ(Rgb(Draw(), 33, 40), 0xFFFFFFu);
  bkgnd.style = model::Bkgnd::kFixedPattern;
  SetText(bkgnd.fixed_pattern, "absent");
  EXPECT_EQ(Rgb(Draw(), 33, 40), 0xFFFFFFu);
  bkgnd.style = model::Bkgnd::kHatch;
  bkgnd.hatch_type = 6;
  EXPECT_EQ(testing::InkBox(Draw()), QRect());
}

TEST_F(LabelPixels, BorderShapesOutlineWhereTheyShould) {
  model::Border& border = common_.border;
  border.used = 1;
  border.thickness = 2;
  border.color = kRedRef;
  for (uint8_t& slash : border.slash) slash = 1;
  border.corner_width = border.corner_height = 10;  // 39 units
  struct Case {
    int32_t shape;
    bool corner_inked;  // the label's top-left pixel
    QPoint inked;       // a point on the outline
    QPoint clear;       // a point the outline must not touch
  };
  const Case cases[] = {
      {model::Border::kShapeRectangle, true, {kX + 130, kY}, {kX + 130, kY + 50}},
      {model::Border::kShapeEllipse, false, {kX + 130, kY}, {kX + 20, kY + 5}},
      {model::Border::kShapeDiamond, false, {kX, kY + 49}, {kX + 60, kY + 5}},
      {model::Border::kShapeCornerEllipse, false, {kX + 130, kY}, {kX + 3, kY + 3}},
      {model::Border::kShapeCornerSlash, false, {kX + 130, kY}, {kX + 5, kY + 5}},
  };
  for (const Case& c : cases) {
    for (bool y_up : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "shape " << c.shape << " y_up " << y_up);
      border.shape = c.shape;
      QImage image = Draw(y_up);
      EXPECT_EQ(Rgb(image, kX, kY) == kRed, c.corner_inked);
      EXPECT_EQ(Rgb(image, c.inked.x(), c.inked.y()), kRed);
      EXPECT_EQ(Rgb(image, c.clear.x(), c.clear.y()), 0xFFFFFFu);
      EXPECT_EQ(testing::InkBox(image), QRect(kX, kY, 262, 100));
    }
  }
}

TEST_F(LabelPixels, PolygonBordersStayInsideTheLabelWithAnyPen) {
  // The diamond's right and bottom tips and the slashed rectangle's right and bottom sides
  // reach the label's last column and row, and never the pixel beyond, whatever the pen.
  model::Border& border = common_.border;
  border.used = 1;
  border.color = kRedRef;
  for (uint8_t& slash : border.slash) slash = 1;
  const QRect label(kX, kY, 262, 100);
  for (int32_t shape : {model::Border::kShapeDiamond, model::Border::kShapeCornerSlash}) {
    for (int16_t thickness : {1, 2, 3, 4, 7}) {
      for (bool y_up : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << "shape " << shape << " pen " << thickness << " y_up " << y_up);
        border.shape = shape;
        border.thickness = thickness;
        const QRect ink = testing::InkBox(Draw(y_up));
        EXPECT_TRUE(label.contains(ink)) << ink.right() << "," << ink.bottom();
        EXPECT_EQ(ink.right(), label.right());
        EXPECT_EQ(ink.bottom(), label.bottom());
      }
    }
  }
}

TEST_F(LabelPixels, TransparentKeyRemovesOnlyItsOwnColour) {
  // Red, blue, green and white columns, 10 pixels each, 10 rows.
  LoadImage(0, BuildBmpFile(Fixture(24, 40, 10), [](int x, int) {
              const uint32_t colours[] = {kRed, kBlue, kGreen, 0xFFFFFF};
              return colours[x / 10];
            }));
  common_.bkgnd.used = 1;
  common_.bkgnd.solid_color = 0x808080;
  model::Image& record = common_.images[0];
  record.transparent_colors[0] = kRedRef;
  for (bool y_up : {false, true}) {
    record.transparent = 1;
    QImage image = Draw(y_up);
    EXPECT_EQ(Rgb(image, kX + 5, kY + 5), 0x808080u) << "red is transparent";
    EXPECT_EQ(Rgb(image, kX + 15, kY + 5), kBlue) << "blue is not red";
    EXPECT_EQ(Rgb(image, kX + 25, kY + 5), kGreen);
    EXPECT_EQ(Rgb(image, kX + 35, kY + 5), 0xFFFFFFu) << "white is no longer listed";
    record.transparent = 0;
    image = Draw(y_up);
    EXPECT_EQ(Rgb(image, kX + 5, kY + 5), kRed) << "the flag off draws opaque";
  }
}

TEST_F(LabelPixels, ImagesFitByTheirMode) {
  LoadImage(0, BuildBmpFile(Fixture(24, 300, 300), [](int, int) { return kBlue; }));
  model::Image& record = common_.images[0];
  record.transparent = 0;
  struct Case {
    uint8_t fit;
    model::MmRect print;
    QRect ink;
  };
  const Case cases[] = {
      // Actual size, larger than the label: clipped at its right and bottom edges.
      {model::Image::kActualSize, {2.54, 5.08, -1, -1}, QRect(kX + 10, kY + 20, 252, 80)},
      {model::Image::kFitPrintRect, {2.54, 5.08, 12.7, 10.16}, QRect(kX + 10, kY + 20, 40, 20)},
      {model::Image::kFitLabel, {2.54, 5.08, -1, -1}, QRect(kX + 10, kY + 20, 252, 80)},
      // A print rectangle outside the label, or an empty one: nothing, never mirrored.
      {model::Image::kFitLabel, {66.67, 0, -1, -1}, QRect()},
      {model::Image::kFitPrintRect, {2.54, 5.08, -1, -1}, QRect()},
      {7, {0, 0, -1, -1}, QRect()},
  };
  for (const Case& c : cases) {
    for (bool y_up : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "fit " << int(c.fit) << " y_up " << y_up);
      record.fit = c.fit;
      record.print_rect = c.print;
      EXPECT_EQ(testing::InkBox(Draw(y_up)), c.ink);
    }
  }
}

}  // namespace
}  // namespace vellumora::render
