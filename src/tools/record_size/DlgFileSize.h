#pragma once

#include "controls/BaseDialog.h"

class QTableWidget;

namespace vellumora::tools {

// "File size": the sizes of the project's record types now and in format version 106, side by
// side, for maintainers. Read-only; opened from Help while Shift is held.
class DlgFileSize : public controls::BaseDialog {
  Q_OBJECT

 public:
  static constexpr int kListId = 1246;

  explicit DlgFileSize(const controls::DialogServices& services, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void SetColumnWidths();

  QTableWidget* list_ = nullptr;
};

}  // namespace vellumora::tools
