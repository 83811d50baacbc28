#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class QMenu;

namespace vellumora::tools {

// The record manager's own menu bar: its items drawn from the left edge, each a fixed width and
// 8 pixels apart; a left click makes the item hot (a sunken frame) and pops its menu up under
// it until a command is chosen or the menu closes.
class RecordMenuBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kGap = 8;

  explicit RecordMenuBar(QWidget* parent = nullptr);

  // A new item of that width; its menu belongs to the bar.
  QMenu* AddMenu(const QString& title, int width);

  int HotItem() const { return hot_; }
  QRect ItemRect(int item) const;
  int ItemCount() const { return static_cast<int>(items_.size()); }
  QMenu* Menu(int item) const { return items_[static_cast<size_t>(item)].menu; }
  // Pops the item's menu up under it, as a click does.
  void PopupItem(int item);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  struct Item {
    QString title;
    int width;
    QMenu* menu;
  };

  std::vector<Item> items_;
  int hot_ = -1;
};

}  // namespace vellumora::tools
