#pragma once

#include <QLineEdit>

namespace vellumora::controls {

// An edit box that tells its parent when Enter is pressed in it (once per key press), keeping
// the selection as it was.
class KeyEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit KeyEdit(QWidget* parent = nullptr);

 signals:
  void EnterPressed(KeyEdit* edit);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vellumora::controls
