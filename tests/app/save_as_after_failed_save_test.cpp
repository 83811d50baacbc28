// Save as on a changed project whose own file is read-only, as a user meets it: the program asks
// whether to save the changes first, Yes tries the old file and says that it can not, and the
// Save as still writes the project, the changes with it, to the name the user chose.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "EndToEndKit.h"
#include "MenuDriver.h"
#include "ProgramRun.h"
#include "controls/ControlId.h"
#include "controls/LabelRichEdit.h"
#include "model/BaseSingle.h"
#include "pages/MenuCommands.h"
#include "pages/single/SheetMainPgSingle.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using testing::ChooseFile;
using testing::ChooseFromMenu;
using testing::ModalOf;
using testing::RunningSheet;
using vellumora::testing::ReadFileBytes;

TEST(SaveAs, GoesOnToTheChosenNameAfterTheSaveBeforeItFailed) {
  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  const std::string locked = work.File("locked.vqs");
  const std::string chosen = work.File("copy.vqs");
  std::filesystem::copy_file(program.Template("default.vqs"), locked);
  // No write permission for anyone: the program keeps such a file as it is, even for root.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
  const std::string locked_bytes = ReadFileBytes(locked);
  {
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.CreateOrOpen());
    ASSERT_TRUE(settings.SaveSingleLastProject(locked));
  }

  bool finished = false, dialog_shown = false;
  std::vector<std::string> told;
  std::string title;
  int modified = -1;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    auto* text = controls::FindControl<controls::LabelRichEdit>(
        sheet->SinglePage(), pages::SheetMainPgSingle::kIdLabelText);
    ASSERT_NE(text, nullptr);
    text->selectAll();
    QTest::keyClicks(text, "Edited while locked");

    // The save question, Yes; then the failure of that save, OK.
    ModalOf<QMessageBox> question([&told](QMessageBox* box) {
      told.push_back(box->text().toStdString());
      ModalOf<QMessageBox> failure([&told](QMessageBox* shown) {
        told.push_back(shown->text().toStdString());
        QTest::mouseClick(shown->button(QMessageBox::Ok), Qt::LeftButton);
      });
      QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    auto save_as = ChooseFile(chosen);
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdSaveAs)}));
    dialog_shown = save_as.Appeared();
    title = sheet->windowTitle().toStdString();
    modified = sheet->SinglePage()->Page().IsModified();
    // Changes left unsaved are dropped at exit rather than asked about.
    if (modified != 0) {
      ModalOf<QMessageBox> no([](QMessageBox* box) {
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
      });
    }
    sheet->close();
    finished = true;
  });
  // Should anything stop the run, the program still ends.
  QTimer::singleShot(20000, [] {
    if (SheetMain* sheet = RunningSheet()) sheet->close();
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(finished);

  EXPECT_TRUE(dialog_shown);
  EXPECT_EQ(told, (std::vector<std::string>{"Save change of the Single project?",
                                            "Can not save the file"}));
  ASSERT_TRUE(std::filesystem::exists(chosen));
  model::BaseSingle saved;
  int32_t version = 0;
  ASSERT_TRUE(saved.Open(chosen, &version, nullptr));
  EXPECT_EQ(saved.text, "Edited while locked");
  EXPECT_EQ(title, "Vellumora - " + chosen);
  EXPECT_EQ(modified, 0);
  EXPECT_EQ(ReadFileBytes(locked), locked_bytes);
}

}  // namespace
}  // namespace vellumora::app
