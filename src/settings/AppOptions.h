#pragma once

#include <cstdint>

#include "util/ColorRef.h"

namespace vellumora::settings {

// The general options. The values here are the documented defaults, the ones a missing key
// gets: the program runs on them when the settings cannot be read. Loading the general section
// sets every field, from the file or from the key's default. The main sheet owns the one
// instance and hands it to whoever reads or edits it.
struct AppOptions {
  util::ColorRef PaperColor = 0xFFFFFF;  // paper colour of the previews (white)
  util::ColorRef EdgeColor = 0xFF0000;   // the preview's edge lines (blue)
  int32_t EdgeThickness = 2;             // width of those lines
  util::ColorRef FalseBorderColor = 0;   // colour of the false border (black)
  int32_t FalseBorderThickness = 1;      // width of the false border
  uint8_t AlwaysOnTop = 0;               // main window topmost
  uint8_t AutoSaveRecord = 0;            // edited records saved without asking
  uint8_t NoPrintPrompt = 0;             // print without the confirmation dialog
  uint8_t ShowNewsPage = 1;              // the News page is shown
  uint8_t MaxRecentCount = 5;            // recent projects shown per kind, 3 to 10 once loaded

  friend bool operator==(const AppOptions&, const AppOptions&) = default;
};

// Bounds the loaded recent-project count is held to.
inline constexpr uint8_t kMinRecentCount = 3;
inline constexpr uint8_t kMaxRecentCount = 10;

}  // namespace vellumora::settings
