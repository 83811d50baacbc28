#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "controls/DialogServices.h"
#include "pages/preview/ImageEditLauncher.h"
#include "pages/preview/PreviewedLayout.h"
#include "render/drawing/LabelImageSet.h"
#include "settings/AppOptions.h"

namespace vellumora::pages {

// Shows a project page's layout in the preview sheet or the close-up view, both modal.
class PreviewRunner {
 public:
  virtual ~PreviewRunner() = default;
  // The preview sheet with that caption over the page's label images (which an image edit in
  // the preview reloads); true when an Image record was edited there. Without an editor the
  // preview cannot edit images.
  virtual bool RunPreview(const std::string& caption, render::LabelImageSet& images,
                          const PreviewedLayout& layout, ImageEditLauncher* editor) = 0;
  virtual void RunCloseUp(const render::LabelImageSet& images, const PreviewedLayout& layout) = 0;
};

// The program's: SheetPreview and DlgLabelZoom over the owner window.
class QtPreviewRunner : public PreviewRunner {
 public:
  QtPreviewRunner(QWidget* owner, const controls::DialogServices& dialogs,
                  settings::AppOptions* options)
      : owner_(owner), dialogs_(dialogs), options_(options) {}

  bool RunPreview(const std::string& caption, render::LabelImageSet& images,
                  const PreviewedLayout& layout, ImageEditLauncher* editor) override;
  void RunCloseUp(const render::LabelImageSet& images, const PreviewedLayout& layout) override;

 private:
  QPointer<QWidget> owner_;
  controls::DialogServices dialogs_;
  settings::AppOptions* options_;
};

}  // namespace vellumora::pages
