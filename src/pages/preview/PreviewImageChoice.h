#pragma once

#include <string>
#include <vector>

#include "model/CommonProps.h"

namespace vellumora::pages {

// The entries of the preview's image list: "image 1" to "image 4", each followed by " - used"
// when the project uses that image.
std::vector<std::string> PreviewImageChoices(const model::CommonProps& common);

// The entry to select after the list is filled again: the previous one, or the first when
// there was none.
int KeptImageChoice(int previous, int count);

}  // namespace vellumora::pages
