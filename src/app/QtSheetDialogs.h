#pragma once

#include <QPointer>
#include <QWidget>

#include "app/SheetDialogs.h"
#include "controls/QtColorChooser.h"
#include "util/HelpService.h"
#include "util/MessageBoxService.h"

namespace vellumora::render {
class PrinterList;
}

namespace vellumora::tools {
class DlgUnitExchange;
}

namespace vellumora::app {

// The sheet's dialogs as the program shows them, over the sheet. The unit converter is made
// once, hidden, when the sheet opens, and lives as long as the sheet. Dialogs that later work
// adds (printer setup, About, the tools) do nothing until then.
class QtSheetDialogs : public SheetDialogs {
 public:
  // The printer list is the one the printer dialogs edit and print on (none: they do nothing).
  QtSheetDialogs(QWidget* sheet, util::MessageBoxService* messages, util::HelpService* help,
                 render::PrinterList* printers = nullptr);
  ~QtSheetDialogs() override;

  bool RunGeneralOptions(settings::AppOptions& options) override;
  void RunSetupPrinter() override;
  void ShowUnitExchange() override;
  void RunAbout() override;
  void RunRecordSize() override;
  void RunDeviceCapabilities() override;
  void RunPrintingImage() override;
  void RunResaveImages() override;
  void RunPolygonLibrary() override;
  bool RunLiveUpdate(int32_t days, bool automatic, bool& auto_prompt) override;
  void OpenHomePage() override;

  tools::DlgUnitExchange* UnitExchange() const;

 private:
  QPointer<QWidget> sheet_;
  util::MessageBoxService* messages_;
  util::HelpService* help_;
  controls::QtColorChooser colors_;
  QPointer<tools::DlgUnitExchange> unit_exchange_;
  render::PrinterList* printers_ = nullptr;
};

}  // namespace vellumora::app
