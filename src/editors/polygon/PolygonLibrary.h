#pragma once

#include <cstdint>
#include <string>

#include "editors/polygon/PolygonPointList.h"
#include "settings/SettingsGroups.h"

namespace vellumora::editors {

// The polygon library's rules apart from its window: the parameters of its four tabs as the
// user left them (remembered in the settings file), the outline they generate, and the texts
// it shows.
class PolygonLibrary {
 public:
  enum Tab : int32_t { kStandard = 0, kTopBottom = 1, kFun = 2, kHouse = 3 };
  static constexpr int32_t kTabCount = 4;
  static constexpr const char* kHelpTopic = "property/common/border/polygon/polygonlib.htm";

  struct Parameters {
    int32_t tab = kStandard;
    settings::PolygonLibStandard standard;
    settings::PolygonLibUpDown up_down;
    settings::PolygonLibFun fun;
    settings::PolygonLibHouse house;
    friend bool operator==(const Parameters&, const Parameters&) = default;
  };

  Parameters& Params() { return params_; }
  const Parameters& Params() const { return params_; }

  // The remembered parameters, when the settings file exists (the tab held to 0..3); the
  // defaults otherwise.
  void LoadRemembered();
  // Writes the parameters as they stand into an existing settings file.
  void SaveRemembered() const;

  // Runs the current tab's generator; the result replaces the previous one.
  const PolygonPointList& Regenerate();
  const PolygonPointList& Result() const { return result_; }

  // "Points = %d", with a warning when the outline needed more points than a border holds.
  std::string PointsText() const;
  // The question OK asks before handing the points over.
  std::string ConfirmQuestion() const;

  // Which edits of the Standard tab take input: a side's count, depth and separation when the
  // side has teeth, its degree when it has teeth and they are round.
  static bool StandardSideEnabled(const settings::PolygonLibStandard& standard, int32_t side);
  static bool StandardDegreeEnabled(const settings::PolygonLibStandard& standard, int32_t side);

 private:
  Parameters params_;
  PolygonPointList result_;
};

}  // namespace vellumora::editors
