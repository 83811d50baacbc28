#pragma once

#include <optional>

#include "controls/BaseDialog.h"
#include "tools/record_manager/AddRecordRules.h"
#include "tools/record_manager/RecordManagerView.h"

class QRadioButton;

namespace vellumora::controls {
class LabelRichEdit;
}

namespace vellumora::tools {

// "Add a new record": the record's text and where it goes among the listed records. OK refuses
// an empty text.
class DlgAddRecord : public controls::BaseDialog {
  Q_OBJECT

 public:
  enum Control : int {
    kIdText = 1129,
    kIdBefore = 1130,
    kIdFirst = 1131,
    kIdAfter = 1132,
    kIdLast = 1133,
  };

  DlgAddRecord(const AddRecordRules& rules, const controls::DialogServices& services,
               QWidget* parent = nullptr);

  // The typed text and the chosen place, after OK.
  NewRecord Result() const;

 protected:
  void OnOK() override;

 private:
  AddRecordRules rules_;
  controls::LabelRichEdit* text_ = nullptr;
  QRadioButton* positions_[4] = {};
};

}  // namespace vellumora::tools
