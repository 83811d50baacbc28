/*
 * Runs Qt's non-native colour dialog, preset with the given colour and modal over the parent, and
 * writes the chosen colour back only when the user accepts.
 */
#include "controls/QtColorChooser.h"

#include <QColorDialog>

#include "platform/QtColor.h"

namespace vellumora::controls {

bool QtColorChooser::Choose(util::ColorRef& color) {
  QColorDialog dialog(platform::ToQColor(color), parent_.data());
  dialog.setObjectName("colorDialog");
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  color = platform::FromQColor(dialog.selectedColor());
  return true;
}

}  // namespace vellumora::controls
