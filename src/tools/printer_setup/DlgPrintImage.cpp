/*
 * Shows the "Printing image" dialog: a sample bitmap drawn as an opaque copy and as a copy with
 * chosen colours made transparent, with a button that prints the same pair. PrintImageLogic owns
 * the sample and the left-out colours. ImagePairView only reads that logic through a reference
 * when it paints. DlgPrintImage copies the check boxes into the logic and asks the view to repaint
 * only the transparent copy. Print passes the program's printer list to the logic and supplies a
 * callback that opens the printer setup dialog.
 */
#include "tools/printer_setup/DlgPrintImage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ControlId.h"
#include "render/dc/WidgetDc.h"
#include "render/printjob/ImagePage.h"
#include "tools/printer_setup/DlgSetupPrinter.h"

namespace vellumora::tools {

using Logic = PrintImageLogic;

ImagePairView::ImagePairView(const PrintImageLogic& logic, QWidget* parent)
    : QWidget(parent), logic_(logic) {}

QSize ImagePairView::sizeHint() const {
  // The size follows the sample: a 200 x 150 sample asks for 500 x 190, and an empty sample falls
  // back to 128 x 96, giving 356 x 136.
  const int w = logic_.Sample().Empty() ? 128 : logic_.Sample().Width();
  const int h = logic_.Sample().Empty() ? 96 : logic_.Sample().AbsHeight();
  return QSize(2 * w + 100, h + 40);
}

void ImagePairView::SetFrames(bool frames) {
  frames_ = frames;
  update();
}

void ImagePairView::RedrawTransparent() {
  // transparent_ is only set by paintEvent, so before the first paint this does nothing.
  if (transparent_.isValid()) update(transparent_);
}

void ImagePairView::paintEvent(QPaintEvent*) {
  render::WidgetDc dc(this);
  const util::Rect inside = render::DrawImagePair(dc, logic_.Sample(), logic_.LeftOutColors(),
                                                  render::ImagePairTarget::kScreen, frames_);
  // Remembers the area DrawImagePair reports, so a later colour change can repaint just that
  // rectangle.
  transparent_ = QRect(QPoint(inside.left, inside.top), QPoint(inside.right, inside.bottom));
}

DlgPrintImage::DlgPrintImage(render::PrinterList& printers,
                             const controls::DialogServices& services, QWidget* parent)
    : BaseDialog(parent, services, Logic::kHelpTopic), printers_(printers) {
  setWindowTitle(QString::fromUtf8(Logic::kCaption));
  // The view keeps a reference to logic_, a member of this dialog, so the view must not outlive
  // the dialog; being its child ensures this.
  view_ = new ImagePairView(logic_, this);

  auto* transparent = new QGroupBox("Transparent", this);
  controls::SetControlId(transparent, Logic::kTransparentId);
  auto* color_rows = new QVBoxLayout(transparent);
  for (size_t i = 0; i < colors_.size(); ++i) {
    colors_[i] = new QCheckBox(QString::fromLatin1(Logic::kColorNames[i]), transparent);
    controls::SetControlId(colors_[i], Logic::kColorIds[i]);
    color_rows->addWidget(colors_[i]);
    connect(colors_[i], &QCheckBox::toggled, this, &DlgPrintImage::ColorToggled);
  }
  frames_ = new QCheckBox("View border and text", this);
  controls::SetControlId(frames_, Logic::kViewFramesId);
  // Starts checked to match ImagePairView's initial frames_ value of true.
  frames_->setChecked(true);
  connect(frames_, &QCheckBox::toggled, view_, &ImagePairView::SetFrames);
  auto* print = new QPushButton("Print", this);
  controls::SetControlId(print, Logic::kPrintId);
  connect(print, &QPushButton::clicked, this, &DlgPrintImage::Print);

  auto* top = new QHBoxLayout();
  top->addWidget(view_, 1);
  top->addSpacing(10);
  top->addWidget(transparent);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(frames_);
  bottom->addStretch(1);
  bottom->addWidget(HelpButton());
  bottom->addWidget(print);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(bottom);
}

void DlgPrintImage::ColorToggled() {
  // Rereads all five boxes instead of only the one that changed, so logic_ always matches the
  // check boxes exactly.
  for (size_t i = 0; i < colors_.size(); ++i)
    logic_.SetLeftOut(static_cast<int>(i), colors_[i]->isChecked());
  view_->RedrawTransparent();
}

void DlgPrintImage::Print() {
  // Without a message service the logic has no way to ask or report, so the button does nothing.
  if (Services().messages == nullptr) return;
  // The setup dialog works on the same printer list, so a printer applied there is used by the
  // next press of Print.
  logic_.Print(printers_, *Services().messages, [this] {
    DlgSetupPrinter setup(printers_, Services(), this);
    setup.exec();
  });
}

}  // namespace vellumora::tools
