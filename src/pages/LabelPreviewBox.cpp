#include "pages/LabelPreviewBox.h"

#include <QImage>
#include <QPainter>

#include "platform/QtColor.h"
#include "render/dc/ImageDc.h"
#include "util/Geometry.h"

namespace vellumora::pages {
namespace {

void FrameRect(QPainter& painter, const QRect& rect, const QColor& top_left,
               const QColor& bottom_right) {
  int right = rect.left() + rect.width() - 1;
  int bottom = rect.top() + rect.height() - 1;
  painter.setPen(top_left);
  painter.drawLine(rect.left(), rect.top(), right, rect.top());
  painter.drawLine(rect.left(), rect.top(), rect.left(), bottom);
  painter.setPen(bottom_right);
  painter.drawLine(rect.left(), bottom, right, bottom);
  painter.drawLine(right, rect.top(), right, bottom);
}

QRect ToQRect(const util::Rect& rect) {
  return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

}  // namespace

LabelPreviewGeometry ComputeLabelPreview(const util::Rect& frame, int32_t width, int32_t height) {
  LabelPreviewGeometry geometry;
  geometry.area = {frame.left + kPreviewFrameInset, frame.top + kPreviewFrameInset,
                   frame.right - kPreviewFrameInset, frame.bottom - kPreviewFrameInset};
  geometry.scale = util::FitScale(width, height, geometry.area);
  geometry.target = util::CenterScaledRect(geometry.scale, width, height, geometry.area);
  geometry.percent = static_cast<int>(geometry.scale * 100);
  return geometry;
}

LabelPreviewBox::LabelPreviewBox(LabelPreviewSource& source, QWidget* parent)
    : QWidget(parent), source_(source) {}

void LabelPreviewBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect rect = this->rect();
  FrameRect(painter, rect, Qt::black, Qt::white);
  rect.adjust(1, 1, -1, -1);
  FrameRect(painter, rect, QColor(0xC0, 0xC0, 0xC0), QColor(0xC0, 0xC0, 0xC0));
  rect.adjust(1, 1, -1, -1);
  FrameRect(painter, rect, QColor(0xC0, 0xC0, 0xC0), QColor(0xC0, 0xC0, 0xC0));
  rect.adjust(1, 1, -1, -1);
  FrameRect(painter, rect, Qt::black, Qt::black);

  util::Rect frame{0, 0, width(), height()};
  QColor paper = platform::ToQColor(source_.PreviewPaperColor());
  if (!source_.PreviewHasProject()) {
    LabelPreviewGeometry geometry = ComputeLabelPreview(frame, 0, 0);
    painter.fillRect(ToQRect(geometry.area), paper);
    return;
  }
  int32_t label_width = source_.PreviewLabelWidth();
  int32_t label_height = source_.PreviewLabelHeight();
  LabelPreviewGeometry geometry = ComputeLabelPreview(frame, label_width, label_height);
  if (label_width > 0 && label_height > 0 && label_width <= kMaxPreviewLabelSide &&
      label_height <= kMaxPreviewLabelSide) {
    // The label is drawn at full size, then copied down to the preview's size.
    QImage bitmap(label_width + 10, label_height + 10, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
      QPainter fill(&bitmap);
      fill.fillRect(0, 0, label_width + 5, label_height + 5, paper);
    }
    {
      render::ImageDc dc(&bitmap);
      source_.DrawPreviewLabel(dc, label_width, label_height);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(ToQRect(geometry.target), bitmap, QRect(0, 0, label_width, label_height));
  }
  source_.PreviewScaled(geometry.percent);
}

}  // namespace vellumora::pages
