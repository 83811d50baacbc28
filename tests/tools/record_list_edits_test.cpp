// The record manager's list edits on plain data: moves, sorts, shows, deletes and line cuts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/record_manager/RecordListEdits.h"

namespace vellumora::tools {
namespace {

// Records "a", "b", ... of a list of n.
RecordTexts Letters(int n) {
  RecordTexts list;
  for (int i = 0; i < n; ++i) list.push_back(std::string(1, static_cast<char>('a' + i)));
  return list;
}

std::string Joined(const RecordTexts& list) {
  std::string joined;
  for (const std::string& record : list) joined += record;
  return joined;
}

// The selected records move by the clamped offset; every other record keeps its order.
TEST(RecordListEdits, MovesTakeTheSelectionAndLeaveTheOthersInOrder) {
  struct Case {
    int count;
    std::vector<int> selected;
    int offset;
    const char* order;
    std::vector<int> selected_after;
    int scroll_to;
  };
  const Case cases[] = {
      {5, {1}, 1, "acbde", {2}, 2},
      {5, {1}, -1, "bacde", {0}, 0},
      {5, {0, 1}, 1, "cabde", {1, 2}, 2},
      {5, {0, 1, 2}, 1, "dabce", {1, 2, 3}, 3},
      {5, {0, 2}, 1, "badce", {1, 3}, 3},
      {5, {3, 4}, -1, "abdec", {2, 3}, 2},
      // Clamped: the selection already touches the top, so -10 moves nothing.
      {5, {0, 3}, -10, "abcde", {0, 3}, -1},
      // Clamped to what is left below the last selected record; the records passed over
      // close up behind it.
      {5, {1}, 10, "acdeb", {4}, 4},
      {5, {1, 2}, -5, "bcade", {0, 1}, 0},
      {4, {0, 1}, 2, "cdab", {2, 3}, 3},
      // To the bottom and the top with the count as offset: nobody else changes places.
      {6, {0}, 6, "bcdefa", {5}, 5},
      {6, {4}, -6, "eabcdf", {0}, 0},
      {7, {2, 4}, -7, "caebdfg", {0, 2}, 0},
      {7, {1, 2, 5}, 10, "adbcegf", {2, 3, 6}, 6},
      {7, {3, 5}, -10, "dafbceg", {0, 2}, 0},
  };
  for (const Case& c : cases) {
    RecordTexts list = Letters(c.count);
    MoveResult moved = MoveRecords(list, c.selected, c.offset);
    EXPECT_EQ(Joined(list), c.order) << c.offset;
    EXPECT_EQ(moved.selected, c.selected_after) << c.order;
    EXPECT_EQ(moved.scroll_to, c.scroll_to) << c.order;
  }
}

TEST(RecordListEdits, SortsByLineByteForByte) {
  const RecordTexts list = {"k\n2\nx\nd", "a\n1", "z\n3\r\ny\r\nb", "\xE9\n0\nw\na", "m\n2\nv"};
  struct Case {
    int line;
    bool descending;
    std::vector<int> order;  // indexes into list
  };
  const Case cases[] = {
      {0, false, {1, 0, 4, 2, 3}},  // 0xE9 sorts after every ASCII letter
      {0, true, {3, 2, 4, 0, 1}},
      // Equal lines keep their order; CR before LF is not part of the line.
      {1, false, {3, 1, 0, 4, 2}},
      // Records with fewer than four lines come first ascending, last descending.
      {3, false, {1, 4, 3, 2, 0}},
      {3, true, {0, 2, 3, 1, 4}},
  };
  for (const Case& c : cases) {
    RecordTexts sorted = list;
    SortRecordsByLine(sorted, c.line, c.descending);
    RecordTexts expected;
    for (int index : c.order) expected.push_back(list[index]);
    EXPECT_EQ(sorted, expected) << c.line << " " << c.descending;
  }
}

TEST(RecordListEdits, ShowModesAndDeletes) {
  RecordTexts list = {"a", "b"};
  ShowRecords(list, {"x", "y"}, ShowMode::kPrepend);
  EXPECT_EQ(Joined(list), "xyab");
  ShowRecords(list, {"z"}, ShowMode::kAppend);
  EXPECT_EQ(Joined(list), "xyabz");
  DeleteRecords(list, {0, 2, 4});
  EXPECT_EQ(Joined(list), "yb");
  ShowRecords(list, {"q"}, ShowMode::kReplace);
  EXPECT_EQ(Joined(list), "q");
}

TEST(RecordListEdits, LinesOfARecord) {
  const std::string record = "one\r\ntwo\n\nfour";
  EXPECT_EQ(RecordLine(record, 0), "one");
  EXPECT_EQ(RecordLine(record, 1), "two");
  EXPECT_EQ(RecordLine(record, 2), "");
  EXPECT_EQ(RecordLine(record, 3), "four");
  EXPECT_EQ(RecordLine(record, 4), "");
  EXPECT_EQ(WithoutCarriageReturns("a\r\nb\r"), "a\nb");
}

}  // namespace
}  // namespace vellumora::tools
