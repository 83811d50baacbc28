/*
 * Turns a printer page given in millimetres into the capabilities its device context reports: each
 * length is converted to device pixels at the page's resolution, and the printable area is the
 * paper minus its four margins.
 */
#include "render/dc/PaperGeometry.h"

#include <algorithm>
#include <cmath>

namespace vellumora::render {
namespace {

int32_t Pixels(double mm, int dpi) {
  return static_cast<int32_t>(std::lround(std::max(0.0, mm) / 25.4 * dpi));
}

}  // namespace

DeviceCaps PrinterDeviceCaps(const PaperGeometry& paper) {
  DeviceCaps caps = CommonDeviceCaps();
  // A dpi of zero or less falls back to 600, so the millimetre conversions below never divide by
  // zero.
  const int dpi = paper.dpi > 0 ? paper.dpi : 600;
  caps.technology = kDtRasPrinter;
  caps.log_pixels_x = dpi;
  caps.log_pixels_y = dpi;
  caps.physical_width = Pixels(paper.width_mm, dpi);
  caps.physical_height = Pixels(paper.height_mm, dpi);
  caps.physical_offset_x = Pixels(paper.margin_left_mm, dpi);
  caps.physical_offset_y = Pixels(paper.margin_top_mm, dpi);
  // Margins wider than the paper give a printable width of zero, not a negative one.
  caps.horz_res = std::max(
      0, caps.physical_width - caps.physical_offset_x - Pixels(paper.margin_right_mm, dpi));
  caps.vert_res = std::max(
      0, caps.physical_height - caps.physical_offset_y - Pixels(paper.margin_bottom_mm, dpi));
  caps.horz_size = static_cast<int32_t>(std::lround(caps.horz_res * 25.4 / dpi));
  caps.vert_size = static_cast<int32_t>(std::lround(caps.vert_res * 25.4 / dpi));
  caps.bits_pixel = paper.color ? 24 : 1;
  caps.num_colors = paper.color ? -1 : 2;
  caps.color_res = paper.color ? 24 : 1;
  caps.raster_caps |= kRcBanding | kRcScaling;
  caps.aspect_x = 600;
  caps.aspect_y = 600;
  caps.aspect_xy = 849;
  return caps;
}

}  // namespace vellumora::render
