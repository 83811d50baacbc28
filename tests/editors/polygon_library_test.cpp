// The polygon library's rules without its window: remembered parameters, and what it says
// about an outline too large for a border.

#include <gtest/gtest.h>

#include "editors/polygon/PolygonLibrary.h"
#include "editors/polygon/StandardGenerator.h"
#include "settings/SettingsFile.h"
#include "support/TempProgramFolder.h"

namespace vellumora::editors {
namespace {

constexpr const char* kQuestion = "Polygon will be modified,\ndo you still want to continue?\n";

TEST(PolygonLibrary, AnOutlineTooLargeForABorderSaysSo) {
  PolygonLibrary library;
  library.Regenerate();
  EXPECT_FALSE(library.Result().Overflowed());
  EXPECT_EQ(library.PointsText(), "Points = " + std::to_string(library.Result().Count()));
  EXPECT_EQ(library.ConfirmQuestion(), kQuestion);

  // A hundred rectangular teeth on every side need 1600 points.
  library.Params().standard.count = {100, 100, 100, 100};
  library.Regenerate();
  EXPECT_TRUE(library.Result().Overflowed());
  EXPECT_EQ(library.PointsText(), "Points = 1024 (too many, cut)");
  EXPECT_EQ(library.ConfirmQuestion(),
            std::string("The shape needs more than 1024 points: its last points are cut off.\n") +
                kQuestion);

  // Each regeneration starts afresh.
  library.Params().tab = PolygonLibrary::kHouse;
  library.Regenerate();
  EXPECT_FALSE(library.Result().Overflowed());
  EXPECT_EQ(library.PointsText(), "Points = 9");
}

TEST(PolygonLibrary, RemembersOnlyInAnExistingSettingsFile) {
  vellumora::testing::TempProgramFolder program(false);
  PolygonLibrary library;
  library.Params().tab = PolygonLibrary::kFun;
  library.SaveRemembered();  // no settings file: nothing is made
  library.LoadRemembered();
  PolygonLibrary::Parameters defaults;
  defaults.tab = PolygonLibrary::kFun;
  EXPECT_EQ(library.Params(), defaults);

  {
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.CreateOrOpen());
    ASSERT_TRUE(settings.SavePolygonLibTab(9));  // a damaged tab is held to the last one
  }
  library.LoadRemembered();
  EXPECT_EQ(library.Params().tab, PolygonLibrary::kHouse);
  library.Params().fun.count = 250;  // kept as typed, not clamped
  library.Params().standard.use = {true, false, true, false};
  library.SaveRemembered();
  PolygonLibrary again;
  again.LoadRemembered();
  EXPECT_EQ(again.Params(), library.Params());
}

}  // namespace
}  // namespace vellumora::editors
