#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/BaseMultiple.h"
#include "model/RecordArray.h"
#include "model/TextLimits.h"

namespace vellumora::tools {

// The record list of the record manager as plain data: each record's bytes as they came from
// the file or the user, in list order. These are the list's edits apart from any model or
// window, so that the manager, its tests and its benchmark run the same code.
using RecordTexts = std::vector<std::string>;

// How shown records join the list.
enum class ShowMode : int { kPrepend = 0, kReplace = 1, kAppend = 2 };

// Line `line` (0-based) of a record: the bytes up to the next line feed, without a carriage
// return before it; empty when the record has fewer lines.
std::string_view RecordLine(std::string_view record, int line);

// Joins records to the list: before all (in their own order), instead of all, or after all.
// False, with the list as it was, when the joined list does not fit in memory.
bool ShowRecords(RecordTexts& list, RecordTexts incoming, ShowMode mode);

// Where a selection went.
struct MoveResult {
  std::vector<int> selected;  // the selected records' new positions, ascending
  int scroll_to = -1;         // the position to bring into view; -1 when nothing moved
};

// Moves the selected records (ascending positions) by offset, clamped so that none leaves the
// list: each selected record goes from p to p + offset, and the other records fill the places
// left in their own order. So a record moves by one place past its neighbour, and "to the top"
// takes a record to the top without throwing the record that was there anywhere else.
MoveResult MoveRecords(RecordTexts& list, const std::vector<int>& selected, int offset);

// Sorts by line `line` (0-based, 0..3), compared byte for byte; descending reverses the
// comparison. Records that compare equal keep their order.
void SortRecordsByLine(RecordTexts& list, int line, bool descending);

// Deletes the records at the selected positions (ascending).
void DeleteRecords(RecordTexts& list, const std::vector<int>& selected);

// Whether the list differs from the stored records: another count, or any record's bytes.
bool ListDiffers(const RecordTexts& list, const model::RecordArray& stored);

// A text as the user typed it, stored: every carriage return removed.
std::string WithoutCarriageReturns(std::string_view text);

// The readers refuse a record longer than this, so the manager takes none in: a file it saves
// must open again.
inline constexpr const char* kRecordTooLong =
    "A record can hold at most 1 MiB (1048576 bytes) of text.";
static_assert(model::kMaxTextBytes == 1048576, "kRecordTooLong names the cap");
bool RecordTooLong(std::string_view record);

// The project's records become the list, in list order; the current record becomes the first
// (or none for an empty list).
void TakeListInto(const RecordTexts& list, model::BaseMultiple& project);

}  // namespace vellumora::tools
