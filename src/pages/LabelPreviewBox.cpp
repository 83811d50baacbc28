/*
 * Paints a project page's live preview: four nested frames, then the label of a LabelPreviewSource
 * drawn into a memory bitmap and copied into the area inside the frames, centred and scaled down
 * when needed. ComputeLabelPreview derives the area, target and scale, DrawLabelBitmap renders the
 * label through an ImageDc, and paintEvent ties them together and reports the per cent back to the
 * source. ShowPreviewScale formats such a per cent for a label widget.
 */
#include "pages/LabelPreviewBox.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

#include "platform/QtColor.h"
#include "render/dc/GdiConstants.h"
#include "render/dc/ImageDc.h"
#include "settings/AppOptions.h"
#include "util/Geometry.h"

namespace vellumora::pages {
namespace {

// Draws a one-pixel bevel: top and left edges in the first colour, bottom and right in the second.
// The far edge is one pixel inside, so a rect at 0 of width 100 ends at 99.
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

// The label's picture at the size it is shown: a label larger than the preview is drawn
// scaled down, so the bitmap never grows beyond the preview area whatever the label's size.
QImage DrawLabelBitmap(LabelPreviewSource& source, int32_t label_width, int32_t label_height,
                       const LabelPreviewGeometry& geometry, const QColor& paper) {
  const int32_t width = geometry.target.Width();
  const int32_t height = geometry.target.Height();
  if (width <= 0 || height <= 0) return QImage();
  // A margin of paper beyond the label, as the page's memory bitmap has.
  QImage bitmap(width + 10, height + 10, QImage::Format_RGB32);
  if (bitmap.isNull()) return bitmap;
  bitmap.fill(Qt::white);
  {
    QPainter fill(&bitmap);
    // Paper fills only width+5 by height+5, so a white strip stays at the outer edge of the
    // 10-pixel margin.
    fill.fillRect(0, 0, width + 5, height + 5, paper);
  }
  {
    render::ImageDc dc(&bitmap);
    // Only a scaled target needs a mapping: the window extent in label units maps onto the
    // viewport in pixels, so a 2000x1000 label shown at 500x250 is drawn at a quarter of its size.
    // At equal size the default one-to-one mapping stays.
    if (width != label_width || height != label_height) {
      dc.SetMapMode(render::kMmAnisotropic);
      dc.SetWindowExt(label_width, label_height);
      dc.SetViewportExt(width, height);
    }
    source.DrawPreviewLabel(dc, label_width, label_height);
  }
  return bitmap;
}

}  // namespace

LabelPreviewGeometry ComputeLabelPreview(const util::Rect& frame, int32_t width, int32_t height) {
  LabelPreviewGeometry geometry;
  geometry.area = {frame.left + kPreviewFrameInset, frame.top + kPreviewFrameInset,
                   frame.right - kPreviewFrameInset, frame.bottom - kPreviewFrameInset};
  geometry.scale = util::FitScale(width, height, geometry.area);
  geometry.target = util::CenterScaledRect(geometry.scale, width, height, geometry.area);
  // The per cent is truncated, so a scale of 0.456 gives 45.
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
  // Without a project, only the area inside the frames is painted with paper, and no scale is
  // reported.
  if (!source_.PreviewHasProject()) {
    LabelPreviewGeometry geometry = ComputeLabelPreview(frame, 0, 0);
    painter.fillRect(ToQRect(geometry.area), paper);
    return;
  }
  int32_t label_width = source_.PreviewLabelWidth();
  int32_t label_height = source_.PreviewLabelHeight();
  LabelPreviewGeometry geometry = ComputeLabelPreview(frame, label_width, label_height);
  // A label with a zero, negative or oversized side still has its scale reported, but no picture
  // is drawn.
  if (label_width > 0 && label_height > 0 && label_width <= kMaxPreviewLabelSide &&
      label_height <= kMaxPreviewLabelSide) {
    const QImage bitmap = DrawLabelBitmap(source_, label_width, label_height, geometry, paper);
    const QRect target = ToQRect(geometry.target);
    if (!bitmap.isNull()) painter.drawImage(target, bitmap, QRect(QPoint(0, 0), target.size()));
  }
  source_.PreviewScaled(geometry.percent);
}

util::ColorRef PreviewPaperColorOf(const settings::AppOptions* options) {
  return options != nullptr ? options->PaperColor : util::ColorRef{0xFFFFFF};
}

void ShowPreviewScale(QLabel* label, int percent) {
  const QString text = QString::asprintf("Resize %d%%", percent);
  if (label->text() != text) label->setText(text);
}

}  // namespace vellumora::pages
