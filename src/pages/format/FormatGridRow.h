#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRect>
#include <array>

#include "controls/StoredText.h"
#include "controls/TipBitmapButton.h"
#include "model/FormatRow.h"

class QButtonGroup;
class QWidget;

namespace vellumora::pages {

// One line of the Format page's cell grid: five single-line edits, a "B" button beside each
// (the cell's properties) and a radio button that marks the selected line. The line owns its
// controls and destroys them with itself.
class FormatGridRow {
 public:
  static constexpr int kCells = model::FormatRow::kCellCount;
  // The controls of a line in id order: edit k is 2k, its button 2k + 1, the radio 10.
  static constexpr int kRadioControl = 2 * kCells;

  FormatGridRow() = default;
  ~FormatGridRow();
  FormatGridRow(const FormatGridRow&) = delete;
  FormatGridRow& operator=(const FormatGridRow&) = delete;

  // Where the controls of a line at that top go, for a grid of that width and buttons of that
  // size: five edits and buttons, then the radio.
  struct Geometry {
    std::array<QRect, kCells> edits;
    std::array<QRect, kCells> buttons;
    QRect radio;
  };
  static Geometry Place(int left, int top, int grid_width, QSize button);

  // Makes the controls on the page, the radio in the grid's group. `first_id` is the id of the
  // line's first edit; the others follow the line's id order.
  void Create(QWidget* page, QButtonGroup* radios, const Geometry& geometry, int first_id);

  QLineEdit* Edit(int cell) const { return edits_[static_cast<size_t>(cell)]; }
  controls::TipBitmapButton* Button(int cell) const { return buttons_[static_cast<size_t>(cell)]; }
  QRadioButton* Radio() const { return radio_; }
  bool IsChecked() const;

  // Each edit shows its cell's text; the stored bytes are kept, so an untouched edit gives them
  // back unchanged.
  void ShowTexts(const model::FormatRow& row);
  // Each edit's text, every space removed, goes into its cell; true when a cell's text
  // changed. An edit whose text lost spaces shows what was stored.
  bool TakeTexts(model::FormatRow& row);
  // True when an edit's text as typed differs from its cell's text, byte for byte.
  bool Differs(const model::FormatRow& row) const;

  // Exchanges every control's place and id with the other line's controls of the same kind.
  void SwapPlaces(FormatGridRow& other);
  // Invalidates, erases and repaints the line's eleven controls at once.
  void Redraw();

 private:
  std::array<QPointer<QLineEdit>, kCells> edits_;
  std::array<QPointer<controls::TipBitmapButton>, kCells> buttons_;
  QPointer<QRadioButton> radio_;
  std::array<controls::StoredText, kCells> stored_;
};

}  // namespace vellumora::pages
