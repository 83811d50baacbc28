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
  text_->setPlainText(edit_.Shown());
  const int y = 24 + kTextHeight;
  QPushButton* ok = MakeOkButton();
  QPushButton* cancel = MakeCancelButton();
  ok->setGeometry(kWidth - 180, y, 80, 26);
  cancel->setGeometry(kWidth - 92, y, 80, 26);
  HelpButton()->hide();
  setFixedSize(kWidth, y + 38);
  text_->setFocus();
}

QString DlgEditRecord::Shown() const { return text_->toPlainText(); }

std::string DlgEditRecord::Result() const { return edit_.Result(Shown()); }

void DlgEditRecord::OnOK() { AcceptUnlessRefused(RecordTextEdit::Refusal(Shown())); }

}  // namespace vellumora::tools
