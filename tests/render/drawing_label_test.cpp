// One label's layers on the recording device context: background, the ten drawing positions
// in z-order, the false border; the label GDI bracket; where label images land.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CommonProps.h"
#include "model/Font.h"
#include "model/Place.h"
#include "model/Zorder.h"
#include "render/DcTestSupport.h"
#include "render/dc/RecordingDc.h"
#include "render/drawing/LabelGdiState.h"
#include "render/drawing/LabelImageDrawing.h"
#include "render/drawing/LabelImageSet.h"
#include "render/drawing/LabelPainter.h"
#include "util/Dib.h"

namespace vellumora::render {
namespace {

std::vector<std::string> Names(const RecordingDc& dc) {
  std::vector<std::string> names;
  for (const DcCall& call : dc.Calls()) names.push_back(call.name);
  return names;
}

// A black 24-bit bitmap of that size, converted for drawing.
DeviceImage BlackImage(int width, int height) {
  util::Dib dib;
  std::vector<uint8_t> bmp =
      testing::BuildBmpFile(testing::Fixture(24, width, height), [](int, int) { return 0u; });
  if (!dib.LoadBytes(bmp.data(), bmp.size())) return DeviceImage();
  return DeviceImage::FromDib(dib);
}

class LabelLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> bmp =
        testing::BuildBmpFile(testing::Fixture(24, 100, 100), [](int, int) { return 0x0000FFu; });
    for (util::Dib& dib : dibs_) ASSERT_TRUE(dib.LoadBytes(bmp.data(), bmp.size()));
    common_.bkgnd.used = 1;
    common_.border.used = 1;
  }

  std::vector<std::string> Draw(bool y_up = false, bool false_border = false) {
    dc_.Clear();
    LabelImageSet images(dibs_, std::span<const model::Image, 4>(common_.images));
    LabelPainter painter(place_, zorder_, common_, images, FalseBorderStyle{3, 0x00FF00});
    DrawLabelLayers(dc_, 10, y_up ? -20 : 20, painter, y_up, false_border,
                    [](Dc& dc, int32_t x, int32_t y, bool) { dc.TextOut(x, y, "text"); });
    return Names(dc_);
  }

  RecordingDc dc_;
  model::Place place_;
  model::Zorder zorder_;
  model::CommonProps common_;
  util::Dib dibs_[4];
};

TEST_F(LabelLayers, BackgroundFirstThenZorderThenFalseBorder) {
  common_.images[0].used = 1;
  common_.images[2].used = 1;
  EXPECT_EQ(Draw(), (std::vector<std::string>{"FillRgn", "StretchDIBits", "StretchDIBits",
                                              "Rectangle", "TextOut"}));
  // Image 3 was drawn second: its record is the one that counts.
  EXPECT_EQ(dc_.Calls()[0].brush, Brush::Solid(common_.bkgnd.solid_color));
  EXPECT_EQ(dc_.Calls().back().ToString(), "TextOut(10,20,\"text\")");

  // Text at position 0 and the border at 9: text first, border on top of everything.
  zorder_.SetPosition(model::Zorder::kItemText, 0);
  zorder_.SetPosition(model::Zorder::kItemImage1, 9);
  zorder_.SetPosition(model::Zorder::kItemBorder, 8);
  EXPECT_EQ(Draw(), (std::vector<std::string>{"FillRgn", "TextOut", "StretchDIBits", "Rectangle",
                                              "StretchDIBits"}));

  std::vector<std::string> with_frame = Draw(false, true);
  ASSERT_EQ(with_frame.back(), "Rectangle");
  EXPECT_EQ(dc_.Calls().back().pen, Pen::Solid(3, 0x00FF00));
  EXPECT_EQ(dc_.Calls().back().ToString(), "Rectangle(11,21,271,119)");
}

TEST_F(LabelLayers, SkipsWhatIsNotThere) {
  // Unused images, a used image whose bitmap did not load, marks, an unused border, and no
  // background: only the text remains.
  common_.images[1].used = 1;
  dibs_[1].Clear();
  common_.marks[0].used = 1;
  common_.border.used = 0;
  common_.bkgnd.used = 0;
  EXPECT_EQ(Draw(), std::vector<std::string>{"TextOut"});
  // A z-order with a position nobody holds draws nothing there.
  zorder_.positions[model::Zorder::kItemText] = 42;
  EXPECT_TRUE(Draw().empty());
}

