/*
 * The "Hide" button registers its control id, never takes focus, sizes itself to its 8-by-8 hint
 * and paints only the dialog brush.
 */
#include "controls/HideButton.h"

#include <QPainter>

#include "controls/ControlId.h"
#include "platform/QtColor.h"
#include "settings/AppBrushes.h"

namespace vellumora::controls {

HideButton::HideButton(QWidget* parent) : QAbstractButton(parent) {
  SetControlId(this, kControlId);
  setText("Hide");
  setFocusPolicy(Qt::NoFocus);
  resize(sizeHint());
}

void HideButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The caption and the pressed state are never drawn; the whole button is one patch of dialog
  // colour.
  painter.fillRect(rect(), platform::ToQColor(settings::AppBrushes::DialogBrush));
}

}  // namespace vellumora::controls
