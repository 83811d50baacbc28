#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "settings/SettingsText.h"
#include "settings/ValueText.h"
#include "support/ScopedLocale.h"

namespace vellumora::settings {
namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t pos = 0; pos < text.size();) {
    LineSpan line = SplitLine(text, pos);
    lines.emplace_back(LineText(text, line));
    pos = line.next;
  }
  return lines;
}

TEST(SettingsText, LinesEndAtCrLfOrALoneCrThatStaysInTheLine) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},  // the last line needs no end
      {"\r\n\r\n{X}\r\n", {"", "", "{X}"}},
      {"a\rb\r\n", {"a\r", "b"}},  // a lone CR ends the line and stays in it
      {"a\nb\r\n", {"a\nb"}},      // a lone LF is an ordinary character
      {"a\r", {"a\r"}},            // CR at the end of the file
      {"\r\r\n", {"\r", ""}},      // CR, then CR LF
      {"a\r\r\nb", {"a\r", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << ::testing::PrintToString(c.text);
}

TEST(SettingsText, ALineCutByTheEndOfWhatWasReadIsIncompleteUnlessTheFileEndsThere) {
  EXPECT_FALSE(SplitLine("abc", 0, false).complete);
  EXPECT_FALSE(SplitLine("abc\r", 0, false).complete);  // an LF may follow
  EXPECT_TRUE(SplitLine("abc\r", 0, true).complete);
  EXPECT_TRUE(SplitLine("abc\rd", 0, false).complete);
  EXPECT_TRUE(SplitLine("abc\r\n", 0, false).complete);
}

TEST(SettingsText, HeadersAreWholeLinesAtALineStart) {
  struct Case {
    std::string text;
    bool found;
    size_t header_begin;
    size_t body_begin;
  } cases[] = {
      {"\r\n\r\n{S}\r\n<KEY>\r\n", true, 4, 9},
      {"{S}   \r\nx", true, 0, 8},                  // trailing spaces are ignored
      {"{S}\t\r\nx", false, 0, 0},                  // only spaces
      {"{s}\r\n", false, 0, 0},                     // case-sensitive
      {"{S}x\r\n", false, 0, 0},                    // compared in full
      {"[KEY_A]value {S}\r\n", false, 0, 0},        // a brace inside a value is text
      {"[KEY_A]{S}\r\n{S}\r\n", true, 12, 17},      // the real header further down
      {"[KEY_A]ends with {\r\n{S}", true, 20, 23},  // "{" last on its line; header at the end
      {"x\r{S}\r\n", true, 2, 7},                   // after a lone CR a new line begins
      {"{S}\r", false, 0, 0},                       // the CR belongs to the line
      {"{S}", true, 0, 3},
  };
  for (const Case& c : cases) {
    std::optional<HeaderHit> hit = FindHeader(c.text, "{S}");
    ASSERT_EQ(hit.has_value(), c.found) << ::testing::PrintToString(c.text);
    if (hit) {
      EXPECT_EQ(hit->header_begin, c.header_begin) << ::testing::PrintToString(c.text);
      EXPECT_EQ(hit->body_begin, c.body_begin) << ::testing::PrintToString(c.text);
    }
  }
}

TEST(SettingsText, KeyScanFindsTheExactKeyBeforeTheListLine) {
  const std::string text =
      "{S}\r\n<KEY>\r\n[KEY_AB]long\r\n[KEY_A]short\r\n<LIST>\r\n[KEY_C]after list\r\n";
  size_t body = 5;
  KeyScan a = ScanKey(text, body, "KEY_A");  // not taken for KEY_AB's line
  ASSERT_TRUE(a.found);
  EXPECT_EQ(text.substr(a.value_begin, a.value_end - a.value_begin), "short");
  EXPECT_EQ(text.substr(a.line_begin, a.line_next - a.line_begin), "[KEY_A]short\r\n");

  KeyScan c = ScanKey(text, body, "KEY_C");  // beyond "<LIST>": missing
  EXPECT_FALSE(c.found);
  EXPECT_EQ(c.line_begin, text.find("<LIST>"));

  KeyScan empty = ScanKey("{S}\r\n[KEY_E]\r\n<LIST>", 5, "KEY_E");
  ASSERT_TRUE(empty.found);
  EXPECT_EQ(empty.value_begin, empty.value_end);
}

TEST(SettingsText, KeyScanInASectionWithoutListLineStopsAtTheNextHeader) {
  // The section lost its "<LIST>" line; the next section has the same key name.
  const std::string text =
      "{A}\r\n<KEY>\r\n[KEY_X]a\r\n\r\n\r\n{B}\r\n<KEY>\r\n[KEY_Y]b\r\n<LIST>\r\n";
  KeyScan y = ScanKey(text, 5, "KEY_Y");
  EXPECT_FALSE(y.found);
  // A new key goes right after the section's last line, before the empty lines.
  EXPECT_EQ(y.line_begin, text.find("\r\n\r\n{B}"));

  KeyScan eof = ScanKey("{A}\r\n<KEY>\r\n[KEY_X]a", 5, "KEY_Y");
  EXPECT_FALSE(eof.found);
  EXPECT_EQ(eof.line_begin, 20u);  // the end of the file
}

TEST(SettingsText, ListStartStopsAtTheNextHeader) {
  EXPECT_EQ(FindListStart("{A}\r\n<KEY>\r\n<LIST>\r\n(x)\r\n", 5), 20u);
  EXPECT_EQ(FindListStart("{A}\r\n<LIST>", 5), 11u);
  EXPECT_EQ(FindListStart("{A}\r\n<KEY>\r\n{B}\r\n<LIST>\r\n", 5), std::nullopt);
  EXPECT_EQ(FindListStart("{A}\r\n<KEY>\r\n", 5), std::nullopt);
}

TEST(SettingsText, ListBlockSplitsAtLineBreaksAndDropsEmptyItems) {
  struct Case {
    std::vector<std::string> items;
    std::string block;
  } cases[] = {
      {{}, ""},
      {{"a"}, "(a)\r\n"},
      {{"a", "b", "c"}, "(a)\r\n(b)\r\n(c)\r\n"},
      {{"a", "", "c"}, "(a)\r\n(c)\r\n"},  // an empty middle item vanishes
      {{"", "b"}, "()\r\n(b)\r\n"},        // an empty first item stays as "()"
      {{""}, "()\r\n"},
      {{"", "", "b"}, "()\r\n(b)\r\n"},
      {{"a", ""}, "(a)\r\n"},
      {{"x\ry"}, "(x)\r\n(y)\r\n"},  // a CR splits the item
      {{"x\r\ny", "z"}, "(x)\r\n(y)\r\n(z)\r\n"},
      {{"{S}"}, "({S})\r\n"},  // inside parentheses a brace is no header
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& item : c.items) joined += item + "\n";
    EXPECT_EQ(ListBlock(joined), c.block) << ::testing::PrintToString(c.items);
  }
}

