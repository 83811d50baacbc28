/*
 * Builds the "Import standard label" window on top of an ImportLabelLogic: a sheet list filled
 * from the logic's entries, two unit radio buttons, a fixed-font info text, and Help, Import and
 * Cancel buttons. The remembered sheet and unit are loaded before any signal is connected. They
 * are written back in the destructor, and both steps happen only when the settings file already
 * exists. Each widget change is passed into the logic and the info text is redrawn. Import hands
 * the message service and printer settings to the logic and accepts the dialog when the logic
 * reports success.
 */
#include "tools/import_label/DlgImportLabel.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/ControlId.h"
#include "controls/TextStatic.h"
#include "settings/SettingsFile.h"

namespace vellumora::tools {

using Logic = ImportLabelLogic;

DlgImportLabel::DlgImportLabel(settings::PrinterSettings& printer,
                               const controls::DialogServices& services, QWidget* parent)
    : BaseDialog(parent, services, Logic::kHelpTopic), printer_(printer) {
  setWindowTitle(QString::fromUtf8(Logic::kCaption));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

  sheets_ = new QComboBox(this);
  controls::SetControlId(sheets_, Logic::kSheetListId);
  sheets_->setFont(fixed);
  for (const std::string& entry : logic_.Entries()) sheets_->addItem(QString::fromStdString(entry));
  inch_ = new QRadioButton("In inch", this);
  controls::SetControlId(inch_, Logic::kInchId);
  millimetre_ = new QRadioButton("In millimeter", this);
  controls::SetControlId(millimetre_, Logic::kMillimetreId);
  info_ = new controls::TextStatic(this);
  controls::SetControlId(info_, Logic::kInfoId);
  info_->setFont(fixed);
  info_->setMinimumSize(440, 90);
  auto* import = new QPushButton("Import", this);
  controls::SetControlId(import, Logic::kImportId);

  auto* units = new QHBoxLayout();
  units->addWidget(inch_);
  units->addWidget(millimetre_);
  units->addStretch(1);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(HelpButton());
  buttons->addStretch(1);
  buttons->addWidget(import);
  buttons->addWidget(MakeCancelButton());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sheets_);
  layout->addLayout(units);
  layout->addWidget(info_);
  layout->addLayout(buttons);

  settings::SettingsFile settings;
  if (settings.OpenExisting()) logic_.Load(settings);
  // The index and the check are set before the connects below, so filling the widgets never runs
  // SheetChosen or ShowInfo.
  sheets_->setCurrentIndex(logic_.Selected());
  (logic_.InInches() ? inch_ : millimetre_)->setChecked(true);
  ShowInfo();

  connect(sheets_, &QComboBox::currentIndexChanged, this, &DlgImportLabel::SheetChosen);
  // Only the inch button is connected: both radio buttons are auto-exclusive children of the
  // dialog, so a switch either way toggles it, and ShowInfo reads its state.
  connect(inch_, &QRadioButton::toggled, this, &DlgImportLabel::ShowInfo);
  connect(import, &QPushButton::clicked, this, &DlgImportLabel::Import);
}

DlgImportLabel::~DlgImportLabel() {
  settings::SettingsFile settings;
  if (settings.OpenExisting()) logic_.Save(settings);
}

void DlgImportLabel::SheetChosen(int row) {
  // Select turns an out-of-range row, such as -1, into the default row, so the info text always
  // has a sheet to describe.
  logic_.Select(row);
  ShowInfo();
  sheets_->setFocus();
}

void DlgImportLabel::ShowInfo() {
  logic_.SetInInches(inch_->isChecked());
  info_->SetText(logic_.InfoText());
}

void DlgImportLabel::Import() {
  // The logic needs a question box, so the import does nothing without a current row or a message
  // service.
  if (sheets_->currentIndex() < 0 || Services().messages == nullptr) return;
  if (logic_.Import(*Services().messages, printer_)) accept();
}

}  // namespace vellumora::tools
