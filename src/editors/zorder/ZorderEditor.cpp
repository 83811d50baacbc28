/*
 * Keeps one row per item the project describes, holding that item's position from the zorder
 * record, sorted by position. Each move swaps two neighbouring positions and re-sorts, and Confirm
 * writes every position back through SetPosition.
 */
#include "editors/zorder/ZorderEditor.h"

#include <algorithm>
#include <utility>

namespace vellumora::editors {

ZorderEditor::ZorderEditor(model::Zorder& zorder, const model::Base& project) : zorder_(zorder) {
  Row row;
  // Items are numbered from 0 until DescribeItem answers false.
  for (int32_t item = 0; model::DescribeItem(project, item, &row.text); ++item) {
    row.item = static_cast<int16_t>(item);
    row.position = zorder.positions[item];
    row.text.position = row.position;
    rows_.push_back(row);
  }
  Sort();
}

void ZorderEditor::Sort() {
  // Stable, so that rows of equal positions keep their order from one sort to the next.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [](const Row& a, const Row& b) { return a.position < b.position; });
}

int32_t ZorderEditor::Move(int32_t selected, int32_t step, std::string* refusal) {
  const int32_t count = static_cast<int32_t>(rows_.size());
  if (selected < 0 || selected >= count) {
    *refusal = kNoSelection;
    // The index comes back unchanged together with the refusal.
    return selected;
  }
  const int32_t neighbour = selected + step;
  // Moving the first row up or the last row down returns the same index with no refusal.
  if (neighbour < 0 || neighbour >= count) return selected;
  // The item is remembered rather than the index, because Sort moves rows; with positions 0, 1, 2,
  // moving index 2 up swaps positions 1 and 2 and returns 1.
  const int16_t moved = rows_[selected].item;
  std::swap(rows_[selected].position, rows_[neighbour].position);
  for (Row& row : rows_) row.text.position = row.position;
  Sort();
  const auto found = std::find_if(rows_.begin(), rows_.end(),
                                  [moved](const Row& row) { return row.item == moved; });
  return static_cast<int32_t>(found - rows_.begin());
}

int32_t ZorderEditor::MoveUp(int32_t selected, std::string* refusal) {
  return Move(selected, -1, refusal);
}

int32_t ZorderEditor::MoveDown(int32_t selected, std::string* refusal) {
  return Move(selected, 1, refusal);
}

EditEnding ZorderEditor::Confirm() {
  bool changed = false;
  // The call comes before || changed, so every row is written even after a change has been seen.
  for (const Row& row : rows_) changed = zorder_.SetPosition(row.item, row.position) || changed;
  return changed ? EditEnding::kWritten : EditEnding::kCancelled;
}

}  // namespace vellumora::editors
