#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Align.h"
#include "model/TextMeasurer.h"
#include "util/Rect.h"

namespace vellumora::render {

// One line of a label's text, measured.
struct TextLine {
  std::string text;   // without its line break
  int32_t left = 0;   // from the label's left edge, hundredths of an inch
  int32_t width = 0;  // hundredths of an inch

  bool operator==(const TextLine&) const = default;
};

// A label's text cut into lines, measured and placed in the label by its alignment. Lengths
// are hundredths of an inch from the label's top-left corner; offsets may be negative when the
// text is wider or taller than the label.
class TextBlock {
 public:
  // GetRect's left for a block without lines.
  static constexpr int32_t kEmptyLeft = 10000000;

  // Cuts the text at its line breaks (CR LF or LF; a break at the end makes no empty line, an
  // empty text no line), measures each line with the measurer's selected font and places the
  // lines in a label of that width and height.
  void Measure(model::TextMeasurer& measurer, std::string_view text, const model::Align& align,
               int32_t label_width, int32_t label_height);
  // The leftmost line start, the top, that start plus the widest line, the top plus the height.
  util::Rect GetRect() const;

  const std::vector<TextLine>& Lines() const { return lines_; }
  int32_t LineHeight() const { return line_height_; }  // the tallest line plus the line gap
  int32_t Top() const { return top_; }
  int32_t WidestWidth() const { return widest_; }
  int32_t Height() const { return height_; }

 private:
  std::vector<TextLine> lines_;
  int32_t line_height_ = 0;
  int32_t top_ = 0;
  int32_t widest_ = 0;
  int32_t height_ = 0;
};

}  // namespace vellumora::render
