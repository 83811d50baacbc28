#pragma once

// The program run as it starts for a user, from inside a test: start-up, the sheet's modal
// loop until the sheet closes. What the test does meanwhile runs from timers it arms first.

#include <QApplication>

#include "app/MainApp.h"
#include "app/SheetMain.h"

namespace vellumora::app::testing {

// The main sheet while the program runs; null before it shows.
inline SheetMain* RunningSheet() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* sheet = qobject_cast<SheetMain*>(window); sheet != nullptr && sheet->isVisible())
      return sheet;
  }
  return nullptr;
}

// Runs the program on a true-colour screen until its sheet closes; its start-up's answer.
inline int RunProgram() {
  MainApp::Desktop desktop;
  desktop.screen_depth = [] { return 24; };
  MainApp program_run(desktop);
  return program_run.InitInstance();
}

}  // namespace vellumora::app::testing
