/*
 * Counts days for the update check: today's UTC date becomes a day number, and CheckForUpdates
 * loads the stored state, decides whether to run the dialog, then saves the day of any completed
 * update, the end of the first check and the "Auto prompt" choice.
 */
#include "app/UpdateCheck.h"

#include <chrono>

#include "settings/SettingsFile.h"

namespace vellumora::app {

int32_t UpdateDayNumber(int year, int month, int day) { return year * 365 + month * 30 + day; }

int32_t TodayDayNumber() {
  using namespace std::chrono;
  year_month_day date{floor<days>(system_clock::now())};
  return UpdateDayNumber(static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                         static_cast<int>(unsigned(date.day())));
}

bool AutomaticCheckDue(const settings::UpdateState& state, int32_t today) {
  if (!state.auto_check) return false;
  // Widened to 64 bits so the subtraction cannot overflow. Example: today 1000 and days 994 give
  // 6, which is due while the first check is pending (5) but not later (30).
  int64_t waited = int64_t{today} - int64_t{state.days};
  return waited >= (state.first_check_pending ? 5 : 30);
}

void CheckForUpdates(settings::SettingsFile& settings, bool automatic, int32_t today,
                     const LiveUpdateRunner& run_dialog) {
  settings::UpdateState state = settings.LoadUpdateState();
  // Zero marks a state that has never been noted; today is saved at once, so an automatic start
  // that is not due still records the first day.
  if (state.days == 0) {
    state.days = static_cast<uint32_t>(today);
    state.first_check_pending = true;
    settings.SaveUpdateState(state);
  }
  if (automatic && !AutomaticCheckDue(state, today)) return;
  bool auto_prompt = state.auto_check;
  int32_t days = static_cast<int32_t>(int64_t{today} - int64_t{state.days});
  bool updated = run_dialog && run_dialog(days, automatic, auto_prompt);
  if (updated) state.days = static_cast<uint32_t>(today);
  state.first_check_pending = false;
  state.auto_check = auto_prompt;
  settings.SaveUpdateState(state);
}

}  // namespace vellumora::app
