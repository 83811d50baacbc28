#pragma once

#include <array>

#include "controls/BaseDialog.h"
#include "render/printers/PrinterList.h"
#include "tools/printer_setup/PrintImageLogic.h"

class QCheckBox;

namespace vellumora::tools {

class ImagePairView;

// "Printing image": the sample opaque and with the checked colours left out, side by side, and
// "Print" to print the same pair on the chosen printer.
class DlgPrintImage : public controls::BaseDialog {
  Q_OBJECT

 public:
  DlgPrintImage(render::PrinterList& printers, const controls::DialogServices& services,
                QWidget* parent = nullptr);

  void Print();

 private:
  void ColorToggled();

  render::PrinterList& printers_;
  PrintImageLogic logic_;
  ImagePairView* view_ = nullptr;
  std::array<QCheckBox*, 5> colors_{};
  QCheckBox* frames_ = nullptr;
};

// The drawing area: the pair as the screen shows it.
class ImagePairView : public QWidget {
  Q_OBJECT

 public:
  explicit ImagePairView(const PrintImageLogic& logic, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  void SetFrames(bool frames);
  // Redraws the transparent copy only.
  void RedrawTransparent();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PrintImageLogic& logic_;
  bool frames_ = true;
  QRect transparent_;
};

}  // namespace vellumora::tools
