/*
 * Checks a sheet's margins, label size and gaps in turn, and shows the first failure in an OK
 * message box before returning false.
 */
#include "model/LabelGeometry.h"

namespace vellumora::model {
namespace {

bool Refuse(util::MessageBoxService& owner, const char* text) {
  // Returns false, so each check can return this call's result directly.
  owner.Show(text, util::kMessageCaption, util::MessageButtons::Ok, util::MessageIcon::None);
  return false;
}

}  // namespace

bool ValidateLabelGeometry(util::MessageBoxService& owner, const Place& place) {
  // Written as "not (valid)" so that a NaN fails.
  if (!(place.margin_x >= 0) || !(place.margin_y >= 0)) {
    return Refuse(owner, "Label margings can not be nagtive value,\nplease set it properly.");
  }
  if (!(place.label_width > 0) || !(place.label_height > 0)) {
    return Refuse(owner, kLabelSizeNotPositive);
  }
  if (!(place.gap_x >= 0) || !(place.gap_y >= 0)) {
    return Refuse(owner, "Label gaps can not be nagtive value,\nplease set it properly.");
  }
  return true;
}

}  // namespace vellumora::model
