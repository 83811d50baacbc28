// The messages of runs that would print nothing or start off the sheet, as the program shows
// them over its main window: a Multiple record range after the last record (Preview), a label
// larger than the paper (Close-up), a stored start off the sheet (Print), and the trace editor
// refusing a start below the sheet's last row.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <functional>

#include "controls/BaseDialog.h"
#include "controls/ControlId.h"
#include "editors/trace/TraceStartBox.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "pages/PropertyRows.h"
#include "pages/multiple/SheetMainPgMultiple.h"
#include "pages/single/SheetMainPgSingle.h"
#include "support/ModalDriver.h"
#include "support/ScriptedSheet.h"
#include "support/ShotRegistry.h"

namespace {

using namespace vellumora;

// Saves the screen around the main window and the modal window over it.
void SaveAround(testing::ShotContext& context, QWidget* sheet, QWidget* modal,
                const QString& name) {
  QTest::qWait(300);
  const QRect area =
      sheet->frameGeometry().united(modal->frameGeometry()).adjusted(-10, -10, 10, 10);
  const QString path = context.folder + "/" + name + ".png";
  if (QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(area).save(path))
    std::printf("%s\n", qPrintable(path));
  else
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Shows the message box that show() brings up over the window, saves it and presses its OK.
void ShootMessage(testing::ShotContext& context, QWidget* window, const QString& name,
                  const std::function<void()>& show) {
  testing::ModalDriver driver([&](QWidget* modal) {
    SaveAround(context, window, modal, name);
    auto* box = qobject_cast<QMessageBox*>(modal);
    QAbstractButton* ok = box != nullptr ? box->button(QMessageBox::Ok) : nullptr;
    if (ok != nullptr)
      ok->click();
    else
      modal->close();
  });
  show();
  if (!driver.Appeared()) std::fprintf(stderr, "%s: nothing was shown\n", qPrintable(name));
}

VELLUMORA_SHOTS(ShootNothingToPrint) {
  model::BaseMultiple past_the_end;
  for (int i = 0; i < 32; ++i) past_the_end.records.Append("Item " + std::to_string(i + 1));
  past_the_end.trace.first_record = 39;  // "From" 40
  past_the_end.trace.last_record = 50;
  model::BaseSingle too_large;
  too_large.text = "Parcel";
  too_large.place.label_width = 99999;
  model::BaseSingle off_sheet;
  off_sheet.text = "Parcel";
  off_sheet.trace.start_row = 499;
  const std::string paths[] = {(context.scratch / "past the end.vqm").string(),
                               (context.scratch / "too large.vqs").string(),
                               (context.scratch / "off the sheet.vqs").string()};
  if (!past_the_end.SaveAs(paths[0]) || !too_large.SaveAs(paths[1]) ||
      !off_sheet.SaveAs(paths[2])) {
    return;
  }

  // The program's own message boxes and editors; A4 without unprintable edges (set after the
  // sheet has read the settings).
  testing::MessageBoxSheet window;
  app::SheetMain& sheet = window.sheet;
  settings::PrinterSettings& paper = window.printers.Settings();
  paper.use_custom_paper = 0;
  paper.paper_selection = 2;
  paper.edge_left = paper.edge_top = paper.edge_right = paper.edge_bottom = 0;
  sheet.show();
  if (!QTest::qWaitForWindowExposed(&sheet)) std::fprintf(stderr, "never exposed\n");

  sheet.MultiplePage()->Logic().OpenByPath(paths[0], true);
  sheet.SetActiveIndex(1);
  ShootMessage(context, &sheet, "nothing-to-print-message",
               [&] { sheet.Controller().PreviewOrPrint(false); });

  sheet.SinglePage()->Logic().OpenByPath(paths[1], true);
  sheet.SetActiveIndex(0);
  ShootMessage(context, &sheet, "nothing-to-print-label-too-large",
               [&] { sheet.Controller().ShowCloseUpGuarded(); });

  sheet.SinglePage()->Logic().OpenByPath(paths[2], true);
  ShootMessage(context, &sheet, "start-off-the-sheet-message",
               [&] { sheet.Controller().PreviewOrPrint(true); });

  // The trace editor: row 500 typed, OK pressed; the refusal over the editor, then Cancel.
  testing::ModalDriver editor([&](QWidget* trace) {
    controls::FindControl<QLineEdit>(trace, editors::TraceStartBox::kRowId)->setText("500");
    ShootMessage(context, &sheet, "trace-start-off-the-sheet-refused", [&] {
      QTest::mouseClick(controls::FindControl(trace, controls::kOkButtonId), Qt::LeftButton);
    });
    QTest::mouseClick(controls::FindControl(trace, controls::kCancelButtonId), Qt::LeftButton);
  });
  QTest::mouseClick(controls::FindControl(sheet.SinglePage(), pages::PropertyRows::kIdTraceButton),
                    Qt::LeftButton);
  sheet.hide();
}

}  // namespace
