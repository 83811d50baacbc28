#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <string>
#include <string_view>

#include "controls/ButtonBitmaps.h"

namespace vellumora::controls {

// A button that shows a picture for each state (normal, pressed, disabled) and a tool tip. It
// takes the size of its picture. An unknown picture id shows picture 249 in every state.
class TipBitmapButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit TipBitmapButton(QWidget* parent = nullptr);
  TipBitmapButton(int bitmap_id, std::string_view tip, QWidget* parent = nullptr);

  // Replaces the picture and the tip.
  void SetBitmap(int bitmap_id, std::string_view tip);

  const ButtonBitmapSet& Bitmaps() const { return bitmaps_; }
  // The tip as shown: the text followed by one blank.
  QString TipText() const { return toolTip(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ButtonBitmapSet bitmaps_;
  QPixmap normal_;
  QPixmap selected_;
  QPixmap disabled_;
};

}  // namespace vellumora::controls
