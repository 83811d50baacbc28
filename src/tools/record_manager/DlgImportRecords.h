#pragma once

#include "controls/BaseDialog.h"
#include "tools/record_manager/RecordListEdits.h"

namespace vellumora::tools {

// "Import records from file": how the imported records join the list. Each button ends the
// dialog with its choice; Escape and the close button cancel the import.
class DlgImportRecords : public controls::BaseDialog {
  Q_OBJECT

 public:
  enum Control : int { kIdBeginning = 1102, kIdReplace = 1103, kIdEnd = 1104 };

  explicit DlgImportRecords(const controls::DialogServices& services, QWidget* parent = nullptr);

  ShowMode Choice() const { return choice_; }

 private:
  ShowMode choice_ = ShowMode::kAppend;
};

}  // namespace vellumora::tools
