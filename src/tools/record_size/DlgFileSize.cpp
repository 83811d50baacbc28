/*
 * Shows RecordSizeRows in a read-only three-column table, filled once in the constructor with the
 * texts RecordSizeTexts gives, so separator rows become empty rows. The list is made tall enough
 * for all its rows. Column widths are recomputed on every show and resize, splitting the visible
 * width evenly.
 */
#include "tools/record_size/DlgFileSize.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/ControlId.h"
#include "tools/record_size/RecordSizeTable.h"

namespace vellumora::tools {

DlgFileSize::DlgFileSize(const controls::DialogServices& services, QWidget* parent)
    : BaseDialog(parent, services, "") {
  setWindowTitle(QStringLiteral("File size"));
  HelpButton()->hide();
  const std::vector<RecordSizeRow>& rows = RecordSizeRows();
  list_ = new QTableWidget(static_cast<int>(rows.size()), 3, this);
  controls::SetControlId(list_, kListId);
  list_->setHorizontalHeaderLabels(
      {QStringLiteral("Name"), QStringLiteral("Now"), QStringLiteral("106")});
  list_->setShowGrid(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->verticalHeader()->hide();
  // Each row is the font's height plus 4 pixels; the minimum height below is built from this same
  // size.
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
  for (size_t row = 0; row < rows.size(); ++row) {
    const std::vector<std::string> texts = RecordSizeTexts(rows[row]);
    for (int column = 0; column < 3; ++column) {
      list_->setItem(static_cast<int>(row), column,
                     new QTableWidgetItem(QString::fromStdString(texts[column])));
    }
  }
  // Tall enough for every row without scrolling.
  const int rows_height = list_->verticalHeader()->defaultSectionSize() * list_->rowCount();
  // Example: 25 rows of 17 pixels give 425, plus the header's height and 8 pixels of margin.
  list_->setMinimumSize(300, rows_height + list_->horizontalHeader()->sizeHint().height() + 8);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
}

void DlgFileSize::SetColumnWidths() {
  // The scroll bar's width and 5 more pixels are left out. Example: 400 wide with a 16-pixel bar
  // gives 379, so each column is 126, and integer division drops the remainder.
  const int usable = list_->contentsRect().width() -
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_) - 5;
  for (int column = 0; column < 3; ++column) list_->setColumnWidth(column, usable / 3);
}

void DlgFileSize::resizeEvent(QResizeEvent* event) {
  BaseDialog::resizeEvent(event);
  SetColumnWidths();
}

void DlgFileSize::showEvent(QShowEvent* event) {
  // The widths are set again once the dialog is shown, because the list's final size is not known
  // while the constructor runs.
  BaseDialog::showEvent(event);
  SetColumnWidths();
}

}  // namespace vellumora::tools
