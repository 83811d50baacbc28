#pragma once

#include <cstdint>
#include <string_view>

namespace vellumora::model {

struct TextExtent {
  int32_t width = 0;
  int32_t height = 0;
};

// Measures one line of text in drawing units with the label's font already chosen. The drawing
// layer implements it on its device context; the model only asks.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual TextExtent Measure(std::string_view line) = 0;
};

}  // namespace vellumora::model
