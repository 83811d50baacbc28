/*
 * Paints the format check dialog by hand in a fixed-size window: a table of up to three rows, each
 * a band of five cell boxes, with the summary, scroll, help and OK buttons in a column to its
 * right. FormatCheckPaging decides which rows are shown and what each box says. The constructor
 * sizes everything from font metrics. The scroll buttons move the paging and repaint the table,
 * and paintEvent asks the paging for the first row and the count on every paint. rows_ is a
 * reference, so the row array must outlive the dialog.
 */
#include "editors/format/DlgCheckFormat.h"

#include <QPainter>
#include <QPushButton>

#include "controls/StoredText.h"
#include "controls/TipBitmapButton.h"
#include "model/FormatRow.h"

namespace vellumora::editors {
namespace {

constexpr int kMargin = 12;
constexpr int kNumberColumn = 20;  // room for the row numbers left of the table
constexpr int kTableWidth = 780;
constexpr int kButtonGap = 8;
const QColor kTextBand(0x90, 0xFF, 0xFF);   // light cyan
const QColor kLastBand(0xE6, 0xE6, 0xE6);   // light grey
const QColor kKindColor(0x00, 0x00, 0xFF);  // blue
const QColor kErrorColor(0xFF, 0x00, 0x00);

// A 3-D border: light top and left, dark bottom and right for a raised one, the other way
// round for a sunken one.
void Frame3d(QPainter& painter, const QRect& rect, bool sunken) {
  const QColor light = Qt::white;
  const QColor dark = QColor(0x80, 0x80, 0x80);
  // A sunken frame starts with the dark pen on the top and left; a raised one starts with the
  // light pen.
  painter.setPen(sunken ? dark : light);
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  painter.setPen(sunken ? light : dark);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
}

// Cell texts keep the bytes of their file; a Windows file's show as Windows-1252.
QString Text(const std::string& text) { return controls::StoredText::Show(text); }

}  // namespace

DlgCheckFormat::DlgCheckFormat(const model::FormatRowArray& rows,
                               const controls::DialogServices& services, QWidget* parent)
    : EditorDialog(parent, services, FormatCheckPaging::kHelpTopic),
      rows_(rows),
      paging_(rows.RowCount()) {
  setWindowTitle(QString::fromLatin1(kCaption));
  // Sizes follow the dialog font. With a font 13 pixels high, a line is 15 pixels and a band is 7
  // * 13 + 26 = 117.
  const QFontMetrics metrics(font());
  // "Prezero:" is taken as the widest label; the value column starts 8 pixels past it.
  const QRect extent = metrics.boundingRect(QStringLiteral("Prezero:"));
  line_height_ = metrics.height() + 2;
  label_width_ = extent.width() + 8;
  // Seven lines per box (text, kind, four labelled lines, error). With the numbers above they take
  // 105 of the box's 113 inner pixels, since the box is inset 2 pixels on each side.
  band_height_ = 7 * metrics.height() + 26;

  summary_ = new controls::TipBitmapButton(246, "Show error summary", this);
  down_ = new controls::TipBitmapButton(300, "Move rows down ...", this);
  up_ = new controls::TipBitmapButton(297, "Move rows up ...", this);
  controls::SetControlId(summary_, kSummaryId);
  controls::SetControlId(down_, kDownId);
  controls::SetControlId(up_, kUpId);
  QPushButton* ok = MakeOkButton();

  // Three row bands high; the table leaves a margin all round and room for the row numbers.
  const int client_height = FormatCheckPaging::kRowsShown * band_height_ + 24;
  // The table is 351 pixels high with a 117-pixel band: the client height less a margin above and
  // below, which is exactly three bands.
  table_ = QRect(kMargin + kNumberColumn, kMargin, kTableWidth, client_height - 2 * kMargin);
  // QRect::right() is left + width - 1, so right() + 1 is the first pixel past the table: 32 + 780
  // + 12 puts the buttons at x 824.
  const int buttons_left = table_.right() + 1 + kMargin;
  int y = table_.top();
  for (QWidget* button : {static_cast<QWidget*>(summary_), static_cast<QWidget*>(down_),
                          static_cast<QWidget*>(up_)}) {
    button->move(buttons_left, y);
    y += button->sizeHint().height() + kButtonGap;
  }
  const int button_width = std::max(ok->sizeHint().width(), HelpButton()->sizeHint().width());
  // Help sits just above OK, and OK's bottom lines up with the table's bottom. Both take the wider
  // of the two buttons' hinted widths.
  HelpButton()->setGeometry(buttons_left, table_.bottom() - 2 * ok->sizeHint().height() - 4,
                            button_width, ok->sizeHint().height());
  ok->setGeometry(buttons_left, table_.bottom() + 1 - ok->sizeHint().height(), button_width,
                  ok->sizeHint().height());
  // Fixed size: the table and button positions are all computed here once and never follow a
  // resize.
  setFixedSize(buttons_left + button_width + kMargin, client_height);

  connect(summary_, &QAbstractButton::clicked, this, &DlgCheckFormat::ShowErrorSummary);
  connect(down_, &QAbstractButton::clicked, this, [this] { Scroll(true); });
  connect(up_, &QAbstractButton::clicked, this, [this] { Scroll(false); });
  // The row count never changes while the dialog is open, so visibility is set once; only enabling
  // changes as the view scrolls.
  down_->setVisible(paging_.ScrollButtonsVisible());
  up_->setVisible(paging_.ScrollButtonsVisible());
  UpdateButtons();
}

void DlgCheckFormat::Scroll(bool down) {
  if (down) {
    paging_.ScrollDown();
  } else {
    paging_.ScrollUp();
  }
  UpdateButtons();
  // Repaints at once only the table with its 2-pixel frame and the row-number column to its left.
  repaint(table_.adjusted(-kNumberColumn - 2, -2, 2, 2));
}

void DlgCheckFormat::UpdateButtons() {
  up_->setEnabled(paging_.CanScrollUp());
  down_->setEnabled(paging_.CanScrollDown());
}

void DlgCheckFormat::ShowErrorSummary() { ShowMessage(FormatCheckPaging::ErrorSummary(rows_)); }

void DlgCheckFormat::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Two sunken frames, one and two pixels outside the table, make a 2-pixel border.
  Frame3d(painter, table_.adjusted(-2, -2, 2, 2), true);
  Frame3d(painter, table_.adjusted(-1, -1, 1, 1), true);
  // On the last page fewer than three bands may be painted. With 7 rows and the first shown at 6,
  // only one band is painted.
  for (int i = 0; i < paging_.ShownCount(); ++i) {
    PaintRow(painter, paging_.FirstShown() + i, table_.top() + i * band_height_);
  }
}

