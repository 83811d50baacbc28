/*
 * Shows a ZorderEditor's rows in a three-column table of name, number and use, sized so that every
 * row fits without scrolling, with an up and a down button beside it. A click asks the editor to
 * move the selected row, then refills the table from the editor's re-sorted rows and reselects the
 * row the editor reports; a refusal is shown and leaves the table alone. Column widths are refit
 * whenever the dialog is shown or resized, and OK passes the editor's Confirm result to Finish.
 */
#include "editors/zorder/DlgEditZorder.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/TipBitmapButton.h"

namespace vellumora::editors {
namespace {

constexpr int kColumns = 3;
constexpr int kListWidth = 280;

}  // namespace

DlgEditZorder::DlgEditZorder(model::Zorder& zorder, const model::Base& project,
                             const controls::DialogServices& services, QWidget* parent)
    : EditorDialog(parent, services, ZorderEditor::kHelpTopic), editor_(zorder, project) {
  setWindowTitle("Edit Zorder properties");
  RemoveCloseCommand();

  // The table starts with no rows; FillList sets the count.
  list_ = NewControl<QTableWidget>(kListId, 0, kColumns, this);
  list_->horizontalHeader()->hide();
  list_->verticalHeader()->hide();
  list_->setShowGrid(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells take no typing: the order changes only through the buttons.
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Each row's height is the font height plus 8 pixels, and the fixed height below multiplies it.
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 8);
  // Must run before the height is taken, since rowCount is 0 until the rows are filled.
  FillList();
  // Every row shows: the list has no scroll bars.
  const int rows_height = list_->verticalHeader()->defaultSectionSize() * list_->rowCount();
  // For example, 4 rows of 24 pixels with a 1-pixel frame give a height of 96 + 2 = 98.
  list_->setFixedSize(kListWidth, rows_height + 2 * list_->frameWidth());

  up_ = NewControl<controls::TipBitmapButton>(kUpId, 297, "Move the selected row up", this);
  down_ = NewControl<controls::TipBitmapButton>(kDownId, 300, "Move the selected row down", this);
  auto* side = new QGridLayout();
  side->addWidget(new QLabel("Print first at bottom", this), 0, 0);
  side->addWidget(up_, 0, 1);
  // Stretch on the empty middle row pushes the lower label and the down button to the foot of the
  // column.
  side->setRowStretch(1, 1);
  side->addWidget(new QLabel("Print last on top", this), 2, 0);
  side->addWidget(down_, 2, 1);

  auto* left = new QVBoxLayout();
  left->addWidget(list_);
  LayOutColumns(left, side);

  connect(up_, &QAbstractButton::clicked, this, [this] { MoveSelected(true); });
  connect(down_, &QAbstractButton::clicked, this, [this] { MoveSelected(false); });
}

void DlgEditZorder::FillList() {
  const std::vector<ZorderEditor::Row>& rows = editor_.Rows();
  list_->setRowCount(static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const model::ZorderItemText& text = rows[i].text;
    const std::string cells[kColumns] = {text.name, text.number, text.use};
    for (int column = 0; column < kColumns; ++column) {
      auto* cell = list_->item(static_cast<int>(i), column);
      // Refills after a move keep the same row count, so the existing items are reused and only
      // missing ones are created.
      if (cell == nullptr) {
        cell = new QTableWidgetItem();
        list_->setItem(static_cast<int>(i), column, cell);
      }
      cell->setText(QString::fromStdString(cells[column]));
    }
  }
}

int32_t DlgEditZorder::SelectedRow() const {
  const QList<QTableWidgetItem*> selected = list_->selectedItems();
  // With whole-row single selection, any selected item names the row, so the first is enough.
  return selected.isEmpty() ? -1 : selected.front()->row();
}

void DlgEditZorder::MoveSelected(bool up) {
  std::string refusal;
  const int32_t selected = SelectedRow();
  // -1 is passed on unchanged; the editor answers it with its no-selection message.
  const int32_t moved =
      up ? editor_.MoveUp(selected, &refusal) : editor_.MoveDown(selected, &refusal);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  // Refilled because the editor re-sorted its rows; the moved row may now sit at another index,
  // which is the one reselected.
  FillList();
  list_->selectRow(moved);
}

void DlgEditZorder::FitColumns() {
  // Half the width for the name, a fifth for the number, the rest for the use. The list has
  // its fixed size from the start, while its viewport follows only once laid out.
  const double tenth = (list_->width() - 2 * list_->frameWidth()) / 10.0;
  const int widths[kColumns] = {static_cast<int>(5 * tenth), static_cast<int>(2 * tenth),
                                static_cast<int>(3 * tenth)};
  for (int column = 0; column < kColumns; ++column) list_->setColumnWidth(column, widths[column]);
}

void DlgEditZorder::resizeEvent(QResizeEvent* event) {
  EditorDialog::resizeEvent(event);
  FitColumns();
}

void DlgEditZorder::showEvent(QShowEvent* event) {
  EditorDialog::showEvent(event);
  FitColumns();
}

// Confirm's kWritten or kCancelled decides how the dialog ends.
void DlgEditZorder::OnOK() { Finish(editor_.Confirm()); }

}  // namespace vellumora::editors
