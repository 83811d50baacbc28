/*
 * Cuts label text into lines, measures each with the caller's measurer, and places the lines in a
 * label by the Align record's horizontal and vertical modes. Measure fills the lines, line height,
 * top, widest width and height, which GetRect and the accessors read afterwards. Sums go through
 * Saturate, so large margins or gaps from a project file hold at the int32 ends instead of
 * wrapping.
 */
#include "render/layout/TextBlock.h"

#include <algorithm>

#include "util/Units.h"

namespace vellumora::render {
namespace {

// Margins and gaps come from project files: sums are held at the ends of the int32 range.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A final LF ends the loop because start then equals the size, so it adds no empty line; two LFs
// in a row give an empty line. "a\r\nb\n" gives "a" and "b"; a CR at the very end with no LF after
// it stays in the line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    // CR LF counts as one break.
    if (end < text.size() && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// Only left and right use the margin. With label 200, widest 100 and width 60, centre-left gives
// 50 (the widest line's centred left edge), and centre-right gives 200 - 60 - 50 = 90, so the line
// ends at 150, the right edge of that centred block.
int32_t LineLeft(uint8_t mode, int64_t label_width, int64_t widest, int64_t width, int64_t margin) {
  switch (mode) {
    case model::Align::kLeft:
      return Saturate(margin);
    case model::Align::kCenter:
      return Saturate((label_width - width) / 2);
    case model::Align::kCenterRight:
      return Saturate(label_width - width - (label_width - widest) / 2);
    case model::Align::kRight:
      return Saturate(label_width - width - margin);
    default:  // centre-left, also for a mode no editor writes
      return Saturate((label_width - widest) / 2);
  }
}

}  // namespace

void TextBlock::Measure(model::TextMeasurer& measurer, std::string_view text,
                        const model::Align& align, int32_t label_width, int32_t label_height) {
  lines_.clear();
  widest_ = 0;
  int32_t tallest = 0;
  for (std::string& piece : SplitLines(text)) {
    model::TextExtent extent = measurer.Measure(piece);
    widest_ = std::max(widest_, extent.width);
    tallest = std::max(tallest, extent.height);
    lines_.push_back(TextLine{std::move(piece), 0, extent.width});
  }

  const int32_t gap = util::MmToHundredthsInch(align.line_gap);
  const int32_t horizontal_margin = util::MmToHundredthsInch(align.horizontal_margin);
  const int32_t vertical_margin = util::MmToHundredthsInch(align.vertical_margin);
  line_height_ = Saturate(int64_t{tallest} + gap);
  for (TextLine& line : lines_)
    line.left = LineLeft(align.horizontal, label_width, widest_, line.width, horizontal_margin);

  const int64_t count = static_cast<int64_t>(lines_.size());
  // No gap follows the last line: 3 lines, tallest 20 and gap 5 give a line height of 25 and a
  // height of 3 x 25 - 5 = 70.
  height_ = count == 0 ? 0 : Saturate(count * line_height_ - gap);
  switch (align.vertical) {
    case model::Align::kTop:
      top_ = vertical_margin;
      break;
    case model::Align::kBottom:
      top_ = Saturate(int64_t{label_height} - height_ - vertical_margin);
      break;
    default:  // middle
      // The middle mode centres the block and ignores the vertical margin.
      top_ = Saturate((int64_t{label_height} - height_) / 2);
      break;
  }
}

util::Rect TextBlock::GetRect() const {
  int32_t left = kEmptyLeft;
  // Without lines, left stays kEmptyLeft and widest_ is 0, so the rectangle has no width.
  for (const TextLine& line : lines_) left = std::min(left, line.left);
  return {left, top_, Saturate(int64_t{left} + widest_), Saturate(int64_t{top_} + height_)};
}

}  // namespace vellumora::render
