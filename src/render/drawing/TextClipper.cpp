#include "render/drawing/TextClipper.h"

#include <QChar>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "render/dc/DisplayText.h"

namespace vellumora::render {

bool HoldsCombiningMarks(std::string_view bytes) {
  if (std::all_of(bytes.begin(), bytes.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return false;
  }
  for (const char32_t code : DecodeDisplayText(bytes).toUcs4())
    if (QChar::isMark(code)) return true;
  return false;
}

const ResolvedFont& TextClipper::Font(Dc& dc) {
  const LogFont& current = dc.CurrentFont();
  if (!font_ || *font_ != current) {
    font_ = current;
    resolved_ = &fonts_.Resolve(current);
    lasting_shapes_.clear();
    plain_beyond_.clear();
    // The face's own characters: the painter's font metrics count those of fallback fonts too.
    face_ = QRawFont::fromFont(resolved_->font);
    // Printable characters of Latin-1 that the font itself holds (the soft hyphen aside, which
    // a layout may show): a text of nothing else needs no fallback font, no tab stop and no
    // mark, and the painter lays it out as a layout does.
    for (char32_t c = 0; c < plain_.size(); ++c) {
      const bool printable = (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c != 0xAD);
      plain_[c] = printable && face_.supportsCharacter(c);
    }
  }
  return *resolved_;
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

ShapedLine& TextClipper::ShapedOf(const std::string& text, bool lasting) {
  const QFont& font = resolved_->font;
  if (!lasting) return passing_shape_.emplace(text, font);
  auto found = lasting_shapes_.find(&text);
  if (found != lasting_shapes_.end() && found->second.Bytes().size() == text.size())
    return found->second;
  // A text changed under its address is shaped again rather than drawn as it was.
  lasting_shapes_.erase(&text);
  return lasting_shapes_.emplace(&text, ShapedLine(text, font)).first->second;
}

void TextClipper::DrawLine(Dc& dc, int64_t x, int32_t y, const std::string& text, int32_t width,
                           const util::Rect& label, bool lasting) {
  if (text.empty() || x < INT32_MIN || x > INT32_MAX) return;
  const ResolvedFont& font = Font(dc);
  const int64_t left = std::min(label.left, label.right);
  const int64_t right = std::max(label.left, label.right);
  // A line that lies far beyond the label's left or right edge is passed over unshaped.
  const int64_t reach = Reach(dc);
  if (int64_t{width} < left - reach - x || right + reach - x < 0) return;

  // The label as seen from the line's start on its baseline, y downwards, widened by what the
  // device's anti-aliasing and a synthesized slant or weight may add to an outline's box.
  const int32_t down = dc.ScaleY() < 0 ? -1 : 1;
  const double top = double(int64_t{label.top} - y) * down - font.text_metric.ascent;
  const double bottom = double(int64_t{label.bottom} - y) * down - font.text_metric.ascent;
  const double scale = std::min(std::abs(dc.ScaleX()), std::abs(dc.ScaleY()));
  const double margin = 1 + std::ceil(2 / std::max(scale, 1e-3)) + font.text_metric.height / 4.0;
  const QRectF area(QPointF(double(left - x) - margin, std::min(top, bottom) - margin),
                    QPointF(double(right - x) + margin, std::max(top, bottom) + margin));

  // A label's own short text that fits it (a record, a generated cell) is handed whole to
  // TextOut when the painter lays it out as its shaping does: shaping it once for one label
  // would cost more than drawing it.
  if (!lasting && left <= x && x + width <= right && PaintedAsShaped(text)) {
    dc.TextOut(static_cast<int32_t>(x), y, text);
    return;
  }
  ShapedLine& shaped = ShapedOf(text, lasting);
  const ShapedLine::Part& part =
      area.contains(shaped.Ink()) ? shaped.Whole() : shaped.Meeting(area);
  if (part.glyphs == 0 && part.decorations.empty()) return;
  dc.DrawShapedLine(static_cast<int32_t>(x), y, shaped, part);
}

bool TextClipper::PaintedAsShaped(const std::string& text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
    return std::all_of(text.begin(), text.end(), [&](char c) { return plain_[uint8_t(c)]; });
  const QString decoded = DecodeDisplayText(text);
  return std::all_of(decoded.begin(), decoded.end(), [&](QChar c) { return Plain(c); });
}

bool TextClipper::Plain(QChar c) {
  if (c.unicode() < plain_.size()) return plain_[c.unicode()];
  const auto known = plain_beyond_.constFind(c.unicode());
  if (known != plain_beyond_.constEnd()) return *known;
  // Letters, digits and symbols of left-to-right or neutral direction that the font holds
  // (Central European, Greek, Cyrillic... in a face with them): no mark, joiner, control or
  // separator, nothing of a right-to-left script, no half of a pair.
  bool plain = false;
  switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
      plain = !c.isMark() && !c.isSurrogate() && c.category() != QChar::Other_Format &&
              c.category() != QChar::Other_Control && c.category() != QChar::Separator_Line &&
              c.category() != QChar::Separator_Paragraph && c.category() != QChar::Other_NotAssigned &&
              face_.supportsCharacter(c);
      break;
    default:
      break;
  }
  plain_beyond_.insert(c.unicode(), plain);
  return plain;
}

}  // namespace vellumora::render
