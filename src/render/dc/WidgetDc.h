#pragma once

#include <QPainter>

#include "render/dc/PainterDc.h"

class QWidget;

namespace vellumora::render {

// A device context on a widget, made inside its paintEvent. Its capabilities are the screen's,
// with the widget's own resolution (the close-up view draws true size in MM_LOENGLISH).
class WidgetDc final : public PainterDc {
 public:
  explicit WidgetDc(QWidget* widget);
  ~WidgetDc() override;

 private:
  QPainter painter_;
};

}  // namespace vellumora::render
