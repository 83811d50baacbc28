/*
 * Moves ints, doubles and colours between a control's text and values, using WindowText and
 * SetWindowText, the NumberText parsers and the util hex colour converters.
 */
#include "controls/ControlValues.h"

#include <QWidget>
#include <string>

#include "controls/ColorChooser.h"
#include "controls/NumberText.h"
#include "controls/WindowText.h"
#include "util/Units.h"

namespace vellumora::controls {

void SetControlInt(QWidget* control, int32_t value) {
  SetWindowText(control, std::to_string(value));
}

void SetControlDouble(QWidget* control, double value) {
  // Writes two decimals, so 3.14159 written and read back gives 3.14.
  SetWindowText(control, util::FormatDoubleC("%.2f", value));
}

int32_t GetControlInt(const QWidget* control) { return ParseIntText(WindowText(control)); }

int16_t GetControlShort(const QWidget* control) { return ParseShortText(WindowText(control)); }

double GetControlDouble(const QWidget* control) { return ParseDoubleText(WindowText(control)); }

// Clamps after parsing. With a range of 1..50, "80" gives 50, and text that reads as 0 gives 1.
int32_t GetControlIntClamped(const QWidget* control, int32_t minimum, int32_t maximum) {
  int32_t value = GetControlInt(control);
  if (value < minimum) return minimum;
  if (value > maximum) return maximum;
  return value;
}

void SetControlDoubles4(const std::array<QWidget*, 4>& controls,
                        const std::array<double, 4>& values) {
  // Controls and values pair by index.
  for (size_t i = 0; i < controls.size(); ++i) SetControlDouble(controls[i], values[i]);
}

std::array<double, 4> GetControlDoubles4(const std::array<const QWidget*, 4>& controls) {
  std::array<double, 4> values{};
  for (size_t i = 0; i < controls.size(); ++i) values[i] = GetControlDouble(controls[i]);
  return values;
}

void SetControlColor(QWidget* control, util::ColorRef color) {
  SetWindowText(control, util::ColorToHex(color));
}

void SetControlColorAndRedraw(QWidget* control, util::ColorRef color) {
  SetTextAndRedraw(control, util::ColorToHex(color));
}

util::ColorRef GetControlColor(const QWidget* control) {
  return util::HexToColor(WindowText(control));
}

bool ChooseControlColor(QWidget* control, ColorChooser& chooser) {
  util::ColorRef shown = GetControlColor(control);
  util::ColorRef chosen = shown;
  // The chooser edits a copy, so a cancel changes nothing. Picking the colour already shown also
  // returns false without rewriting the text.
  if (!chooser.Choose(chosen) || chosen == shown) return false;
  SetControlColor(control, chosen);
  return true;
}

}  // namespace vellumora::controls
