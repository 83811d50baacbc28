#include "render/dc/ShapedLine.h"

#include <QHash>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "render/dc/DisplayText.h"

namespace vellumora::render {
namespace {

// Glyphs per group of the selection's index.
constexpr size_t kGroupSize = 32;
// Glyphs kept at one x that do not move the line on: the marks on one letter, the characters
// that take no room. No writing puts more than a few dozen on a letter; beyond that they land
// on one another (or, stacked, far off the line), where the next one changes nothing a reader
// sees but costs every label that shows it: a letter under 100,000 accents would draw them all
// on every label.
constexpr int kMostAtOnePlace = 64;
// Areas remembered per line.
constexpr size_t kRememberedAreas = 8;
// A line width no text reaches, so the one line holds the whole text.
constexpr qreal kUnboundedWidth = 1e9;
// Characters at which a layout still starts a new line, made to stand in as non-joiners one by
// one; a text with more is cut after its first line.
constexpr int kMostBreaks = 16;

// Where a decoration may put ink: its line is drawn from the whole unit at or before its start
// to the one at or before its end, and even a line of no length may set a pixel.
QRectF DecorationBox(const TextDecoration& d) {
  return QRectF(d.x - 1, d.offset - d.thickness, d.width + 2, 2 * d.thickness);
}

// The two boxes together; a null box adds nothing.
QRectF United(const QRectF& a, const QRectF& b) { return a.isNull() ? b : a.united(b); }

// The text as a layout must be given it to shape it as TextOut does.
QString LayoutText(QString text) {
  // TextOut draws a line separator as nothing at all, where a layout would start a new line at
  // it; a zero-width non-joiner draws as the same nothing, breaks joined letters as the
  // separator does, and keeps the line whole.
  text.replace(QChar(QChar::LineSeparator), QChar(0x200C));
  // A layout shows a soft hyphen that ends its line as a hyphen; TextOut shows it as nothing.
  while (text.endsWith(QChar(QChar::SoftHyphen))) text.chop(1);
  return text;
}

// The glyph runs a layout makes of one run of text (one per font it takes glyphs from) share
// its span; their boxes differ only in height.
bool SameTextRun(const QGlyphRun& a, const QGlyphRun& b) {
  const QRectF box_a = a.boundingRect();
  const QRectF box_b = b.boundingRect();
  return box_a.x() == box_b.x() && box_a.width() == box_b.width();
}

// A combining mark right after a line separator: TextOut gives it no letter to sit on, where
// the character that stands in for the separator in a layout does.
bool MarkAfterLineSeparator(const QString& text) {
  for (qsizetype i = 1; i < text.size(); ++i) {
    if (text[i - 1] == QChar(QChar::LineSeparator) && text[i].isMark()) return true;
  }
  return false;
}

// Marks and joiners need their neighbours in the run they are shaped with.
bool HoldsMarksOrJoiners(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.isMark() || c == QChar(0x200D); });
}

// A character that draws nothing and takes no room (a control or format character, a line or
// paragraph separator; not the tab, which the painter lays out itself).
bool Invisible(QChar c) {
  switch (c.category()) {
    case QChar::Other_Control:
      return c != u'\t';
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

// The text laid out on one line as a painter lays out a text it is given; with `isolated`, each
// invisible character in a run of its own. Its baseline and glyph runs, and how many characters
// the layout kept on that line.
struct LaidOut {
  QList<QGlyphRun> runs;
  qreal baseline = 0;
  qreal width = 0;
  qsizetype length = 0;
};
LaidOut LayOut(const QString& text, const QFont& font, bool isolated) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LayoutDirectionAuto);
  layout.setTextOption(option);
  if (isolated) {
    QList<QTextLayout::FormatRange> ranges;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (!Invisible(text[i])) continue;
      QTextLayout::FormatRange range;
      range.start = static_cast<int>(i);
      range.length = 1;
      // A format of its own, that changes nothing drawn, makes the character a run of its own.
      range.format.setProperty(QTextFormat::UserProperty, static_cast<int>(i));
      ranges.push_back(range);
    }
    layout.setFormats(ranges);
  }
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(kUnboundedWidth);
  layout.endLayout();
  if (!line.isValid()) return LaidOut{};
  return LaidOut{line.glyphRuns(), line.y() + line.ascent(), line.naturalTextWidth(),
                 line.textLength()};
}

