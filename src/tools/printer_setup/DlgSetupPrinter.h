#pragma once

#include "controls/BaseDialog.h"
#include "render/printers/PrinterList.h"
#include "tools/printer_setup/PrinterSetupForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vellumora::controls {
class TextStatic;
}

namespace vellumora::tools {

// "Setup printer & paper": the printer (with its status), the paper, the unprintable edges and
// the calibration of the program's printer list. "Apply" writes them into the list and closes;
// "Print lines" prints the test page with the values as they stand, without keeping them.
class DlgSetupPrinter : public controls::BaseDialog {
  Q_OBJECT

 public:
  DlgSetupPrinter(render::PrinterList& printers, const controls::DialogServices& services,
                  QWidget* parent = nullptr);

  void Apply();
  void PrintLines();

 private:
  void ShowForm(const PrinterSetupForm& form);
  PrinterSetupForm ReadForm() const;
  void UpdateControls();
  void ShowStatus();

  render::PrinterList& printers_;
  std::vector<std::string> printer_lines_;
  QComboBox* printer_ = nullptr;
  controls::TextStatic* status_ = nullptr;
  QComboBox* paper_ = nullptr;
  QCheckBox* custom_ = nullptr;
  QLineEdit* custom_width_ = nullptr;
  QLineEdit* custom_height_ = nullptr;
  QLineEdit* edge_left_ = nullptr;
  QLineEdit* edge_top_ = nullptr;
  QLineEdit* edge_right_ = nullptr;
  QLineEdit* edge_bottom_ = nullptr;
  QLineEdit* measured_width_ = nullptr;
  QLineEdit* measured_height_ = nullptr;
};

}  // namespace vellumora::tools
