// Format cells: the parameter grammar and its rules, the generators with the program's random
// sequence, the counting cell's carry, and the grid's operations and file form.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/CellGenerators.h"
#include "model/CellKinds.h"
#include "model/CrtRandom.h"
#include "model/FormatRowArray.h"
#include "support/ScopedLocale.h"
#include "support/TempDir.h"
#include "util/FieldTransfer.h"

namespace vellumora::model {
namespace {

// Builds a cell of the given kind and parameter text; every other field, such as the gap and the
// leading flag, keeps the value a default FormatCell has.
FormatCell Cell(uint8_t kind, std::string text, uint8_t letter_case = 0, uint8_t prezero = 0) {
  FormatCell cell;
  cell.kind = kind;
  cell.text = std::move(text);
  cell.letter_case = letter_case;
  cell.prezero = prezero;
  return cell;
}

// The first texts one cell generates for labels 0, 1, 2... from a fresh process's sequence.
std::vector<std::string> FirstTexts(const FormatCell& cell, int count) {
  // A new CrtRandom starts at the first value, 41, so every call sees the same sequence; labels 0,
  // 1, 2 share it, so a later label gets the values the earlier ones left.
  CrtRandom random;
  std::vector<std::string> texts;
  for (int n = 0; n < count; ++n) texts.push_back(CellKinds::GenerateText(cell, n, random));
  return texts;
}

TEST(CrtRandom, ReproducesTheRunTimeSequenceFromItsFirstValue) {
  CrtRandom random;
  // The first ten values the sequence must give; the hand-worked generator texts below are traced
  // from this order.
  const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int32_t value : expected) EXPECT_EQ(random.Next(), value);
  // Reset must restart from the first value instead of going on from the eleventh.
  random.Reset();
  EXPECT_EQ(random.Next(), 41);
  // Over a long run each value drawn stays within 0..kMax.
  for (int i = 0; i < 100000; ++i) {
    int32_t value = random.Next();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, CrtRandom::kMax);
  }
}

TEST(CellParameters, GrammarAcceptsOnlySignedDigitFields) {
  struct Case {
    const char* text;
    double first;
    bool first_signed;
    int32_t second;
    int32_t third;
  };
  // The first field is kept as a double with a note of whether it carried a sign: "+5" and "-2"
  // do, "007" does not. A first field of 99999999999 stays exact as a double, and leading zeros
  // are dropped from every field.
  const Case cases[] = {
      {"1~5=3", 1, false, 5, 3},
      {" 1 ~ 5 = 3 ", 1, false, 5, 3},
      {"1 ~5=     3", 1, false, 5, 3},
      {"1 0~2 0=1", 10, false, 20, 1},  // spaces inside a number vanish too
      {"+5~1=4", 5, true, 1, 4},
      {"-2~-1=0", -2, true, -1, 0},
      {"007~+3=-1", 7, false, 3, -1},
      {"99999999999~5=1", 99999999999.0, false, 5, 1},
      {"1~99999999999=1", 1, false, INT32_MIN, 1},  // out of int range, as the run-time gave
  };
  for (const Case& c : cases) {
    CellParameters p;
    ASSERT_TRUE(CellKinds::ParseParameters(c.text, &p)) << c.text;
    EXPECT_EQ(p.first, c.first) << c.text;
    EXPECT_EQ(p.first_signed, c.first_signed) << c.text;
    EXPECT_EQ(p.second, c.second) << c.text;
    EXPECT_EQ(p.third, c.third) << c.text;
  }
  // Refused: a missing field, a decimal point, a second "=" or "~", letters, a lone sign, fields
  // in the wrong order, and an empty or all-space text.
  const char* rejected[] = {
      "1~5",   "~5=3",  "1~=3",  "1~5=", "1.5~5=3", "1~5=3=4", "1~~5=3",
      "a~5=3", "+~5=3", "1=5~3", "",     "   ",     "1\t~5=3"};  // only spaces are ignored
  for (const char* text : rejected) {
    CellParameters p;
    EXPECT_FALSE(CellKinds::ParseParameters(text, &p)) << text;
  }
}

