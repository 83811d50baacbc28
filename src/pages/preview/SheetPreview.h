#pragma once

#include <string>

#include "controls/BaseDialog.h"
#include "pages/preview/PreviewServices.h"
#include "pages/preview/PreviewedLayout.h"
#include "render/drawing/LabelImageSet.h"
#include "render/layout/FormatPrintLayout.h"
#include "render/layout/MultiplePrintLayout.h"
#include "render/layout/SinglePrintLayout.h"

class QTabWidget;

namespace vellumora::pages {

class SheetPreviewPgGragh;
class SheetPreviewPgPosition;

// The preview of a print run: a modal sheet with the "Preview" and "Position" pages. The
// project page that built the layout runs it and keeps the layout and the label images. The
// drawing choices and the active page are kept in the settings file from one run to the next.
class SheetPreview : public controls::BaseDialog {
  Q_OBJECT

 public:
  // The callers' captions.
  static constexpr const char* kSingleCaption = "Preview single printing";
  static constexpr const char* kMultipleCaption = "Preview multiple printing";
  static constexpr const char* kFormatCaption = "Preview format printing";

  SheetPreview(const std::string& caption, const PreviewServices& services,
               QWidget* parent = nullptr);
  ~SheetPreview() override;

  // Give both pages the layout (and the preview page the page's four label images, which an
  // image edit reloads), then run the sheet modally; answer the modal result.
  int ShowSingle(render::LabelImageSet& images, const render::SinglePrintLayout& layout);
  int ShowMultiple(render::LabelImageSet& images, const render::MultiplePrintLayout& layout);
  int ShowFormat(render::LabelImageSet& images, const render::FormatPrintLayout& layout);
  // The same without running: for a caller that shows the sheet itself.
  void SetLayout(render::LabelImageSet& images, const PreviewedLayout& layout);

  // An Image record was edited from the preview: the project page marks its project modified.
  bool IsChanged() const;

  SheetPreviewPgGragh* GraphPage() const { return graph_; }
  SheetPreviewPgPosition* PositionPage() const { return position_; }
  QTabWidget* Tabs() const { return tabs_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect FrameRect() const;

  SheetPreviewPgGragh* graph_ = nullptr;
  SheetPreviewPgPosition* position_ = nullptr;
  QTabWidget* tabs_ = nullptr;
};

}  // namespace vellumora::pages