TEST(SettingsText, ItemIsTheLineWithoutItsFirstAndLastCharacter) {
  EXPECT_EQ(ItemOfLine("(abc)"), "abc");
  EXPECT_EQ(ItemOfLine("()"), "");
  EXPECT_EQ(ItemOfLine("("), "");
  EXPECT_EQ(ItemOfLine("(ab"), "a");
}

TEST(SettingsText, InsertionAtTheEndOfALineWithoutEndAddsCrLfFirst) {
  EXPECT_EQ(Spliced("ab", 2, 2, "cd\r\n"), "ab\r\ncd\r\n");
  EXPECT_EQ(Spliced("ab\r\n", 4, 4, "cd\r\n"), "ab\r\ncd\r\n");
  EXPECT_EQ(Spliced("", 0, 0, "cd\r\n"), "cd\r\n");
  EXPECT_EQ(Spliced("ab", 1, 1, "X"), "aXb");
  EXPECT_EQ(Spliced("abcd", 1, 3, ""), "ad");     // a deletion
  EXPECT_EQ(Spliced("abcd", 1, 4, "XY"), "aXY");  // a replacement to the end
}

TEST(ValueText, IntegersReadLikeAtoi) {
  struct Case {
    std::string text;
    int64_t value;
  } cases[] = {
      {"42", 42},
      {"  \t-17xyz", -17},
      {"+8", 8},
      {"", 0},
      {"abc", 0},
      {"12 34", 12},
      {"--3", 0},
      {"4294967295", 4294967295},
      {"0012", 12},
      {"- 5", 0},
      {"16777215\r", 16777215},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLeadingInteger(c.text), c.value) << c.text;
  // Far beyond the 32-bit range the value saturates instead of overflowing.
  EXPECT_GT(ParseLeadingInteger("99999999999999999999999999"), int64_t{4294967295});
  EXPECT_LT(ParseLeadingInteger("-99999999999999999999999999"), -int64_t{4294967295});
}

TEST(ValueText, NumbersUseTheCLocaleUnderADecimalCommaLocale) {
  testing::ScopedDecimalCommaLocale comma;
  ASSERT_TRUE(comma.Available()) << "a decimal-comma locale (de_DE.UTF-8) must be installed";
  EXPECT_EQ(FormatDouble(210.0), "210.000000");
  EXPECT_EQ(FormatDouble(-10.0), "-10.000000");
  EXPECT_EQ(FormatDouble(25.4), "25.400000");
  EXPECT_EQ(FormatInt(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(FormatUInt(4294967295u), "4294967295");
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"210.000000", 210.0}, {" -10.5abc", -10.5}, {"+2.5", 2.5}, {"1e3", 1000.0}, {"", 0.0},
      {"x1", 0.0},           {"210,5", 210.0},  // a comma ends the number
      {"0x10", 16.0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLeadingDouble(c.text), c.value) << c.text;
  EXPECT_TRUE(std::isinf(ParseLeadingDouble("1e999")));
  EXPECT_TRUE(std::isnan(ParseLeadingDouble("nan")));
}

TEST(ValueText, LineBreaksAreDetected) {
  EXPECT_FALSE(HasLineBreak("/home/user/labels"));
  EXPECT_TRUE(HasLineBreak("a\nb"));
  EXPECT_TRUE(HasLineBreak("a\rb"));
}

}  // namespace
}  // namespace vellumora::settings
