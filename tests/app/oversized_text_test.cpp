// A Single project whose label text claims 2 GB (a sparse file of a few kilobytes), met as a
// user meets it: opened from the Single page, and as the last project the start-up reopens.
// Each is refused at once, without the memory the file claims: the program runs under a
// ceiling on the memory it may still take.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "EndToEndKit.h"
#include "MenuDriver.h"
#include "ProgramRun.h"
#include "app/MainApp.h"
#include "model/BaseSingle.h"
#include "pages/MenuCommands.h"
#include "pages/single/SheetMainPgSingle.h"
#include "settings/SettingsFile.h"
#include "support/AddressSpaceCeiling.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using testing::ChooseFile;
using testing::ChooseFromMenu;
using testing::ModalOf;
using testing::RunningSheet;
using vellumora::testing::ScopedAddressSpaceCeiling;

constexpr int64_t kTwoGiB = int64_t{1} << 31;
// Room for the windows and threads the program makes; far less than the file claims.
constexpr int64_t kHeadroom = int64_t{1} << 30;

// A Single project file whose text length claims the rest of a 2 GB file.
void WriteClaimingProject(const std::string& path) {
  model::BaseSingle project;
  project.text = "abc";
  ASSERT_TRUE(project.SaveAs(path));
  vellumora::testing::WriteLengthClaim(path, vellumora::testing::ReadFileBytes(path), 8392,
                                       kTwoGiB);
}

void RememberAsLastSingleProject(const std::string& path) {
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.CreateOrOpen());
  ASSERT_TRUE(settings.SaveSingleLastProject(path));
}

TEST(OversizedText, OpeningItSaysTheProjectCanNotBeOpened) {
  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  const std::string good = work.File("good.vqs");
  std::filesystem::copy_file(program.Template("default.vqs"), good);
  const std::string claiming = work.File("claims 2 GB.vqs");
  ASSERT_NO_FATAL_FAILURE(WriteClaimingProject(claiming));
  ASSERT_NO_FATAL_FAILURE(RememberAsLastSingleProject(good));

  bool finished = false, had_project = false, has_project = true;
  std::string message, title;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    pages::SingleProjectPage& page = sheet->SinglePage()->Logic();
    had_project = page.HasProject() != 0;
    {
      ScopedAddressSpaceCeiling ceiling(kHeadroom);
      auto chosen = ChooseFile(claiming);
      ModalOf<QMessageBox> refused([&](QMessageBox* box) {
        message = box->text().toStdString();
        title = box->windowTitle().toStdString();
        box->button(QMessageBox::Ok)->click();
      });
      ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdOpen)}));
      ASSERT_TRUE(chosen.Appeared());
      ASSERT_TRUE(refused.Appeared());
    }
    has_project = page.HasProject() != 0;
    sheet->close();
    finished = true;
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(had_project);
  EXPECT_EQ(message, "Can not open the project");
  EXPECT_EQ(title, "Message");
  EXPECT_FALSE(has_project);
}

TEST(OversizedText, AsTheLastProjectTheStartUpLeavesThePageEmpty) {
  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  const std::string claiming = work.File("claims 2 GB.vqs");
  ASSERT_NO_FATAL_FAILURE(WriteClaimingProject(claiming));
  ASSERT_NO_FATAL_FAILURE(RememberAsLastSingleProject(claiming));

  bool finished = false, has_project = true, message_shown = true;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    message_shown = QApplication::activeModalWidget() != sheet;
    has_project = sheet->SinglePage()->Logic().HasProject() != 0;
    sheet->close();
    finished = true;
  });
  int result = -1;
  {
    ScopedAddressSpaceCeiling ceiling(kHeadroom);
    result = testing::RunProgram();
  }
  EXPECT_EQ(result, 0);
  ASSERT_TRUE(finished);
  EXPECT_FALSE(message_shown);
  EXPECT_FALSE(has_project);
}

}  // namespace
}  // namespace vellumora::app
