/*
 * Builds the modal "Start printing" dialog and ties its widgets to a StartPrintingDialogLogic.
 * Each toggle of the check box goes to the logic at once. Closing the dialog by any route emits
 * finished, which calls Begin when accepted and Cancel otherwise. The destructor then writes the
 * check box once more and calls Finish. So for a dialog shown through Run, Finish follows Begin or
 * Cancel.
 */
#include "render/printjob/DlgStartPrinting.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/QtColor.h"
#include "settings/AppBrushes.h"

namespace vellumora::render {
namespace {

constexpr util::ColorRef kFieldColor = 0xE6E6E6;
constexpr util::ColorRef kTextColor = 0xFF0000;  // blue

QString Id(int id) { return QString::number(id); }

// Auto-default is off so that a focused button does not become the one Enter presses;
// keyPressEvent keeps Enter from reaching QDialog at all.
QPushButton* MakeButton(const char* text, int id, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(Id(id));
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

// One bevel: top and left lines in one colour, bottom and right in the other.
void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& top_left,
                const QColor& bottom_right) {
  // QRect's right() and bottom() are left+width-1 and top+height-1. The top and left lines stop
  // one pixel short, so the full-length right and bottom lines own their corners.
  painter.fillRect(rect.left(), rect.top(), rect.width() - 1, 1, top_left);
  painter.fillRect(rect.left(), rect.top(), 1, rect.height() - 1, top_left);
  painter.fillRect(rect.right(), rect.top(), 1, rect.height(), bottom_right);
  painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottom_right);
}

}  // namespace

StartPrintingTextArea::StartPrintingTextArea(QWidget* parent) : QWidget(parent) {
  setObjectName(Id(StartPrintingDialogLogic::kTextAreaId));
}

void StartPrintingTextArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect area = rect().adjusted(3, 3, -3, -3);
  // Each pass draws a raised bevel, then a sunken one a pixel further in. For the 320x90 size
  // hint, the area shrinks from 314x84 after the margin to a 298x68 field.
  for (int i = 0; i < 4; ++i) {
    Draw3dRect(painter, area, Qt::white, Qt::black);
    area.adjust(1, 1, -1, -1);
    Draw3dRect(painter, area, Qt::black, Qt::white);
    area.adjust(1, 1, -1, -1);
  }
  painter.fillRect(area, platform::ToQColor(kFieldColor));
  painter.setPen(platform::ToQColor(kTextColor));
  painter.drawText(area, Qt::AlignCenter, QString::fromLatin1(StartPrintingDialogLogic::kText));
}

DlgStartPrinting::DlgStartPrinting(StartPrintingDialogLogic& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
  setWindowTitle(QString::fromLatin1(StartPrintingDialogLogic::kCaption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, platform::ToQColor(settings::AppBrushes::DialogBrush));
  setPalette(colors);
  setAutoFillBackground(true);

  // Control 1002 is an inert patch of the dialog's background.
  auto* hide = new QWidget(this);
  // It is placed by hand and never added to the layout. It paints nothing of its own, so the
  // dialog's background shows through.
  hide->setObjectName(Id(StartPrintingDialogLogic::kHideButtonId));
  hide->setFixedSize(8, 8);
  hide->move(0, 0);

  auto* text = new StartPrintingTextArea(this);
  do_not_show_ = new QCheckBox(QStringLiteral("Do not show next time"), this);
  do_not_show_->setObjectName(Id(StartPrintingDialogLogic::kDoNotShowId));
  do_not_show_->setChecked(logic_.DoNotShow());
  QPushButton* begin = MakeButton("Begin", StartPrintingDialogLogic::kBeginButtonId, this);
  QPushButton* cancel = MakeButton("Cancel", StartPrintingDialogLogic::kCancelButtonId, this);
  connect(begin, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(do_not_show_, &QCheckBox::toggled, this,
          [this](bool checked) { logic_.SetDoNotShow(checked); });
  connect(this, &QDialog::finished, this, [this](int result) {
    if (result == QDialog::Accepted) {
      logic_.Begin();
    } else {
      logic_.Cancel();
    }
  });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(do_not_show_);
  buttons->addStretch();
  buttons->addWidget(begin);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addLayout(buttons);
}

DlgStartPrinting::~DlgStartPrinting() {
  // This runs after finished has already called Begin or Cancel, and before Finish.
  logic_.SetDoNotShow(do_not_show_->isChecked());
  logic_.Finish();
}

void DlgStartPrinting::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();  // Enter starts nothing
    return;
  }
  // Escape falls through to QDialog, which rejects and so reaches Cancel through finished.
  QDialog::keyPressEvent(event);
}

void QtStartPrintingPrompt::Run(StartPrintingDialogLogic& logic) {
  // exec blocks until the dialog closes; the stack dialog's destructor runs as Run returns.
  DlgStartPrinting dialog(logic, parent_);
  dialog.exec();
}

}  // namespace vellumora::render
