// The program started with a last project on every page: from the start the title and the
// Preview and Print buttons speak for the page in front (the one active at the last exit),
// not for whichever page happened to reopen its project last.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>

#include "ProgramRun.h"
#include "controls/ControlId.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using testing::RunningSheet;

struct SeenAtStart {
  bool shown = false;
  int active = -1;
  std::string title;
  bool preview = false;
  bool print = false;
};

// Starts the program and notes what its window shows once it is up, then closes it.
SeenAtStart StartAndLook() {
  SeenAtStart seen;
  QTimer::singleShot(0, [&seen] {
    SheetMain* sheet = RunningSheet();
    if (sheet == nullptr) return;
    seen.shown = true;
    seen.active = sheet->Tabs()->currentIndex();
    seen.title = sheet->windowTitle().toStdString();
    seen.preview = controls::FindControl<QPushButton>(sheet, SheetMain::kIdPreview)->isEnabled();
    seen.print = controls::FindControl<QPushButton>(sheet, SheetMain::kIdPrint)->isEnabled();
    sheet->close();
  });
  // Should the window never come, the program still ends.
  QTimer::singleShot(8000, [] {
    if (SheetMain* sheet = RunningSheet()) sheet->close();
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  return seen;
}

TEST(StartUp, TitleAndButtonsFollowThePageInFront) {
  struct Case {
    int active;        // the page active at the last exit: Single, Multiple, Format, News
    bool active_gone;  // its project file deleted since
  };
  const Case cases[] = {{0, false}, {1, false}, {2, false}, {3, false},
                        {0, true},  {1, true},  {2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("active page " + std::to_string(c.active) +
                 (c.active_gone ? ", its file gone" : ""));
    vellumora::testing::TempProgramFolder program;
    vellumora::testing::TempDir work;
    const std::string paths[] = {work.File("single.vqs"), work.File("multiple.vqm"),
                                 work.File("format.vqf")};
    const char* templates[] = {"default.vqs", "default.vqm", "default.vqf"};
    for (int page = 0; page < 3; ++page) {
      std::filesystem::copy_file(program.Template(templates[page]), paths[page]);
    }
    {
      settings::SettingsFile settings;
      ASSERT_TRUE(settings.CreateOrOpen());
      ASSERT_TRUE(settings.SaveSingleLastProject(paths[0]));
      ASSERT_TRUE(settings.SaveMultipleLastProject(paths[1]));
      ASSERT_TRUE(settings.SaveFormatLastProject(paths[2]));
      ASSERT_TRUE(settings.SaveMainLastPage(c.active));
    }
    if (c.active_gone) std::filesystem::remove(paths[c.active]);

    const SeenAtStart seen = StartAndLook();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.active, c.active);
    const bool with_project = c.active < 3 && !c.active_gone;
    std::string title = "Vellumora";
    if (c.active == 3) title += " - News";
    if (with_project) title += " - " + paths[c.active];
    EXPECT_EQ(seen.title, title);
    EXPECT_EQ(seen.preview, with_project);
    EXPECT_EQ(seen.print, with_project);
  }
}

}  // namespace
}  // namespace vellumora::app
