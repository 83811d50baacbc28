#pragma once

#include <cstdint>
#include <functional>

#include "settings/SettingsGroups.h"

namespace vellumora::settings {
class SettingsFile;
}

namespace vellumora::app {

// The day number the update check counts in: year x 365 + month x 30 + day.
int32_t UpdateDayNumber(int year, int month, int day);
// Today's day number from the system's UTC date.
int32_t TodayDayNumber();

// Whether the automatic check at start-up is due: only with the automatic check on, and then
// 5 days after the first day the program ran, 30 days after any later check.
bool AutomaticCheckDue(const settings::UpdateState& state, int32_t today);

// Runs the live-update dialog: days since the last update, opened automatically, the "Auto
// prompt" choice (which the dialog may change). True when an update was completed.
using LiveUpdateRunner = std::function<bool(int32_t days, bool automatic, bool& auto_prompt)>;

// The whole check on an open settings file: a first run notes today; the check then runs when
// asked from the menu or when the automatic one is due, and stores the day of a completed
// update, that the first check is over, and the "Auto prompt" choice.
void CheckForUpdates(settings::SettingsFile& settings, bool automatic, int32_t today,
                     const LiveUpdateRunner& run_dialog);

}  // namespace vellumora::app
