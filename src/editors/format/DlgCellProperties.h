#pragma once

#include "editors/EditorDialog.h"
#include "editors/format/CellPropertiesEditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vellumora::editors {

// "Format cell - row=..,column=..": the kind, case, leading, prefix zero and gap of one cell of
// a Format project. "Apply" writes them when any changed and ends with OK.
class DlgCellProperties : public EditorDialog {
  Q_OBJECT

 public:
  enum ControlId {
    kKindId = 1108,
    kCaseId = 1110,
    kCaseLabelId = 1122,
    kLeadingId = 1109,
    kPrezeroId = 1111,
    kGapId = 1113,
    kHintId = 1123,
    kApplyId = 1100,
  };

  DlgCellProperties(model::FormatCell& cell, int row, int column,
                    const controls::DialogServices& services, QWidget* parent = nullptr);

 private:
  void ShowForm(const CellPropertiesForm& form);
  CellPropertiesForm ReadForm() const;
  // The case and prefix-zero controls and the hint follow the kind.
  void KindChanged();
  void Apply();

  CellPropertiesEditor editor_;
  QComboBox* kind_ = nullptr;
  QComboBox* case_ = nullptr;
  QLabel* case_label_ = nullptr;
  QCheckBox* leading_ = nullptr;
  QCheckBox* prezero_ = nullptr;
  QLineEdit* gap_ = nullptr;
  QLabel* hint_ = nullptr;
};

}  // namespace vellumora::editors