// Where a glyph may put ink, from its origin on the baseline. A glyph whose outline has no box (a
// space, or a picture such as a colour emoji, which has no outline) may draw anywhere in its
// advance and cell.
QRectF InkBox(const QRawFont& font, quint32 index) {
  const QRectF outline = font.boundingRect(index);
  if (!outline.isEmpty()) return outline;
  const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{index});
  const qreal advance = advances.isEmpty() ? 0 : std::abs(advances.front().x());
  return QRectF(0, -font.ascent(), std::max<qreal>(advance, 1), font.ascent() + font.descent());
}

// Which glyphs of the line to keep, in the order of its runs (a pile may span runs: an invisible
// character may be laid out in a run of its own). Glyphs that take no room (marks,
// zero-width characters) pile up at the x of a letter: before it in a left-to-right run, after
// it in a right-to-left one. A glyph whose next one stands at another x moves the line on, so
// it is always kept, as is the line's last; of the rest, at most kMostAtOnePlace at one x. The
// letter after a long run of zero-width characters stands where they do and is kept all the
// same.
std::vector<bool> KeptGlyphs(const QList<QGlyphRun>& runs) {
  std::vector<qreal> xs;
  for (const QGlyphRun& run : runs) {
    const QList<QPointF> positions = run.positions();
    const qsizetype count = std::min(run.glyphIndexes().size(), positions.size());
    for (qsizetype i = 0; i < count; ++i) xs.push_back(positions[i].x());
  }
  std::vector<bool> kept(xs.size(), true);
  int stacked = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    stacked = i > 0 && xs[i] == xs[i - 1] ? stacked + 1 : 1;
    const bool moves_on = i + 1 == xs.size() || xs[i + 1] != xs[i];
    kept[i] = stacked <= kMostAtOnePlace || moves_on;
  }
  return kept;
}

// Whether glyph runs from several fonts make up one run of text.
bool SeveralFonts(const QList<QGlyphRun>& runs) {
  for (qsizetype k = 1; k < runs.size(); ++k)
    if (SameTextRun(runs[k], runs[k - 1])) return true;
  return false;
}

}  // namespace

