#pragma once

#include <functional>

#include "model/CrtRandom.h"
#include "settings/AppOptions.h"
#include "util/MessageBoxService.h"

namespace vellumora::app {

inline constexpr const char* kPoorColorsCaption = "Poor system colors";
inline constexpr const char* kPoorColorsText =
    "Vellumora needs more colors to run,\nplease adjust your System color to True color (32 "
    "bits).\n\nThank you\n";
// X11 true colour reports 24 bits per pixel; that is as good as the 32 asked for.
inline constexpr int kTrueColorDepth = 24;
// Start-up could not publish the running instance: a later start will not find this one.
inline constexpr const char* kNotSingleInstance =
    "Vellumora can not make sure that only one copy of it runs:\n";

// Refuses a display with fewer colours than true colour, telling the user; true when refused.
bool RefuseFewColors(int screen_depth, util::MessageBoxService& messages);

// The program: start-up and the run of the main sheet. It owns the values the whole program
// shares and hands them to the sheet.
class MainApp {
 public:
  // What start-up asks of the desktop, replaceable for tests: the screen's colour depth and the
  // message box without an owner.
  struct Desktop {
    std::function<int()> screen_depth;
    util::MessageBoxService* messages = nullptr;
  };

  MainApp();
  explicit MainApp(const Desktop& desktop);

  // Refuses too few colours, hands over to a running instance, or runs the main sheet until it
  // closes. Always 0: every failure has been told to the user by then.
  int InitInstance();

  model::CrtRandom& Random() { return random_; }
  settings::AppOptions& Options() { return options_; }

 private:
  Desktop desktop_;
  model::CrtRandom random_;
  settings::AppOptions options_;
};

}  // namespace vellumora::app
