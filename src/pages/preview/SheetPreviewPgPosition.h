#pragma once

#include <QWidget>

#include "pages/preview/PreviewedLayout.h"

namespace vellumora::pages {

// The preview sheet's "Position" page: where each column and row of labels starts and ends on
// the paper, in millimetres.
class SheetPreviewPgPosition : public QWidget {
  Q_OBJECT

 public:
  explicit SheetPreviewPgPosition(QWidget* parent = nullptr);

  void SetLayout(const PreviewedLayout& layout);
  const PreviewedLayout& Layout() const { return layout_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PreviewedLayout layout_;
};

}  // namespace vellumora::pages
