/*
 * Runs the Common button's edit: asks the common properties which of border, background, image or
 * mark the pop-up picked, then hands it to the matching editor with the label's size. An image
 * confirmed with OK is also reloaded through the caller's callback.
 */
#include "pages/CommonPropertyEdit.h"

#include "pages/ProjectFileFlow.h"
#include "pages/PropertyEditors.h"

namespace vellumora::pages {

bool EditPickedCommonProperty(const PageServices& services, model::Base& project, MainPage& page,
                              int project_kind, const ImageReload& reload) {
  model::CommonProps& common = project.common;
  model::Border* border = nullptr;
  model::Bkgnd* bkgnd = nullptr;
  model::Image* image = nullptr;
  model::Mark* mark = nullptr;
  if (!common.GetSelected(border, bkgnd, image, mark)) return false;
  // The mark check comes before the editor lookup, so the reserved-marks message shows even when
  // no editor launcher exists.
  if (mark != nullptr) {
    ShowPageMessage(services, kMarksReserved);
    return false;
  }
  PropertyEditors* editors = services.editors;
  if (editors == nullptr) return false;
  if (border != nullptr) {
    return editors->EditBorderOfLabel(*border, project.place.label_width,
                                      project.place.label_height);
  }
  if (bkgnd != nullptr) {
    return editors->EditBackground(common.border, *bkgnd, page, project.place.label_width,
                                   project.place.label_height);
  }
  if (image != nullptr) {
    bool confirmed = editors->EditImage(*image, project_kind, common.IndexOfImage(image), reload);
    if (confirmed) reload(*image);
    return confirmed;
  }
  return false;
}

}  // namespace vellumora::pages
