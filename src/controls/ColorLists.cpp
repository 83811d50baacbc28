/*
 * Moves colour arrays into and out of a combo box as hexadecimal text, and reports whether a list
 * view row is selected.
 */
#include "controls/ColorLists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <algorithm>

#include "util/Units.h"

namespace vellumora::controls {

void FillColorCombo(QComboBox* combo, std::span<const util::ColorRef> colors) {
  for (util::ColorRef color : colors) {
    // Entries at or above 0x1000000, such as kUnusedColor, are skipped, so combo row i need not
    // match array index i.
    if (color < 0x1000000) combo->addItem(QString::fromStdString(util::ColorToHex(color)));
  }
  combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void ReadColorCombo(const QComboBox* combo, std::span<util::ColorRef> colors) {
  // At most as many rows as the array holds are read; extra combo rows are ignored.
  size_t shown = std::min(static_cast<size_t>(std::max(combo->count(), 0)), colors.size());
  for (size_t i = 0; i < shown; ++i) {
    colors[i] = util::HexToColor(combo->itemText(static_cast<int>(i)).toStdString());
  }
  for (size_t i = shown; i < colors.size(); ++i) colors[i] = kUnusedColor;
}

bool IsListItemSelected(const QAbstractItemView* list, int item) {
  // A null list, model or selection model reads as not selected.
  if (list == nullptr || list->model() == nullptr || list->selectionModel() == nullptr) {
    return false;
  }
  return list->selectionModel()->isRowSelected(item, list->rootIndex());
}

}  // namespace vellumora::controls
