#include "tools/record_manager/DlgEditRecord.h"

#include <QPushButton>

#include "controls/ControlId.h"
#include "controls/LabelRichEdit.h"

namespace vellumora::tools {
namespace {

constexpr int kWidth = 420;
constexpr int kTextHeight = 180;

}  // namespace

DlgEditRecord::DlgEditRecord(const std::string& bytes, const controls::DialogServices& services,
                             QWidget* parent)
    : BaseDialog(parent, services, std::string()), edit_(bytes) {
  setWindowTitle(QStringLiteral("Edit the record"));
  text_ = new controls::LabelRichEdit(this);
  controls::SetControlId(text_, kIdText);
  text_->setGeometry(12, 12, kWidth - 24, kTextHeight);
  // The editor keeps the record's bytes while the user changes nothing: a plain-text round
  // trip would turn non-breaking spaces into spaces and line separators into line feeds.
  text_->SetText(edit_.Bytes());
  const int y = 24 + kTextHeight;
  QPushButton* ok = MakeOkButton();
  QPushButton* cancel = MakeCancelButton();
  ok->setGeometry(kWidth - 180, y, 80, 26);
  cancel->setGeometry(kWidth - 92, y, 80, 26);
  HelpButton()->hide();
  setFixedSize(kWidth, y + 38);
  text_->setFocus();
}

std::string DlgEditRecord::Result() const { return edit_.Result(text_->Text()); }

void DlgEditRecord::OnOK() { AcceptUnlessRefused(RecordTextEdit::Refusal(Result())); }

}  // namespace vellumora::tools
