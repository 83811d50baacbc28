#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <string>

#include "render/dc/GdiConstants.h"
#include "render/dc/ImageDc.h"
#include "render/dc/RecordingDc.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/layout/LabelFont.h"

// Label text is measured on one fixed device, and measures as it is drawn in MM_LOENGLISH on
// any device (screen, preview bitmap, printer page).
namespace vellumora::render {
namespace {

TEST(FixedDeviceMeasurer, MeasuresAsEveryDeviceDrawsInHundredthsOfAnInch) {
  const LogFont font{"Arial", -12, kFwBold, false, false, false};
  const std::string line = "27 Mill Lane, Riverside";
  FixedDeviceMeasurer measurer;
  measurer.SelectFont(font);
  const model::TextExtent fixed = measurer.Measure(line);
  EXPECT_GT(fixed.width, 0);
  EXPECT_GT(fixed.height, 0);

  for (int dpi : {96, 300, 600}) {
    QImage image(dpi, dpi, QImage::Format_RGB32);
    ImageDc dc(&image, dpi, dpi);
    dc.SetMapMode(kMmLoEnglish);
    dc.SelectFont(font);
    DcSize size = dc.GetTextExtentPoint32(line);
    EXPECT_EQ(size.cx, fixed.width) << dpi;
    EXPECT_EQ(size.cy, fixed.height) << dpi;
  }
}

TEST(FixedDeviceMeasurer, FontSelectionChangesTheMeasureAndAnswersThePreviousFont) {
  FixedDeviceMeasurer measurer;
  const LogFont small{"Arial", -10};
  const LogFont large{"Arial", -40};
  measurer.SelectFont(small);
  const model::TextExtent small_extent = measurer.Measure("Label");
  EXPECT_EQ(measurer.SelectFont(large), small);
  const model::TextExtent large_extent = measurer.Measure("Label");
  EXPECT_GT(large_extent.width, 3 * small_extent.width);
  EXPECT_GT(large_extent.height, 3 * small_extent.height);
  // An empty line has no width but the font's height.
  EXPECT_EQ(measurer.Measure("").width, 0);
  EXPECT_EQ(measurer.Measure("").height, large_extent.height);
}

TEST(LabelFont, TheFontRecordBecomesALogFont) {
  model::Font record;
  std::strcpy(record.face, "Liberation Mono");
  record.height = -25;
  record.point_size = 180;  // not used: the height is
  record.bold = 1;
  record.italic = 1;
  record.underline = 0;
  record.strike_out = 1;
  EXPECT_EQ(LabelLogFont(record), (LogFont{"Liberation Mono", -25, 700, true, false, true}));

  // Any non-zero byte sets a flag; a face filling the whole field has no terminator.
  record.bold = 0;
  record.italic = 2;
  std::memset(record.face, 'F', sizeof record.face);
  const LogFont font = LabelLogFont(record);
  EXPECT_EQ(font.face, std::string(32, 'F'));
  EXPECT_EQ(font.weight, 0);
  EXPECT_TRUE(font.italic);
}

}  // namespace
}  // namespace vellumora::render
