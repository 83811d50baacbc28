/*
 * Shows each of the sheet's dialogs over the sheet, all sharing one set of services: the message
 * box, help and a colour chooser tied to the sheet. Most dialogs are built on the stack and run
 * modally per call. The unit converter is the exception: it is made hidden in the constructor,
 * shown on demand and deleted by the destructor. Printer dialogs need a printer list and return at
 * once without one.
 */
#include "app/QtSheetDialogs.h"

#include <QDesktopServices>
#include <QUrl>

#include "controls/DlgGeneralOptions.h"
#include "editors/polygon/DlgPolygonLib.h"
#include "pages/MakerWeb.h"
#include "tools/about/DlgAbout.h"
#include "tools/live_update/DlgLiveUpdate.h"
#include "tools/live_update/UpdateServerSettings.h"
#include "tools/printer_setup/DlgDeviceCaps.h"
#include "tools/printer_setup/DlgPrintImage.h"
#include "tools/printer_setup/DlgSetupPrinter.h"
#include "tools/record_size/DlgFileSize.h"
#include "tools/resaver/DlgResaveImage.h"
#include "tools/unit_converter/DlgUnitExchange.h"
#include "util/ProgramFolders.h"

namespace vellumora::app {

QtSheetDialogs::QtSheetDialogs(QWidget* sheet, util::MessageBoxService* messages,
                               util::HelpService* help, render::PrinterList* printers)
    : sheet_(sheet), messages_(messages), help_(help), colors_(sheet), printers_(printers) {
  // These services point at colors_, a member, so they stay valid for as long as this object
  // lives.
  controls::DialogServices services{messages_, help_, &colors_};
  unit_exchange_ = new tools::DlgUnitExchange(services, sheet);
  unit_exchange_->hide();
}

// unit_exchange_ is a QPointer and becomes null if the sheet, its parent, has already destroyed
// it, so this delete then does nothing.
QtSheetDialogs::~QtSheetDialogs() { delete unit_exchange_.data(); }

tools::DlgUnitExchange* QtSheetDialogs::UnitExchange() const { return unit_exchange_.data(); }

bool QtSheetDialogs::RunGeneralOptions(settings::AppOptions& options) {
  controls::DlgGeneralOptions dialog(options, {messages_, help_, &colors_}, sheet_);
  return dialog.exec() == QDialog::Accepted;
}

void QtSheetDialogs::ShowUnitExchange() {
  // Asked for from a modal editor (the place editor's ruler), the converter takes input while
  // that editor stays open: it shows tied to the running modal window.
  if (unit_exchange_ != nullptr) unit_exchange_->ShowOnTop();
}

// Opened on its own the library fills no border: what it generates is only looked at.
void QtSheetDialogs::RunPolygonLibrary() {
  editors::DlgPolygonLib dialog({messages_, help_, &colors_}, sheet_);
  dialog.exec();
}

void QtSheetDialogs::RunSetupPrinter() {
  // Without a printer list there is nothing to set up, so the call is silently ignored.
  if (printers_ == nullptr) return;
  tools::DlgSetupPrinter dialog(*printers_, {messages_, help_, &colors_}, sheet_);
  dialog.exec();
}

void QtSheetDialogs::RunDeviceCapabilities() {
  if (printers_ == nullptr) return;
  tools::DlgDeviceCaps dialog(*printers_, {messages_, help_, &colors_}, sheet_);
  dialog.exec();
}

void QtSheetDialogs::RunPrintingImage() {
  if (printers_ == nullptr) return;
  tools::DlgPrintImage dialog(*printers_, {messages_, help_, &colors_}, sheet_);
  dialog.exec();
}

// The dialog's own answer is returned unchanged; auto_prompt is passed through for the dialog to
// update.
bool QtSheetDialogs::RunLiveUpdate(int32_t days, bool automatic, bool& auto_prompt) {
  return tools::DlgLiveUpdate::Run({messages_, help_, &colors_}, tools::PublisherUpdateServer(),
                                   util::UpdateDirectory(), days, automatic, auto_prompt, sheet_);
}

void QtSheetDialogs::OpenHomePage() {
  // Builds an http URL from the publisher host and home path; whether the browser opened is not
  // checked.
  QDesktopServices::openUrl(QUrl(
      QStringLiteral("http://%1%2")
          .arg(QString::fromLatin1(pages::kMakerWebHost), QString::fromLatin1(pages::kHomePath))));
}

void QtSheetDialogs::RunResaveImages() {
  tools::DlgResaveImage dialog({messages_, help_, &colors_}, nullptr, sheet_);
  dialog.exec();
}

void QtSheetDialogs::RunAbout() {
  tools::DlgAbout dialog({messages_, help_, &colors_}, sheet_);
  dialog.exec();
}

void QtSheetDialogs::RunRecordSize() {
  tools::DlgFileSize dialog({messages_, help_, &colors_}, sheet_);
  dialog.exec();
}

}  // namespace vellumora::app
