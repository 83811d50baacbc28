#pragma once

#include "editors/EditorDialog.h"
#include "editors/zorder/ZorderEditor.h"

class QTableWidget;

namespace vellumora::controls {
class TipBitmapButton;
}

namespace vellumora::editors {

// "Edit Zorder properties": the order in which a label's items are drawn, bottom first. The
// two arrow buttons move the selected row; OK writes the order when it changed and ends as
// cancelled otherwise.
class DlgEditZorder : public EditorDialog {
  Q_OBJECT

 public:
  enum ControlId {
    kListId = 1168,
    kUpId = 1015,
    kDownId = 1017,
  };

  DlgEditZorder(model::Zorder& zorder, const model::Base& project,
                const controls::DialogServices& services, QWidget* parent = nullptr);

  // The selected row, or -1.
  int32_t SelectedRow() const;

 protected:
  void OnOK() override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FillList();
  void MoveSelected(bool up);
  void FitColumns();

  ZorderEditor editor_;
  QTableWidget* list_ = nullptr;
  controls::TipBitmapButton* up_ = nullptr;
  controls::TipBitmapButton* down_ = nullptr;
};

}  // namespace vellumora::editors
