/*
 * Builds and manages the Format page's grid of cell lines at run time. Setup fixes the page, area,
 * button size and id base, and empties the grid. AddRows then stacks FormatGridRow lines one
 * button height plus one pixel apart and wires each cell button to the handler. lines_ is kept in
 * screen order, and moving or deleting a line swaps widget places and ids, so an id keeps naming
 * its screen position. upper_id_ marks the end of the id range that DecodeControlId accepts.
 */
#include "pages/format/FormatGrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QWidget>

#include "controls/TipBitmapButton.h"

namespace vellumora::pages {

FormatGrid::FormatGrid() : radios_(std::make_unique<QButtonGroup>()) {}

FormatGrid::~FormatGrid() {
  // The lines go before the group their radios are in.
  lines_.clear();
}

void FormatGrid::Setup(QWidget* page, const QRect& area, QSize button, int id_base,
                       CommandHandler on_button) {
  // Runs before base_ changes, so the old lines go first and upper_id_ is then reset to the new
  // base.
  DeleteAll();
  page_ = page;
  area_ = area;
  button_ = button;
  base_ = id_base;
  upper_id_ = id_base;
  on_button_ = std::move(on_button);
  radios_->setExclusive(true);
}

int FormatGrid::AddRows(int n) {
  // All or nothing: the limit is checked once for the whole batch. An n of 0 adds nothing yet
  // answers 1.
  if (n < 0 || Count() + n > kMaxLines || page_ == nullptr) return 0;
  for (int i = 0; i < n; ++i) {
    const int position = Count();
    // With a button height of 20, the line at position 2 starts 42 pixels below the area's top.
    const int top = area_.top() + position * (button_.height() + 1);
    auto line = std::make_unique<FormatGridRow>();
    line->Create(page_, radios_.get(),
                 FormatGridRow::Place(area_.left(), top, area_.width(), button_),
                 ControlId(position, 0));
    for (int k = 0; k < FormatGridRow::kCells; ++k) {
      controls::TipBitmapButton* button = line->Button(k);
      QObject::connect(button, &QAbstractButton::clicked, page_, [this, button] {
        // The id is read from the button's object name at click time. SwapPlaces exchanges object
        // names, so a moved line's button reports its current position.
        if (on_button_) on_button_(button->objectName().toInt());
      });
    }
    if (position == 0) line->Radio()->setChecked(true);
    lines_.push_back(std::move(line));
    // With base 4096, after the first line this is 4096 + 10 + 1 = 4107.
    upper_id_ = ControlId(position, FormatGridRow::kRadioControl) + 1;
  }
  return 1;
}

void FormatGrid::DeleteAll() {
  lines_.clear();
  upper_id_ = base_;
}

int FormatGrid::DecodeControlId(int id, int* line, int* cell, bool* is_button) const {
  *line = -1;
  *cell = -1;
  *is_button = false;
  if (id < base_ || id >= upper_id_) return 0;
  *line = (id >> 8) & 0xF;
  *cell = (id & 0xFF) / 2;
  *is_button = (id & 1) != 0;
  return *cell < FormatGridRow::kCells ? 1 : 0;
}

int FormatGrid::GetSelected() const {
  for (int i = 0; i < Count(); ++i) {
    if (lines_[static_cast<size_t>(i)]->IsChecked()) return i;
  }
  return -1;
}

int FormatGrid::Select(int position) {
  if (position < 0 || position >= Count()) return 0;
  lines_[static_cast<size_t>(position)]->Radio()->setChecked(true);
  return 1;
}

int FormatGrid::MoveSelected(int offset, bool repaint) {
  if (offset == 0) return 1;
  const int selected = GetSelected();
  if (selected < 0) return 0;
  const int target = selected + offset;
  if (target < 0 || target >= Count()) return 0;
  FormatGridRow& moved = *lines_[static_cast<size_t>(selected)];
  FormatGridRow& other = *lines_[static_cast<size_t>(target)];
  moved.SwapPlaces(other);
  // The vector entries swap too, so lines_ stays in screen order and GetSelected finds the moved
  // line at the target.
  std::swap(lines_[static_cast<size_t>(selected)], lines_[static_cast<size_t>(target)]);
  if (repaint) {
    moved.Redraw();
    other.Redraw();
  }
  return 1;
}

int FormatGrid::DeleteSelected() {
  const int selected = GetSelected();
  if (selected < 0) return 0;
  const int last = Count() - 1;
  for (int at = selected; at < last; ++at) MoveSelected(1, false);
  // Taking the checked radio out of an exclusive group leaves no line checked.
  radios_->removeButton(lines_.back()->Radio());
  lines_.pop_back();
  upper_id_ = lines_.empty() ? base_ : ControlId(Count() - 1, FormatGridRow::kRadioControl) + 1;
  // Only the lines that moved up, from the deleted position to the new last one, need repainting.
  RedrawRows(selected, last - 1);
  if (!lines_.empty()) Select(selected < Count() ? selected : Count() - 1);
  return 1;
}

void FormatGrid::RedrawRows(int from, int to) {
  for (int position = from; position <= to; ++position) RedrawRow(position);
}

void FormatGrid::RedrawRow(int position) {
  if (position >= 0 && position < Count()) lines_[static_cast<size_t>(position)]->Redraw();
}

void FormatGrid::ShowRows(const model::FormatRowArray& rows) {
  for (int i = 0; i < Count() && i < rows.RowCount(); ++i) {
    lines_[static_cast<size_t>(i)]->ShowTexts(rows.Row(i));
  }
}

void FormatGrid::ShowRow(int position, const model::FormatRow& row) {
  if (position >= 0 && position < Count()) lines_[static_cast<size_t>(position)]->ShowTexts(row);
}

int FormatGrid::TakeRows(model::FormatRowArray& rows) {
  bool changed = false;
  for (int i = 0; i < Count() && i < rows.RowCount(); ++i) {
    if (lines_[static_cast<size_t>(i)]->TakeTexts(rows.Row(i))) changed = true;
  }
  return changed ? 1 : 0;
}

int FormatGrid::DiffersFrom(const model::FormatRowArray& rows) const {
  for (int i = 0; i < Count() && i < rows.RowCount(); ++i) {
    if (RowDiffers(i, rows.Row(i))) return 1;
  }
  return 0;
}

int FormatGrid::RowDiffers(int position, const model::FormatRow& row) const {
  return lines_[static_cast<size_t>(position)]->Differs(row) ? 1 : 0;
}

}  // namespace vellumora::pages
