#pragma once

// The main window over scripted message boxes and file dialogs, no printers and a blank news
// page: what the screenshot programs open their pages in. MessageBoxSheet keeps the program's
// own message boxes, for pictures of them.

#include <QUrl>
#include <vector>

#include "app/SheetMain.h"
#include "controls/ScriptedFileDialogService.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/printers/PrinterList.h"
#include "settings/AppOptions.h"

namespace vellumora::testing {

struct ScriptedSheet {
  ScriptedSheet() : sheet("Vellumora", options, printers, Services()) {}

  app::SheetMainServices Services() {
    app::SheetMainServices services;
    services.messages = &messages;
    services.files = &files;
    services.news_address = QUrl(QStringLiteral("about:blank"));
    return services;
  }

  platform::ScriptedMessageBoxService messages;
  controls::ScriptedFileDialogService files;
  settings::AppOptions options;
  render::PrinterList printers{std::vector<render::InstalledPrinter>{}};
  app::SheetMain sheet;
};

struct MessageBoxSheet {
  MessageBoxSheet() : sheet("Vellumora", options, printers, Services()) {}

  app::SheetMainServices Services() {
    app::SheetMainServices services;
    services.files = &files;
    services.news_address = QUrl();
    return services;
  }

  controls::ScriptedFileDialogService files;
  settings::AppOptions options;
  render::PrinterList printers{std::vector<render::InstalledPrinter>{}};
  app::SheetMain sheet;
};

}  // namespace vellumora::testing
