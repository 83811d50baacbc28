/*
 * Keeps the ordered rows of a Format grid, capped at kMaxRows, and moves them to and from a file.
 * Read clears the grid and reads an int32 count. It checks that count against the cap and against
 * the bytes left, then reads each row's five cells in order. Write uses the same order, so a
 * written grid reads back in the same shape. Editing calls check their row and column and report
 * false rather than touch anything outside the grid, and HasInvalidCell reuses the reading-order
 * scan of FindInvalidCell.
 */
#include "model/FormatRowArray.h"

#include <utility>

#include "model/CellKinds.h"
#include "util/FieldTransfer.h"

namespace vellumora::model {
namespace {

// Kind, case, gap, leading, prezero and the text's length: the least a cell takes in a file.
constexpr int64_t kMinCellBytes = 1 + 1 + 8 + 1 + 1 + 4;

}  // namespace

bool FormatRowArray::AddRow() {
  // The cap is checked before appending, so RowCount never exceeds kMaxRows, the same bound Read
  // enforces.
  if (RowCount() >= kMaxRows) return false;
  rows_.emplace_back();
  return true;
}

FormatCell* FormatRowArray::GetCell(int32_t row, int32_t column) {
  if (!ValidRow(row) || column < 0 || column >= FormatRow::kCellCount) return nullptr;
  return &rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(column)];
}

const FormatCell* FormatRowArray::GetCell(int32_t row, int32_t column) const {
  // Casting away const only reuses the bounds check; the non-const overload returns a pointer and
  // changes nothing.
  return const_cast<FormatRowArray*>(this)->GetCell(row, column);
}

bool FormatRowArray::SwapRows(int32_t row, int32_t offset) {
  // The sum is widened to 64 bits so an offset near the int32 limits cannot wrap into a valid
  // index. For example, row 2 with offset -1 swaps rows 2 and 1, while row 0 with offset -1 gives
  // other = -1 and is refused.
  int64_t other = int64_t{row} + offset;
  if (!ValidRow(row) || other < 0 || other >= RowCount()) return false;
  std::swap(rows_[static_cast<size_t>(row)], rows_[static_cast<size_t>(other)]);
  return true;
}

bool FormatRowArray::RemoveRow(int32_t row) {
  if (!ValidRow(row)) return false;
  // Later rows shift up one place, so their indices drop by one.
  rows_.erase(rows_.begin() + row);
  return true;
}

void FormatRowArray::SetColumnLeading(int32_t column, bool leading) {
  if (column < 0 || column >= FormatRow::kCellCount) return;
  // Each row's cell in that column gets 1 or 0; FormatTextBlock later ends the leading cells of a
  // column at one common position.
  for (FormatRow& row : rows_) row.cells[static_cast<size_t>(column)].leading = leading ? 1 : 0;
}

bool FormatRowArray::FindInvalidCell(int32_t* row, int32_t* column) const {
  for (int32_t r = 0; r < RowCount(); ++r) {
    for (int32_t c = 0; c < FormatRow::kCellCount; ++c) {
      const FormatCell& cell = rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(c)];
      // Only the kind and text are checked, and the first failure ends the scan.
      if (!CellKinds::ValidateParameters(cell.kind, cell.text)) {
        // Either out-pointer may be null when only the yes/no answer is wanted, as in
        // HasInvalidCell.
        if (row != nullptr) *row = r;
        if (column != nullptr) *column = c;
        return true;
      }
    }
  }
  return false;
}

bool FormatRowArray::HasInvalidCell() const { return FindInvalidCell(nullptr, nullptr); }

bool FormatRowArray::Read(util::Win32File& file) {
  // Cleared first, so after a failed read the grid holds only rows from this file, never the
  // previous grid's.
  rows_.clear();
  int32_t count = 0;
  if (!util::TransferInt32(file, count, util::TransferDirection::kRead)) return false;
  if (count < 0 || count > kMaxRows) return false;
  // Each cell takes at least kMinCellBytes (16), so a count the remaining bytes cannot hold is
  // refused before any row is made. For example, 8 rows need at least 8 * 5 * 16 = 640 bytes,
  // computed in 64 bits.
  if (int64_t{count} * FormatRow::kCellCount * kMinCellBytes > file.BytesRemaining()) return false;
  for (int32_t r = 0; r < count; ++r) {
    // The row is appended before its cells are read, so a cell that fails leaves that partly read
    // row in the grid.
    FormatRow& row = rows_.emplace_back();
    for (FormatCell& cell : row.cells) {
      if (!cell.Read(file)) return false;
    }
  }
  return true;
}

bool FormatRowArray::Write(util::Win32File& file) const {
  // Taken from the vector's size, which AddRow and Read keep within kMaxRows, so Read accepts it
  // again.
  int32_t count = RowCount();
  if (!util::TransferInt32(file, count, util::TransferDirection::kWrite)) return false;
  for (const FormatRow& row : rows_) {
    for (const FormatCell& cell : row.cells) {
      if (!cell.Write(file)) return false;
    }
  }
  return true;
}

bool FormatRowArray::Transfer(util::Win32File& file, util::TransferDirection direction) {
  // Gives callers that stream a whole project one entry point for both directions.
  return direction == util::TransferDirection::kRead ? Read(file) : Write(file);
}

}  // namespace vellumora::model
