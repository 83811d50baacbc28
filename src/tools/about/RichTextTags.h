#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vellumora::tools {

// The small tag language of the rich-text view: runs of text, line feeds and tags such as
// <font size='26' color='255,204,51'>, read without any toolkit.

struct RichTextTag {
  std::string name;  // lower case
  // Attribute names in lower case, values as written (the quotes removed).
  std::vector<std::pair<std::string, std::string>> attributes;

  // The value of the last attribute of that name, or null.
  const std::string* Find(std::string_view attribute) const;
};

struct RichTextToken {
  enum class Kind { kText, kLineFeed, kTag };
  Kind kind = Kind::kText;
  std::string text;  // kText
  RichTextTag tag;   // kTag
};

// Splits the text into runs, line feeds and tags. The text ends with a line feed of its own;
// carriage returns are dropped. A tag runs to the first ">" (even inside a quoted value); its
// first word is the name; attributes have the form name='value' or name="value" with the quote
// straight after "=". A tag without its ">" takes the rest of the text.
std::vector<RichTextToken> TokenizeRichText(std::string_view text);

// A colour text: "" sets nothing; "none" or "transparant" gives -1; "r,g,b" gives
// r + 256 g + 65536 b, each part read like atoi and cut to its low 8 bits; fewer than two
// commas set nothing. True when the colour was set.
bool ParseColour(std::string_view text, int64_t& colour);

// Style letters b, i, u, s (either case) over bold, italic, underline and strike-out: "-x" turns
// the style off, a bare "x" turns it on, an absent letter leaves it as it was.
struct RichTextStyles {
  int32_t bold = 0;
  int32_t italic = 0;
  int32_t underline = 0;
  int32_t strike_out = 0;
  friend bool operator==(const RichTextStyles&, const RichTextStyles&) = default;
};
void ApplyStyleLetters(std::string_view letters, RichTextStyles& styles);

// A whole number read like atoi: leading blanks, a sign, digits; 0 when there are none.
// Saturates instead of overflowing.
int32_t RichTextNumber(std::string_view text);

}  // namespace vellumora::tools
