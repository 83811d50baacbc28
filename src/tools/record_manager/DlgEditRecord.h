#pragma once

#include <string>

#include "controls/BaseDialog.h"
#include "tools/record_manager/RecordTextEdit.h"

namespace vellumora::controls {
class LabelRichEdit;
}

namespace vellumora::tools {

// "Edit the record": the record's text decoded in an editor; OK refuses an empty text (and one
// too long for a record) and gives back the record's own bytes when nothing was changed.
class DlgEditRecord : public controls::BaseDialog {
  Q_OBJECT

 public:
  static constexpr int kIdText = 1097;

  DlgEditRecord(const std::string& bytes, const controls::DialogServices& services,
                QWidget* parent = nullptr);

  // The bytes to store, after OK.
  std::string Result() const;

 protected:
  void OnOK() override;

 private:
  RecordTextEdit edit_;
  controls::LabelRichEdit* text_ = nullptr;
};

}  // namespace vellumora::tools
