#pragma once

#include "model/TextMeasurer.h"
#include "render/dc/LogFont.h"

namespace vellumora::render {

// What the layouts measure label text with: one line at a time in hundredths of an inch, in the
// font selected last.
class LabelMeasurer : public model::TextMeasurer {
 public:
  // Selects the font for the lines measured next; answers the one selected before.
  virtual LogFont SelectFont(const LogFont& font) = 0;
};

// Selects a font into a measurer for a scope and puts the previous one back at its end.
class MeasurerFontGuard {
 public:
  MeasurerFontGuard(LabelMeasurer& measurer, const LogFont& font)
      : measurer_(measurer), previous_(measurer.SelectFont(font)) {}
  ~MeasurerFontGuard() { measurer_.SelectFont(previous_); }
  MeasurerFontGuard(const MeasurerFontGuard&) = delete;
  MeasurerFontGuard& operator=(const MeasurerFontGuard&) = delete;

 private:
  LabelMeasurer& measurer_;
  LogFont previous_;
};

}  // namespace vellumora::render
