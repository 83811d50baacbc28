/*
 * A button that draws one of three pixmaps loaded by SetBitmap, chosen by its state at paint time,
 * and fixes its own size to the normal picture.
 */
#include "controls/TipBitmapButton.h"

#include <QPainter>

#include "controls/WindowText.h"
#include "render/dc/DisplayText.h"

namespace vellumora::controls {

TipBitmapButton::TipBitmapButton(QWidget* parent) : QAbstractButton(parent) {
  // With no tip, the tool tip is a single blank.
  SetBitmap(kFallbackButtonBitmap, "");
}

TipBitmapButton::TipBitmapButton(int bitmap_id, std::string_view tip, QWidget* parent)
    : QAbstractButton(parent) {
  SetBitmap(bitmap_id, tip);
}

void TipBitmapButton::SetBitmap(int bitmap_id, std::string_view tip) {
  bitmaps_ = ButtonBitmapSetFor(bitmap_id);
  normal_ = QPixmap::fromImage(LoadButtonBitmap(bitmaps_.normal));
  selected_ = QPixmap::fromImage(LoadButtonBitmap(bitmaps_.selected));
  disabled_ = QPixmap::fromImage(LoadButtonBitmap(bitmaps_.disabled));
  setToolTip(render::DecodeDisplayText(tip) + QLatin1Char(' '));
  // Runs after the pixmaps load, because sizeHint reads normal_; a normal picture that fails to
  // load gives 24 by 22.
  setFixedSize(sizeHint());
  update();
}

QSize TipBitmapButton::sizeHint() const {
  return normal_.isNull() ? QSize(24, 22) : normal_.size();
}

void TipBitmapButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Disabled is tested first, so a disabled button held down still shows the disabled picture.
  const QPixmap& picture = !isEnabled() ? disabled_ : isDown() ? selected_ : normal_;
  painter.drawPixmap(0, 0, picture);
}

}  // namespace vellumora::controls
