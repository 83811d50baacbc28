// A label drawn by the label drawing with two images over a hatched background: a library tile
// printed at its own size and a group picture resized to its print rectangle, their white
// ground made transparent on the left label and kept on the right one.

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <array>
#include <string>

#include "model/CommonProps.h"
#include "model/Font.h"
#include "model/Place.h"
#include "model/Zorder.h"
#include "render/dc/ImageDc.h"
#include "render/drawing/LabelGdiState.h"
#include "render/drawing/LabelImageSet.h"
#include "render/drawing/LabelPainter.h"
#include "support/ShotRegistry.h"
#include "util/Dib.h"
#include "util/FixedText.h"
#include "util/Thumbnails.h"

namespace {

using namespace vellumora;

model::CommonProps TwoImageLabel(bool transparent, const std::string& tile_file) {
  model::CommonProps common;
  common.border.used = 1;
  common.border.shape = model::Border::kShapeCornerEllipse;
  common.border.thickness = 2;
  common.border.color = 0x603000;
  common.border.corner_width = common.border.corner_height = 4;
  common.bkgnd.used = 1;
  common.bkgnd.style = model::Bkgnd::kHatch;
  common.bkgnd.hatch_type = 5;  // diagonal cross
  common.bkgnd.hatch_color = 0x40A0F0;
  model::Image& tile = common.images[0];
  tile.used = 1;
  tile.fit = model::Image::kActualSize;
  tile.print_rect = {4, 4, -1, -1};
  util::CopyFixedTextWhole(tile.file_name, tile_file);
  model::Image& picture = common.images[1];
  picture.used = 1;
  picture.fit = model::Image::kFitPrintRect;
  picture.print_rect = {22, 3, 58, 39};
  util::CopyFixedTextWhole(picture.file_name, "update\\group\\Pictures\\car.bmp");
  for (model::Image& image : {std::ref(tile), std::ref(picture)}) {
    image.transparent = transparent ? 1 : 0;
    image.transparent_colors[0] = 0xFFFFFF;
  }
  return common;
}

VELLUMORA_SHOTS(ShootTwoImages) {
  // A library tile cut as the picker cuts it: the sun.
  const std::string tile_file = (context.scratch / "sun.bmp").string();
  util::Dib base;
  if (util::LoadBaseBitmap(base, nullptr, nullptr)) util::CutTileToFile(base, tile_file, 4, 0);
  constexpr int kStepX = 270;
  QImage sheet(2 * kStepX + 20, 190, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  model::Place place;
  place.label_width = 63.5;  // 250 hundredths of an inch
  place.label_height = 43.18;
  model::Zorder zorder;
  model::Font font;
  font.height = -12;
  {
    render::ImageDc dc(&sheet, 100, 100);
    for (int i = 0; i < 2; ++i) {
      const model::CommonProps common = TwoImageLabel(i == 0, tile_file);
      std::array<util::Dib, 4> dibs;
      for (int k = 0; k < 2; ++k) dibs[k].Load(common.images[k].GetFullPath());
      const render::LabelImageSet images(dibs, common.images);
      render::LabelPainter painter(place, zorder, common, images);
      render::ScopedLabelGdi gdi(dc, font, common.border, false);
      const std::string caption = i == 0 ? "white is transparent" : "white kept";
      render::DrawLabelLayers(dc, 10 + i * kStepX, 10, painter, false, true,
                              [&caption](render::Dc& text_dc, int32_t left, int32_t top, bool) {
                                text_dc.TextOut(left + 20, top + 150, caption);
                              });
    }
  }
  QWidget window;
  window.setWindowTitle("A label with two images");
  auto* layout = new QVBoxLayout(&window);
  auto* picture = new QLabel(&window);
  picture->setPixmap(QPixmap::fromImage(sheet));
  layout->addWidget(picture);
  context.shooter.Shoot(&window, "two-images");
}

}  // namespace
