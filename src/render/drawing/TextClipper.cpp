#include "render/drawing/TextClipper.h"

#include <cmath>

namespace vellumora::render {

const ResolvedFont& TextClipper::Font(Dc& dc) {
  const LogFont& current = dc.CurrentFont();
  if (!font_ || *font_ != current) {
    font_ = current;
    chunks_ = std::make_unique<ChunkAdvances>(fonts_.Resolve(current).metrics);
    lasting_advances_.clear();
  }
  return fonts_.Resolve(current);
}

int32_t TextClipper::Reach(Dc& dc) { return 2 * Font(dc).text_metric.height + 2; }

bool TextClipper::RowShows(Dc& dc, int64_t top, int64_t height) {
  const int64_t reach = Reach(dc);
  return top + CellHeight(dc) + reach > 0 && top - reach < height;
}

bool TextClipper::ReachesFar(const std::string& text, bool lasting) {
  if (!lasting) return HoldsCombiningMarks(text);
  auto found = lasting_far_.find(&text);
  if (found == lasting_far_.end())
    found = lasting_far_.emplace(&text, HoldsCombiningMarks(text)).first;
  return found->second;
}

const std::vector<size_t>& TextClipper::FarReachingLines(const TextBlock& block, bool lasting) {
  std::vector<size_t>* lines = &passing_far_lines_;
  if (lasting) {
    auto found = lasting_far_lines_.find(&block);
    if (found != lasting_far_lines_.end()) return found->second;
    lines = &lasting_far_lines_[&block];
  }
  lines->clear();
  for (size_t i = 0; i < block.Lines().size(); ++i)
    if (HoldsCombiningMarks(block.Lines()[i].text)) lines->push_back(i);
  return *lines;
}

const LineAdvances& TextClipper::AdvancesOf(const std::string& text, bool lasting) {
  if (!lasting) return passing_advances_.emplace(text, *chunks_);
  auto found = lasting_advances_.find(&text);
  if (found != lasting_advances_.end() && found->second.Size() == text.size()) return found->second;
  // A text changed under its address is worked out again rather than cut where it no longer
  // breaks.
  lasting_advances_.erase(&text);
  return lasting_advances_.emplace(&text, LineAdvances(text, *chunks_)).first->second;
}

void TextClipper::DrawLine(Dc& dc, int64_t x, int32_t y, const std::string& text, int32_t width,
                           int32_t left, int32_t right, bool lasting) {
  if (text.empty() || x < INT32_MIN || x > INT32_MAX) return;
  // What can show, from the line's start: the label's span widened by the ink's reach.
  const int64_t reach = Reach(dc);
  const int64_t low = int64_t{left} - reach - x;
  const int64_t high = int64_t{right} + reach - x;
  if (int64_t{width} < low || high < 0) return;
  if (low <= 0 && width <= high) {
    dc.TextOut(static_cast<int32_t>(x), y, text);
    return;
  }
  // A part must start on the device pixel the whole line gives its first character: the
  // advance before it must come to whole pixels, and some logical place must map there.
  const double scale = dc.ScaleX();
  const int64_t line_start = dc.LPtoDP(DcPoint{static_cast<int32_t>(x), y}).x;
  const auto place = [&](int64_t advance) -> std::optional<int64_t> {
    const double exact = static_cast<double>(advance) * scale / 64;
    const double pixels = std::round(exact);
    if (std::fabs(exact - pixels) > 1e-6) return std::nullopt;
    const int64_t units = advance / 64;
    for (int64_t offset = units - 1; offset <= units + 2; ++offset) {
      const int64_t at = x + offset;
      if (at < INT32_MIN || at > INT32_MAX) return std::nullopt;
      if (dc.LPtoDP(DcPoint{static_cast<int32_t>(at), y}).x - line_start == pixels) return offset;
    }
    return std::nullopt;
  };
  const LineAdvances::Part part = AdvancesOf(text, lasting).Cut(low, high, place);
  if (part.begin >= part.end) return;
  dc.TextOut(static_cast<int32_t>(x + part.offset), y,
             std::string_view(text).substr(part.begin, part.end - part.begin));
}

}  // namespace vellumora::render
