/*
 * Builds a non-modal, always-on-top window with a From and a To column of three unit buttons, a
 * value field, a calculate button and a result label. The constructor restores the remembered
 * units and value from the settings file when that file exists, and the destructor writes them
 * back under the same condition. Clicking a unit button calls UpdateUnits, which enables the value
 * field and Calculate only for two different units and relabels the unit names. Calculate converts
 * the typed text with ConvertUnitText and shows the result.
 */
#include "tools/unit_converter/DlgUnitExchange.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/ControlId.h"
#include "controls/RadioGroups.h"
#include "controls/TextStatic.h"
#include "controls/TipBitmapButton.h"
#include "controls/WindowText.h"
#include "platform/ModalFront.h"
#include "settings/SettingsFile.h"
#include "tools/unit_converter/UnitExchange.h"

namespace vellumora::tools {
namespace {

// Builds one titled column of three radio buttons, where button i is labelled UnitName(i) (mm,
// inch, pixel). It stores each button in buttons[i] so the dialog can read the choice by index,
// and ids gives each button its control id in that same order.
QGroupBox* MakeUnitGroup(QWidget* parent, const char* title, const int (&ids)[3],
                         QRadioButton* (&buttons)[3]) {
  auto* group = new QGroupBox(title, parent);
  auto* column = new QVBoxLayout(group);
  for (int unit = 0; unit < 3; ++unit) {
    buttons[unit] = new QRadioButton(UnitName(unit), group);
    controls::SetControlId(buttons[unit], ids[unit]);
    column->addWidget(buttons[unit]);
  }
  return group;
}

}  // namespace

DlgUnitExchange::DlgUnitExchange(const controls::DialogServices& services, QWidget* parent)
    : BaseDialog(parent, services, kHelpTopic) {
  setWindowTitle("Unit exchange");
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setModal(false);

  QGroupBox* from_group = MakeUnitGroup(this, "From", {1047, 1048, 1363}, from_);
  QGroupBox* to_group = MakeUnitGroup(this, "To", {1358, 1359, 1360}, to_);
  value_ = new QLineEdit(this);
  controls::SetControlId(value_, 1089);
  from_name_ = new QLabel(this);
  controls::SetControlId(from_name_, 1115);
  to_name_ = new QLabel(this);
  controls::SetControlId(to_name_, 1116);
  result_ = new controls::TextStatic(this);
  controls::SetControlId(result_, 1088);
  result_->setMinimumWidth(100);
  calculate_ = new controls::TipBitmapButton(139, "Calculating ...", this);
  controls::SetControlId(calculate_, 1090);

  auto* units = new QHBoxLayout();
  units->addWidget(from_group);
  units->addWidget(to_group);
  auto* sums = new QGridLayout();
  sums->addWidget(value_, 0, 0);
  sums->addWidget(from_name_, 0, 1);
  sums->addWidget(calculate_, 0, 2);
  sums->addWidget(result_, 1, 0);
  sums->addWidget(to_name_, 1, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(HelpButton());
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(units);
  layout->addLayout(sums);
  layout->addLayout(buttons);

  // Without an existing settings file, the default-constructed options are used.
  settings::UnitExchangeOptions remembered;
  settings::SettingsFile file;
  if (file.OpenExisting()) remembered = file.LoadUnitExchangeOptions();
  controls::CheckRadio3(remembered.source_unit, from_[0], from_[1], from_[2]);
  controls::CheckRadio3(remembered.target_unit, to_[0], to_[1], to_[2]);
  controls::SetWindowText(value_, remembered.source_text);
  // The result starts empty each time; an earlier conversion is not restored.
  result_->SetText("");

  // Only clicks call UpdateUnits, so it is also called once below to match the units just
  // restored.
  for (QRadioButton* button : {from_[0], from_[1], from_[2], to_[0], to_[1], to_[2]}) {
    connect(button, &QRadioButton::clicked, this, &DlgUnitExchange::UpdateUnits);
  }
  connect(calculate_, &QAbstractButton::clicked, this, &DlgUnitExchange::Calculate);
  UpdateUnits();
}

// The choices are saved only when the settings file already exists; otherwise they are dropped.
DlgUnitExchange::~DlgUnitExchange() {
  settings::SettingsFile file;
  if (!file.OpenExisting()) return;
  settings::UnitExchangeOptions choices;
  choices.source_unit = SourceUnit();
  choices.target_unit = TargetUnit();
  choices.source_text = controls::WindowText(value_);
  file.SaveUnitExchangeOptions(choices);
}

void DlgUnitExchange::ShowOnTop() {
  // Opened from the menu over the modal sheet or from a modal editor: usable over either.
  platform::ModalFront::Present(this);
}

int32_t DlgUnitExchange::SourceUnit() const {
  return controls::GetCheckedRadio3(from_[0], from_[1], from_[2]);
}

int32_t DlgUnitExchange::TargetUnit() const {
  return controls::GetCheckedRadio3(to_[0], to_[1], to_[2]);
}

// For example, From mm and To mm are both 0, so the value field and Calculate are greyed out and
// both labels read mm; choosing To inch enables them.
void DlgUnitExchange::UpdateUnits() {
  int32_t from = SourceUnit();
  int32_t to = TargetUnit();
  bool differ = from != to;
  value_->setEnabled(differ);
  calculate_->setEnabled(differ);
  from_name_->setText(UnitName(from));
  to_name_->setText(UnitName(to));
}

// Reads the current text and both units on each click. For example, 25.4 from mm to inch shows
// 1.00, and the label is redrawn at once.
void DlgUnitExchange::Calculate() {
  controls::SetTextAndRedraw(
      result_, ConvertUnitText(controls::WindowText(value_), SourceUnit(), TargetUnit()));
}

}  // namespace vellumora::tools
