#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/dc/TextDecorations.h"

namespace vellumora::render {

// A line of text shaped once by a text layout (the direction taken from its first strong
// character, tab stops every 80 logical units, fallback fonts for what the font lacks): its
// glyphs with their places and ink, and its underlines and strike-out lines. Any part of it
// can then be drawn, each glyph where the whole line puts it, so a label shows the same pixels
// whether its line is drawn whole or only as far as it can show, whatever the text holds:
// right-to-left and mixed runs, tabs, control characters, combining marks, joiners, ligatures.
// The layout's places are the one truth for every device: the preview, the close-up and print
// draw the same glyphs at the same places.
//
// Places are logical units from the line's start, x to the right and y downwards from the
// baseline.
class ShapedLine {
 public:
  ShapedLine(std::string_view bytes, const QFont& font);

  // What to draw of the line: glyph runs whose positions are relative to the line's start on
  // the baseline, and the decorations that go with them.
  struct Part {
    QList<QGlyphRun> runs;
    std::vector<TextDecoration> decorations;
    size_t glyphs = 0;
  };

  const std::string& Bytes() const { return bytes_; }
  // Whether the painter's own TextOut of the whole line puts every glyph where this line does,
  // on a device of the layout's resolution (on a printer it also spreads tab stops by the
  // printer's resolution). It does not for a line that takes letters from fallback fonts beside
  // combining marks or joiners, which the painter places otherwise; this line keeps the
  // layout's places all the same.
  bool MatchesTextOut() const { return matches_text_out_; }
  size_t GlyphCount() const { return glyphs_.size(); }
  // Where the line's ink lies (empty for a line without ink).
  const QRectF& Ink() const { return ink_; }

  // Every glyph and decoration.
  const Part& Whole();
  // The glyphs near those whose ink meets the area (the groups of a few dozen glyphs that hold
  // them) and the decorations that cross it, in the order the whole line draws them. The last
  // few areas asked for are remembered: every label of a sheet asks the same of a text they
  // share. The part stays valid until the next call.
  const Part& Meeting(const QRectF& area);

 private:
  struct Glyph {
    quint32 index = 0;
    QPointF position;
    QRectF ink;
  };
  struct Run {
    QRawFont font;
    bool right_to_left = false;
    size_t first = 0;
    size_t count = 0;
  };
  // A group of glyphs that follow each other in one run, drawn together: a part of the line is
  // made of whole groups, each drawn exactly as the whole line draws it (a PDF places a run's
  // glyphs one after another, with the rounding of each step, so a group must start where it
  // starts in the whole line to land on the same places).
  struct Group {
    size_t run = 0;
    size_t first = 0;
    size_t count = 0;
    QRectF ink;
  };

  Part Select(const QRectF& area) const;
  void Append(Part& part, const Group& group) const;

  std::string bytes_;
  bool matches_text_out_ = true;
  std::vector<Glyph> glyphs_;
  std::vector<Run> runs_;
  std::vector<Group> groups_;
  std::vector<TextDecoration> decorations_;
  QRectF ink_;
  std::optional<Part> whole_;
  std::vector<std::pair<QRectF, Part>> remembered_;
};

}  // namespace vellumora::render
