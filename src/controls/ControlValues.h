#pragma once

#include <array>
#include <cstdint>

#include "util/ColorRef.h"

class QWidget;

namespace vellumora::controls {

class ColorChooser;

// Numbers and colours moved between controls and values. Numbers are written in the C locale
// and read with the saturating, locale-free readers of NumberText.h: a text that is not a
// number reads as 0.

void SetControlInt(QWidget* control, int32_t value);    // "%d"
void SetControlDouble(QWidget* control, double value);  // "%.2f"
int32_t GetControlInt(const QWidget* control);
int16_t GetControlShort(const QWidget* control);
double GetControlDouble(const QWidget* control);
// GetControlInt held to minimum..maximum.
int32_t GetControlIntClamped(const QWidget* control, int32_t minimum, int32_t maximum);

void SetControlDoubles4(const std::array<QWidget*, 4>& controls,
                        const std::array<double, 4>& values);
std::array<double, 4> GetControlDoubles4(const std::array<const QWidget*, 4>& controls);

// A colour as six hexadecimal digits, red first.
void SetControlColor(QWidget* control, util::ColorRef color);
void SetControlColorAndRedraw(QWidget* control, util::ColorRef color);
util::ColorRef GetControlColor(const QWidget* control);

// Runs the colour dialog preset with the control's colour; when the user confirms a different
// colour it is written into the control and the answer is true. Otherwise false, and the
// control keeps its text.
bool ChooseControlColor(QWidget* control, ColorChooser& chooser);

}  // namespace vellumora::controls
