/*
 * Shows millimetre lengths to two decimals and reads them back, keeping the stored value whenever
 * the shown text is unchanged.
 */
#include "editors/ShownLength.h"

#include "controls/NumberText.h"
#include "util/Units.h"

namespace vellumora::editors {

std::string ShowLength(double value) { return util::FormatDoubleC("%.2f", value); }

double ReadShownLength(const std::string& text, double stored) {
  if (text == ShowLength(stored)) return stored;
  return controls::ParseDoubleText(text);
}

}  // namespace vellumora::editors