void DlgCheckFormat::PaintRow(QPainter& painter, int row, int top) {
  // The row-number box is one text line high plus 4, 2 pixels narrower than its column, and shows
  // the row 1-based.
  const QRect number(table_.left() - kNumberColumn, top, kNumberColumn - 2, line_height_ + 4);
  Frame3d(painter, number, false);
  painter.setPen(Qt::black);
  painter.drawText(number, Qt::AlignCenter, QString::number(row + 1));
  // Integer division: 780 / 5 = 156 pixels per box, with nothing left over.
  const int box_width = table_.width() / model::FormatRow::kCellCount;
  for (int column = 0; column < model::FormatRow::kCellCount; ++column) {
    const QRect box(table_.left() + column * box_width, top, box_width, band_height_);
    PaintCell(painter, box, rows_.Row(row).cells[static_cast<size_t>(column)], column);
  }
}

void DlgCheckFormat::PaintCell(QPainter& painter, const QRect& box, const model::FormatCell& cell,
                               int column) {
  // A raised outer edge and a sunken inner edge, one pixel apart; the white inside starts 2 pixels
  // in.
  Frame3d(painter, box, false);
  Frame3d(painter, box.adjusted(1, 1, -1, -1), true);
  const QRect inside = box.adjusted(2, 2, -2, -2);
  painter.fillRect(inside, Qt::white);
  const FormatCheckPaging::CellLines lines = FormatCheckPaging::DescribeCell(cell, column);
  // Line n starts n line heights below the inside's top edge, so every line has the same height.
  auto line_rect = [&](int line) {
    return QRect(inside.left(), inside.top() + line * line_height_, inside.width(), line_height_);
  };
  painter.fillRect(line_rect(0), kTextBand);
  // The grey last band is painted in every box; it only carries text when the cell has an error.
  painter.fillRect(line_rect(6), kLastBand);
  auto draw = [&](int line, const QString& text, const QColor& color, int left = 3) {
    painter.setPen(color);
    painter.drawText(line_rect(line).adjusted(left, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     text);
  };
  auto labelled = [&](int line, const char* label, const std::string& value) {
    draw(line, QString::fromLatin1(label), Qt::black);
    // The value starts past the widest label, so values line up in one column across the four
    // labelled lines.
    draw(line, Text(value), Qt::black, 3 + label_width_);
  };
  draw(0, Text(lines.text), Qt::black);
  draw(1, Text(lines.kind), kKindColor);
  labelled(2, "Leading:", lines.leading);
  labelled(3, "Prezero:", lines.prezero);
  labelled(4, "Case:", lines.letter_case);
  labelled(5, "Gap:", lines.gap);
  if (!lines.error.empty()) draw(6, Text(lines.error), kErrorColor);
}

}  // namespace vellumora::editors
