// Projects whose label text, record or Format cell claims 2 GB (a sparse file of a few
// kilobytes), met as a user meets them: a Single project opened from its page, and projects of
// every kind as the last projects the start-up reopens.
// Each is refused at once, without the memory the file claims: the program runs under a
// ceiling on the memory it may still take.

#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>

#include "EndToEndKit.h"
#include "ProgramRun.h"
#include "app/MainApp.h"
#include "model/ClaimingFiles.h"
#include "pages/format/SheetMainPgFormat.h"
#include "pages/multiple/SheetMainPgMultiple.h"
#include "pages/single/SheetMainPgSingle.h"
#include "settings/SettingsFile.h"
#include "support/AddressSpaceCeiling.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using testing::RunningSheet;
using vellumora::testing::ScopedAddressSpaceCeiling;

// Room for the windows and threads the program makes; far less than the file claims.
constexpr int64_t kHeadroom = int64_t{1} << 30;

TEST(OversizedText, OpeningItSaysTheProjectCanNotBeOpened) {
  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  const std::string good = work.File("good.vqs");
  std::filesystem::copy_file(program.Template("default.vqs"), good);
  const std::vector<model::testing::ClaimingFile> files = model::testing::WriteClaimingFiles(work);
  ASSERT_EQ(files.size(), 4u);
  const std::string claiming = files[0].path;  // the Single project
  {
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.CreateOrOpen());
    ASSERT_TRUE(settings.SaveSingleLastProject(good));
  }

  bool finished = false, had_project = false, has_project = true;
  testing::OpenAnswer answer;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    pages::SingleProjectPage& page = sheet->SinglePage()->Logic();
    had_project = page.HasProject() != 0;
    {
      ScopedAddressSpaceCeiling ceiling(kHeadroom);
      answer = testing::OpenThroughMenu(*sheet, claiming);
    }
    has_project = page.HasProject() != 0;
    sheet->close();
    finished = true;
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(had_project);
  EXPECT_TRUE(answer.file_chosen);
  EXPECT_TRUE(answer.message_shown);
  EXPECT_EQ(answer.message, "Can not open the project");
  EXPECT_EQ(answer.caption, "Message");
  EXPECT_FALSE(has_project);
}

TEST(OversizedText, AsTheLastProjectsTheStartUpLeavesThePagesEmpty) {
  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  const std::vector<model::testing::ClaimingFile> files = model::testing::WriteClaimingFiles(work);
  ASSERT_EQ(files.size(), 4u);
  {
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.CreateOrOpen());
    ASSERT_TRUE(settings.SaveSingleLastProject(files[0].path));
    ASSERT_TRUE(settings.SaveMultipleLastProject(files[1].path));
    ASSERT_TRUE(settings.SaveFormatLastProject(files[2].path));
  }

  bool finished = false, message_shown = true;
  int projects = -1;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    message_shown = QApplication::activeModalWidget() != sheet;
    projects = sheet->SinglePage()->Logic().HasProject() +
               sheet->MultiplePage()->Logic().HasProject() +
               sheet->FormatPage()->Logic().HasProject();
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
  EXPECT_EQ(projects, 0);
}

}  // namespace
}  // namespace vellumora::app