ShapedLine::ShapedLine(std::string_view bytes, const QFont& font) : bytes_(bytes) {
  const QString drawn = DecodeDisplayText(bytes);
  QString text = LayoutText(drawn);
  if (text.isEmpty()) return;
  LaidOut laid_out = LayOut(text, font, false);
  // A character that breaks the line though TextOut does not (none is known beside the line
  // separator, which LayoutText replaced) stands in as a non-joiner, as the separator does.
  for (int breaks = 0;
       laid_out.length > 0 && laid_out.length < text.size() && breaks < kMostBreaks; ++breaks) {
    text[laid_out.length - 1] = QChar(0x200C);
    laid_out = LayOut(text, font, false);
  }
  const bool marks_or_joiners = HoldsMarksOrJoiners(text);
  matches_text_out_ = laid_out.length == text.size() && !MarkAfterLineSeparator(drawn);
  // A run of text whose letters come from several fonts (the text's own and fallbacks) becomes
  // one glyph run per font, each placed after the ones before it; there a layout counts the
  // advances of characters that draw nothing (a carriage return, a zero-width space), where the
  // painter does not, and places the later glyph runs too far. Such characters are laid out in
  // runs of their own, which changes nothing else (checked: the line keeps its width). Marks
  // and joiners need their neighbours in the same run: a line with them keeps the layout's
  // places, which the painter's TextOut does not follow.
  if (SeveralFonts(laid_out.runs)) {
    if (marks_or_joiners) {
      matches_text_out_ = false;
    } else if (std::any_of(text.begin(), text.end(), Invisible)) {
      LaidOut isolated = LayOut(text, font, true);
      if (isolated.length == laid_out.length && isolated.width == laid_out.width) {
        laid_out = std::move(isolated);
      } else {
        matches_text_out_ = false;
      }
    }
  }
  const qreal baseline = laid_out.baseline;
  const QList<QGlyphRun>& glyph_runs = laid_out.runs;
  decorations_ = DecorationsOfDrawnText(drawn, font);

  const std::vector<bool> kept = KeptGlyphs(glyph_runs);
  size_t next = 0;
  for (const QGlyphRun& glyph_run : glyph_runs) {
    Run run{glyph_run.rawFont(), glyph_run.isRightToLeft(), glyphs_.size(), 0};
    const QList<quint32> indexes = glyph_run.glyphIndexes();
    const QList<QPointF> positions = glyph_run.positions();
    QHash<quint32, QRectF> outlines;
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
      if (!kept[next++]) continue;
      auto known = outlines.constFind(indexes[i]);
      if (known == outlines.constEnd())
        known = outlines.insert(indexes[i], InkBox(run.font, indexes[i]));
      const QPointF at(positions[i].x(), positions[i].y() - baseline);
      const QRectF ink = known->translated(at);
      glyphs_.push_back(Glyph{indexes[i], at, ink});
      ink_ = United(ink_, ink);
    }
    run.count = glyphs_.size() - run.first;
    runs_.push_back(std::move(run));
  }
  // Groups stay inside runs, so a group's glyphs share a font.
  for (size_t r = 0; r < runs_.size(); ++r) {
    const Run& run = runs_[r];
    for (size_t first = run.first; first < run.first + run.count; first += kGroupSize) {
      Group group{r, first, std::min(kGroupSize, run.first + run.count - first), QRectF()};
      for (size_t i = group.first; i < group.first + group.count; ++i)
        group.ink = United(group.ink, glyphs_[i].ink);
      groups_.push_back(group);
    }
  }
  for (const TextDecoration& d : decorations_) ink_ = United(ink_, DecorationBox(d));
}

void ShapedLine::Append(Part& part, const Group& group) const {
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(static_cast<qsizetype>(group.count));
  positions.reserve(static_cast<qsizetype>(group.count));
  for (size_t i = group.first; i < group.first + group.count; ++i) {
    indexes.push_back(glyphs_[i].index);
    positions.push_back(glyphs_[i].position);
  }
  const Run& run = runs_[group.run];
  QGlyphRun glyph_run;
  glyph_run.setRawFont(run.font);
  glyph_run.setRightToLeft(run.right_to_left);
  glyph_run.setGlyphIndexes(indexes);
  glyph_run.setPositions(positions);
  part.runs.push_back(std::move(glyph_run));
  part.glyphs += group.count;
}

const ShapedLine::Part& ShapedLine::Whole() {
  if (!whole_) {
    Part part;
    for (const Group& group : groups_) Append(part, group);
    part.decorations = decorations_;
    whole_ = std::move(part);
  }
  return *whole_;
}

ShapedLine::Part ShapedLine::Select(const QRectF& area) const {
  Part part;
  for (const Group& group : groups_)
    if (group.ink.intersects(area)) Append(part, group);
  for (const TextDecoration& d : decorations_)
    if (DecorationBox(d).intersects(area)) part.decorations.push_back(d);
  return part;
}

const ShapedLine::Part& ShapedLine::Meeting(const QRectF& area) {
  for (const auto& [known, part] : remembered_)
    if (known == area) return part;
  if (remembered_.size() >= kRememberedAreas) remembered_.erase(remembered_.begin());
  remembered_.emplace_back(area, Select(area));
  return remembered_.back().second;
}

}  // namespace vellumora::render
