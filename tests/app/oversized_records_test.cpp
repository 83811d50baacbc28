// Multiple projects whose record list is larger than the program holds (more than 2 GiB in
// all, hundreds of millions of empty records, or merely more than the memory left), in the
// current and the old versions, met as a user meets them: opened from the Multiple page, and
// as the last Multiple project that the start-up reopens. The program runs under a ceiling on
// the memory it may still take; each file is refused at once and the program runs on.

#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>

#include "EndToEndKit.h"
#include "ProgramRun.h"
#include "app/MainApp.h"
#include "model/HugeRecordLists.h"
#include "pages/multiple/SheetMainPgMultiple.h"
#include "settings/SettingsFile.h"
#include "support/AddressSpaceCeiling.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using model::testing::HugeList;
using model::testing::HugeListFile;
using model::testing::ListHolder;
using testing::RunningSheet;
using vellumora::testing::ScopedAddressSpaceCeiling;

// Room for the windows and threads the program makes; far less than the lists claim.
constexpr int64_t kHeadroom = int64_t{1} << 30;

std::vector<HugeListFile> ProjectFiles(const vellumora::testing::TempDir& dir) {
  return model::testing::WriteHugeListFiles(
      dir, {ListHolder::kProject, ListHolder::kVersion2, ListHolder::kVersion1},
      {HugeList::kBeyondTheWriter, HugeList::kEmptyRecords, HugeList::kLargeButValid});
}

TEST(OversizedRecords, OpeningOneSaysTheProjectCanNotBeOpened) {
  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  const std::vector<HugeListFile> files = ProjectFiles(work);
  ASSERT_EQ(files.size(), 9u);
  const std::string good = work.File("good.vqm");
  std::filesystem::copy_file(program.Template("default.vqm"), good);
  {
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.CreateOrOpen());
    ASSERT_TRUE(settings.SaveMultipleLastProject(good));
  }

  bool finished = false, had_project = false;
  std::vector<testing::OpenAnswer> answers;
  std::vector<int> projects;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->SetActiveIndex(1);
    pages::MultipleProjectPage& page = sheet->MultiplePage()->Logic();
    had_project = page.HasProject() != 0;
    for (const HugeListFile& file : files) {
      ScopedAddressSpaceCeiling ceiling(kHeadroom);
      answers.push_back(testing::OpenThroughMenu(*sheet, file.path));
      projects.push_back(page.HasProject());
    }
    sheet->close();
    finished = true;
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(had_project);
  ASSERT_EQ(answers.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].what);
    EXPECT_TRUE(answers[i].file_chosen);
    EXPECT_TRUE(answers[i].message_shown);
    EXPECT_EQ(answers[i].message, "Can not open the project");
    EXPECT_EQ(answers[i].caption, "Message");
    EXPECT_EQ(projects[i], 0);
  }
}

TEST(OversizedRecords, AsTheLastMultipleProjectTheStartUpLeavesThePageEmpty) {
  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  const std::vector<HugeListFile> files = ProjectFiles(work);
  ASSERT_EQ(files.size(), 9u);
  for (const HugeListFile& file : files) {
    SCOPED_TRACE(file.what);
    {
      settings::SettingsFile settings;
      ASSERT_TRUE(settings.CreateOrOpen());
      ASSERT_TRUE(settings.SaveMultipleLastProject(file.path));
    }
    bool running = false, message_shown = true;
    int project = -1;
    QTimer::singleShot(0, [&] {
      SheetMain* sheet = RunningSheet();
      ASSERT_NE(sheet, nullptr);
      running = true;
      message_shown = QApplication::activeModalWidget() != sheet;
      project = sheet->MultiplePage()->Logic().HasProject();
      sheet->close();
    });
    int result = -1;
    {
      ScopedAddressSpaceCeiling ceiling(kHeadroom);
      result = testing::RunProgram();
    }
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(running);
    EXPECT_FALSE(message_shown);
    EXPECT_EQ(project, 0);
  }
}

}  // namespace
}  // namespace vellumora::app
