// The polygon library opened on its own by the running program (the sheet's hidden Help
// button), through the real start-up and the sheet's modal loop: it shows, closes with Cancel
// and remembers the tab it was left on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "MenuDriver.h"
#include "app/MainApp.h"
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
    SheetMain* sheet = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<SheetMain*>(window); found != nullptr && found->isVisible())
        sheet = found;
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
  MainApp::Desktop desktop;
  desktop.screen_depth = [] { return 24; };
  MainApp program_run(desktop);
  EXPECT_EQ(program_run.InitInstance(), 0);
  ASSERT_TRUE(finished);
  EXPECT_EQ(points, "Points = 9");  // the default house: normal edge, no chimney
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  EXPECT_EQ(settings.LoadPolygonLibTab(), editors::PolygonLibrary::kHouse);
}

}  // namespace
}  // namespace vellumora::app
