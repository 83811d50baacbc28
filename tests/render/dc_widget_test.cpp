#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <functional>

#include "render/dc/WidgetDc.h"

namespace vellumora::render {
namespace {

// A widget that paints through a WidgetDc, as the close-up view does.
class DrawingWidget : public QWidget {
 public:
  std::function<void(Dc&)> draw;
  DeviceCaps caps;

 protected:
  void paintEvent(QPaintEvent*) override {
    WidgetDc dc(this);
    caps = dc.Caps();
    draw(dc);
  }
};

// One inch of MM_LOENGLISH is the widget's own number of pixels per inch, y up from the
// window origin.
TEST(DcWidget, DrawsInsidePaintEventInLoEnglish) {
  DrawingWidget widget;
  widget.resize(300, 200);
  widget.draw = [](Dc& dc) {
    dc.FillRect(util::Rect{0, 0, 300, 200}, Brush::Solid(0xFFFFFF));
    dc.SetMapMode(kMmLoEnglish);
    dc.SetWindowOrg(-10, 10);  // device (dpi/10, dpi/10) is the logical origin
    dc.FillRect(util::Rect{0, 0, 100, -100}, Brush::Solid(0x0000FF));
  };
  QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int dpi = widget.logicalDpiX();
  ASSERT_GT(dpi, 0);
  EXPECT_EQ(widget.caps.log_pixels_x, dpi);
  const int start = (dpi + 5) / 10;
  EXPECT_EQ(image.pixel(start, start) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(start + dpi - 1, start + dpi - 1) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(start - 1, start + 5) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(start + dpi, start + 5) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(start + 5, start + dpi) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(DcWidget, ScreenCapsComeFromTheScreen) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  DeviceCaps caps = ScreenDeviceCaps(screen);
  EXPECT_EQ(caps.technology, kDtRasDisplay);
  EXPECT_EQ(caps.horz_res, screen->geometry().width());
  EXPECT_EQ(caps.vert_res, screen->geometry().height());
  EXPECT_EQ(caps.bits_pixel, screen->depth());
  EXPECT_GT(caps.log_pixels_x, 0);
  EXPECT_GT(caps.horz_size, 0);
  EXPECT_EQ(GetDeviceCapsValue(caps, kBitsPixel), caps.bits_pixel);
}

}  // namespace
}  // namespace vellumora::render
