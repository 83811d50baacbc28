#include "platform/ProgressWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vellumora::platform {
namespace {

// The bar counts in thousandths: a document's bytes do not fit its int range.
constexpr int kBarSteps = 1000;

}  // namespace

ProgressWindow::ProgressWindow(const QString& caption, QWidget* parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(kName));
  setWindowTitle(caption);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  text_ = new QLabel(this);
  text_->setObjectName(QString::fromLatin1(kTextName));
  text_->setTextFormat(Qt::PlainText);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QString::fromLatin1(kBarName));
  bar_->setRange(0, kBarSteps);
  bar_->setValue(0);
  stop_ = new QPushButton(QStringLiteral("Stop"), this);
  stop_->setObjectName(QString::fromLatin1(kStopName));
  stop_->setAutoDefault(false);
  connect(stop_, &QPushButton::clicked, this, &ProgressWindow::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(stop_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(bar_);
  layout->addLayout(buttons);
  setMinimumWidth(360);
  setSizeGripEnabled(false);
}

void ProgressWindow::ShowProgress(int64_t done, int64_t total, const QString& text) {
  if (text_->text() != text) text_->setText(text);
  if (total < 1) {
    bar_->setRange(0, 0);  // a bar that only shows it is busy
    return;
  }
  if (bar_->maximum() == 0) bar_->setRange(0, kBarSteps);
  const int64_t part = done <= 0 ? 0 : done >= total ? kBarSteps : done * kBarSteps / total;
  bar_->setValue(static_cast<int>(part));
}

void ProgressWindow::reject() {
  // The operation decides when it has stopped; then its owner closes the window.
  stop_asked_ = true;
  stop_->setEnabled(false);
}

}  // namespace vellumora::platform
