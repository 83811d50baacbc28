#pragma once

#include "model/Place.h"
#include "util/MessageBoxService.h"

namespace vellumora::model {

// The refusal of a label width or height that is not above 0.
inline constexpr const char* kLabelSizeNotPositive =
    "Label size must be positive value,\nplease set it properly.";

// Checks a sheet geometry before it is laid out: margins not negative, label size positive,
// gaps not negative, in that order. The first failure is shown to the user and gives false.
// A value that is not a number fails its check.
bool ValidateLabelGeometry(util::MessageBoxService& owner, const Place& place);

}  // namespace vellumora::model
