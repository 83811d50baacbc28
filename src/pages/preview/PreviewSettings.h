#pragma once

#include <cstdint>

#include "pages/preview/PreviewPageRender.h"
#include "settings/SettingsFile.h"

namespace vellumora::pages {

// What the preview sheet remembers from one run to the next.
struct PreviewState {
  int32_t draw_mode = kDrawRealPage;  // 0..2
  bool false_border = false;
  int32_t active_page = 0;  // 0 the preview, 1 the position page
  bool operator==(const PreviewState&) const = default;
};

inline constexpr int32_t kPreviewSheetPages = 2;

// From an open settings file (the stored choice held to 0..2, the active page to the sheet's
// pages); the defaults where keys are missing.
PreviewState LoadPreviewState(settings::SettingsFile& file);
bool SavePreviewState(settings::SettingsFile& file, const PreviewState& state);

// The same through the program's settings file, when it exists (the main window makes it);
// without it the defaults are used and nothing is written.
PreviewState LoadProgramPreviewState();
bool SaveProgramPreviewState(const PreviewState& state);

}  // namespace vellumora::pages
