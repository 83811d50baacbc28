#pragma once

#include "model/Base.h"
#include "pages/PageServices.h"

namespace vellumora::pages {

// The property buttons every project page shares, each on the record of the page's project:
// true when the editor (or the label-sheet import) ended with OK and the record holds the new
// values. Without a project, or without the editor, nothing runs.
bool EditPlaceOf(const PageServices& services, model::Base& project);
bool ImportLabelsInto(const PageServices& services, model::Base& project);
bool EditFontOf(const PageServices& services, model::Base& project);
// Every horizontal mode is offered, as on the Single, Multiple and Format pages.
bool EditAlignOf(const PageServices& services, model::Base& project);
bool EditZorderOf(const PageServices& services, model::Base& project);

}  // namespace vellumora::pages
