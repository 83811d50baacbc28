#pragma once

#include "model/Base.h"
#include "pages/PageServices.h"
#include "pages/preview/ImageEditLauncher.h"

namespace vellumora::pages {

class MainPage;

// The "Common" button of a project page: the editor of the property picked in the pop-up (the
// border, the background over the label's size, or image n of that project kind), or, for a
// mark, the message that marks are reserved. True when an editor ended with OK; an image edited
// with OK has been reloaded through reload.
bool EditPickedCommonProperty(const PageServices& services, model::Base& project, MainPage& page,
                              int project_kind, const ImageReload& reload);

inline constexpr const char* kMarksReserved =
    "Marks are reserved properties,\nwhich are invalid in current version.";

}  // namespace vellumora::pages
