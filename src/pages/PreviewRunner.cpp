/*
 * Runs the sheet preview and the close-up as modal Qt dialogs, each given the images and layout
 * before exec blocks.
 */
#include "pages/PreviewRunner.h"

#include "pages/preview/DlgLabelZoom.h"
#include "pages/preview/SheetPreview.h"

namespace vellumora::pages {

bool QtPreviewRunner::RunPreview(const std::string& caption, render::LabelImageSet& images,
                                 const PreviewedLayout& layout, ImageEditLauncher* editor) {
  SheetPreview sheet(caption, PreviewServices{dialogs_, options_, editor}, owner_);
  sheet.SetLayout(images, layout);
  sheet.exec();
  return sheet.IsChanged();
}

void QtPreviewRunner::RunCloseUp(const render::LabelImageSet& images,
                                 const PreviewedLayout& layout) {
  // The close-up gets no image editor, so it passes null where the preview passes the caller's
  // one.
  DlgLabelZoom zoom(PreviewServices{dialogs_, options_, nullptr}, owner_);
  zoom.SetLayout(images, layout);
  zoom.exec();
}

}  // namespace vellumora::pages
