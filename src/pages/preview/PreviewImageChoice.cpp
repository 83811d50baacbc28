/*
 * Builds the preview's image-list entries from the project's image slots, and picks which entry to
 * select again after the list is refilled.
 */
#include "pages/preview/PreviewImageChoice.h"

namespace vellumora::pages {

std::vector<std::string> PreviewImageChoices(const model::CommonProps& common) {
  std::vector<std::string> choices;
  for (int i = 0; i < model::CommonProps::ImageCount(); ++i) {
    std::string text = "image " + std::to_string(i + 1);
    if (common.images[i].used != 0) text += " - used";
    choices.push_back(text);
  }
  return choices;
}

// An index outside the list, such as -1 or one past a shorter list, falls back to entry 0.
int KeptImageChoice(int previous, int count) {
  return previous >= 0 && previous < count ? previous : 0;
}

}  // namespace vellumora::pages
