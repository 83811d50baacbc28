/*
 * Creates, lays out and moves the widgets of one Format grid line, and carries texts between them
 * and a FormatRow. Place computes the rectangles from the grid width and button size. Create makes
 * the widgets on the page with consecutive ids, and SwapPlaces exchanges geometry and object names
 * with another line. Each cell keeps a StoredText holding the bytes last shown or taken, and an
 * edit's text is turned back into bytes through it when taken or compared.
 */
#include "pages/format/FormatGridRow.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "controls/ControlId.h"
#include "controls/TipBitmapButton.h"

namespace vellumora::pages {
namespace {

constexpr int kCellGap = 10;   // from a button to the next cell
constexpr int kButtonGap = 3;  // from an edit to its button
constexpr int kRadioWidth = 15;

// Cells 1 to 4 open the properties of the cell before the next one; the fifth its own.
constexpr int kInnerBitmap = 294;
constexpr const char* kInnerTip = "Modify last cell properties";
constexpr int kLastBitmap = 291;
constexpr const char* kLastTip = "Modify cell properties";

// Removes only the space character; tabs and other whitespace stay.
std::string WithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// Only geometry and object name are exchanged, so the widgets change places and ids but keep their
// texts and checked state.
void SwapWidgets(QWidget* a, QWidget* b) {
  if (a == nullptr || b == nullptr) return;
  const QRect a_rect = a->geometry();
  const QString a_name = a->objectName();
  a->setGeometry(b->geometry());
  a->setObjectName(b->objectName());
  b->setGeometry(a_rect);
  b->setObjectName(a_name);
}

void RedrawNow(QWidget* widget) {
  // repaint draws at once, rather than scheduling a paint as update would.
  if (widget != nullptr) widget->repaint();
}

}  // namespace

FormatGridRow::~FormatGridRow() {
  // QPointer::data gives null for a widget already destroyed, and deleting null does nothing.
  for (auto& edit : edits_) delete edit.data();
  for (auto& button : buttons_) delete button.data();
  delete radio_.data();
}

FormatGridRow::Geometry FormatGridRow::Place(int left, int top, int grid_width, QSize button) {
  Geometry geometry;
  // Example: a width of 615 and buttons 20 high give (615 - 15) / 5 - 20 - 13 = 87 pixels per
  // edit.
  const int edit_width = (grid_width - 15) / kCells - button.height() - 13;
  int x = left;
  for (size_t k = 0; k < kCells; ++k) {
    geometry.edits[k] = QRect(QPoint(x, top), QPoint(x + edit_width, top + button.height() - 3));
    const int button_left = x + edit_width + kButtonGap;
    geometry.buttons[k] = QRect(QPoint(button_left, top),
                                QPoint(button_left + button.width(), top + button.height()));
    // With 20-pixel-wide buttons from left 0, edit 0 spans 0 to 87, its button 90 to 110, and the
    // next edit starts at 120.
    x = button_left + button.width() + kCellGap;
  }
  geometry.radio = QRect(x, top, kRadioWidth, button.height());
  return geometry;
}

void FormatGridRow::Create(QWidget* page, QButtonGroup* radios, const Geometry& geometry,
                           int first_id) {
  for (size_t k = 0; k < kCells; ++k) {
    auto* edit = new QLineEdit(page);
    controls::SetControlId(edit, first_id + 2 * static_cast<int>(k));
    edit->setGeometry(geometry.edits[k]);
    edit->show();
    edits_[k] = edit;
    const bool last = k + 1 == kCells;
    auto* button = new controls::TipBitmapButton(last ? kLastBitmap : kInnerBitmap,
                                                 last ? kLastTip : kInnerTip, page);
    button->setText(QStringLiteral("B"));
    controls::SetControlId(button, first_id + 2 * static_cast<int>(k) + 1);
    // Only the top-left is used, so the button keeps its own size.
    button->move(geometry.buttons[k].topLeft());
    button->show();
    buttons_[k] = button;
  }
  radio_ = new QRadioButton(page);
  controls::SetControlId(radio_, first_id + kRadioControl);
  radio_->setGeometry(geometry.radio);
  radios->addButton(radio_);
  radio_->show();
}

bool FormatGridRow::IsChecked() const { return radio_ != nullptr && radio_->isChecked(); }

void FormatGridRow::ShowTexts(const model::FormatRow& row) {
  for (size_t k = 0; k < kCells; ++k) {
    stored_[k].Load(row.cells[k].text);
    if (edits_[k] != nullptr) edits_[k]->setText(stored_[k].Shown());
  }
}

bool FormatGridRow::TakeTexts(model::FormatRow& row) {
  bool changed = false;
  for (size_t k = 0; k < kCells; ++k) {
    if (edits_[k] == nullptr) continue;
    const std::string typed = stored_[k].BytesFor(edits_[k]->text());
    const std::string taken = WithoutSpaces(typed);
    // Compared before the assignment, and the loop goes on, so every cell is taken even after a
    // change.
    if (taken != row.cells[k].text) changed = true;
    row.cells[k].text = taken;
    stored_[k].Load(taken);
    // Without its spaces the edit shows what is stored, so it no longer reads as different.
    if (typed != taken) edits_[k]->setText(stored_[k].Shown());
  }
  return changed;
}

bool FormatGridRow::Differs(const model::FormatRow& row) const {
  for (size_t k = 0; k < kCells; ++k) {
    if (edits_[k] == nullptr) continue;
    // The typed text still has its spaces here, so an edit with spaces differs until TakeTexts
    // removes them.
    if (stored_[k].BytesFor(edits_[k]->text()) != row.cells[k].text) return true;
  }
  return false;
}

void FormatGridRow::SwapPlaces(FormatGridRow& other) {
  for (size_t k = 0; k < kCells; ++k) {
    SwapWidgets(edits_[k], other.edits_[k]);
    SwapWidgets(buttons_[k], other.buttons_[k]);
  }
  SwapWidgets(radio_, other.radio_);
}

void FormatGridRow::Redraw() {
  for (auto& edit : edits_) RedrawNow(edit);
  for (auto& button : buttons_) RedrawNow(button);
  RedrawNow(radio_);
}

}  // namespace vellumora::pages
