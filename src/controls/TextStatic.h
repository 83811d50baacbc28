#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

namespace vellumora::controls {

// How a TextStatic lays its text out, chosen by the text's first character.
enum class TextStaticMode {
  kEmpty,          // nothing but the face
  kFixedBlock,     // marker 0xAB: the rest in a fixed-pitch font from the top left, tabs expanded
  kLeftLine,       // "#": the rest on one line, 2 in from the left, centred vertically
  kCenteredLines,  // "^": the rest split at line feeds, each line centred, the block centred
  kLeftLines,      // a text with line feeds: lines from x = 10, the block centred vertically
  kCenteredLine,   // anything else: one line centred both ways
};

struct TextStaticLayout {
  TextStaticMode mode = TextStaticMode::kEmpty;
  std::string body;                // the text without its marker
  std::vector<std::string> lines;  // the body's lines for the two multi-line forms
};

// The fixed-font marker: the byte 0xAB as the Windows program wrote it (its "«"); the UTF-8
// "«" is taken the same way.
inline constexpr std::string_view kFixedFontMarker = "\xAB";

TextStaticLayout LayoutTextStatic(std::string_view text);

// Where the tab-separated pieces of one line start, relative to the line's start: the first
// piece at 0, the second 65 further, the third 60 further again; later pieces start where the
// third did.
struct TabPiece {
  int x = 0;
  std::string text;
};
std::vector<TabPiece> SplitTabPieces(std::string_view line);

// A static text that paints itself: a grey face (darker when disabled, with light text) and the
// text laid out by its marker. Used for summaries, colour texts and status lines.
class TextStatic : public QWidget {
  Q_OBJECT

 public:
  explicit TextStatic(QWidget* parent = nullptr);
  TextStatic(std::string_view text, QWidget* parent);

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string text_;
};

}  // namespace vellumora::controls
