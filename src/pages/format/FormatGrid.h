#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

#include "model/FormatRowArray.h"
#include "pages/format/FormatGridRow.h"

class QButtonGroup;
class QWidget;

namespace vellumora::pages {

// The cell grid of the Format page: up to 8 lines of five cell edits, made at run time inside
// the page's "Form " box. It owns the lines in screen order, keeps the selected line (the one
// whose radio is checked), moves and deletes lines, and copies texts between the lines and the
// project's rows.
//
// Control ids follow the screen position: the line at position r has base + 256 r + 2k for
// edit k, that + 1 for its button, and base + 256 r + 10 for its radio. The base is a multiple
// of 4096, so bits 8 to 11 of an id are the line and the low byte the control.
class FormatGrid {
 public:
  static constexpr int kMaxLines = model::FormatRowArray::kMaxRows;
  static constexpr int kLineIdStep = 256;

  // What a click on a control of the grid reports: its id.
  using CommandHandler = std::function<void(int id)>;

  FormatGrid();
  ~FormatGrid();
  FormatGrid(const FormatGrid&) = delete;
  FormatGrid& operator=(const FormatGrid&) = delete;

  // The page the lines are made on, their area in page coordinates, the size of a cell button
  // and the first id; the grid starts empty. A click on a cell button goes to the handler.
  void Setup(QWidget* page, const QRect& area, QSize button, int id_base, CommandHandler on_button);

  // Appends n lines; 0 and nothing done when the grid would hold more than 8.
  int AddRows(int n);
  // Deletes every line.
  void DeleteAll();
  int Count() const { return static_cast<int>(lines_.size()); }
  const FormatGridRow& Line(int position) const { return *lines_[static_cast<size_t>(position)]; }

  // The id of a control: control 2k is edit k, 2k + 1 its button, 10 the radio.
  int ControlId(int position, int control) const {
    return base_ + kLineIdStep * position + control;
  }
  // For an id of the grid: its line and cell, and whether it is a button; 1 for edits and
  // buttons, 0 for radios. A foreign id answers 0 with line and cell -1.
  int DecodeControlId(int id, int* line, int* cell, bool* is_button) const;
  // One above the last line's radio id (the base when the grid is empty).
  int UpperId() const { return upper_id_; }

  // The first line whose radio is checked; -1 when none.
  int GetSelected() const;
  // Checks that line's radio; 0 when out of range.
  int Select(int position);
  // Moves the selected line by the offset, its controls taking the places and ids of the line
  // it changes places with; the selection goes with it. 0 (nothing changed) with no selection
  // or a target outside the grid.
  int MoveSelected(int offset, bool repaint);
  // Deletes the selected line and selects the line now at its place (or the new last line).
  int DeleteSelected();
  void RedrawRows(int from, int to);
  void RedrawRow(int position);

  // Line i shows the texts of row i.
  void ShowRows(const model::FormatRowArray& rows);
  // One line shows the texts of that row.
  void ShowRow(int position, const model::FormatRow& row);
  // Line i's texts, spaces removed, go into row i; 1 when a cell's text changed.
  int TakeRows(model::FormatRowArray& rows);
  // 1 as soon as an edit's text as typed differs from its cell's text.
  int DiffersFrom(const model::FormatRowArray& rows) const;
  int RowDiffers(int position, const model::FormatRow& row) const;

 private:
  QPointer<QWidget> page_;
  std::unique_ptr<QButtonGroup> radios_;
  QRect area_;
  QSize button_;
  int base_ = 0;
  int upper_id_ = 0;
  CommandHandler on_button_;
  std::vector<std::unique_ptr<FormatGridRow>> lines_;
};

}  // namespace vellumora::pages
