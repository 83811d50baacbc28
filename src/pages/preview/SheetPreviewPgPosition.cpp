/*
 * Paints the sheet's "Position" page from the stored layout. SetLayout copies the layout and
 * schedules a repaint, and nothing is drawn while the layout has no project. Each paint builds a
 * PositionChart from the widget's size, a line height from the fixed system font, the layout's
 * columns and rows and the project's place. Column cells get start, name and end side by side in
 * thirds, and the column strip gets a frame. Row cells get start at the top, name in the middle
 * and end at the bottom.
 */
#include "pages/preview/SheetPreviewPgPosition.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include "pages/preview/Frame3d.h"
#include "pages/preview/PositionChart.h"

namespace vellumora::pages {
namespace {

// util::Rect keeps edges, so width and height come from its own methods.
QRect ToQRect(const util::Rect& rect) {
  return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

void DrawCell(QPainter& painter, const PositionCell& cell) {
  const QRect box = ToQRect(cell.rect);
  painter.fillRect(box, Qt::white);
  // Black on both sides gives a flat outline round the white cell.
  Draw3dRect(painter, box, Qt::black, Qt::black);
}

}  // namespace

SheetPreviewPgPosition::SheetPreviewPgPosition(QWidget* parent) : QWidget(parent) {
  setObjectName("143");
}

void SheetPreviewPgPosition::SetLayout(const PreviewedLayout& layout) {
  layout_ = layout;
  update();
}

void SheetPreviewPgPosition::paintEvent(QPaintEvent*) {
  const model::Base* project = layout_.Project();
  if (project == nullptr) return;
  QPainter painter(this);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  painter.setFont(fixed);
  painter.setPen(Qt::black);
  // A line is the height of the sample text's bounding box plus 2 px.
  const int line_height = QFontMetrics(fixed).boundingRect("ABCDEFG").height() + 2;
  const PositionChart chart = BuildPositionChart(util::Rect{0, 0, width(), height()}, line_height,
                                                 layout_.Columns(), layout_.Rows(), project->place);

  for (const PositionCell& cell : chart.columns) {
    DrawCell(painter, cell);
    const QRect text = ToQRect(cell.text_rect);
    // The right third takes the remainder: a width of 100 gives 33, 33 and 34.
    const int third = text.width() / 3;
    const QRect left(text.left(), text.top(), third, text.height());
    const QRect middle(text.left() + third, text.top(), third, text.height());
    const QRect right(text.left() + 2 * third, text.top(), text.width() - 2 * third, text.height());
    painter.drawText(left, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(cell.start));
    painter.drawText(middle, Qt::AlignHCenter | Qt::AlignVCenter,
                     QString::fromStdString(cell.name));
    painter.drawText(right, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(cell.end));
  }
  // The strip's frame sits 1 px outside it and is drawn only when there are columns.
  if (!chart.columns.empty())
    Draw3dRect(painter, ToQRect(chart.strip).adjusted(-1, -1, 1, 1), Qt::black, Qt::white);

  for (const PositionCell& cell : chart.rows) {
    DrawCell(painter, cell);
    const QRect text = ToQRect(cell.text_rect);
    // All three texts share one rectangle and are kept apart only by their alignment.
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(cell.start));
    painter.drawText(text, Qt::AlignCenter, QString::fromStdString(cell.name));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom, QString::fromStdString(cell.end));
  }
}

}  // namespace vellumora::pages
