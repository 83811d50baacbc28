/*
 * Builds the summary texts the pages show for each record kind, and the name lists the editors
 * fill their choices from. Each Describe reads only the record it is given and joins formatted
 * fields into one string. The image and background summaries go through the fit-name and
 * hatch-name lookups defined here, so the order of those lists decides which name a stored number
 * shows. Numbers go through the C-locale formatter or plain integer conversion. Colours go through
 * Hex6, except the font's, which uses the utility's own hex text.
 */
#include "model/RecordSummaries.h"

#include <cstdio>

#include "util/FixedText.h"
#include "util/Units.h"

namespace vellumora::model {
namespace {

// How many trailing bytes of a long image file name ShortImageName keeps.
constexpr size_t kShownNameBytes = 20;

// Two decimals in the C locale, so 3.5 shows as "3.50" even where the user's locale uses a decimal
// comma.
std::string Fixed2(double value) { return util::FormatDoubleC("%.2f", value); }

std::string Decimal(int64_t value) { return std::to_string(value); }

// Six hex digits at least, zero-padded: a stored value of 255 shows as "0000FF". The 16-byte
// buffer holds any 32-bit value (at most eight digits and the NUL).
std::string Hex6(util::ColorRef color) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(color));
  return text;
}

// An index outside the list gives an empty name, so an unknown mode shows nothing after its label
// instead of reading past the vector.
std::string NameAt(const std::vector<std::string>& names, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)]
                                                                 : std::string();
}

// UTF-8 continuation bytes have the bit pattern 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string Describe(const Place& place) {
  return "margin=(" + Fixed2(place.margin_x) + " x " + Fixed2(place.margin_y) + "), size=(" +
         Fixed2(place.label_width) + " x " + Fixed2(place.label_height) + "), gap=(" +
         Fixed2(place.gap_x) + " x " + Fixed2(place.gap_y) + ")";
}

// An unused border gets a fixed text. An unknown shape leaves "shape=" with no name but still
// lists the numbers.
std::string Describe(const Border& border) {
  if (border.used == 0) return "Border is not used";
  std::string text = "shape=";
  switch (border.shape) {
    case Border::kShapeRectangle:
      text += "Rectangle";
      break;
    case Border::kShapeEllipse:
      text += "ellipse";
      break;
    case Border::kShapeDiamond:
      text += "diamond";
      break;
    case Border::kShapeCornerEllipse:
      text += "corner-ellipse";
      break;
    case Border::kShapeCornerSlash:
      text += "corner-slash-at";
      break;
    case Border::kShapeUserPolygon:
      text += "Polygons";
      break;
    default:
      break;
  }
  // User polygons have no count or gap of their own to show, so only thickness and colour follow.
  if (border.shape == Border::kShapeUserPolygon) {
    return text + ", thick=" + Decimal(border.thickness) + ", color=" + Hex6(border.color);
  }
  return text + ", coumt=" + Decimal(border.count) + ", thick=" + Decimal(border.thickness) +
         ", gap=" + Decimal(border.gap) + ", color=" + Hex6(border.color);
}

std::string Describe(const Font& font) {
  // Integer division turns the stored tenths of a point into whole points: 125 shows as 12.
  std::string text = std::string(util::FixedTextView(font.face)) +
                     ", height=" + Decimal(font.point_size / 10) +
                     ", color=" + util::ColorToHex(font.color);
  // Each set style flag adds its letter, in the fixed order bold, italic, underline, strike-out.
  if (font.bold != 0) text += " ,b";
  if (font.italic != 0) text += " ,i";
  if (font.underline != 0) text += " ,u";
  if (font.strike_out != 0) text += " ,s";
  return text;
}

std::string Describe(const Align& align) {
  std::string horizontal;
  switch (align.horizontal) {
    case Align::kLeft:
      horizontal = "left";
      break;
    case Align::kCenterLeft:
      horizontal = "center-left";
      break;
    case Align::kCenterRight:
      horizontal = "center-right";
      break;
    case Align::kRight:
      horizontal = "right";
      break;
    // Any horizontal value other than the four named ones is shown as centred.
    default:
      horizontal = "center";
      break;
  }
  std::string text = "horz:\t" + horizontal;
  // Only left and right alignment measure from an edge, so only they show a margin.
  if (align.horizontal == Align::kLeft || align.horizontal == Align::kRight) {
    text += "\tmargin=" + util::FormatDoubleC("%3.2f", align.horizontal_margin);
  }
  text += "\nvert:\t";
  text += align.vertical == Align::kTop      ? "top"
          : align.vertical == Align::kBottom ? "bottom"
                                             : "middle";
  // The vertical margin is added whenever the value is not kMiddle, even when the label above said
  // "middle".
  if (align.vertical != Align::kMiddle) {
    text += "\tmargin=" + util::FormatDoubleC("%3.2f", align.vertical_margin);
  }
  return text + "\nLine-gap:\t" + Fixed2(align.line_gap);
}

