/*
 * Builds the add-record dialog: a rich-text editor above four radio buttons, one per insert
 * position, with OK and Cancel below. The rules object enables the buttons and picks the one
 * checked at first. Result reads the editor and the checked button. OK first passes the editor
 * text through the rules' refusal check.
 */
#include "tools/record_manager/DlgAddRecord.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "controls/ControlId.h"
#include "controls/LabelRichEdit.h"

namespace vellumora::tools {
namespace {

constexpr int kWidth = 420;
constexpr int kTextHeight = 150;

}  // namespace

DlgAddRecord::DlgAddRecord(const AddRecordRules& rules, const controls::DialogServices& services,
                           QWidget* parent)
    : BaseDialog(parent, services, std::string()), rules_(rules) {
  setWindowTitle(QStringLiteral("Add a new record"));
  auto* caption = new QLabel(QStringLiteral("Text of the new record"), this);
  caption->setGeometry(12, 10, 300, 18);
  text_ = new controls::LabelRichEdit(this);
  controls::SetControlId(text_, kIdText);
  text_->setGeometry(12, 30, kWidth - 24, kTextHeight);

  struct Choice {
    const char* text;
    int id;
    AddPosition position;
  };
  const Choice choices[] = {{"First", kIdFirst, AddPosition::kFirst},
                            {"Before selected record", kIdBefore, AddPosition::kBefore},
                            {"After selected record", kIdAfter, AddPosition::kAfter},
                            {"Last", kIdLast, AddPosition::kLast}};
  // The buttons start 40 pixels below the editor's top and step 22 pixels each, so with four
  // choices y ends at 40 + 150 + 88 = 278, and the dialog is 322 high.
  int y = 40 + kTextHeight;
  for (const Choice& choice : choices) {
    auto* button = new QRadioButton(QString::fromLatin1(choice.text), this);
    controls::SetControlId(button, choice.id);
    button->setGeometry(24, y, 220, 20);
    button->setEnabled(rules_.Enabled(choice.position));
    button->setChecked(choice.position == AddRecordRules::Initial());
    // Stored by the enum's value, so Result can cast the checked slot's index back to its
    // position.
    positions_[static_cast<int>(choice.position)] = button;
    y += 22;
  }
  QPushButton* ok = MakeOkButton();
  QPushButton* cancel = MakeCancelButton();
  ok->setGeometry(kWidth - 180, y + 6, 80, 26);
  cancel->setGeometry(kWidth - 92, y + 6, 80, 26);
  HelpButton()->hide();
  setFixedSize(kWidth, y + 44);
  text_->setFocus();
}

NewRecord DlgAddRecord::Result() const {
  NewRecord record;
  record.text = text_->Text();
  for (int i = 0; i < 4; ++i) {
    // Radio buttons sharing a parent are exclusive, so at most one matches. If none is checked,
    // position keeps NewRecord's own starting value.
    if (positions_[i]->isChecked()) record.position = static_cast<AddPosition>(i);
  }
  return record;
}

// The raw editor text is judged, so an empty or over-long text yields the refusal message from
// AddRecordRules.
void DlgAddRecord::OnOK() { AcceptUnlessRefused(AddRecordRules::Refusal(text_->Text())); }

}  // namespace vellumora::tools
