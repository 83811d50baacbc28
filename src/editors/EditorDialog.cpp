/*
 * Builds the layout shared by editor dialogs, with two columns over the Help, Cancel and OK row,
 * and ends the dialog as an EditEnding says.
 */
#include "editors/EditorDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vellumora::editors {

QHBoxLayout* EditorDialog::MakeButtonRow() {
  auto* row = new QHBoxLayout();
  row->addWidget(HelpButton());
  row->addStretch(1);
  row->addWidget(MakeCancelButton());
  row->addWidget(MakeOkButton());
  return row;
}

void EditorDialog::LayOutColumns(QLayout* left, QLayout* right) {
  auto* columns = new QHBoxLayout();
  columns->addLayout(left);
  columns->addLayout(right);
  // This becomes the dialog's layout, and Qt allows a widget only one, so columns are laid out
  // once per dialog.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(MakeButtonRow());
}

void EditorDialog::LayOutColumns(QWidget* left, QWidget* right) {
  auto* left_column = new QVBoxLayout();
  left_column->addWidget(left);
  // The stretch takes the spare height below each group.
  left_column->addStretch(1);
  auto* right_column = new QVBoxLayout();
  right_column->addWidget(right);
  right_column->addStretch(1);
  LayOutColumns(left_column, right_column);
}

void EditorDialog::Finish(EditEnding ending, std::string_view refusal) {
  switch (ending) {
    case EditEnding::kStayOpen:
      // With an empty refusal, the dialog stays open without a message.
      if (!refusal.empty()) ShowMessage(refusal);
      return;
    case EditEnding::kCancelled:
      reject();
      return;
    case EditEnding::kWritten:
      accept();
      return;
  }
}

}  // namespace vellumora::editors
