#pragma once

#include <QWidget>
#include <span>
#include <vector>

class QToolButton;

namespace vellumora::controls {

// A row or column of small picture buttons cut from one strip bitmap; a click reports the
// button's command id.
class ButtonStrip : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kControlId = 100;

  explicit ButtonStrip(QWidget* parent = nullptr);

  // Builds the strip at (x, y) with one button per command id, showing image i of the strip
  // bitmap on button i. Horizontal: count x (width + 6) + 8 wide, height + 8 high; vertical:
  // height + 6 wide, count x (width + 6) + 2 high.
  void CreateHorizontalStrip(QWidget* parent, int x, int y, int bitmap_width, int bitmap_height,
                             int bitmap_id, std::span<const int> command_ids);
  void CreateVerticalStrip(QWidget* parent, int x, int y, int bitmap_width, int bitmap_height,
                           int bitmap_id, std::span<const int> command_ids);

  void EnableButton(int command_id, bool enable);
  bool IsButtonEnabled(int command_id) const;
  QToolButton* Button(int command_id) const;

 signals:
  void Command(int command_id);

 private:
  void Create(QWidget* parent, int x, int y, int bitmap_width, int bitmap_height, int bitmap_id,
              std::span<const int> command_ids, bool vertical);

  std::vector<QToolButton*> buttons_;
};

}  // namespace vellumora::controls
