#pragma once

#include <cstdint>
#include <vector>

#include "model/FormatRow.h"
#include "util/Win32File.h"

namespace vellumora::model {

// The grid of a Format project: its rows in order, each one line of the label text.
class FormatRowArray {
 public:
  // The grid never holds more rows than this, and a file with more is refused.
  static constexpr int32_t kMaxRows = 8;

  // Appends a row of five default cells; false (nothing added) when the grid is full.
  bool AddRow();
  // The cell, or null outside the grid.
  FormatCell* GetCell(int32_t row, int32_t column);
  const FormatCell* GetCell(int32_t row, int32_t column) const;
  // Swaps the row with the one at row + offset; false (nothing changed) when either is outside.
  bool SwapRows(int32_t row, int32_t offset);
  // Deletes the row; false when outside.
  bool RemoveRow(int32_t row);
  void Clear() { rows_.clear(); }
  // Sets or clears the leading flag of that column in every row.
  void SetColumnLeading(int32_t column, bool leading);

  // The first cell (rows top to bottom, columns left to right) whose parameters do not
  // validate.
  bool FindInvalidCell(int32_t* row, int32_t* column) const;
  bool HasInvalidCell() const;

  // The grid's file form: int32 row count, then the cells row by row. Reading replaces the
  // grid; it fails on a negative count, more than kMaxRows rows, or a count the rest of the
  // file cannot hold, and stops at the first cell that fails (the rows read so far stay).
  bool Read(util::Win32File& file);
  bool Write(util::Win32File& file) const;
  bool Transfer(util::Win32File& file, util::TransferDirection direction);

  int32_t RowCount() const { return static_cast<int32_t>(rows_.size()); }
  FormatRow& Row(int32_t row) { return rows_[static_cast<size_t>(row)]; }
  const FormatRow& Row(int32_t row) const { return rows_[static_cast<size_t>(row)]; }
  const std::vector<FormatRow>& Rows() const { return rows_; }

  bool operator==(const FormatRowArray&) const = default;

 private:
  bool ValidRow(int32_t row) const { return row >= 0 && row < RowCount(); }

  std::vector<FormatRow> rows_;
};

}  // namespace vellumora::model
