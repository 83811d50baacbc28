#pragma once

#include <QDialog>
#include <QWidget>

#include "render/printjob/StartPrintingConfirmation.h"

class QCheckBox;

namespace vellumora::render {

// The "Start printing" dialog over its logic: a bevelled text area that asks the user to press
// "Begin" or "Cancel", the two buttons, the "Do not show next time" check box, and the inert
// patch of control 1002. No button takes Enter; Escape and the close box cancel. Each widget's
// objectName is its control id.
class DlgStartPrinting : public QDialog {
 public:
  DlgStartPrinting(StartPrintingDialogLogic& logic, QWidget* parent = nullptr);
  ~DlgStartPrinting() override;  // hands the check box to the logic

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  StartPrintingDialogLogic& logic_;
  QCheckBox* do_not_show_ = nullptr;
};

// The text area (control 1064): eight bevel lines inside a 3-pixel margin, a light grey field,
// and the request in blue, centred.
class StartPrintingTextArea : public QWidget {
 public:
  explicit StartPrintingTextArea(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(320, 90); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Runs the dialog modally over a parent window.
class QtStartPrintingPrompt : public StartPrintingPrompt {
 public:
  explicit QtStartPrintingPrompt(QWidget* parent = nullptr) : parent_(parent) {}
  void Run(StartPrintingDialogLogic& logic) override;

 private:
  QWidget* parent_;
};

}  // namespace vellumora::render
