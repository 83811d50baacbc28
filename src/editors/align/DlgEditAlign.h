#pragma once

#include "editors/EditorDialog.h"
#include "editors/align/AlignEditor.h"

class QComboBox;
class QLineEdit;

namespace vellumora::editors {

// "Edit align properties": how the label text sits in the label. "Apply" writes the record
// when something changed and ends as cancelled otherwise; Escape and the window's close
// button leave the record alone.
class DlgEditAlign : public EditorDialog {
  Q_OBJECT

 public:
  enum ControlId {
    kHorizontalId = 1131,
    kHorizontalMarginId = 1132,
    kVerticalId = 1133,
    kVerticalMarginId = 1134,
    kLineGapId = 1135,
    kApplyId = 1100,
  };

  // format: the record belongs to a Format project, whose text offers two horizontal modes.
  DlgEditAlign(model::Align& align, bool format, const controls::DialogServices& services,
               QWidget* parent = nullptr);

 protected:
  void OnOK() override;

 private:
  AlignForm ReadForm() const;
  void UpdateControls();

  AlignEditor editor_;
  QComboBox* horizontal_ = nullptr;
  QComboBox* vertical_ = nullptr;
  QLineEdit* horizontal_margin_ = nullptr;
  QLineEdit* vertical_margin_ = nullptr;
  QLineEdit* line_gap_ = nullptr;
  bool horizontal_picked_ = false;
  bool vertical_picked_ = false;
};

}  // namespace vellumora::editors