TEST(CellParameters, ValidationRulesPerKind) {
  struct Case {
    int32_t kind;
    const char* text;
    bool valid;
  };
  // Kind 0 takes any text, even none. Kinds 1 to 3 need min 1..16, max at least min and at most
  // 16, and len 0..16; a plus sign is allowed, as "+3~4=2" shows. Kind 4 takes any base, even far
  // below the int range, a non-zero change and len 0..16. Kinds 5 and 255 are refused whatever the
  // text.
  const Case cases[] = {
      {0, "anything ~ at all", true},
      {0, "", true},
      {1, "1~16=16", true},
      {2, "16~16=0", true},
      {3, "+3~4=2", true},
      {1, "0~5=3", false},
      {1, "1~17=3", false},
      {2, "6~5=3", false},
      {3, "1~5=17", false},
      {1, "1~5=-1", false},
      {1, "-1~5=3", false},
      {3, "1~5", false},
      {4, "100~-1=0", true},
      {4, "-99999999999999~1=16", true},
      {4, "5~0=3", false},
      {4, "5~1=17", false},
      {4, "5~1=-1", false},
      {4, "5~1", false},
      {5, "1~5=3", false},
      {255, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellKinds::ValidateParameters(c.kind, c.text), c.valid)
        << "kind " << c.kind << " text " << c.text;
  }
}

TEST(CellKindsVocabulary, NamesHintsAndFeatureFlags) {
  // The stray entry shows that ListKindNames replaces the contents instead of appending to them.
  std::vector<std::string> names = {"left over"};
  CellKinds::ListKindNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Normal text", "Random num", "Random en chars",
                                             "Random en chars& num", "Change num"}));
  CellKinds::ListCaseNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Any", "UPPER CASE", "lower case"}));

  // The second argument picks the short form or the long one with each field's range; kind 5 has
  // no hint at all.
  EXPECT_EQ(CellKinds::ParameterHint(0, true), "Any string");
  EXPECT_EQ(CellKinds::ParameterHint(2, false), "min ~ max= len");
  EXPECT_EQ(CellKinds::ParameterHint(1, true),
            "min ~ max= len\nwhere:\nmin:\tfrom 1 to 16\nmax:\tfrom 1 to 16 but >= min\n"
            "len:\tfrom 0 to 16");
  EXPECT_EQ(CellKinds::ParameterHint(4, false), "base ~ change= len");
  EXPECT_EQ(CellKinds::ParameterHint(4, true),
            "base ~ change= len\nwhere:\nbase:\t\tany number\nchange:\t\tnon-zero number\n"
            "len:\t\tfrom 0 to 16");
  EXPECT_EQ(CellKinds::ParameterHint(5, true), "");

  // Only kinds 2 and 3 use the letter case, and only kind 1 uses prezero.
  for (int32_t kind = 0; kind <= 5; ++kind) {
    EXPECT_EQ(CellKinds::UsesCase(kind), kind == 2 || kind == 3) << kind;
    EXPECT_EQ(CellKinds::UsesPrezero(kind), kind == 1) << kind;
  }
}

