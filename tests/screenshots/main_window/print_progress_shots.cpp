// The progress window of a long print over the main window: a Multiple project of 300,000
// address records printed to a queue of a private CUPS server started here, pictured once the
// window shows, then stopped.

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <string>

#include "app/SheetMain.h"
#include "controls/ScriptedFileDialogService.h"
#include "model/BaseMultiple.h"
#include "pages/multiple/SheetMainPgMultiple.h"
#include "platform/ProgressWindow.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/printers/PrinterList.h"
#include "support/CupsTestServer.h"
#include "support/ModalDriver.h"
#include "support/ShotRegistry.h"

namespace {

using namespace vellumora;

VELLUMORA_SHOTS(ShootPrintProgress) {
  testing::CupsTestServer cups;
  // Both the server and its queue are needed. On failure, the error from LastError is reported and
  // no picture is taken.
  if (!cups.Start() || cups.AddFileQueue("labels", "Mail room").empty()) {
    std::fprintf(stderr, "print-progress: no CUPS server: %s\n", cups.LastError().c_str());
    return;
  }
  model::BaseMultiple project;
  // With 300,000 records the print runs long enough for the progress window to appear. i = 100
  // gives Customer 101, 4 Harbour Street (100 % 97 + 1), Port Ellen PA42 0AB (100 % 10 = 0).
  for (int i = 0; i < 300000; ++i) {
    project.records.Append("Customer " + std::to_string(i + 1) + "\n" + std::to_string(i % 97 + 1) +
                           " Harbour Street\nPort Ellen PA42 " + std::to_string(i % 10) + "AB");
  }
  const std::string path = (context.scratch / "mailing list.vqm").string();
  if (!project.SaveAs(path)) return;

  platform::ScriptedMessageBoxService messages;
  controls::ScriptedFileDialogService files;
  settings::AppOptions options;
  // Built without a list, so it reads the installed queues, which include the one added above.
  render::PrinterList printers;  // the server's queues
  app::SheetMainServices services;
  services.messages = &messages;
  services.files = &files;
  services.news_address = QUrl();
  app::SheetMain sheet("Vellumora", options, printers, services);
  // Set after the sheet has read the settings: the queue, A4 without unprintable edges, and no
  // "Start printing" question.
  settings::PrinterSettings& paper = printers.Settings();
  // Takes the first queue's display line, or leaves the name empty when no queue is listed.
  paper.printer_name = printers.InstalledCount() > 0 ? printers.GetDisplayLine(0) : "";
  paper.use_custom_paper = 0;
  paper.paper_selection = 2;
  paper.edge_left = paper.edge_top = paper.edge_right = paper.edge_bottom = 0;
  options.NoPrintPrompt = 1;
  sheet.MultiplePage()->Logic().OpenByPath(path, true);
  sheet.SetActiveIndex(1);
  sheet.show();
  if (!QTest::qWaitForWindowExposed(&sheet)) std::fprintf(stderr, "never exposed\n");

  bool shot = false;
  // The callback ignores any modal that is not the progress window, so other windows do not
  // trigger the picture or the Stop click.
  testing::ModalDriver driver(
      [&](QWidget* modal) {
        auto* window = qobject_cast<platform::ProgressWindow*>(modal);
        if (window == nullptr) return;
        // A short wait so the window is painted before the screen is grabbed.
        QTest::qWait(300);
        // The picture covers both windows' frames, padded by 10 pixels on every side.
        const QRect area =
            sheet.frameGeometry().united(window->frameGeometry()).adjusted(-10, -10, 10, 10);
        const QString name = context.folder + "/print-progress.png";
        // shot records whether the file was written; the path is printed either way.
        shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(area).save(name);
        std::printf("%s\n", qPrintable(name));
        // Stop is found by its object name and clicked, which ends the long print.
        window
            ->findChild<QAbstractButton*>(QString::fromLatin1(platform::ProgressWindow::kStopName))
            ->click();
      },
      20000);
  // The driver acts on the progress window while this call runs.
  sheet.Controller().PreviewOrPrint(true);
  if (!shot) std::fprintf(stderr, "print-progress: no progress window was pictured\n");
  // The open project is marked unmodified before the window is hidden.
  sheet.MultiplePage()->Logic().SetModifiedFlag(false);
  sheet.hide();
}

}  // namespace
