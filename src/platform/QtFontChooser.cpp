#include "platform/QtFontChooser.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/FontChoiceConversion.h"
#include "platform/QtColor.h"

namespace vellumora::platform {

FontColorDialog::FontColorDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("fontDialog");
  setWindowTitle(tr("Font"));

  // Qt's font dialog used as a pane of this one: its own buttons hidden, ours below.
  font_pane_ = new QFontDialog(this);
  font_pane_->setObjectName("fontPane");
  font_pane_->setWindowFlags(Qt::Widget);
  font_pane_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  // The pane is a dialog of its own: left alone it would take Escape and hide itself, leaving
  // an empty shell. Escape cancels this dialog instead, and should the pane end by any other
  // way, this dialog ends with it.
  font_pane_->installEventFilter(this);
  connect(font_pane_, &QDialog::finished, this, &FontColorDialog::EndWithPane);

  color_button_ = new QPushButton(tr("&Color..."), this);
  color_button_->setObjectName("colorButton");
  connect(color_button_, &QPushButton::clicked, this, &FontColorDialog::ChooseColor);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName("buttonBox");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* color_row = new QHBoxLayout;
  color_row->addWidget(new QLabel(tr("Text color:"), this));
  color_row->addWidget(color_button_);
  color_row->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(font_pane_);
  layout->addLayout(color_row);
  layout->addWidget(buttons);
  SetTextColor(color_);
}

void FontColorDialog::SetChoice(const util::FontChoice& choice) {
  QFont font = FontChoiceToQFont(choice);
  initial_face_ = font.family();
  initial_family_ = QFontInfo(font).family();
  font.setFamily(initial_family_);
  font_pane_->setCurrentFont(font);
  SetTextColor(ToQColor(choice.color));
}

util::FontChoice FontColorDialog::Choice() const {
  QFont font = font_pane_->currentFont();
  if (!initial_family_.isEmpty() && font.family() == initial_family_) {
    font.setFamily(initial_face_);
  }
  return QFontToFontChoice(font, FromQColor(color_));
}

void FontColorDialog::SetTextColor(const QColor& color) {
  color_ = color;
  QPixmap swatch(24, 14);
  swatch.fill(color_);
  color_button_->setIcon(QIcon(swatch));
  // The sample text shows the face and the colour together.
  if (QLineEdit* sample = Sample()) {
    QPalette colors = sample->palette();
    colors.setColor(QPalette::Text, color_);
    sample->setPalette(colors);
  }
}

QLineEdit* FontColorDialog::Sample() const {
  // The pane's sample is the one text box inside a group box ("Sample").
  for (QGroupBox* box : font_pane_->findChildren<QGroupBox*>()) {
    if (auto* sample = box->findChild<QLineEdit*>()) return sample;
  }
  return nullptr;
}

bool FontColorDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == font_pane_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void FontColorDialog::EndWithPane(int result) {
  font_pane_->setVisible(true);
  done(result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

void FontColorDialog::ChooseColor() {
  QColor chosen = QColorDialog::getColor(color_, this, tr("Text color"));
  if (chosen.isValid()) SetTextColor(chosen);
}

bool QtFontChooser::Choose(util::FontChoice& choice) {
  FontColorDialog dialog(parent_.data());
  dialog.SetChoice(choice);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.Choice();
  return true;
}

}  // namespace vellumora::platform
