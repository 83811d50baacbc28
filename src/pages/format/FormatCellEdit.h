#pragma once

#include <QLineEdit>

class QKeyEvent;

namespace vellumora::pages {

// A cell of the Format page's grid. Enter only ends the typing in the cell: a plain line edit
// passes it on to the main sheet, whose Enter opens the close-up while the user is still
// filling the grid. It holds as much as a cell of a project file may: a line edit's own limit
// (32,767 characters) would cut a longer cell at open, and the cut text would be saved.
class FormatCellEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit FormatCellEdit(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vellumora::pages
