/*
 * Draws the text with a real QPainter onto a device whose engine draws nothing and only notes what
 * it is handed. The painter calls the engine's drawTextItem for each run of text, which records
 * the run's start x, width and baseline. Each later drawLines call becomes one decoration per
 * line, tied to the most recent run. Its thickness comes from the last pen the painter set, and
 * its offset is measured from that run's baseline.
 */
#include "render/dc/TextDecorations.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTextItem>
#include <optional>

namespace vellumora::render {
namespace {

// Takes note of the lines a painter draws after each run of text, and draws nothing.
class NotingEngine final : public QPaintEngine {
 public:
  NotingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  std::vector<TextDecoration> decorations;

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    // drawLines is given no pen, so the width of the latest pen change is kept here to become each
    // line's thickness.
    if (state.state() & QPaintEngine::DirtyPen) pen_ = state.pen();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    // Each text item opens a new run, and every line drawn after it belongs to it; offset and
    // thickness are filled in per line in drawLines.
    run_ = TextDecoration{at.x(), item.width(), 0, 0};
    baseline_ = at.y();
  }
  void drawLines(const QLineF* lines, int count) override {
    // Lines drawn before any text item belong to no run and are not noted.
    if (!run_) return;
    // The offset is the line's y minus the run's baseline, positive downwards: text drawn at y 0
    // with an underline at y 2 gives offset 2.
    for (int i = 0; i < count; ++i)
      decorations.push_back(
          TextDecoration{run_->x, run_->width, lines[i].y1() - baseline_, pen_.widthF()});
  }
  Type type() const override { return QPaintEngine::User; }

 private:
  QPen pen_;
  std::optional<TextDecoration> run_;
  double baseline_ = 0;
};

// A device of the resolution a font has when no device is given (the one QTextLayout and
// QFontMetricsF lay text out at), so tab stops fall where theirs do.
class NotingDevice final : public QPaintDevice {
 public:
  // The resolution is taken from a 1 x 1 image's logical DPI, so it follows the default resolution
  // of the running system.
  NotingDevice() : dpi_(QImage(1, 1, QImage::Format_RGB32).logicalDpiY()) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  NotingEngine& Engine() { return engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
      case PdmWidthMM:
      case PdmHeightMM:
        return 1 << 20;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return dpi_;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 1 << 24;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        // With a device pixel ratio of 1, the scaled ratio is the scale factor itself.
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  int dpi_;
  mutable NotingEngine engine_;
};

}  // namespace

std::vector<TextDecoration> DecorationsOfDrawnText(const QString& text, const QFont& font) {
  // Empty text, or a font with neither underline nor strike-out, gives no lines and paints
  // nothing.
  if (text.isEmpty() || (!font.underline() && !font.strikeOut())) return {};
  NotingDevice device;
  {
    QPainter painter(&device);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, 0), text);
  }
  return std::move(device.Engine().decorations);
}

}  // namespace vellumora::render
