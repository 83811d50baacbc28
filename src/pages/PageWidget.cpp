/*
 * Gives a page widget the dialog brush colour as its background, through auto-fill and the
 * palette's Window colour.
 */
#include "pages/PageWidget.h"

#include <QPalette>

#include "platform/QtColor.h"
#include "settings/AppBrushes.h"

namespace vellumora::pages {

void PageWidget::FillWithDialogColour() {
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, platform::ToQColor(settings::AppBrushes::DialogBrush));
  setPalette(colors);
}

}  // namespace vellumora::pages