TEST_F(LabelLayers, AdjustedRectanglesForBackgroundAndImages) {
  common_.border.adjust_left = 5;
  common_.border.adjust_top = 6;
  common_.images[0].used = 1;
  common_.images[0].fit = model::Image::kFitLabel;
  common_.border.adjust_background = 1;
  common_.border.adjust_images = 1;
  Draw();
  EXPECT_EQ(dc_.Calls()[0].ToString(), "FillRgn(15,26,272,120)");
  EXPECT_EQ(dc_.Calls()[1].args[0], 15);
  EXPECT_EQ(dc_.Calls()[1].args[1], 26);
  common_.border.adjust_background = 0;
  common_.border.adjust_images = 0;
  Draw();
  EXPECT_EQ(dc_.Calls()[0].ToString(), "FillRgn(10,20,272,120)");
  EXPECT_EQ(dc_.Calls()[1].args[0], 10);
  EXPECT_EQ(dc_.Calls()[1].args[1], 20);
  // With the y axis up the same label hangs below its top edge.
  Draw(true);
  EXPECT_EQ(dc_.Calls()[0].ToString(), "FillRgn(10,-120,272,-20)");
  EXPECT_EQ(dc_.Calls()[1].args[1], -20);
  EXPECT_EQ(dc_.Calls()[1].args[3], -100);
}

TEST(LabelImage, SourceRectangleComesBackInWholePixels) {
  const DeviceImage image = BlackImage(100, 100);
  ASSERT_FALSE(image.IsNull());
  model::Image record;
  record.used = 1;
  record.fit = model::Image::kFitLabel;
  struct Case {
    model::MmRect source;
    std::vector<int32_t> src_args;  // x, y counted from the bottom row, width, height
  };
  const Case cases[] = {
      // 1 and 64 pixels stored as millimetres (0.254 and 16.256) come back as 1 and 64.
      {{0.254, 0.254, 16.256, 16.256}, {1, 36, 63, 63}},
      {{0, 0, -1, -1}, {0, 0, 100, 100}},      // empty: the whole bitmap
      {{0, 0, 50.8, 50.8}, {0, 0, 100, 100}},  // beyond the bitmap: cut to it
  };
  for (const Case& c : cases) {
    record.source_rect = c.source;
    RecordingDc dc;
    DrawLabelImage(dc, image, util::Rect{0, 0, 200, 100}, record, false);
    ASSERT_EQ(dc.Calls().size(), 1u);
    std::vector<int32_t> src(dc.Calls()[0].args.begin() + 4, dc.Calls()[0].args.begin() + 8);
    EXPECT_EQ(src, c.src_args);
  }
}

TEST(LabelImage, PrintOffsetIsMeasuredFromTheTopInBothDirections) {
  const DeviceImage image = BlackImage(10, 10);
  ASSERT_FALSE(image.IsNull());
  model::Image record;
  record.used = 1;
  record.print_rect = {2.54, 10.16, -1, -1};  // 10 and 40 units in
  RecordingDc dc;
  DrawLabelImage(dc, image, util::Rect{0, -100, 200, -200}, record, true);
  ASSERT_EQ(dc.Calls().size(), 1u);
  EXPECT_EQ(dc.Calls()[0].ToString(), "StretchDIBits(10,-140,10,-10,0,0,10,10,10,10)");
  dc.Clear();
  record.print_rect.top = 25.4;  // 100: at the label's bottom edge, outside
  DrawLabelImage(dc, image, util::Rect{0, -100, 200, -200}, record, true);
  EXPECT_TRUE(dc.Calls().empty());
}

TEST(LabelGdi, SelectPutsTheLabelStateAndRestoreTakesItOff) {
  RecordingDc dc;
  const LogFont before_font{"Courier New", 20, 400, false, false, false};
  dc.SelectFont(before_font);
  dc.SelectPen(Pen::Solid(9, 0x111111));
  dc.SetTextColor(0x222222);
  dc.SetBkMode(kOpaque);
  model::Font font;
  font.bold = 1;
  font.underline = 1;
  font.height = -30;
  font.color = 0x0000FF;
  model::Border border;
  border.thickness = 4;
  border.color = 0x00FF00;

  for (bool map : {false, true}) {
    LabelGdiState state;
    SelectLabelGdi(dc, font, border, &state, map);
    EXPECT_EQ(dc.CurrentFont(), (LogFont{"Arial", -30, 700, false, true, false}));
    EXPECT_EQ(dc.GetTextColor(), 0x0000FFu);
    EXPECT_EQ(dc.GetBkMode(), kTransparent);
    EXPECT_EQ(dc.CurrentPen(), Pen::Solid(4, 0x00FF00));
    EXPECT_EQ(dc.GetMapMode(), map ? kMmLoEnglish : kMmText);
    EXPECT_EQ(state.previous_map_mode, map ? kMmText : -1);
    RestoreLabelGdi(dc, &state);
    EXPECT_EQ(dc.CurrentFont(), before_font);
    EXPECT_EQ(dc.CurrentPen(), Pen::Solid(9, 0x111111));
    EXPECT_EQ(dc.GetTextColor(), 0x222222u);
    EXPECT_EQ(dc.GetBkMode(), kOpaque);
    EXPECT_EQ(dc.GetMapMode(), kMmText);
    RestoreLabelGdi(dc, &state);  // a second restore changes nothing
    EXPECT_EQ(dc.CurrentFont(), before_font);
  }
  // Not bold: the default weight, not 400.
  font.bold = 0;
  EXPECT_EQ(LabelLogFont(font).weight, 0);
}

}  // namespace
}  // namespace vellumora::render
