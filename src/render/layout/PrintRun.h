#pragma once

#include <cstdint>
#include <string>

#include "model/TraceM.h"
#include "model/TraceSF.h"
#include "render/layout/LayoutGrid.h"
#include "util/MessageBoxService.h"

namespace vellumora::render {

// The most label places one preview or print run lays out at once: a Single or Format run
// whole, one sheet of a Multiple run. The counts of Single and Format runs and the label size
// that sets how many places a sheet holds are typed by the user and unbounded; a typo must not
// exhaust memory.
inline constexpr int64_t kMaxLabelsPerRun = 100000;

// The places of one run: the first place that is printed and the number of places laid out
// (those before the first are skipped). Nothing is printed when total <= start.
struct PrintRunPlaces {
  int64_t start = 0;
  int64_t total = 0;
  bool Empty() const { return total <= start; }
};

// Single and Format projects: whole sheets from the start's sheet, whole rows from the start's
// row, or a number of labels from the start. A start before place 0 starts at place 0.
PrintRunPlaces SingleFormatRunPlaces(const model::TraceSF& trace, const LayoutGrid& grid);

// Multiple projects: one place per record of the range, from the start place on. The range is
// first .. end - 1 with first 0 at least and end the last record bound when it is within the
// list, else the record count. Its length is the records the list really holds, not a count the
// user types: it is not capped as a whole.
struct MultipleRunPlaces : PrintRunPlaces {
  int32_t first_record = 0;
};
MultipleRunPlaces MultipleRunPlacesOf(const model::TraceM& trace, int32_t record_count,
                                      const LayoutGrid& grid);

// "Too many labels ..." for a run of that many places.
std::string TooManyLabelsMessage(int64_t places);
// False, after telling the user, when the run holds more places than kMaxLabelsPerRun (Single
// and Format runs).
bool CheckRunSize(const PrintRunPlaces& places, util::MessageBoxService& messages);

// Why a Multiple run on the grid must not be laid out: one of its sheets would hold more than
// kMaxLabelsPerRun places (the labels are so small that a sheet takes that many, and the range
// fills them), or it would fill more sheets than can be counted (a start far beyond the sheet,
// which the range checks refuse before). The message names what the user can change on the
// Multiple page. Empty when the run may be laid out. The grid must not be empty.
std::string MultipleRunRefusal(const MultipleRunPlaces& places, const LayoutGrid& grid);
// The most records one print of a Multiple project sends. A print draws every sheet before the
// job reaches the queue, and nothing shows how far it got: ten million address labels take 6 to
// 30 minutes here (36 to 190 microseconds a label, bench/printing/NOTES.md) and fill 333,000
// sheets. The largest list the program opens holds 67 million records; it is printed in parts.
// (What a document may hold whatever the count is the print job's own check.)
inline constexpr int64_t kMaxRecordsPerPrint = 10000000;
// Why the run must not be printed in one job: its range holds more than kMaxRecordsPerPrint
// records. Names the first and last record to print, which the user sets on the Multiple
// page. Empty when it may. A preview or close-up shows any range: it draws one sheet at a time.
std::string MultiplePrintRefusal(const MultipleRunPlaces& places);

// Shows MultipleRunRefusal (caption "Message"); true when there is none.
bool CheckMultipleRunSize(const MultipleRunPlaces& places, const LayoutGrid& grid,
                          util::MessageBoxService& messages);

}  // namespace vellumora::render
