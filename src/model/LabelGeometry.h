#pragma once

#include "model/Place.h"
#include "util/MessageBoxService.h"

namespace vellumora::model {

// Checks a sheet geometry before it is laid out: margins not negative, label size positive,
// gaps not negative, in that order. The first failure is shown to the user and gives false.
// A value that is not a number fails its check.
bool ValidateLabelGeometry(util::MessageBoxService& owner, const Place& place);

}  // namespace vellumora::model
