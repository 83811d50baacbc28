/*
 * Runs the close-up dialog. SetLayout stores a layout and its images, sizes the window to the
 * paper and asks for a repaint. Each paint takes the cached picture from Picture, which renders it
 * again through RenderCloseUp only when the window size or either screen resolution has changed.
 * The resolutions come from the screen the dialog is on, checked through TrueSizeDpi.
 */
#include "pages/preview/DlgLabelZoom.h"

#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "pages/preview/CloseUpPicture.h"
#include "settings/AppBrushes.h"
#include "util/Units.h"

namespace vellumora::pages {

DlgLabelZoom::DlgLabelZoom(const PreviewServices& services, QWidget* parent)
    : BaseDialog(parent, services.dialogs, "project/preview.htm"), services_(services) {
  setObjectName("177");
  setWindowTitle(kCaption);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  HelpButton()->hide();
  resize(640, 480);
}

int DlgLabelZoom::Run(const render::LabelImageSet& images, const render::SinglePrintLayout* single,
                      const render::MultiplePrintLayout* multiple,
                      const render::FormatPrintLayout* format) {
  SetLayout(images, PreviewedLayout::FirstOf(single, multiple, format));
  return exec();
}

void DlgLabelZoom::SetLayout(const render::LabelImageSet& images, const PreviewedLayout& layout) {
  layout_ = layout;
  // Images are kept only while there is a project; with none, an empty set is held.
  images_ = layout_.Project() != nullptr ? images : render::LabelImageSet();
  // The invalid cached size makes the next Picture call render again.
  picture_ = QImage();
  picture_size_ = QSize();
  FitToPaper();
  update();
}

int DlgLabelZoom::DpiX() const {
  const QScreen* shown_on = screen();
  // With no screen, the widget's logical resolution is used unchecked.
  return shown_on == nullptr ? logicalDpiX()
                             : TrueSizeDpi(shown_on->physicalDotsPerInchX(), logicalDpiX());
}

int DlgLabelZoom::DpiY() const {
  const QScreen* shown_on = screen();
  return shown_on == nullptr ? logicalDpiY()
                             : TrueSizeDpi(shown_on->physicalDotsPerInchY(), logicalDpiY());
}

// Opens large enough for the paper where the screen allows.
void DlgLabelZoom::FitToPaper() {
  if (layout_.Empty()) return;
  const render::PaperSetup& paper = *layout_.Paper();
  // Paper width in hundredths of an inch times pixels per inch over 100, plus 20 for a 10-pixel
  // margin on each side. For example, 850 at 96 dpi gives 816 + 20 = 836. The product is taken in
  // 64 bits so that it cannot overflow int.
  const int width =
      static_cast<int>(int64_t{util::MmToHundredthsInch(paper.paper_width)} * DpiX() / 100) + 20;
  const int height =
      static_cast<int>(int64_t{util::MmToHundredthsInch(paper.paper_height)} * DpiY() / 100) + 20;
  QSize size(std::max(width, 200), std::max(height, 150));
  // Caps the window at nine tenths of the screen's available area.
  if (const QScreen* shown_on = screen())
    size = size.boundedTo(shown_on->availableGeometry().size() * 9 / 10);
  resize(size);
}

const QImage& DlgLabelZoom::Picture() {
  const int dpi_x = DpiX();
  const int dpi_y = DpiY();
  if (picture_size_ != size() || picture_dpi_x_ != dpi_x || picture_dpi_y_ != dpi_y) {
    const settings::AppOptions* options = services_.options;
    const render::FalseBorderStyle false_border =
        options != nullptr
            ? render::FalseBorderStyle{options->FalseBorderThickness, options->FalseBorderColor}
            : render::FalseBorderStyle{};
    // A failed render leaves a null picture, which paintEvent skips. The cache keys are still
    // updated, so rendering is not retried until the size or a resolution changes.
    picture_ = RenderCloseUp(layout_, images_, false_border, size(), dpi_x, dpi_y,
                             settings::AppBrushes::DialogBrush);
    picture_size_ = size();
    picture_dpi_x_ = dpi_x;
    picture_dpi_y_ = dpi_y;
  }
  return picture_;
}

void DlgLabelZoom::paintEvent(QPaintEvent* event) {
  BaseDialog::paintEvent(event);
  const QImage& picture = Picture();
  if (picture.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture);
}

}  // namespace vellumora::pages