TEST(CellGeneration, RandomKindsFollowTheDrawOrder) {
  // Expected texts worked out by hand from the sequence 41, 18467, 6334, 26500, 19169...
  struct Case {
    FormatCell cell;
    std::vector<std::string> texts;
  };
  // For kind 1 the length is min + value % (max - min + 1), and whole draws are joined until there
  // are enough digits. With "1~16=0" label 0 gets 41 % 16 + 1 = 10 digits from 18467, 6334, 26500,
  // giving 1846763342; label 1 gets 19169 % 16 + 1 = 2 digits, "15" from 15724. With min equal to
  // max no value goes to the length: 41 and 18467 join to 4118467, cut to 411 and padded to 00411.
  // With prezero set the last digits are kept instead, so the same draws give 467.
  const Case cases[] = {
      {Cell(1, "3~3=5"), {"00411", "00633", "00265"}},
      {Cell(1, "3~3=5", 0, 1), {"00467", "00334", "00500"}},
      {Cell(1, "1~16=0"), {"1846763342", "15", "2935826"}},
      {Cell(1, "4~8=6", 0, 1), {"076334", "009169", "47829358"}},
      {Cell(2, "5~5=0"), {"HgUey", "NFXIC", "SxgWf"}},
      {Cell(2, "5~5=0", 1), {"HGUEY", "NFXIC", "SXGWF"}},
      {Cell(2, " 2 ~ 6 = 8 ", 2), {"00000qhm", "000ynfxi", "0000vcgb"}},
      {Cell(3, "6~6=0"), {"hGUEy5", "fx2csx", "gwFquW"}},
      {Cell(3, "3~9=10", 1), {"0Q9MAL1DFR", "000SXGWFQU", "0000000FFZ"}},
      {Cell(0, "Fixed ~ text"), {"Fixed ~ text", "Fixed ~ text", "Fixed ~ text"}},
  };
  // Letter case 1 turns the text upper case and 2 lower case, a len above the drawn length pads
  // with leading zeros, and kind 0 returns its text unchanged, '~' and all.
  for (const Case& c : cases) EXPECT_EQ(FirstTexts(c.cell, 3), c.texts) << c.cell.text;
}

TEST(CellGeneration, CountingCellSignsAndPadding) {
  struct Case {
    const char* text;
    std::vector<std::string> texts;
  };
  // Label n shows base + n × change. A base written with a sign shows "+" on values from zero up,
  // so "-2~1" reaches "+0"; without one only negatives get a sign, so "7~-5" gives 7, 2, -3. Zeros
  // go after the sign: 5 with len 4 is "+005", -3 with len 3 is "-03".
  const Case cases[] = {
      {"100~-1=0", {"100", "99", "98"}}, {"+5~1=4", {"+005", "+006", "+007"}},
      {"-2~1=0", {"-2", "-1", "+0"}},    {"-2~1=4", {"-002", "-001", "+000"}},
      {"7~-5=3", {"007", "002", "-03"}}, {"0~1=0", {"0", "1", "2"}},
      {"+0~-1=1", {"+0", "-1", "-2"}},  // len counts the sign
  };
  for (const Case& c : cases) EXPECT_EQ(FirstTexts(Cell(4, c.text), 3), c.texts) << c.text;
}

TEST(CellGeneration, CountingCellDrawsNothingAndIgnoresTheLocale) {
  // The locale writes decimals with a comma; the text must still be plain digits.
  vellumora::testing::ScopedDecimalCommaLocale comma;
  CrtRandom random;
  FormatCell cell = Cell(4, "1000000~1000000=0");
  // Label 2 is 1000000 + 2 × 1000000 = 3000000, written in full without grouping or exponent.
  EXPECT_EQ(CellKinds::GenerateText(cell, 2, random), "3000000");
  EXPECT_EQ(random.Next(), 41);  // no value was drawn
}

TEST(CellGeneration, CountingCellCarryGivesTheBitsOfRepeatedAddition) {
  // Above 2^53 an addition of 1 rounds, so the value after n additions is not base + n; the
  // carried value must round exactly as adding label by label does.
  const double base = 9007199254740993.0;  // reads as 2^53
  const int32_t change = 3;
  ChangeNumberCarry carry;
  double naive = base;
  // At 2^53 doubles are 2 apart and halves round to even: label 1 is 2^53 + 3, rounded to 2^53 +
  // 4, and label 2 is 2^53 + 7, rounded to 2^53 + 8, whereas base + 2 × 3 would give 2^53 + 6.
  for (int32_t n = 0; n < 2000; ++n) {
    if (n > 0) naive += change;
    double carried = ChangeNumberValue(base, change, n, &carry);
    // The carried value is compared bit for bit, and the call without a carry must reach the same
    // value.
    ASSERT_EQ(std::memcmp(&carried, &naive, sizeof naive), 0) << "label " << n;
    ASSERT_EQ(ChangeNumberValue(base, change, n, nullptr), naive) << "label " << n;
  }
  // Going back, or another cell's parameters, starts again from the base.
  EXPECT_EQ(ChangeNumberValue(10, 2, 3, &carry), 16);
  // Label 1 lies before the carried label 3, so the value restarts at 10 and gives 12.
  EXPECT_EQ(ChangeNumberValue(10, 2, 1, &carry), 12);
  // A changed step of -2 restarts as well: 10 - 2 × 2 = 6.
  EXPECT_EQ(ChangeNumberValue(10, -2, 2, &carry), 6);
}