std::string ShortImageName(std::string_view name) {
  if (name.size() <= kShownNameBytes) return std::string(name);
  // For example, "C:\images\labels\logo_large.bmp" (31 bytes) starts at byte 11, so the tail is
  // "abels\logo_large.bmp" and the result is "...\logo_large.bmp".
  size_t start = name.size() - kShownNameBytes;
  // Never begin inside a character.
  while (start < name.size() && IsContinuation(name[start])) ++start;
  std::string_view tail = name.substr(start);
  size_t separator = tail.find_first_of("\\/");
  if (separator == std::string_view::npos) return std::string(tail);
  return "..." + std::string(tail.substr(separator));
}

std::string Describe(const Image& image) {
  if (image.used == 0) return "the image is not used";
  std::vector<std::string> fits;
  ListFitNames(fits);
  std::string text = ShortImageName(util::FixedTextView(image.file_name)) +
                     ", fit to=" + NameAt(fits, image.fit) + ", rectangle=(" +
                     Fixed2(image.print_rect.left) + ", " + Fixed2(image.print_rect.top) + ", ";
  // The right and bottom edges matter only when the image is resized to its print rectangle. Other
  // fit modes show them as n/a.
  if (image.fit == Image::kFitPrintRect) {
    text += Fixed2(image.print_rect.right) + ", " + Fixed2(image.print_rect.bottom) + ")";
  } else {
    text += "n/a, n/a)";
  }
  return text + ", transparent=" + (image.transparent != 0 ? "yes" : "no");
}

std::string Describe(const Bkgnd& bkgnd) {
  if (bkgnd.used == 0) return "backgroung is not used";
  std::string text = "style=";
  switch (bkgnd.style) {
    case Bkgnd::kSolid:
      return text + "colorful-solid, color=" + Hex6(bkgnd.solid_color);
    case Bkgnd::kHatch: {
      std::string hatch;
      // hatch stays empty when the type is unknown, because GetHatchName leaves the name untouched
      // on failure.
      GetHatchName(bkgnd.hatch_type, &hatch);
      return text + "colorful-hatch, color=" + Hex6(bkgnd.hatch_color) + ", hatch-type=" + hatch;
    }
    case Bkgnd::kFixedPattern:
      return text + "fixed-pattern, " + std::string(util::FixedTextView(bkgnd.fixed_pattern));
    case Bkgnd::kUserPattern:
      return text + "user-pattern, " + std::string(util::FixedTextView(bkgnd.user_pattern));
    // An unknown style shows only "style=".
    default:
      return text;
  }
}

std::string Describe(const TraceM& trace) {
  std::string text;
  if (trace.start_by_place != 0) {
    // Stored values are 0-based and shown 1-based. They are widened to 64 bits first, so adding 1
    // to the largest int32 cannot overflow.
    text = "from=(label=" + Decimal(int64_t{trace.start_place} + 1) + "), ";
  } else {
    text = "from=(row=" + Decimal(int64_t{trace.start_row} + 1) +
           ", col=" + Decimal(int64_t{trace.start_column} + 1) + "), ";
  }
  // last_record is already a 1-based exclusive end, so it is shown as stored: first_record 0 and
  // last_record 10 read "from: 1,to: 10".
  return text + "record=(from: " + Decimal(int64_t{trace.first_record} + 1) +
         ",to: " + Decimal(trace.last_record) + ")";
}

void DescribeSelected(const CommonProps& common, std::string_view mark_text, std::string* caption,
                      std::string* summary) {
  const int32_t item = common.selected_item;
  // The checks run from border to background, then the image range up to the first mark, then
  // kItems mark values. Any other selection falls to the fallback caption.
  if (item == CommonProps::kSelectBorder) {
    *caption = "Border";
    *summary = Describe(common.border);
  } else if (item == CommonProps::kSelectBackground) {
    *caption = "Bkgnd";
    *summary = Describe(common.bkgnd);
  } else if (item >= CommonProps::kSelectImage1 && item < CommonProps::kSelectMark1) {
    *caption = "Image " + Decimal(item - 1);
    *summary = Describe(common.images[item - CommonProps::kSelectImage1]);
  } else if (item >= CommonProps::kSelectMark1 &&
             item < CommonProps::kSelectMark1 + CommonProps::kItems) {
    *caption = "Mark " + Decimal(item - 5);
    *summary = std::string(mark_text);
  } else {
    *caption = "Common";
    *summary = "Programming error";
  }
}

// The table index is the hatch type number. Out-of-range types return false before the table is
// read.
bool GetHatchName(int32_t hatch_type, std::string* name) {
  static const char* const kNames[] = {"horizontal", "vertical", "fore slash",
                                       "back-slash", "cross",    "diagcross"};
  if (hatch_type < 0 || hatch_type >= static_cast<int32_t>(std::size(kNames))) return false;
  *name = kNames[hatch_type];
  return true;
}

// Assignment replaces whatever the list held. The order matches the stored mode numbers, so a mode
// value indexes its name.
void ListHorizontalNames(std::vector<std::string>& names) {
  names = {"left", "center-left", "center", "center-right", "right"};
}

void ListVerticalNames(std::vector<std::string>& names) { names = {"top", "middle", "bottom"}; }

// The Image summary indexes this list with image.fit through NameAt.
void ListFitNames(std::vector<std::string>& names) {
  names = {"actual image - no resize", "resize to print rectangle", "resize to label"};
}

}  // namespace vellumora::model
