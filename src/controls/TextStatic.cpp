/*
 * Paints a static text whose leading marker character picks its layout. LayoutTextStatic
 * classifies the stored bytes and splits the multi-line forms into lines with SplitLines.
 * paintEvent runs it again on every paint. It then makes a single Qt text call, or, for the
 * multi-line forms, draws each line's tab pieces from SplitTabPieces through DrawPieces, measured
 * by PiecesWidth when centred. The text stays as raw bytes in text_ and is decoded for display
 * only when drawn.
 */
#include "controls/TextStatic.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "controls/WindowText.h"
#include "platform/QtColor.h"
#include "render/dc/DisplayText.h"
#include "settings/AppBrushes.h"

namespace vellumora::controls {
namespace {

// Used in place of the face brush and the palette's text colour while the control is disabled.
constexpr util::ColorRef kDisabledFace = 0xB0B0B0;
constexpr util::ColorRef kDisabledText = 0xE0E0E0;
// Added to a piece's x at the first and the second tab. Later tabs add nothing, so every piece
// after the third shares the third's x.
constexpr int kSecondTabStep = 65;
constexpr int kThirdTabStep = 60;

// Lines split at line feeds; a carriage return before a line feed is dropped, and a final line
// feed does not start another line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Example: "a\r\nb\n" gives "a" and "b". "a\n\nb" keeps the empty middle line, and a lone "\n"
  // gives one empty line.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // Steps over the line feed; when end is text.size() this passes the end and stops the loop.
    start = end + 1;
  }
  return lines;
}

// Draws one line's tab pieces starting at x, on the band top .. top + height.
void DrawPieces(QPainter& painter, const std::vector<TabPiece>& pieces, int x, int top,
                int height) {
  for (const TabPiece& piece : pieces) {
    // The 10000-pixel-wide rectangle only fixes the piece's left edge and its band; the text is
    // centred vertically in the band.
    painter.drawText(QRect(x + piece.x, top, 10000, height),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     render::DecodeDisplayText(piece.text));
  }
}

// The line's width is the right end of the piece reaching furthest, since pieces sit at fixed
// offsets: "ab" 12 pixels wide at 0 and "c" 6 wide at 65 give 71.
int PiecesWidth(const QFontMetrics& metrics, const std::vector<TabPiece>& pieces) {
  int width = 0;
  for (const TabPiece& piece : pieces) {
    width =
        std::max(width, piece.x + metrics.horizontalAdvance(render::DecodeDisplayText(piece.text)));
  }
  return width;
}

}  // namespace

TextStaticLayout LayoutTextStatic(std::string_view text) {
  TextStaticLayout layout;
  if (text.empty()) return layout;
  // The checks run in this order, so a marker wins over line feeds. "#a\nb" is one left line,
  // drawn with its line feed as a space under TextSingleLine. "^a" centres even a single line.
  if (text.front() == kFixedFontMarker.front()) {
    layout.mode = TextStaticMode::kFixedBlock;
    layout.body = text.substr(1);
  } else if (text.substr(0, 2) == "\xC2\xAB") {
    layout.mode = TextStaticMode::kFixedBlock;
    layout.body = text.substr(2);
  } else if (text.front() == '#') {
    layout.mode = TextStaticMode::kLeftLine;
    layout.body = text.substr(1);
  } else if (text.front() == '^') {
    layout.mode = TextStaticMode::kCenteredLines;
    layout.body = text.substr(1);
    layout.lines = SplitLines(layout.body);
  } else if (text.find('\n') != std::string_view::npos) {
    layout.mode = TextStaticMode::kLeftLines;
    layout.body = text;
    layout.lines = SplitLines(layout.body);
  } else {
    layout.mode = TextStaticMode::kCenteredLine;
    layout.body = text;
  }
  return layout;
}

// Example: "a\tb\tc\td" gives x 0, 65, 125 and 125. An empty line gives one empty piece at 0, and
// a trailing tab adds an empty piece.
std::vector<TabPiece> SplitTabPieces(std::string_view line) {
  std::vector<TabPiece> pieces;
  size_t start = 0;
  int x = 0;
  int index = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    size_t end = tab == std::string_view::npos ? line.size() : tab;
    pieces.push_back({x, std::string(line.substr(start, end - start))});
    if (tab == std::string_view::npos) break;
    ++index;
    if (index == 1) x += kSecondTabStep;
    if (index == 2) x += kThirdTabStep;
    start = tab + 1;
  }
  return pieces;
}

TextStatic::TextStatic(QWidget* parent) : QWidget(parent) {}

TextStatic::TextStatic(std::string_view text, QWidget* parent) : QWidget(parent), text_(text) {}

void TextStatic::SetText(std::string_view text) {
  // An unchanged text causes no relayout or repaint; otherwise updateGeometry lets layouts ask
  // sizeHint again.
  if (text_ == text) return;
  text_ = std::string(text);
  updateGeometry();
  update();
}

QSize TextStatic::sizeHint() const {
  QFontMetrics metrics(font());
  // The width is 80 whatever the text; the height is one font line plus 6.
  return QSize(80, metrics.height() + 6);
}

void TextStatic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  bool enabled = isEnabled();
  // The face is filled before the empty check, so an empty text still shows the face.
  painter.fillRect(rect(),
                   platform::ToQColor(enabled ? settings::AppBrushes::FaceBrush : kDisabledFace));
  // Laid out again from text_ on each paint; nothing is kept between paints.
  TextStaticLayout layout = LayoutTextStatic(text_);
  if (layout.mode == TextStaticMode::kEmpty) return;
  painter.setPen(enabled ? palette().color(QPalette::WindowText)
                         : platform::ToQColor(kDisabledText));
  const QRect area = rect();
  switch (layout.mode) {
    case TextStaticMode::kFixedBlock: {
      // Only this form changes the font. It is not single-line, so every line of the body is drawn
      // from 6 in and 2 down, with tabs expanded by Qt rather than by SplitTabPieces.
      painter.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
      painter.drawText(area.adjusted(6, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs,
                       render::DecodeDisplayText(layout.body));
      break;
    }
    case TextStaticMode::kLeftLine:
      painter.drawText(area.adjusted(2, 0, 0, 0),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       render::DecodeDisplayText(layout.body));
      break;
    case TextStaticMode::kCenteredLines:
    case TextStaticMode::kLeftLines: {
      QFontMetrics metrics(font());
      // The cell height of the font, as the extent of "ABCDXYZ" reports it.
      int line_height = metrics.height();
      int count = static_cast<int>(layout.lines.size());
      // Centres the block vertically: a height of 40 and two lines of 14 give a top of 6. Too many
      // lines make top negative, and the first lines fall above the widget.
      int top = (area.height() - count * line_height) / 2;
      for (const std::string& line : layout.lines) {
        std::vector<TabPiece> pieces = SplitTabPieces(line);
        int x = 10;
        if (layout.mode == TextStaticMode::kCenteredLines) {
          x = (area.width() - PiecesWidth(metrics, pieces)) / 2;
        }
        DrawPieces(painter, pieces, x, top, line_height);
        top += line_height;
      }
      break;
    }
    case TextStaticMode::kCenteredLine:
      painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine,
                       render::DecodeDisplayText(layout.body));
      break;
    case TextStaticMode::kEmpty:
      break;
  }
}

}  // namespace vellumora::controls
