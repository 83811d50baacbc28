#include "app/MainApp.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/Dovedudived.h"
#include "app/SheetMain.h"
#include "app/SingleInstance.h"
#include "platform/QtMessageBoxService.h"
#include "render/printers/PrinterList.h"

namespace vellumora::app {
namespace {

int PrimaryScreenDepth() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->depth() : 0;
}

}  // namespace

bool RefuseFewColors(int screen_depth, util::MessageBoxService& messages) {
  if (screen_depth >= kTrueColorDepth) return false;
  messages.Show(kPoorColorsText, kPoorColorsCaption, util::MessageButtons::Ok,
                util::MessageIcon::Warning);
  return true;
}

MainApp::MainApp() : MainApp(Desktop{}) {}

MainApp::MainApp(const Desktop& desktop) : desktop_(desktop) {
  if (!desktop_.screen_depth) desktop_.screen_depth = PrimaryScreenDepth;
}

int MainApp::InitInstance() {
  Dovedudived dovedudived;
  dovedudived.StretchBlt(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0);

  platform::QtMessageBoxService ownerless(nullptr);
  util::MessageBoxService& messages = desktop_.messages != nullptr ? *desktop_.messages : ownerless;
  if (RefuseFewColors(desktop_.screen_depth(), messages)) return 0;
  if (HandOverToRunningInstance()) return 0;
  // Found from now on: a start while this one lists the printers or reopens the projects hands
  // over to it instead of opening a second window.
  InstanceServer instance;
  switch (instance.Publish()) {
    case InstanceServer::PublishResult::kListening:
      break;
    case InstanceServer::PublishResult::kAnotherRuns:
      // Another start got there first, between the question above and now.
      if (HandOverToRunningInstance()) return 0;
      break;
    case InstanceServer::PublishResult::kFailed:
      messages.Show(std::string(kNotSingleInstance) + instance.ErrorText().toStdString(),
                    util::kMessageCaption, util::MessageButtons::Ok, util::MessageIcon::Warning);
      break;
  }

  // The installed printers are listed once, before the main window opens.
  render::PrinterList& printers = render::ThePrinterList();
  SheetMainServices services;
  services.random = &random_;
  services.instance = &instance;
  SheetMain sheet(QStringLiteral("Vellumora"), options_, printers, services);
  sheet.exec();
  return 0;
}

}  // namespace vellumora::app
