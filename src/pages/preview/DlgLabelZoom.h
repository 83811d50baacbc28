#pragma once

#include <QImage>

#include "controls/BaseDialog.h"
#include "pages/preview/PreviewServices.h"
#include "pages/preview/PreviewedLayout.h"
#include "render/drawing/LabelImageSet.h"

namespace vellumora::pages {

// The close-up view: the layout's first sheet at true size (hundredths of an inch on the
// screen), placed as the printer places it, with the printable corner marked. It enlarges
// nothing and has no controls.
class DlgLabelZoom : public controls::BaseDialog {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "Close-up view";

  explicit DlgLabelZoom(const PreviewServices& services, QWidget* parent = nullptr);

  // Shows the one layout given (of the three, the others null) with the page's label images
  // and runs the dialog; answers the modal result.
  int Run(const render::LabelImageSet& images, const render::SinglePrintLayout* single,
          const render::MultiplePrintLayout* multiple, const render::FormatPrintLayout* format);
  // The same without running.
  void SetLayout(const render::LabelImageSet& images, const PreviewedLayout& layout);

  // Pixels per inch the view draws at (true size on this screen).
  int DpiX() const;
  int DpiY() const;
  // The picture as painted now, drawn again when the size changed.
  const QImage& Picture();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void FitToPaper();

  PreviewServices services_;
  PreviewedLayout layout_;
  render::LabelImageSet images_;  // shares the page's pictures
  QImage picture_;
  QSize picture_size_;
  int picture_dpi_x_ = 0;
  int picture_dpi_y_ = 0;
};

}  // namespace vellumora::pages
