// One sheet of labels drawn by the label drawing itself: every border shape and corner kind,
// then every background style, each label with its own border and background records.

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

#include "editors/polygon/FunGenerator.h"
#include "editors/polygon/HouseGenerator.h"
#include "model/CommonProps.h"
#include "model/Font.h"
#include "model/Place.h"
#include "model/Zorder.h"
#include "render/dc/ImageDc.h"
#include "render/drawing/LabelGdiState.h"
#include "render/drawing/LabelPainter.h"
#include "support/BmpFixture.h"
#include "support/ShotRegistry.h"
#include "support/TempDir.h"
#include "util/FixedText.h"

namespace {

using namespace vellumora;

// One cell of the sheet: the caption drawn inside the label and a function that edits a default
// CommonProps before painting.
struct SampleLabel {
  std::string caption;
  std::function<void(model::CommonProps&)> style;
};

// Sets the user polygon shape; point_count comes from Count(), while every slot of the list is
// copied into border.points.
void UsePolygon(model::Border& border, const editors::PolygonPointList& points) {
  border.shape = model::Border::kShapeUserPolygon;
  border.point_count = static_cast<uint16_t>(points.Count());
  std::copy(points.Slots().begin(), points.Slots().end(), std::begin(border.points));
}

// Builds 12 fixed samples, then 6 hatches, 3 fixed patterns and the user pattern: 22 in all.
std::vector<SampleLabel> Samples(const std::string& user_pattern) {
  // Returns a style that sets only the shape and the ring count; value and count are captured by
  // copy, so each sample keeps its own.
  auto shape = [](int32_t value, int16_t count) {
    return [value, count](model::CommonProps& common) {
      common.border.shape = value;
      common.border.count = count;
    };
  };
  // Returns a style that picks the slashed-corner shape and marks each listed corner; unlisted
  // corners keep their defaults.
  auto slashed = [](std::vector<int> corners) {
    return [corners](model::CommonProps& common) {
      common.border.shape = model::Border::kShapeCornerSlash;
      for (int corner : corners) common.border.slash[corner] = 1;
    };
  };
  std::vector<SampleLabel> samples = {
      {"Rectangle, 3 rings", shape(model::Border::kShapeRectangle, 3)},
      {"Ellipse, 2 rings", shape(model::Border::kShapeEllipse, 2)},
      {"Diamond, 2 rings", shape(model::Border::kShapeDiamond, 2)},
      {"Corner ellipse", shape(model::Border::kShapeCornerEllipse, 1)},
      {"Slash top-left", slashed({model::Border::kTopLeft})},
      {"Slash top-right", slashed({model::Border::kTopRight})},
      {"Slash bottom-left", slashed({model::Border::kBottomLeft})},
      {"Slash bottom-right", slashed({model::Border::kBottomRight})},
      {"Slash all, 2 rings",
       [slashed](model::CommonProps& common) {
         // Marks slash entries 0 to 3; slashed leaves the ring count alone, so it is set
         // afterwards.
         slashed({0, 1, 2, 3})(common);
         common.border.count = 2;
       }},
      {"Polygon: star",
       [](model::CommonProps& common) {
         // The generated point list goes through UsePolygon like any other polygon.
         UsePolygon(common.border,
                    editors::GenerateFun(settings::PolygonLibFun{editors::kFunStar, 5, 0, 40}));
       }},
      {"Polygon: house",
       [](model::CommonProps& common) {
         settings::PolygonLibHouse house;
         house.flags = {false, false, true, false};
         UsePolygon(common.border, editors::GenerateHouse(house));
       }},
      {"Solid, inner ring",
       [](model::CommonProps& common) {
         // Solid background: used and a colour are set, while style keeps its default.
         common.border.shape = model::Border::kShapeCornerEllipse;
         common.border.count = 2;
         common.bkgnd.used = 1;
         common.bkgnd.solid_color = 0xA0E0FF;
       }},
  };
  // Names are indexed by the same number that becomes hatch_type, so caption and hatch stay
  // paired.
  const char* hatches[] = {"horizontal", "vertical", "fore slash",
                           "back-slash", "cross",    "diagcross"};
  for (int hatch = 0; hatch < 6; ++hatch) {
    samples.push_back({std::string("Hatch: ") + hatches[hatch], [hatch](model::CommonProps& c) {
                         c.bkgnd.used = 1;
                         c.bkgnd.style = model::Bkgnd::kHatch;
                         c.bkgnd.hatch_type = static_cast<uint8_t>(hatch);
                         c.bkgnd.hatch_color = 0x2060C0;
                       }});
  }
  // Each name is copied into fixed_pattern, and these labels use an ellipse border.
  for (const char* pattern : {"wave_1", "brick", "dots"}) {
    samples.push_back({std::string("Pattern: ") + pattern, [pattern](model::CommonProps& c) {
                         c.border.shape = model::Border::kShapeEllipse;
                         c.bkgnd.used = 1;
                         c.bkgnd.style = model::Bkgnd::kFixedPattern;
                         util::CopyFixedTextWhole(c.bkgnd.fixed_pattern, pattern);
                         c.bkgnd.pattern_fore_color = 0x008000;
                       }});
  }
  // The path of the checker file is captured by copy and copied into user_pattern.
  samples.push_back({"User pattern", [user_pattern](model::CommonProps& c) {
                       c.border.shape = model::Border::kShapeDiamond;
                       c.bkgnd.used = 1;
                       c.bkgnd.style = model::Bkgnd::kUserPattern;
                       util::CopyFixedTextWhole(c.bkgnd.user_pattern, user_pattern);
                     }});
  return samples;
}

// An 8 x 8 checker of two colours.
std::string WriteUserPattern(const std::filesystem::path& folder) {
  vellumora::testing::BmpFields fields;
  fields.width = fields.height = 8;
  fields.bit_count = 24;
  const std::string bytes = vellumora::testing::MakeBmp(fields, [](int line, int byte) {
    const int x = byte / 3;
    const bool dark = (x / 4 + line / 4) % 2 == 0;
    const uint8_t channel[] = {0x40, 0x40, 0xC0};  // blue, green, red
    return dark ? channel[byte % 3] : uint8_t{0xF0};
  });
  // Written into the scratch folder; the path is returned for the user pattern sample.
  const std::string path = (folder / "checker.bmp").string();
  vellumora::testing::WriteFileBytes(path, bytes);
  return path;
}

VELLUMORA_SHOTS(ShootBorderShapes) {
  // Each label gets a 260 x 115 cell, 4 cells to a row.
  constexpr int kColumns = 4;
  constexpr int kStepX = 260;
  constexpr int kStepY = 115;
  const std::vector<SampleLabel> samples = Samples(WriteUserPattern(context.scratch));
  // Rows rounded up: (22 + 3) / 4 = 6, so the image is 1060 x 710 pixels with its 10-pixel
  // margins.
  const int rows = (static_cast<int>(samples.size()) + kColumns - 1) / kColumns;
  QImage sheet(kColumns * kStepX + 20, rows * kStepY + 20, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  model::Place place;
  // Label height 25.4 mm is one inch.
  place.label_width = 60.96;  // 240 hundredths of an inch
  place.label_height = 25.4;
  model::Zorder zorder;
  model::Font font;
  font.height = -11;
  {
    // The braces end dc's life before the sheet is copied into the pixmap below.
    render::ImageDc dc(&sheet, 100, 100);
    for (size_t i = 0; i < samples.size(); ++i) {
      // A fresh CommonProps per label, so no sample's settings carry into the next; these defaults
      // apply unless the style overrides them.
      model::CommonProps common;
      common.border.used = 1;
      common.border.thickness = 2;
      common.border.gap = 3;
      common.border.color = 0x602000;
      common.border.corner_width = common.border.corner_height = 5;
      samples[i].style(common);
      // No images are loaded, so only border, background and caption are drawn.
      render::LabelImageSet no_images;
      render::LabelPainter painter(place, zorder, common, no_images);
      // The scoped GDI state lives through this iteration's drawing call and is released before
      // the next label.
      render::ScopedLabelGdi gdi(dc, font, common.border, false);
      // Cell origin: sample 5 sits in column 1, row 1, so x = 270 and y = 125.
      const int x = 10 + static_cast<int>(i % kColumns) * kStepX;
      const int y = 10 + static_cast<int>(i / kColumns) * kStepY;
      const std::string caption = samples[i].caption;
      render::DrawLabelLayers(dc, x, y, painter, false, true,
                              [&caption](render::Dc& text_dc, int32_t left, int32_t top, bool) {
                                text_dc.TextOut(left + 60, top + 42, caption);
                              });
    }
  }
  QWidget window;
  window.setWindowTitle("Border shapes and backgrounds");
  // The layout and picture are parented to window, which owns and deletes them.
  auto* layout = new QVBoxLayout(&window);
  auto* picture = new QLabel(&window);
  picture->setPixmap(QPixmap::fromImage(sheet));
  layout->addWidget(picture);
  // The window shows the finished sheet, which the shooter captures under the name
  // "border-shapes".
  context.shooter.Shoot(&window, "border-shapes");
}

}  // namespace
