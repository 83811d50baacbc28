#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

namespace vellumora::model {
struct CommonProps;
}

namespace vellumora::controls {

// The pick list of a project page's common properties: ten rows (border, background, four
// images, four marks), each with its caption and its summary, dropped under the page's pick
// button. A click on a row other than the selected one selects it in the common-properties
// group and reports the pick; any click closes the list.
class ZorderPopup : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kItemCount = 10;
  static constexpr int kControlId = 100;
  static constexpr int kTopLines = 3;  // rows start below three lines across the top

  explicit ZorderPopup(QWidget* page = nullptr);

  // Builds the list, hidden, on the page: anchor 1 is the control the first column lines up
  // with, and the list reaches across to anchor 2's left edge. The group is not owned.
  void Create(QWidget* page, QWidget* anchor1, QWidget* anchor2, model::CommonProps* common);
  // Shows the list under anchor 1 and takes the mouse until the next click.
  void Show();

  bool IsReady() const { return ready_; }
  int ItemHeight() const { return item_height_; }
  int FirstColumnWidth() const { return first_width_; }
  int SecondColumnWidth() const { return second_width_; }

  // The row under a y of the list; -1 above the rows or below the last.
  static int RowAt(int y, int item_height);
  static std::string RowCaption(int row);
  std::string RowSummary(int row) const;

 signals:
  void Picked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Close();

  QPointer<QWidget> anchor1_;
  QPointer<QWidget> anchor2_;
  model::CommonProps* common_ = nullptr;
  int item_height_ = 0;
  int first_width_ = 0;
  int second_width_ = 0;
  bool ready_ = false;
};

}  // namespace vellumora::controls
