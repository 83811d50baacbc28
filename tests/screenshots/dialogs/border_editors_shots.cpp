// Pictures of the border editor, the polygon library, the user polygon editor and the
// background editor, for looking at.

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>

#include "editors/EditorServices.h"
#include "editors/background/DlgEditBkgnd.h"
#include "editors/border/DlgEditBorder.h"
#include "editors/polygon/DlgPolygonLib.h"
#include "editors/polygon/DlgUserPolygon.h"
#include "editors/polygon/HouseGenerator.h"
#include "support/ShotRegistry.h"
#include "util/FixedText.h"

namespace {

using namespace vellumora;

// A house of 11 points, with its chimney, as the user polygon editor would show it.
model::Border HouseBorder() {
  model::Border border;
  border.used = 1;
  border.shape = model::Border::kShapeUserPolygon;
  border.thickness = 2;
  settings::PolygonLibHouse house;
  house.flags = {false, false, true, false};
  // Only the third house flag is set, and GenerateHouse turns these settings into the point list
  // copied below.
  const editors::PolygonPointList points = editors::GenerateHouse(house);
  // The count is narrowed to uint16_t, while the copy on the next line writes every slot of the
  // list, so border.points must have at least as many slots as Slots() returns.
  border.point_count = static_cast<uint16_t>(points.Count());
  std::copy(points.Slots().begin(), points.Slots().end(), std::begin(border.points));
  return border;
}

VELLUMORA_SHOTS(ShootBorderEditors) {
  model::Border slashed;
  slashed.used = 1;
  slashed.shape = model::Border::kShapeCornerSlash;
  slashed.thickness = 3;
  slashed.count = 2;
  slashed.gap = 2;
  slashed.color = 0x804000;
  // Only the top-left and bottom-right corners get a slash; the other corners keep their default.
  slashed.slash[model::Border::kTopLeft] = 1;
  slashed.slash[model::Border::kBottomRight] = 1;
  {
    editors::DlgEditBorder dialog(slashed, std::nullopt, {});
    context.shooter.Shoot(&dialog, "border-editor");
  }
  {
    editors::DlgPolygonLib dialog({});
    // The tab is chosen by index, so the tab order must match PolygonLibrary's constants; the
    // lookups here and below go by object name and return null if a name changes.
    dialog.findChild<QTabWidget*>("tabs")->setCurrentIndex(editors::PolygonLibrary::kStandard);
    dialog.findChild<QAbstractButton*>("standardShape4")->click();  // round teeth
    // Builds the four names standardTopDepth, standardBottomDepth, standardLeftDepth and
    // standardRightDepth, and sets each depth to 16.
    for (const char* side : {"Top", "Bottom", "Left", "Right"})
      dialog.findChild<QLineEdit*>(QString("standard%1Depth").arg(side))->setText("16");
    dialog.findChild<QLineEdit*>("standardTopDegree")->setText("120");
    dialog.findChild<QLineEdit*>("standardBottomDegree")->setText("60");
    context.shooter.Shoot(&dialog, "polygon-library");
  }
  model::Border house = HouseBorder();
  {
    editors::DlgUserPolygon dialog(house, {});
    context.shooter.Shoot(&dialog, "user-polygon");
  }
  model::Border rounded;
  rounded.used = 1;
  rounded.shape = model::Border::kShapeCornerEllipse;
  // The chained assignment sets both corner sizes to 5.
  rounded.corner_width = rounded.corner_height = 5;
  model::Bkgnd bkgnd;
  bkgnd.used = 1;
  bkgnd.style = model::Bkgnd::kFixedPattern;
  bkgnd.pattern_fore_color = 0xC08040;
  {
    editors::DlgEditBkgnd dialog(rounded, bkgnd, 66.67, 25.4, editors::EditorServices{});
    context.shooter.Shoot(&dialog, "background-editor");
  }
}

}  // namespace
