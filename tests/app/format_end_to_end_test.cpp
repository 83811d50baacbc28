// A Format project from start-up to print, as a user makes it: created from the template on
// the Format page, a counter typed, a row of random digits added and given its kind through the
// cell's button, saved, closed, opened again and printed to a real CUPS queue that writes a PDF.
// The printed texts are the generator's first outputs, and the same as vqprint prints from the
// saved file in a process of its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <sstream>

#include "EndToEndKit.h"
#include "MenuDriver.h"
#include "ProgramRun.h"
#include "app/MainApp.h"
#include "controls/ControlId.h"
#include "controls/TipBitmapButton.h"
#include "editors/format/DlgCellProperties.h"
#include "model/BaseFormat.h"
#include "model/CellKinds.h"
#include "pages/MenuCommands.h"
#include "pages/format/SheetMainPgFormat.h"
#include "settings/SettingsFile.h"
#include "support/ChildProcess.h"
#include "support/CupsTestServer.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using controls::FindControl;
using pages::SheetMainPgFormat;
using testing::ChooseFile;
using testing::ChooseFromMenu;
using testing::ModalOf;
using testing::PdfText;
using testing::RunningSheet;
using vellumora::testing::CupsTestServer;
using vellumora::testing::RunProcess;

ModalOf<QMessageBox> AnswerYes(const char* question) {
  return ModalOf<QMessageBox>([question](QMessageBox* box) {
    EXPECT_EQ(box->text().toStdString(), question);
    box->button(QMessageBox::Yes)->click();
  });
}

QLineEdit* CellEdit(QWidget* page, int row, int column) {
  return FindControl<QLineEdit>(page, SheetMainPgFormat::kGridIdBase + 256 * row + 2 * column);
}

void Type(QLineEdit* edit, const char* text) {
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

TEST(FormatEndToEnd, MakeSaveReopenAndPrintAFormatProject) {
  if (!testing::HavePrintingTools()) GTEST_SKIP() << "cupsd or pdftotext is missing";
  CupsTestServer cups;
  ASSERT_TRUE(cups.Start()) << cups.LastError();
  const std::string output = cups.AddFileQueue("labels", "Stock room");
  ASSERT_FALSE(output.empty()) << cups.LastError();

  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  const std::string project = work.File("stock tags.vqf");
  testing::ChooseTheOnlyPrinter();

  bool finished = false;
  std::string printed;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    SheetMainPgFormat* page = sheet->FormatPage();
    ASSERT_NE(page, nullptr);
    sheet->Tabs()->setCurrentWidget(page);

    auto made = ChooseFile(project);
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdNew)}));
    ASSERT_TRUE(made.Appeared());
    ASSERT_EQ(sheet->windowTitle().toStdString(), "Vellumora - " + project);

    // The template's counter counts from 100 in fives, four digits wide.
    Type(CellEdit(page, 0, 1), "100 ~ 5 = 4");
    // A third row: "Lot" and three random digits that may begin with zero.
    auto add = AnswerYes(pages::FormatProjectPage::kAddQuestion);
    QTest::mouseClick(FindControl<QWidget>(page, SheetMainPgFormat::kIdRowAdd), Qt::LeftButton);
    ASSERT_TRUE(add.Appeared());
    Type(CellEdit(page, 2, 0), "Lot");
    Type(CellEdit(page, 2, 1), "3~3=0");
    ModalOf<editors::DlgCellProperties> cell([](editors::DlgCellProperties* dialog) {
      FindControl<QComboBox>(dialog, editors::DlgCellProperties::kKindId)->setCurrentIndex(1);
      FindControl<QCheckBox>(dialog, editors::DlgCellProperties::kPrezeroId)->setChecked(true);
      FindControl<QPushButton>(dialog, editors::DlgCellProperties::kApplyId)->click();
    });
    QTest::mouseClick(FindControl<QWidget>(page, SheetMainPgFormat::kGridIdBase + 2 * 256 + 3),
                      Qt::LeftButton);
    ASSERT_TRUE(cell.Appeared());

    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdSave)}));
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdClose)}));
    ASSERT_EQ(CellEdit(page, 0, 0), nullptr);

    auto opened = ChooseFile(project);
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdOpen)}));
    ASSERT_TRUE(opened.Appeared());
    ASSERT_EQ(CellEdit(page, 0, 1)->text().toStdString(), "100~5=4");
    ASSERT_EQ(page->Page().IsModified(), 0);

    printed = testing::PrintAndWait(*sheet, output, "Lot", false);
    sheet->close();
    finished = true;
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(finished);

  // What was saved, and what a fresh generator gives its first two labels.
  model::BaseFormat saved;
  int32_t version = 0;
  ASSERT_TRUE(saved.Open(project, &version, nullptr));
  ASSERT_EQ(saved.rows.RowCount(), 3);
  EXPECT_EQ(saved.rows.GetCell(0, 1)->text, "100~5=4");
  EXPECT_EQ(saved.rows.GetCell(2, 1)->kind, model::FormatCell::kRandomNumber);
  EXPECT_EQ(saved.rows.GetCell(2, 1)->prezero, 1);
  model::CrtRandom fresh;
  std::vector<std::string> expected;
  for (int label = 0; label < 2; ++label) {
    for (const model::FormatRow& row : saved.rows.Rows()) {
      for (const model::FormatCell& cell : row.cells) {
        std::string text = model::CellKinds::GenerateText(cell, label, fresh);
        if (!text.empty()) expected.push_back(text);
      }
    }
  }
  ASSERT_EQ(expected[1], "0100");
  ASSERT_EQ(expected[3].size(), 8u);  // the random code
  ASSERT_EQ(expected[5].size(), 3u);  // the random digits
  const std::vector<std::string> words = Words(printed);
  ASSERT_GE(words.size(), expected.size()) << printed << cups.ErrorLog();
  EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + expected.size()), expected)
      << printed;

  // vqprint, a process of its own, prints the same texts from the saved file: a copy in the
  // program folder, where the program cut the thumbnail that the project's image names.
  const std::string pdf = work.File("vqprint.pdf");
  const std::string vqprint = (program.Path() / "vqprint").string();
  std::filesystem::copy_file(vellumora::testing::ToolsDir() + "/vqprint", vqprint);
  const auto run = RunProcess({vqprint, project, pdf});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Words(PdfText(pdf)), words);

  // The next start finds the project again.
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  EXPECT_EQ(settings.LoadFormatLastProject(), project);
  std::vector<std::string> recent;
  settings.ReadRecentList(2, recent, 0);
  EXPECT_EQ(recent, std::vector<std::string>{project});
}

}  // namespace
}  // namespace vellumora::app
