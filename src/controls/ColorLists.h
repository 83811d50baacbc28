#pragma once

#include <span>

#include "util/ColorRef.h"

class QAbstractItemView;
class QComboBox;

namespace vellumora::controls {

// The marker of an unused entry in a colour list (an image's transparent colours).
inline constexpr util::ColorRef kUnusedColor = 0xFF000000;

// Adds the hexadecimal text of every used colour (below 0x1000000) in array order, then selects
// the first item.
void FillColorCombo(QComboBox* combo, std::span<const util::ColorRef> colors);
// Reads the shown items back from the start of the array; every later entry becomes unused, so
// an entry removed from the list moves the later ones up.
void ReadColorCombo(const QComboBox* combo, std::span<util::ColorRef> colors);

// Whether the row of a list view is selected.
bool IsListItemSelected(const QAbstractItemView* list, int item);

}  // namespace vellumora::controls