TEST(CellGeneration, CountingCellCarryFollowsAnEditedCell) {
  CrtRandom random;
  FormatCell cell = Cell(4, "1~1=0");
  EXPECT_EQ(CellKinds::GenerateText(cell, 0, random), "1");
  EXPECT_EQ(CellKinds::GenerateText(cell, 1, random), "2");
  cell.text = "10~10=0";
  // After the edit label 2 is 10 + 2 × 10 = 30, not the old value 2 carried on by 10.
  EXPECT_EQ(CellKinds::GenerateText(cell, 2, random), "30");
  FormatCell copy = cell;
  // A copy of the edited cell goes on at label 3 with 40.
  EXPECT_EQ(CellKinds::GenerateText(copy, 3, random), "40");
}

TEST(CellGeneration, ParametersThatFailValidationGenerateAsZeros) {
  // Each of these parses; generating from them literally would divide by zero, loop over a
  // negative count or build a text of a hundred million zeros.
  struct Case {
    FormatCell cell;
    std::string text;
    int draws;  // values taken from the sequence
  };
  // Kinds 1 to 3 and the unknown kind 9 give an empty text, kind 4 gives "0". Kind 1 still takes
  // one value from the sequence when its parameters fail or do not parse; the others take none.
  const Case cases[] = {
      {Cell(1, "3~2=0"), "", 1},           {Cell(1, "1~1=99999999"), "", 1},
      {Cell(2, "-5~-5=0"), "", 0},         {Cell(3, "0~0=0"), "", 0},
      {Cell(3, "20~30=2"), "", 0},         {Cell(4, "5~0=99999999"), "0", 0},
      {Cell(4, "5~1=-3"), "0", 0},         {Cell(1, "not parameters"), "", 1},
      {Cell(4, "not parameters"), "0", 0}, {Cell(9, "1~2=3"), "", 0},
  };
  for (const Case& c : cases) {
    CrtRandom random;
    EXPECT_EQ(CellKinds::GenerateText(c.cell, 5, random), c.text) << c.cell.text;
    CrtRandom reference;
    // The reference skips the values the generator should have taken, so the next values agree
    // only if exactly that many were drawn.
    for (int i = 0; i < c.draws; ++i) reference.Next();
    EXPECT_EQ(random.Next(), reference.Next()) << c.cell.text;
  }
}

// Zeros go in front up to the width; a text as long or longer is left whole, and a negative width
// adds nothing.
TEST(CellGeneration, PadWithZeros) {
  EXPECT_EQ(PadWithZeros("42", 5), "00042");
  EXPECT_EQ(PadWithZeros("42", 2), "42");
  EXPECT_EQ(PadWithZeros("42", 1), "42");
  EXPECT_EQ(PadWithZeros("", 3), "000");
  EXPECT_EQ(PadWithZeros("x", -4), "x");
}

