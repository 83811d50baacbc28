/*
 * Turns tagged text into two transparent images of equal size, one for normal display and one for
 * hover, plus the rectangles of its links. Layouter walks the token stream once. Font tags push or
 * pop entries on parallel font and paragraph stacks, and link tags set the link state. Text runs
 * and pictures become cells that are rendered at once and queued on the current line; a line feed
 * or block tag flushes the queued cells into the images at positions given by the line's
 * alignment. The y_ cursor only moves down, so the content height is how far it got, capped at the
 * image height.
 */
#include "tools/about/RichTextLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/QtColor.h"

namespace vellumora::tools {
namespace {

// Alignment of the lines flushed while this entry is on top of the stack; font tags push and pop
// it together with the font.
struct Paragraph {
  int align = 1;   // 0 left, 1 centre, 2 right
  int valign = 1;  // 0 top, 1 middle, 2 bottom
};

// One rendered piece of the current line: its x from the line start, its look without and with the
// pointer over it, and its link target, which is empty outside links.
struct Cell {
  int x = 0;
  QImage normal;
  QImage hover;
  std::string target;
};

QImage Transparent(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

bool HasAttributes(const RichTextTag& tag) { return !tag.attributes.empty(); }

std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// 0, 1 or 2 for the first, second or third name (case ignored); `unchanged` for anything else.
int ChoiceOf(const std::string& text, const char* first, const char* second, const char* third,
             int unchanged) {
  const std::string lower = Lower(text);
  if (lower == first) return 0;
  if (lower == second) return 1;
  if (lower == third) return 2;
  return unchanged;
}

// The font attributes a font tag and a link tag share.
void ApplyFontAttributes(const RichTextTag& tag, RichTextFont& font) {
  if (const std::string* size = tag.Find("size")) {
    const int32_t value = RichTextNumber(*size);
    // Sizes of zero or less, or of 2000 and above, are ignored and the inherited size stays.
    if (value > 0 && value < 2000) font.size = value;
  }
  if (const std::string* face = tag.Find("face")) font.face = *face;
  if (const std::string* style = tag.Find("style")) ApplyStyleLetters(*style, font.styles);
  if (const std::string* color = tag.Find("color")) ParseColour(*color, font.text_colour);
  if (const std::string* background = tag.Find("background"))
    ParseColour(*background, font.background);
}

// Resolves one style of a link font: kInherit takes the surrounding text's value, and any other
// value overrides it.
int32_t Inherit(int32_t value, int32_t outer) {
  return value == RichTextFont::kInherit ? outer : value;
}

// Holds the layout cursor: x_ is the position within the queued line, y_ the top of the next line,
// and line_height_ the tallest cell queued so far.
class Layouter {
 public:
  explicit Layouter(const RichTextLayoutSetup& setup) : setup_(setup) {
    // The width is at least one column so the images are valid even for a zero width; lines are
    // still placed against setup.width itself.
    const QSize size(std::max(setup.width, 1), RichTextContent::kContentHeight);
    content_.normal = Transparent(size);
    content_.hover = Transparent(size);
  }

  RichTextContent Run(const std::string& text) {
    for (const RichTextToken& token : TokenizeRichText(text)) {
      switch (token.kind) {
        case RichTextToken::Kind::kText:
          RenderTextRun(QString::fromStdString(token.text));
          break;
        case RichTextToken::Kind::kLineFeed:
          LineFeed();
          break;
        case RichTextToken::Kind::kTag:
          Tag(token.tag);
          break;
      }
    }
    FlushLine();  // what an unterminated last tag left on its line
    // Rows beyond the fixed image height were never drawn, so the reported height stops there.
    content_.height = std::min(y_, RichTextContent::kContentHeight);
    return std::move(content_);
  }

 private:
  // Nothing, when the colour is none or the key colour: that part stays transparent.
  std::optional<QColor> Visible(int64_t colour) const {
    // Sentinels such as kNoColour (-1) and kInheritColour lie outside 0..0xFFFFFF, so an
    // unresolved colour also draws nothing.
    if (colour < 0 || colour > 0xFFFFFF) return std::nullopt;
    const QColor qt = platform::ToQColor(static_cast<util::ColorRef>(colour));
    if (qt.rgb() == setup_.key_colour.rgb()) return std::nullopt;
    return qt;
  }

  RichTextFont LinkFontOver(const RichTextFont& outer) const {
    // Starts from the link tag's own font and fills every part the tag left unset from the text
    // around it, so a link that sets only a colour keeps the current face and size.
    RichTextFont font = link_font_;
    if (font.face.empty()) font.face = outer.face;
    if (font.size == 0) font.size = outer.size;
    font.styles.bold = Inherit(font.styles.bold, outer.styles.bold);
    font.styles.italic = Inherit(font.styles.italic, outer.styles.italic);
    font.styles.underline = Inherit(font.styles.underline, outer.styles.underline);
    font.styles.strike_out = Inherit(font.styles.strike_out, outer.styles.strike_out);
    if (font.text_colour == RichTextFont::kInheritColour) font.text_colour = outer.text_colour;
    if (font.background == RichTextFont::kInheritColour) font.background = outer.background;
    return font;
  }

  static QSize Extent(const QString& text, const RichTextFont& font) {
    const QFontMetrics metrics(RichTextQFont(font));
    return QSize(metrics.horizontalAdvance(text), metrics.height());
  }

  QImage RenderRun(const QString& text, const RichTextFont& font, QSize cell) const {
    QImage image = Transparent(cell);
    QPainter painter(&image);
    const QFont qfont = RichTextQFont(font);
    painter.setFont(qfont);
    const QFontMetrics metrics(qfont);
    const std::optional<QColor> background = Visible(font.background);
    const std::optional<QColor> colour = Visible(font.text_colour);
    // The background covers only the text's own extent; a cell widened for the hover font stays
    // transparent beyond it.
    if (background) painter.fillRect(QRect(QPoint(0, 0), Extent(text, font)), *background);
    if (colour) {
      painter.setPen(*colour);
    } else if (background) {
      // Text in the key colour cuts its letters out of its background.
      painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
      painter.setPen(Qt::black);
    } else {
      return image;
    }
    // The baseline sits at the ascent, so the line box starts at row 0 of the cell.
    painter.drawText(0, metrics.ascent(), text);
    return image;
  }

  void RenderTextRun(const QString& text) {
    if (text.isEmpty()) return;
    const RichTextFont& font = fonts_.back();
    QSize size = Extent(text, font);
    Cell cell;
    if (in_link_) {
      const RichTextFont hover_font = LinkFontOver(font);
      // Both renderings share the larger size, so the normal and hover images line up in one cell
      // whichever font is wider or taller.
      size = size.expandedTo(Extent(text, hover_font));
      cell.hover = RenderRun(text, hover_font, size);
      cell.target = href_;
    }
    cell.normal = RenderRun(text, font, size);
    // Outside a link the hover image repeats the normal one, so hovering changes nothing there.
    if (!in_link_) cell.hover = cell.normal;
    AddCell(std::move(cell));
  }

  void Picture(const RichTextTag& tag) {
    if (!HasAttributes(tag) || !setup_.load_picture) return;
    const std::string* src = tag.Find("src");
    // Only resource references of the form '#n' load a picture; a missing, empty or other src
    // places nothing.
    if (src == nullptr || src->empty() || src->front() != '#') return;
    QImage picture = setup_.load_picture(RichTextNumber(src->substr(1)));
    if (picture.isNull()) return;
    int64_t fill = RichTextFont::kNoColour;
    if (const std::string* color = tag.Find("color")) ParseColour(*color, fill);
    int border = 2;
    // The border defaults to 2 and is held to 0..1000 pixels; a negative size reads as 0.
    if (const std::string* size = tag.Find("border")) border = std::max(0, RichTextNumber(*size));
    border = std::min(border, 1000);
    // Pixels of the key colour in the picture are not drawn either.
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage keyed = picture.createMaskFromColor(setup_.key_colour.rgb(), Qt::MaskOutColor);
    picture.setAlphaChannel(keyed);
    // Example: a 16x16 picture with the default border of 2 makes a 20x20 cell, and the fill
    // colour shows as a frame around the picture.
    const QSize size = picture.size() + QSize(2 * border, 2 * border);
    auto render = [&](int64_t colour) {
      QImage cell = Transparent(size);
      QPainter painter(&cell);
      if (const std::optional<QColor> visible = Visible(colour))
        painter.fillRect(cell.rect(), *visible);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      painter.drawImage(border, border, picture);
      return cell;
    };
    Cell cell;
    cell.normal = render(fill);
    if (in_link_) {
      const int64_t link_colour = link_font_.text_colour;
      // When hovered, the frame takes the link's text colour, or keeps the fill when the link set
      // none.
      cell.hover = render(link_colour == RichTextFont::kInheritColour ? fill : link_colour);
      cell.target = href_;
    } else {
      cell.hover = cell.normal;
    }
    AddCell(std::move(cell));
  }

  void AddCell(Cell cell) {
    // A line is as tall as its tallest cell; widths add up, so cells sit edge to edge after any
    // hspace gap already added to x_.
    line_height_ = std::max(line_height_, cell.normal.height());
    cell.x = x_;
    x_ += cell.normal.width();
    cells_.push_back(std::move(cell));
  }

  void FlushLine() {
    if (!cells_.empty()) {
      const Paragraph& paragraph = formats_.back();
      const int line_width = x_;
      const int width = setup_.width;
      const int left = paragraph.align == 0   ? 0
                       : paragraph.align == 2 ? width - line_width
                                              : width / 2 - line_width / 2;
      QPainter normal(&content_.normal);
      QPainter hover(&content_.hover);
      for (const Cell& cell : cells_) {
        const int height = cell.normal.height();
        // Example: with a line height of 30, a cell 20 high gets top 5 when middle-aligned and top
        // 10 when bottom-aligned.
        const int top = paragraph.valign == 0   ? 0
                        : paragraph.valign == 2 ? line_height_ - height
                                                : (line_height_ - height) / 2;
        const QPoint at(left + cell.x, y_ + top);
        normal.drawImage(at, cell.normal);
        hover.drawImage(at, cell.hover);
        // Link rectangles use the normal rendering's size, which is the size both renderings
        // share.
        if (!cell.target.empty())
          content_.links.push_back({QRect(at, cell.normal.size()), cell.target});
      }
      y_ += line_height_;
    }
    // Resets even when nothing was queued, so an hspace on an empty line does not carry into the
    // next line.
    cells_.clear();
    x_ = 0;
    line_height_ = 0;
  }

  void LineFeed() {
    if (cells_.empty()) {
      // An empty line still advances by the height of the current font, so consecutive line feeds
      // leave blank lines.
      y_ += QFontMetrics(RichTextQFont(fonts_.back())).height();
      x_ = 0;
    } else {
      FlushLine();
    }
  }

  void Rule(const RichTextTag& tag) {
    FlushLine();
    const int width = setup_.width;
    // -2 means no colour was given and selects setup.rule_colour; a parsed 'none' gives -1, which
    // draws nothing.
    int64_t colour = -2;  // the default rule colour
    int thickness = 2;
    // A bare rule spans the width less 100 and one with any attribute spans the width less 10,
    // before a width attribute overrides either.
    int rule_width = HasAttributes(tag) ? width - 10 : width - 100;
    int align = 1;
    if (const std::string* text = tag.Find("color")) ParseColour(*text, colour);
    if (const std::string* text = tag.Find("size")) thickness = RichTextNumber(*text);
    if (const std::string* text = tag.Find("width")) rule_width = RichTextNumber(*text);
    if (const std::string* text = tag.Find("align"))
      align = ChoiceOf(*text, "left", "", "right", 1);
    thickness = std::clamp(thickness, 0, RichTextContent::kContentHeight);
    const int left = align == 0 ? 0 : align == 2 ? width - rule_width : width / 2 - rule_width / 2;
    const std::optional<QColor> fill =
        colour == -2 ? std::optional<QColor>(setup_.rule_colour) : Visible(colour);
    if (fill && rule_width > 0 && thickness > 0) {
      const QRect rect(left, y_ + 2, rule_width, thickness);
      QPainter(&content_.normal).fillRect(rect, *fill);
      QPainter(&content_.hover).fillRect(rect, *fill);
    }
    // The rule sits 2 rows below the cursor, and the cursor moves past it plus 2 more rows even
    // when nothing was drawn; for example, thickness 2 advances 6 rows.
    y_ += thickness + 4;
  }

  void Tag(const RichTextTag& tag) {
    const std::string& name = tag.name;
    if (name == "font") {
      // A font tag without attributes pushes nothing, so both stacks stay as they were.
      if (!HasAttributes(tag)) return;
      RichTextFont font = fonts_.back();
      Paragraph paragraph = formats_.back();
      ApplyFontAttributes(tag, font);
      if (const std::string* align = tag.Find("align"))
        paragraph.align = ChoiceOf(*align, "left", "center", "right", paragraph.align);
      if (const std::string* valign = tag.Find("valign"))
        paragraph.valign = ChoiceOf(*valign, "top", "middle", "bottom", paragraph.valign);
      fonts_.push_back(std::move(font));
      formats_.push_back(paragraph);
    } else if (name == "/font") {
      // The bottom entries hold the defaults and are never popped, so extra closing tags leave the
      // defaults in place.
      if (fonts_.size() > 1) {
        fonts_.pop_back();
        formats_.pop_back();
      }
    } else if (name == "br") {
      LineFeed();
    } else if (name == "p") {
      // The first feed ends a non-empty line; the second then finds the line empty and adds a
      // blank line as high as the current font.
      LineFeed();
      LineFeed();
    } else if (name == "hr") {
      Rule(tag);
    } else if (name == "a") {
      if (!HasAttributes(tag)) return;
      in_link_ = true;
      const std::string* href = tag.Find("href");
      href_ = href != nullptr ? *href : std::string();
      // The link font starts fully inherited, so LinkFontOver takes whatever this tag does not set
      // from the surrounding text; a second a tag replaces the link state of the first.
      link_font_ = RichTextFont{};
      link_font_.face.clear();
      link_font_.size = 0;
      link_font_.styles = {RichTextFont::kInherit, RichTextFont::kInherit, RichTextFont::kInherit,
                           RichTextFont::kInherit};
      link_font_.text_colour = RichTextFont::kInheritColour;
      link_font_.background = RichTextFont::kInheritColour;
      ApplyFontAttributes(tag, link_font_);
    } else if (name == "/a") {
      in_link_ = false;
      href_.clear();
    } else if (name == "img") {
      Picture(tag);
    } else if (name == "vspace") {
      // Ends the current line before adding the vertical gap, which is clamped to
      // 0..kContentHeight.
      FlushLine();
      if (const std::string* size = tag.Find("size"))
        y_ += std::clamp(RichTextNumber(*size), 0, RichTextContent::kContentHeight);
    } else if (name == "hspace") {
      // Widens the gap before the next cell on this line only.
      if (const std::string* size = tag.Find("size"))
        x_ += std::clamp(RichTextNumber(*size), 0, RichTextContent::kContentHeight);
    }
  }

  const RichTextLayoutSetup& setup_;
  RichTextContent content_;
  // Parallel stacks that always have the same length, each starting with one default entry; the
  // top entry governs the next text run and the next flushed line.
  std::vector<RichTextFont> fonts_{RichTextFont{}};
  std::vector<Paragraph> formats_{Paragraph{}};
  bool in_link_ = false;
  RichTextFont link_font_;
  std::string href_;
  int x_ = 0;
  int y_ = 0;
  int line_height_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace

// Any style value above 0 turns that style on, so kInherit (-10) and 0 both leave it off; the
// pixel size is at least 1.
QFont RichTextQFont(const RichTextFont& font) {
  QFont qfont(QString::fromStdString(font.face));
  qfont.setPixelSize(std::max(1, font.size));
  qfont.setWeight(font.styles.bold > 0 ? QFont::Bold : QFont::Normal);
  qfont.setItalic(font.styles.italic > 0);
  qfont.setUnderline(font.styles.underline > 0);
  qfont.setStrikeOut(font.styles.strike_out > 0);
  return qfont;
}

// Each call builds a fresh Layouter, so no state carries over from one text to the next.
RichTextContent LayoutRichText(const std::string& text, const RichTextLayoutSetup& setup) {
  return Layouter(setup).Run(text);
}

}  // namespace vellumora::tools
