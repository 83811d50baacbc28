#pragma once

#include <string_view>
#include <utility>

#include "controls/BaseDialog.h"
#include "controls/ControlId.h"
#include "editors/EditEnding.h"

class QHBoxLayout;
class QLayout;

namespace vellumora::editors {

// What the property editors' windows share beyond every dialog's conventions: the row of Help,
// Cancel and OK along the bottom, and the end of their OK handler.
class EditorDialog : public controls::BaseDialog {
  Q_OBJECT

 public:
  using BaseDialog::BaseDialog;

 protected:
  // Help on the left, Cancel and OK on the right.
  QHBoxLayout* MakeButtonRow();
  // Two columns of controls side by side over the button row.
  void LayOutColumns(QLayout* left, QLayout* right);
  // The same with one group in each column, at its top.
  void LayOutColumns(QWidget* left, QWidget* right);
  // Stays open after showing the refusal (when there is one), or ends as the ending says.
  void Finish(EditEnding ending, std::string_view refusal = {});
};

// A control made with its arguments and known by its control id.
template <typename Control, typename... Args>
Control* NewControl(int id, Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)...);
  controls::SetControlId(control, id);
  return control;
}

}  // namespace vellumora::editors
