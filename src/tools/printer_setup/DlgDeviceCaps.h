#pragma once

#include "controls/BaseDialog.h"
#include "render/printers/PrinterList.h"

class QTreeWidget;

namespace vellumora::tools {

// "Device capabilities": what the chosen printer (on the chosen paper) and the screen report
// about themselves, side by side. Empty when no printer can be opened.
class DlgDeviceCaps : public controls::BaseDialog {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "Device capabilities";
  static constexpr const char* kHelpTopic = "tools/assistant/devicecaps.htm";
  static constexpr int kListId = 1202;

  DlgDeviceCaps(const render::PrinterList& printers, const controls::DialogServices& services,
                QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTreeWidget* list_ = nullptr;
};

}  // namespace vellumora::tools
