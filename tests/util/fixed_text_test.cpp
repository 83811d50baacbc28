#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "util/FixedText.h"

namespace vellumora::util {
namespace {

TEST(FixedText, Utf8CutNeverSplitsACharacter) {
  struct Case {
    std::string text;
    size_t max;
    size_t expected;
  };
  const std::string e_acute = "\xC3\xA9";       // 2 bytes
  const std::string euro = "\xE2\x82\xAC";      // 3 bytes
  const std::string clef = "\xF0\x9D\x84\x9E";  // 4 bytes
  const Case cases[] = {
      {"abc", 5, 3},
      {"abcdef", 3, 3},
      {"ab" + e_acute, 3, 2},  // would end inside é
      {"ab" + e_acute, 4, 4},
      {"a" + euro, 2, 1},
      {"a" + euro, 3, 1},
      {"a" + euro + "b", 4, 4},
      {"a" + clef, 4, 1},
      {clef, 0, 0},
      // Windows-1252 bytes are not UTF-8: cut where they stand.
      {"ab\x93\x94", 3, 3},
      {"\xE9t\xE9", 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8CutLength(c.text, c.max), c.expected) << c.text << " max " << c.max;
  }
}

TEST(FixedText, CutCopyFillsTheRestWithZeros) {
  char field[6];
  std::memset(field, 'x', sizeof field);
  EXPECT_FALSE(CopyFixedTextCut(field, "abcd\xC3\xA9"));  // 6 bytes into room for 5
  EXPECT_EQ(std::string(field, 6), std::string("abcd\0\0", 6));
  EXPECT_TRUE(CopyFixedTextCut(field, "ab"));
  EXPECT_EQ(std::string(field, 6), std::string("ab\0\0\0\0", 6));
}

TEST(FixedText, WholeCopyRefusesTooLongTexts) {
  char field[4] = {'o', 'l', 'd', '\0'};
  EXPECT_FALSE(CopyFixedTextWhole(field, "abcd"));
  EXPECT_STREQ(field, "old");
  EXPECT_TRUE(CopyFixedTextWhole(field, "abc"));
  EXPECT_STREQ(field, "abc");
}

// Fields read from files may lack their NUL: nothing may read past the width.
TEST(FixedText, MeasuresAndComparesWithinTheWidth) {
  const char full[5] = {'P', 'L', 'A', 'C', 'E'};
  EXPECT_EQ(FixedTextLength(full), 5u);
  EXPECT_EQ(FixedTextView(full), "PLACE");
  EXPECT_FALSE(FixedTextEquals(full, "PLACE"));  // no room for the terminator
  char tag[20] = "PLACE";
  EXPECT_TRUE(FixedTextEquals(tag, "PLACE"));
  tag[5] = 'X';
  EXPECT_FALSE(FixedTextEquals(tag, "PLACE"));
  EXPECT_FALSE(FixedTextEquals(tag, "PLAC"));
}

}  // namespace
}  // namespace vellumora::util
