#pragma once

#include <string>

namespace vellumora::editors {

// Lengths in millimetres as the editors show them: two decimals, in the C locale. A stored
// value may hold more digits than are shown; reading back the very text that was shown gives
// the stored value itself, so that opening an editor and pressing OK neither rounds a length
// nor counts as a change.

std::string ShowLength(double value);
// The stored value while the text is still the one shown; otherwise the text read as a number
// (a text that is not a number reads as 0).
double ReadShownLength(const std::string& text, double stored);

}  // namespace vellumora::editors
