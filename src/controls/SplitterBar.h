#pragma once

#include <QWidget>

namespace vellumora::controls {

// A thin bar the user drags across its owner: a vertical bar moves left and right, a
// horizontal one up and down. The owner places it and hears when a drag ends.
class SplitterBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kControlId = 100;

  SplitterBar(QWidget* owner, bool vertical);

  bool IsVertical() const { return vertical_; }
  bool IsDragging() const { return dragging_; }
  // Where the bar goes for the pointer at this position in the owner: 2 pixels wide across
  // position - 1 .. position + 1, keeping the other side of the current rectangle.
  static QRect BarRectAt(bool vertical, const QPoint& position, const QRect& current);

 signals:
  void Moved(SplitterBar* bar);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool vertical_;
  bool dragging_ = false;
};

}  // namespace vellumora::controls
