#pragma once

#include <string>

#include "settings/AppOptions.h"
#include "util/ColorRef.h"

namespace vellumora::controls {

// The rules of the two option dialogs, apart from their widgets: what they show of the general
// options, and the checks that decide whether what the user typed is taken. An apply either
// takes every value and answers an empty text, or takes nothing and answers the message.

inline constexpr const char* kRecentCountMessage =
    "Maximum recent project count must be from 3 to 10";
inline constexpr const char* kEdgeThicknessMessage = "Edge line thickness must be from 1 to 10";
inline constexpr const char* kFalseBorderThicknessMessage =
    "False border thickness must be from 1 to 10";

struct GeneralOptionsForm {
  util::ColorRef paper_color = 0;
  bool no_print_prompt = false;
  bool show_news_page = true;     // shown only; the dialog cannot change it
  std::string recent_count_text;  // as typed
};

GeneralOptionsForm ShowGeneralOptions(const settings::AppOptions& options);
std::string ApplyGeneralOptions(const GeneralOptionsForm& form, settings::AppOptions& options);

struct PreviewLookingForm {
  util::ColorRef edge_color = 0;
  std::string edge_thickness_text;
  util::ColorRef false_border_color = 0;
  std::string false_border_thickness_text;
};

PreviewLookingForm ShowPreviewLooking(const settings::AppOptions& options);
std::string ApplyPreviewLooking(const PreviewLookingForm& form, settings::AppOptions& options);

}  // namespace vellumora::controls
