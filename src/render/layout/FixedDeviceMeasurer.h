#pragma once

#include "render/dc/RecordingDc.h"
#include "render/layout/LabelMeasurer.h"

namespace vellumora::render {

// Measures label text on one fixed device, whatever the run draws on: a 100-dpi device in its
// pixel mapping, where a unit is 0.01 inch as in MM_LOENGLISH and in the preview's bitmap. So
// preview, close-up and print lay the same project out alike, and a text measured for one fits
// the same way on the others (device contexts here draw a font at its logical size on every
// device).
class FixedDeviceMeasurer final : public LabelMeasurer {
 public:
  FixedDeviceMeasurer();

  LogFont SelectFont(const LogFont& font) override { return dc_.SelectFont(font); }
  // The advance width and the cell height of the line in the selected font.
  model::TextExtent Measure(std::string_view line) override;

 private:
  RecordingDc dc_;
};

}  // namespace vellumora::render
