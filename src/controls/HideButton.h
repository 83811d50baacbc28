#pragma once

#include <QAbstractButton>

namespace vellumora::controls {

// Control 1002 of every dialog of the program: a button captioned "Hide" that shows only as a
// patch of the dialog's background and does nothing.
class HideButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kControlId = 1002;

  explicit HideButton(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(8, 8); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vellumora::controls
