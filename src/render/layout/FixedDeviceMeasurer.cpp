/*
 * Measures lines on one recording device context fixed at 100 dpi in text mapping, so extents come
 * in hundredths of an inch.
 */
#include "render/layout/FixedDeviceMeasurer.h"

#include "render/dc/GdiConstants.h"

namespace vellumora::render {

FixedDeviceMeasurer::FixedDeviceMeasurer() : dc_(ImageDeviceCaps(850, 1100, 100, 100)) {
  dc_.SetMapMode(kMmText);
}

model::TextExtent FixedDeviceMeasurer::Measure(std::string_view line) {
  DcSize size = dc_.GetTextExtentPoint32(line);
  return {size.cx, size.cy};
}

}  // namespace vellumora::render
