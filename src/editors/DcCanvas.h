#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

namespace vellumora::render {
class Dc;
}

namespace vellumora::editors {

// A drawing area of an editor: its owner draws the picture through the device-context layer
// (the same drawing code the labels use), and hears of double-clicks in it.
class DcCanvas : public QWidget {
  Q_OBJECT

 public:
  using Painter = std::function<void(render::Dc& dc)>;

  explicit DcCanvas(QWidget* parent = nullptr);
  void SetPainter(Painter painter);

 signals:
  // A double-click of the left button, in the canvas's own pixels.
  void DoubleClicked(QPoint at);
  // The right button went down, in the canvas's own pixels.
  void RightPressed(QPoint at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Painter painter_;
};

}  // namespace vellumora::editors
