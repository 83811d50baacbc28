/*
 * Runs one property editor on a project record and reports whether it ended with OK; every
 * function answers false when its service is missing. Only the label-sheet import writes through a
 * copy. The font goes through the fonts service, not the editors.
 */
#include "pages/PropertyButtons.h"

#include "model/FontEdit.h"
#include "pages/PropertyEditors.h"

namespace vellumora::pages {

bool EditPlaceOf(const PageServices& services, model::Base& project) {
  return services.editors != nullptr && services.editors->EditPlace(project.place);
}

bool ImportLabelsInto(const PageServices& services, model::Base& project) {
  if (services.editors == nullptr) return false;
  // The import works on a copy: a cancelled import leaves nothing half-written.
  model::Place place = project.place;
  if (!services.editors->ImportLabelSheet(place)) return false;
  // The place is copied back only after the import reports success.
  project.place = place;
  return true;
}

bool EditFontOf(const PageServices& services, model::Base& project) {
  return services.fonts != nullptr && model::EditFontRecord(*services.fonts, project.font);
}

bool EditAlignOf(const PageServices& services, model::Base& project) {
  // True asks for the full horizontal list, which the Format page does not use.
  return services.editors != nullptr && services.editors->EditAlign(project.align, true);
}

bool EditZorderOf(const PageServices& services, model::Base& project) {
  return services.editors != nullptr &&
         services.editors->EditProjectZorder(project.zorder, project);
}

}  // namespace vellumora::pages