TEST(FormatGrid, RowsCellsAndColumns) {
  // A grid starts with no rows, so even cell 0,0 is absent.
  FormatRowArray grid;
  EXPECT_EQ(grid.GetCell(0, 0), nullptr);
  // Rows can be added up to kMaxRows, 8 as the count shows; the next AddRow fails.
  for (int i = 0; i < FormatRowArray::kMaxRows; ++i) ASSERT_TRUE(grid.AddRow());
  EXPECT_FALSE(grid.AddRow());
  EXPECT_EQ(grid.RowCount(), 8);

  const FormatCell& first = *grid.GetCell(0, 0);
  // A new cell is normal text with a gap of 3.0 in columns 0 to 3 and 0.0 in the last column, 4.
  EXPECT_EQ(first.kind, FormatCell::kNormalText);
  EXPECT_EQ(first.gap, 3.0);
  EXPECT_EQ(grid.GetCell(0, 3)->gap, 3.0);
  EXPECT_EQ(grid.GetCell(0, 4)->gap, 0.0);
  // A row outside 0..7 or a column outside 0..4 gives null instead of a cell.
  EXPECT_EQ(grid.GetCell(8, 0), nullptr);
  EXPECT_EQ(grid.GetCell(-1, 0), nullptr);
  EXPECT_EQ(grid.GetCell(0, 5), nullptr);
  EXPECT_EQ(grid.GetCell(0, -1), nullptr);

  // Each row's first cell is numbered so moved rows can be told apart.
  for (int r = 0; r < 8; ++r) grid.GetCell(r, 0)->text = std::to_string(r);
  // The second argument is a distance: row 7 + 1 = 8 is past the end, 0 - 1 is before the start,
  // and row 8 does not exist although 8 - 1 would.
  EXPECT_FALSE(grid.SwapRows(7, 1));
  EXPECT_FALSE(grid.SwapRows(0, -1));
  EXPECT_FALSE(grid.SwapRows(8, -1));
  // Rows 2 and 2 + 3 = 5 trade places.
  EXPECT_TRUE(grid.SwapRows(2, 3));
  EXPECT_EQ(grid.GetCell(2, 0)->text, "5");
  EXPECT_EQ(grid.GetCell(5, 0)->text, "2");
  // Later rows move up, so row 0 now holds "1"; with seven rows left, index 7 is out of range.
  EXPECT_TRUE(grid.RemoveRow(0));
  EXPECT_FALSE(grid.RemoveRow(7));
  EXPECT_EQ(grid.RowCount(), 7);
  EXPECT_EQ(grid.GetCell(0, 0)->text, "1");

  // The flag is set on the given column in every row and nowhere else.
  grid.SetColumnLeading(2, true);
  for (int r = 0; r < grid.RowCount(); ++r) {
    EXPECT_EQ(grid.GetCell(r, 2)->leading, 1);
    EXPECT_EQ(grid.GetCell(r, 1)->leading, 0);
  }
  grid.SetColumnLeading(2, false);
  EXPECT_EQ(grid.GetCell(3, 2)->leading, 0);
}

TEST(FormatGrid, FindsTheFirstInvalidCellInReadingOrder) {
  FormatRowArray grid;
  grid.AddRow();
  grid.AddRow();
  int32_t row = -1, column = -1;
  EXPECT_FALSE(grid.FindInvalidCell(&row, &column));
  EXPECT_FALSE(grid.HasInvalidCell());
  *grid.GetCell(1, 0) = Cell(1, "0~5=3");
  *grid.GetCell(0, 3) = Cell(4, "1~0=3");
  *grid.GetCell(0, 4) = Cell(2, "bad");
  // Three cells fail validation; reading row by row, left to right, 0,3 comes before 0,4 and 1,0.
  ASSERT_TRUE(grid.FindInvalidCell(&row, &column));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 3);
  EXPECT_TRUE(grid.HasInvalidCell());
}

