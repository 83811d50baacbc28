/*
 * Holds the polygon library's parameters and its last generated outline. LoadRemembered and
 * SaveRemembered move the four tabs' parameters to and from the settings file. Regenerate runs the
 * generator for the current tab. PointsText and ConfirmQuestion read result_, so they reflect the
 * most recent Regenerate call.
 */
#include "editors/polygon/PolygonLibrary.h"

#include <algorithm>

#include "editors/polygon/FunGenerator.h"
#include "editors/polygon/HouseGenerator.h"
#include "editors/polygon/StandardGenerator.h"
#include "editors/polygon/TopBottomGenerator.h"
#include "settings/SettingsFile.h"

namespace vellumora::editors {
namespace {

constexpr const char* kConfirm = "Polygon will be modified,\ndo you still want to continue?\n";
constexpr const char* kTooManyPoints =
    "The shape needs more than 1024 points: its last points are cut off.\n";

}  // namespace

void PolygonLibrary::LoadRemembered() {
  settings::SettingsFile file;
  // Without an existing settings file nothing is read, and the parameters stay as they were.
  if (!file.OpenExisting()) return;
  // A stored tab outside 0..3 is clamped: 7 becomes kHouse and -1 becomes kStandard.
  params_.tab = std::clamp(file.LoadPolygonLibTab(), 0, kTabCount - 1);
  params_.standard = file.LoadPolygonLibStandard();
  params_.up_down = file.LoadPolygonLibUpDown();
  params_.fun = file.LoadPolygonLibFun();
  params_.house = file.LoadPolygonLibHouse();
}

void PolygonLibrary::SaveRemembered() const {
  settings::SettingsFile file;
  // Without an existing settings file nothing is written.
  if (!file.OpenExisting()) return;
  file.SavePolygonLibTab(params_.tab);
  file.SavePolygonLibStandard(params_.standard);
  file.SavePolygonLibUpDown(params_.up_down);
  file.SavePolygonLibFun(params_.fun);
  file.SavePolygonLibHouse(params_.house);
}

const PolygonPointList& PolygonLibrary::Regenerate() {
  switch (params_.tab) {
    case kTopBottom:
      result_ = GenerateTopBottom(params_.up_down);
      break;
    case kFun:
      result_ = GenerateFun(params_.fun);
      break;
    case kHouse:
      result_ = GenerateHouse(params_.house);
      break;
    // Any other tab value, kStandard included, generates the Standard outline.
    default:
      result_ = GenerateStandard(params_.standard);
      break;
  }
  return result_;
}

std::string PolygonLibrary::PointsText() const {
  std::string text = "Points = " + std::to_string(result_.Count());
  if (result_.Overflowed()) text += " (too many, cut)";
  return text;
}

std::string PolygonLibrary::ConfirmQuestion() const {
  // After an overflow the warning comes first, then the question.
  return result_.Overflowed() ? std::string(kTooManyPoints) + kConfirm : std::string(kConfirm);
}

bool PolygonLibrary::StandardSideEnabled(const settings::PolygonLibStandard& standard,
                                         int32_t side) {
  // Sides outside 0..3 are never enabled, which also keeps the index into use within range.
  return side >= 0 && side < 4 && standard.use[static_cast<size_t>(side)];
}

bool PolygonLibrary::StandardDegreeEnabled(const settings::PolygonLibStandard& standard,
                                           int32_t side) {
  return StandardSideEnabled(standard, side) && standard.selected == kStandardRound;
}

}  // namespace vellumora::editors
