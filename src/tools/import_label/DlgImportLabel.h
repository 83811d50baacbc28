#pragma once

#include "controls/BaseDialog.h"
#include "settings/PrinterSettings.h"
#include "tools/import_label/ImportLabelLogic.h"

class QComboBox;
class QRadioButton;

namespace vellumora::controls {
class TextStatic;
}

namespace vellumora::tools {

// "Import standard label": a stock label sheet chosen from the list, shown in inches or
// millimetres, imported into the dialog's Place record ("Import" ends the dialog with OK). The
// printer settings are those whose paper the import may change. The choice and the unit are
// remembered in the settings file, when there is one, as the dialog goes.
class DlgImportLabel : public controls::BaseDialog {
  Q_OBJECT

 public:
  DlgImportLabel(settings::PrinterSettings& printer, const controls::DialogServices& services,
                 QWidget* parent = nullptr);
  ~DlgImportLabel() override;

  const model::Place& ImportedPlace() const { return logic_.ImportedPlace(); }
  void Import();

 private:
  void SheetChosen(int row);
  void ShowInfo();

  settings::PrinterSettings& printer_;
  ImportLabelLogic logic_;
  QComboBox* sheets_ = nullptr;
  QRadioButton* inch_ = nullptr;
  QRadioButton* millimetre_ = nullptr;
  controls::TextStatic* info_ = nullptr;
};

}  // namespace vellumora::tools
