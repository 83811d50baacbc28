/*
 * Moves the preview sheet's draw mode, false-border switch and active tab between a PreviewState
 * and the settings file. The file is either one the caller already opened, or the program's own,
 * opened for the single call.
 */
#include "pages/preview/PreviewSettings.h"

namespace vellumora::pages {

PreviewState LoadPreviewState(settings::SettingsFile& file) {
  const settings::PreviewOptions options = file.LoadPreviewOptions();
  PreviewState state;
  state.draw_mode = options.draw;
  state.false_border = options.false_border != 0;
  state.active_page = file.LoadPreviewLastPage(kPreviewSheetPages);
  return state;
}

bool SavePreviewState(settings::SettingsFile& file, const PreviewState& state) {
  settings::PreviewOptions options;
  options.draw = state.draw_mode;
  options.false_border = state.false_border ? 1 : 0;
  const bool saved_options = file.SavePreviewOptions(options);
  // The page is written even when the options failed to save; the result is true only when both
  // writes succeeded.
  const bool saved_page = file.SavePreviewLastPage(state.active_page);
  return saved_options && saved_page;
}

PreviewState LoadProgramPreviewState() {
  settings::SettingsFile file;
  // A missing settings file gives the defaults.
  if (!file.OpenExisting()) return PreviewState();
  return LoadPreviewState(file);
}

bool SaveProgramPreviewState(const PreviewState& state) {
  settings::SettingsFile file;
  // The && stops the save when the file does not open, so nothing is written.
  return file.OpenExisting() && SavePreviewState(file, state);
}

}  // namespace vellumora::pages
