#pragma once

#include <QPointer>
#include <QWidget>

#include "controls/ColorChooser.h"

namespace vellumora::controls {

// Qt's colour dialog, modal over the owner window.
class QtColorChooser : public ColorChooser {
 public:
  explicit QtColorChooser(QWidget* parent) : parent_(parent) {}
  bool Choose(util::ColorRef& color) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace vellumora::controls
