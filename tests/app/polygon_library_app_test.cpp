// The polygon library opened on its own by the running program (the sheet's hidden Help
// button), through the real start-up and the sheet's modal loop: it shows, closes with Cancel
// and remembers the tab it was left on.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "MenuDriver.h"
#include "ProgramRun.h"
#include "controls/ControlId.h"
#include "controls/TextStatic.h"
#include "editors/polygon/DlgPolygonLib.h"
#include "settings/SettingsFile.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using controls::FindControl;
using testing::ModalOf;

TEST(PolygonLibraryInTheProgram, OpensFromTheHiddenHelpButtonAndRemembersItsTab) {
  vellumora::testing::TempProgramFolder program;
  bool finished = false;
  std::string points;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = testing::RunningSheet();
    ASSERT_NE(sheet, nullptr);
    ModalOf<editors::DlgPolygonLib> library([&](editors::DlgPolygonLib* dialog) {
      dialog->findChild<QTabWidget*>("tabs")->setCurrentIndex(editors::PolygonLibrary::kHouse);
      points =
          FindControl<controls::TextStatic>(dialog, editors::DlgPolygonLib::kPointsLabelId)->Text();
      FindControl<QPushButton>(dialog, controls::kCancelButtonId)->click();
    });
    FindControl<QPushButton>(sheet, SheetMain::kIdHelp)->click();
    ASSERT_TRUE(library.Appeared());
    sheet->close();
    finished = true;
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(finished);
  EXPECT_EQ(points, "Points = 9");  // the default house: normal edge, no chimney
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  EXPECT_EQ(settings.LoadPolygonLibTab(), editors::PolygonLibrary::kHouse);
}

}  // namespace
}  // namespace vellumora::app
