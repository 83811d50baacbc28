/*
 * Reads the rich-text markup without any toolkit. TokenizeRichText scans the characters into text
 * runs, line feeds and tags, and hands each tag's inside to ParseTag for its name and quoted
 * attributes. RichTextNumber, ParseColour and ApplyStyleLetters then turn attribute values into
 * numbers, colours and style flags for the layout.
 */
#include "tools/about/RichTextTags.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace vellumora::tools {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The inside of a tag, "<" and ">" excluded.
RichTextTag ParseTag(std::string_view inside) {
  RichTextTag tag;
  size_t pos = 0;
  while (pos < inside.size() && !IsBlank(inside[pos])) ++pos;
  tag.name = Lower(inside.substr(0, pos));
  while (pos < inside.size()) {
    const size_t equals = inside.find('=', pos);
    // When no '=' follows, or one sits at the very end, the attributes end and any text after the
    // last value is ignored.
    if (equals == std::string_view::npos || equals + 1 >= inside.size()) break;
    const char quote = inside[equals + 1];
    if (quote != '\'' && quote != '"') {
      // Not an attribute of ours: skip to the next blank and go on from there.
      pos = equals + 1;
      while (pos < inside.size() && !IsBlank(inside[pos])) ++pos;
      continue;
    }
    // A value runs to the next quote of the same kind, or to the end of the tag when unclosed, so
    // the other kind of quote may appear inside it.
    const size_t close = inside.find(quote, equals + 2);
    const size_t end = close == std::string_view::npos ? inside.size() : close;
    // The attribute name is everything between the previous stop and the '=', trimmed, so
    // face='Tahoma' gives the name face and the value Tahoma.
    tag.attributes.emplace_back(Lower(Trim(inside.substr(pos, equals - pos))),
                                std::string(inside.substr(equals + 2, end - equals - 2)));
    // Skips the closing quote; an unclosed value leaves pos past the end, which stops the loop.
    pos = end + 1;
  }
  return tag;
}

}  // namespace

const std::string* RichTextTag::Find(std::string_view attribute) const {
  const std::string* found = nullptr;
  for (const auto& [name, value] : attributes) {
    // The scan goes on after a match, so a repeated attribute yields its last value.
    if (name == attribute) found = &value;
  }
  return found;
}

std::vector<RichTextToken> TokenizeRichText(std::string_view text) {
  std::vector<RichTextToken> tokens;
  std::string run;
  auto end_run = [&] {
    if (run.empty()) return;
    tokens.push_back({RichTextToken::Kind::kText, std::move(run), {}});
    run.clear();
  };
  // The appended newline guarantees a final line feed token, which flushes the last line; for
  // example, a<br>b gives the text a, the tag br, the text b and a line feed.
  const std::string whole = std::string(text) + "\n";
  size_t pos = 0;
  while (pos < whole.size()) {
    const char c = whole[pos];
    if (c == '\r') {
      ++pos;
    } else if (c == '\n') {
      end_run();
      tokens.push_back({RichTextToken::Kind::kLineFeed, {}, {}});
      ++pos;
    } else if (c == '<') {
      end_run();
      const size_t close = whole.find('>', pos + 1);
      // A missing '>' makes the tag take the rest of the text, the appended newline included.
      const size_t end = close == std::string::npos ? whole.size() : close;
      RichTextToken tag{RichTextToken::Kind::kTag, {}, {}};
      tag.tag = ParseTag(std::string_view(whole).substr(pos + 1, end - pos - 1));
      tokens.push_back(std::move(tag));
      pos = end + 1;
    } else {
      run.push_back(c);
      ++pos;
    }
  }
  end_run();
  return tokens;
}

int32_t RichTextNumber(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  int64_t value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    // Digits stop accumulating at INT32_MAX + 1, so a very long number cannot overflow and
    // -2147483648 still reads exactly; a positive value is then clamped to INT32_MAX.
    value = std::min<int64_t>(value * 10 + (text[pos] - '0'),
                              int64_t{std::numeric_limits<int32_t>::max()} + 1);
    ++pos;
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool ParseColour(std::string_view text, int64_t& colour) {
  if (text.empty()) return false;
  if (text == "none" || text == "transparant") {
    colour = -1;
    return true;
  }
  const size_t first = text.find(',');
  if (first == std::string_view::npos) return false;
  const size_t second = text.find(',', first + 1);
  if (second == std::string_view::npos) return false;
  const auto low8 = [](int32_t value) { return static_cast<int64_t>(value & 0xFF); };
  const int64_t red = low8(RichTextNumber(text.substr(0, first)));
  const int64_t green = low8(RichTextNumber(text.substr(first + 1, second - first - 1)));
  const int64_t blue = low8(RichTextNumber(text.substr(second + 1)));
  // Example: '255,204,51' gives 255 + 256*204 + 65536*51 = 0x33CCFF; a part of 300 keeps its low
  // byte, 44.
  colour = red + 256 * green + 65536 * blue;
  return true;
}

void ApplyStyleLetters(std::string_view letters, RichTextStyles& styles) {
  const std::string lower = Lower(letters);
  auto apply = [&lower](char letter, int32_t& style) {
    const std::string off = std::string("-") + letter;
    // The '-x' check comes first because the bare-letter search would also match the x in '-x';
    // for example, 'b-i' turns bold on and italic off.
    if (lower.find(off) != std::string::npos) {
      style = 0;
    } else if (lower.find(letter) != std::string::npos) {
      style = 1;
    }
  };
  apply('b', styles.bold);
  apply('i', styles.italic);
  apply('u', styles.underline);
  apply('s', styles.strike_out);
}

}  // namespace vellumora::tools
