#pragma once

// What the whole-program tests that print share: file dialogs answered as a user types, the
// text of a printed PDF, the CUPS queue chosen in the settings as the printer setup leaves it.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "MenuDriver.h"
#include "controls/ControlId.h"
#include "pages/MenuCommands.h"
#include "render/printers/PrinterList.h"
#include "render/printjob/StartPrintingConfirmation.h"
#include "settings/SettingsFile.h"
#include "support/ChildProcess.h"

namespace vellumora::app::testing {

// Answers the next file dialog with the path, typed into its file name box as a user would.
// The dialog fills its box as its folder loads, so the path is typed again until it takes.
inline ModalOf<QFileDialog> ChooseFile(const std::string& path) {
  return ModalOf<QFileDialog>([path](QFileDialog* dialog) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    for (int attempt = 0; attempt < 50 && name != nullptr && dialog->isVisible(); ++attempt) {
      QTest::qWait(50);
      name->setText(QString::fromStdString(path));
      QTest::keyClick(name, Qt::Key_Return);
    }
  });
}

// in_drawing_order: the texts as the pages draw them (labels side by side would otherwise be
// read column by column).
inline std::string PdfText(const std::string& pdf, bool in_drawing_order = false) {
  if (in_drawing_order) return vellumora::testing::RunProcess({"pdftotext", "-raw", pdf, "-"}).out;
  return vellumora::testing::RunProcess({"pdftotext", pdf, "-"}).out;
}

// Presses the sheet's Print and begins in "Start printing"; false when that never came. The
// print has ended when this answers.
inline bool PressPrintAndBegin(SheetMain& sheet) {
  ModalOf<QDialog> begin(
      [](QDialog* dialog) {
        QTest::mouseClick(controls::FindControl<QPushButton>(
                              dialog, render::StartPrintingDialogLogic::kBeginButtonId),
                          Qt::LeftButton);
      },
      QString::fromLatin1(render::StartPrintingDialogLogic::kCaption));
  QTest::mouseClick(controls::FindControl<QPushButton>(&sheet, SheetMain::kIdPrint),
                    Qt::LeftButton);
  return begin.Appeared();
}

// Presses the sheet's Print, begins in "Start printing", and waits until the queue's PDF holds
// marker; the PDF's text (empty when the dialog never came).
inline std::string PrintAndWait(SheetMain& sheet, const std::string& pdf, const std::string& marker,
                                bool in_drawing_order) {
  std::string printed;
  if (!PressPrintAndBegin(sheet)) return printed;
  for (int wait = 0; wait < 200 && printed.find(marker) == std::string::npos; ++wait) {
    QTest::qWait(100);
    printed = PdfText(pdf, in_drawing_order);
  }
  return printed;
}

// True when the programs a printing run needs are installed.
inline bool HavePrintingTools() {
  for (const char* tool : {"cupsd", "pdftotext"}) {
    if (!vellumora::testing::HaveProgram(tool) &&
        !vellumora::testing::HaveProgram(std::string("/usr/sbin/") + tool)) {
      return false;
    }
  }
  return true;
}

// The one installed queue chosen, with no unprintable edges, in a new settings file.
inline void ChooseTheOnlyPrinter() {
  render::PrinterList printers;
  ASSERT_EQ(printers.InstalledCount(), 1);
  settings::PrinterSettings chosen;
  chosen.printer_name = printers.GetDisplayLine(0);
  chosen.edge_left = chosen.edge_top = chosen.edge_right = chosen.edge_bottom = 0;
  settings::AppOptions options;
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.CreateOrOpen());
  settings.LoadGlobalGeneral(options, render::ThePrinterList().Settings());
  ASSERT_TRUE(settings.SaveGlobalGeneral(options, chosen));
}

// What came of opening a file through the active page's Project > Open.
struct OpenAnswer {
  bool file_chosen = false;  // the file dialog came and took the path
  bool message_shown = false;
  std::string message, caption;  // of the message box, which was answered with OK
};

// Opens the path as a user does, through the menu and the file dialog, and answers the message
// box that the open shows, if any.
inline OpenAnswer OpenThroughMenu(SheetMain& sheet, const std::string& path) {
  auto answer = std::make_shared<OpenAnswer>();
  auto chosen = ChooseFile(path);
  ModalOf<QMessageBox> box([answer](QMessageBox* shown) {
    answer->message = shown->text().toStdString();
    answer->caption = shown->windowTitle().toStdString();
    shown->button(QMessageBox::Ok)->click();
  });
  answer->file_chosen =
      ChooseFromMenu(sheet, 0, {QString::number(pages::kCmdOpen)}) && chosen.Appeared();
  answer->message_shown = box.Appeared();
  return *answer;
}

}  // namespace vellumora::app::testing