// The grid's file form, written and read through the real file class.
class FormatGridFile : public ::testing::Test {
 protected:
  // Writes through the file class and closes the file before its bytes are read back.
  std::string Write(const FormatRowArray& grid) {
    util::Win32File file;
    EXPECT_TRUE(file.Create(path_));
    EXPECT_TRUE(grid.Write(file));
    file.Close();
    return vellumora::testing::ReadFileBytes(path_);
  }
  // Puts the bytes in the file and opens it for reading; the result is the grid's own Read answer.
  bool Read(const std::string& bytes, FormatRowArray& grid) {
    vellumora::testing::WriteFileBytes(path_, bytes);
    util::Win32File file;
    EXPECT_TRUE(file.Open(path_, false));
    return grid.Read(file);
  }

  // dir_ is declared before path_, so it is constructed before path_ asks it for a file name.
  vellumora::testing::TempDir dir_;
  std::string path_ = dir_.File("grid.bin");
};

TEST_F(FormatGridFile, CellBytesAndRoundTrip) {
  FormatRowArray grid;
  grid.AddRow();
  *grid.GetCell(0, 1) = Cell(3, "1~2=3", 2, 1);
  grid.GetCell(0, 1)->gap = 1.5;
  grid.GetCell(0, 1)->leading = 1;
  std::string bytes = Write(grid);
  // Count, then five cells of 16 bytes plus their texts.
  ASSERT_EQ(bytes.size(), 4u + 5 * 16 + 5);
  // The row count is four bytes, low byte first.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\1\0\0\0", 4));
  // The second cell starts after the count and the first cell's 16 bytes, its text being empty; 21
  // bytes are its 16 fixed bytes and five text bytes.
  const std::string second = bytes.substr(4 + 16, 21);
  double gap;
  // The gap sits two bytes into the cell, so it is copied out rather than read in place.
  std::memcpy(&gap, second.data() + 2, 8);
  // Kind 3 and letter case 2 open the cell.
  EXPECT_EQ(second.substr(0, 2), "\3\2");
  EXPECT_EQ(gap, 1.5);
  // Bytes 10 and 11 hold the leading and prezero values, both 1 here.
  EXPECT_EQ(second.substr(10, 2), "\1\1");
  // A four-byte length, 5, then the text without a terminator.
  EXPECT_EQ(second.substr(12), std::string("\5\0\0\0"
                                           "1~2=3",
                                           9));

  FormatRowArray back;
  ASSERT_TRUE(Read(bytes, back));
  EXPECT_EQ(back, grid);
}

TEST_F(FormatGridFile, RefusesBadCountsAndLengths) {
  FormatRowArray grid;
  grid.AddRow();
  grid.GetCell(0, 4)->text = "tail";
  const std::string good = Write(grid);
  // 80 bytes are one row of five empty 16-byte cells, so all nine rows are present and only the
  // count is too large.
  std::string nine_rows = std::string("\x09\0\0\0", 4) + std::string(9 * 80, '\0');
  // A count of -1 with nothing after it.
  std::string negative = std::string("\xFF\xFF\xFF\xFF", 4);
  // The largest positive count, with one row's worth of bytes.
  std::string huge_count = std::string("\xFF\xFF\xFF\x7F", 4) + std::string(80, '\0');
  // The last cell's text is "tail", so its four-byte length starts eight bytes from the end.
  std::string long_text = good;
  long_text[good.size() - 8] = 0x7F;  // the last cell's length, far beyond the file
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Ten bytes end six bytes into the first cell, inside its gap, which starts at the cell's third
  // byte.
  const Case cases[] = {
      {"empty file", ""},
      {"negative count", negative},
      {"more than eight rows", nine_rows},
      {"count beyond the file", huge_count},
      {"text beyond the file", long_text},
      {"cut inside the last text", good.substr(0, good.size() - 1)},
      {"cut inside a gap", good.substr(0, 10)},
  };
  for (const Case& c : cases) {
    FormatRowArray back;
    EXPECT_FALSE(Read(c.bytes, back)) << c.what;
  }
  // A count of zero and nothing else is a valid empty grid.
  FormatRowArray empty;
  ASSERT_TRUE(Read(std::string(4, '\0'), empty));
  EXPECT_EQ(empty.RowCount(), 0);
}

}  // namespace
}  // namespace vellumora::model
