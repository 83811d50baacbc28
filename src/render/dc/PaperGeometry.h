#pragma once

#include "render/dc/DeviceCaps.h"

namespace vellumora::render {

// A printer page: the paper and its unprintable edges (millimetres) and the resolution the
// page is drawn at. The device context's pixel (0, 0) is the printable area's top-left corner,
// as on a printer.
struct PaperGeometry {
  double width_mm = 210.0;
  double height_mm = 297.0;
  double margin_left_mm = 0.0;
  double margin_top_mm = 0.0;
  double margin_right_mm = 0.0;
  double margin_bottom_mm = 0.0;
  int dpi = 600;
  bool color = true;
};

// What such a printer reports: the paper (PHYSICALWIDTH/HEIGHT), the printable offset
// (PHYSICALOFFSETX/Y) and the printable area (HORZRES/VERTRES, HORZSIZE/VERTSIZE).
DeviceCaps PrinterDeviceCaps(const PaperGeometry& paper);

}  // namespace vellumora::render
