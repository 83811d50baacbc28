#pragma once

#include <functional>

#include "editors/EditorDialog.h"

class QComboBox;

namespace vellumora::editors {

// "Modify Leading features": sets or clears the leading flag of one column in every row of a
// Format project. Each action is asked first and carried out at once through set_leading
// (column 0-based, on); the dialog stays open for more.
class DlgModifyLeading : public EditorDialog {
  Q_OBJECT

 public:
  enum ControlId { kColumnId = 1120, kAddId = 1121, kRemoveId = 1122 };
  static constexpr const char* kCaption = "Modify Leading features";

  DlgModifyLeading(std::function<void(int column, bool on)> set_leading,
                   const controls::DialogServices& services, QWidget* parent = nullptr);

 private:
  void Act(bool add);

  std::function<void(int column, bool on)> set_leading_;
  QComboBox* column_ = nullptr;
};

}  // namespace vellumora::editors
