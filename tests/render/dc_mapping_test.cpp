/*
 * Checks the device context's coordinate mapping and state handling on a recording context that
 * draws nothing. Each map-mode case sets the mode and the two origins, then converts one point
 * both ways. The other tests cover setters that refuse unknown values, selection that answers the
 * previous object, SaveDC and RestoreDC levels, the scope guard, a clip fixed in device pixels,
 * and capability lookup through a table of field pointers. Printer capabilities are derived from a
 * paper geometry given in millimetres at the paper's resolution.
 */
#include <gtest/gtest.h>

#include <set>

#include "render/dc/Dc.h"
#include "render/dc/PaperGeometry.h"
#include "render/dc/RecordingDc.h"
#include "render/dc/Region.h"

namespace vellumora::render {
namespace {

// One table row: the map mode, a resolution used for both axes, the window and viewport origins,
// and a logical point with the device point it must map to.
struct MappingCase {
  const char* name;
  int map_mode;
  int dpi;
  DcPoint window_org;
  DcPoint viewport_org;
  DcPoint logical;
  DcPoint device;
};

TEST(DcMapping, LogicalToDevice) {
  // Traced for the window origin row: at 600 dpi a LoEnglish unit is 6 pixels and y is negated, so
  // logical (0, 0) less origin (-50, 30) is (50, -30), which scales to (300, 180). For the
  // both-origins row at 100 dpi, (20 - 10, -(0 - 10)) plus viewport (5, 5) gives (15, 15).
  const MappingCase cases[] = {
      {"text identity", kMmText, 96, {0, 0}, {0, 0}, {10, 20}, {10, 20}},
      {"text window origin", kMmText, 96, {5, 7}, {0, 0}, {10, 20}, {5, 13}},
      {"text viewport origin", kMmText, 96, {0, 0}, {100, 50}, {10, 20}, {110, 70}},
      {"loenglish flips y", kMmLoEnglish, 100, {0, 0}, {0, 0}, {10, 20}, {10, -20}},
      {"loenglish 600 dpi", kMmLoEnglish, 600, {0, 0}, {0, 0}, {100, -100}, {600, 600}},
      {"loenglish 96 dpi", kMmLoEnglish, 96, {0, 0}, {0, 0}, {100, -100}, {96, 96}},
      {"loenglish rounds", kMmLoEnglish, 96, {0, 0}, {0, 0}, {1, -1}, {1, 1}},
      {"loenglish rounds half away", kMmLoEnglish, 96, {0, 0}, {0, 0}, {-50, 50}, {-48, -48}},
      // The close-up view moves the origin to the printable corner: (-offL, offT).
      {"loenglish window origin", kMmLoEnglish, 600, {-50, 30}, {0, 0}, {0, 0}, {300, 180}},
      {"loenglish both origins", kMmLoEnglish, 100, {10, 10}, {5, 5}, {20, 0}, {15, 15}},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDc dc(ImageDeviceCaps(1000, 1000, c.dpi, c.dpi));
    dc.SetMapMode(c.map_mode);
    dc.SetWindowOrg(c.window_org.x, c.window_org.y);
    dc.SetViewportOrg(c.viewport_org.x, c.viewport_org.y);
    EXPECT_EQ(dc.LPtoDP(c.logical), c.device);
    // The reverse conversion is checked only when the resolution is a multiple of 100, so that a
    // unit is a whole number of pixels; at 96 dpi the rounding in one direction need not be undone
    // by the other.
    if (c.dpi % 100 == 0) {
      EXPECT_EQ(dc.DPtoLP(c.device), c.logical);
    }
  }
}

TEST(DcMapping, DeviceToLogicalAtScreenResolution) {
  RecordingDc dc(ImageDeviceCaps(1000, 1000, 96, 96));
  dc.SetMapMode(kMmLoEnglish);
  EXPECT_EQ(dc.DPtoLP(DcPoint{96, 96}), (DcPoint{100, -100}));
  EXPECT_EQ(dc.DPtoLP(DcPoint{10, 10}), (DcPoint{10, -10}));  // 10.4 rounds down
  // The exact transform agrees with the rounded conversion on whole inches.
  QPointF p = dc.LogicalToDevice().map(QPointF(200, -300));
  // The unrounded transform scales by 96 / 100 and negates y, so 200 becomes 192 and -300 becomes
  // 288.
  EXPECT_DOUBLE_EQ(p.x(), 192);
  EXPECT_DOUBLE_EQ(p.y(), 288);
}

// Each setter answers the previous value, and an unknown value answers 0 and keeps the current
// one. That is why the first answers reveal the defaults: MM_TEXT, opaque and alternate.
TEST(DcMapping, UnknownModesAreRefusedAndChangeNothing) {
  RecordingDc dc;
  EXPECT_EQ(dc.SetMapMode(kMmLoEnglish), kMmText);
  EXPECT_EQ(dc.SetMapMode(7), 0);
  EXPECT_EQ(dc.GetMapMode(), kMmLoEnglish);
  EXPECT_EQ(dc.SetBkMode(kTransparent), kOpaque);
  EXPECT_EQ(dc.SetBkMode(3), 0);
  EXPECT_EQ(dc.GetBkMode(), kTransparent);
  EXPECT_EQ(dc.SetPolyFillMode(kWinding), kAlternate);
  EXPECT_EQ(dc.SetPolyFillMode(0), 0);
  EXPECT_EQ(dc.GetPolyFillMode(), kWinding);
}

// Selecting an object answers the one it replaced, so selecting that answer again puts the context
// back; text colour works the same way and starts at 0.
TEST(DcMapping, SelectAnswersThePreviousObject) {
  RecordingDc dc;
  Pen red = Pen::Solid(3, 0x0000FF);
  Pen first = dc.SelectPen(red);
  EXPECT_EQ(dc.SelectPen(first), red);
  EXPECT_EQ(dc.CurrentPen(), first);
  LogFont bold{"Arial", -20, kFwBold, false, false, false};
  LogFont original = dc.SelectFont(bold);
  EXPECT_EQ(dc.SelectFont(original), bold);
  Brush hatch = Brush::Hatch(kHsCross, 0x00FF00);
  Brush before = dc.SelectBrush(hatch);
  EXPECT_EQ(dc.SelectBrush(before), hatch);
  EXPECT_EQ(dc.SetTextColor(0x123456), 0u);
  EXPECT_EQ(dc.SetTextColor(0), 0x123456u);
}

// Saving keeps everything a drawing helper may change; restoring brings back exactly one saved
// state and forgets the later ones.
TEST(DcMapping, SaveAndRestoreTheWholeState) {
  RecordingDc dc;
  const Pen pen0 = dc.CurrentPen();
  // Levels count up from 1 with each SaveDC.
  EXPECT_EQ(dc.SaveDC(), 1);
  dc.SetMapMode(kMmLoEnglish);
  dc.SetWindowOrg(-20, 30);
  dc.SetViewportOrg(4, 5);
  dc.SelectPen(Pen::Solid(5, 0xFF));
  dc.SelectBrush(Brush::Null());
  dc.SelectFont(LogFont{"Courier New", -30});
  dc.SetTextColor(0xFF0000);
  dc.SetBkColor(0x00FF00);
  dc.SetBkMode(kTransparent);
  dc.SetPolyFillMode(kWinding);
  dc.MoveTo(7, 8);
  dc.IntersectClipRect(0, 0, 10, -10);
  EXPECT_EQ(dc.SaveDC(), 2);
  dc.SetMapMode(kMmText);
  EXPECT_EQ(dc.SaveDC(), 3);

  EXPECT_TRUE(dc.RestoreDC(-1));  // back to level 3's state: MM_TEXT
  EXPECT_EQ(dc.GetMapMode(), kMmText);
  EXPECT_EQ(dc.SaveLevel(), 2);
  // A positive level restores the state saved at that level and drops every later save.
  EXPECT_TRUE(dc.RestoreDC(2));
  EXPECT_EQ(dc.GetMapMode(), kMmLoEnglish);
  EXPECT_EQ(dc.GetWindowOrg(), (DcPoint{-20, 30}));
  EXPECT_TRUE(dc.DeviceClip().has_value());
  // Level 1 was saved before any change, so the checks below all expect the defaults: a white
  // solid brush, text colour 0, a white background, no clip and position (0, 0).
  EXPECT_TRUE(dc.RestoreDC(1));
  EXPECT_EQ(dc.SaveLevel(), 0);
  EXPECT_EQ(dc.GetMapMode(), kMmText);
  EXPECT_EQ(dc.GetWindowOrg(), (DcPoint{0, 0}));
  EXPECT_EQ(dc.GetViewportOrg(), (DcPoint{0, 0}));
  EXPECT_EQ(dc.CurrentPen(), pen0);
  EXPECT_EQ(dc.CurrentBrush(), Brush::Solid(0xFFFFFF));
  EXPECT_EQ(dc.CurrentFont(), LogFont{});
  EXPECT_EQ(dc.GetTextColor(), 0u);
  EXPECT_EQ(dc.GetBkColor(), 0xFFFFFFu);
  EXPECT_EQ(dc.GetBkMode(), kOpaque);
  EXPECT_EQ(dc.GetPolyFillMode(), kAlternate);
  EXPECT_EQ(dc.GetCurrentPosition(), (DcPoint{0, 0}));
  EXPECT_FALSE(dc.DeviceClip().has_value());
}

// With no saves, both a relative and an absolute restore fail. After one save, level 0, a level
// above the top and a relative step of two are refused, and none of the failures changes the
// level.
TEST(DcMapping, RestoreRefusesLevelsThatWereNotSaved) {
  RecordingDc dc;
  EXPECT_FALSE(dc.RestoreDC(-1));
  EXPECT_FALSE(dc.RestoreDC(1));
  dc.SaveDC();
  EXPECT_FALSE(dc.RestoreDC(0));
  EXPECT_FALSE(dc.RestoreDC(2));
  EXPECT_FALSE(dc.RestoreDC(-2));
  EXPECT_EQ(dc.SaveLevel(), 1);
}

// A guard restores its own level even when the code inside saved more and never restored.
TEST(DcMapping, SaveGuardUndoesEverythingInsideItsScope) {
  RecordingDc dc;
  // This origin is set before the guard, so the guard's restore must bring it back.
  dc.SetWindowOrg(1, 2);
  {
    DcSaveGuard guard(dc);
    dc.SetMapMode(kMmLoEnglish);
    dc.SetWindowOrg(-100, 100);
    Region clip = CreateRectRgn(0, 0, 5, 5);
    dc.SelectClipRegion(&clip);
    // This save is never matched inside the scope; the guard's restore to its own level discards
    // it as well.
    dc.SaveDC();
    dc.SelectPen(Pen::Null());
  }
  EXPECT_EQ(dc.SaveLevel(), 0);
  EXPECT_EQ(dc.GetMapMode(), kMmText);
  EXPECT_EQ(dc.GetWindowOrg(), (DcPoint{1, 2}));
  EXPECT_FALSE(dc.DeviceClip().has_value());
  EXPECT_FALSE(dc.CurrentPen().IsNull());
}

// The clip is fixed in device space when it is made: changing the mapping afterwards does not
// move it.
TEST(DcMapping, ClipStaysWhereItWasMade) {
  RecordingDc dc;
  dc.SetMapMode(kMmLoEnglish);
  Region region = CreateRectRgn(10, -10, 50, -40);
  EXPECT_EQ(dc.SelectClipRegion(&region), kSimpleRegion);
  dc.SetMapMode(kMmText);
  dc.SetWindowOrg(500, 500);
  ASSERT_TRUE(dc.DeviceClip().has_value());
  // The default context maps one LoEnglish unit to one device pixel with y negated. The region
  // (10, -10)-(50, -40) therefore becomes x 10 to 50 and y 10 to 40, a 40 by 30 rectangle at (10,
  // 10).
  EXPECT_EQ(dc.DeviceClip()->boundingRect(), QRectF(10, 10, 40, 30));
  // Intersecting with a disjoint rectangle leaves nothing drawable.
  EXPECT_EQ(dc.IntersectClipRect(0, 0, 5, 5), kNullRegion);
}

TEST(DcMapping, DeviceCapsItemsAnswerTheirOwnFields) {
  // Each field gets a distinct value, so a lookup that read the wrong field would fail.
  DeviceCaps caps;
  caps.horz_res = 4678;
  caps.vert_res = 6733;
  caps.log_pixels_x = 600;
  caps.log_pixels_y = 1200;
  caps.physical_width = 4961;
  caps.physical_height = 7016;
  caps.physical_offset_x = 118;
  caps.physical_offset_y = 142;
  caps.bits_pixel = 24;
  caps.technology = kDtRasPrinter;
  // kPlanes is never set here and still answers 1, and an index outside the table answers 0.
  const std::pair<int, int32_t> expected[] = {
      {kHorzRes, 4678},
      {kVertRes, 6733},
      {kLogPixelsX, 600},
      {kLogPixelsY, 1200},
      {kPhysicalWidth, 4961},
      {kPhysicalHeight, 7016},
      {kPhysicalOffsetX, 118},
      {kPhysicalOffsetY, 142},
      {kBitsPixel, 24},
      {kTechnology, 2},
      {kPlanes, 1},
      {9999, 0},
  };
  for (auto [index, value] : expected) EXPECT_EQ(GetDeviceCapsValue(caps, index), value) << index;
  // Every item reads a field of its own.
  std::set<int> indices;
  DeviceCaps numbered;
  // DeviceCapsItems pairs each index with a pointer to a DeviceCaps field. Writing index + 1000
  // through every pointer and then reading each one back by index fails if two items share a
  // field, because the later write would overwrite the earlier one.
  for (const DeviceCapsItem& item : DeviceCapsItems()) numbered.*item.member = item.index + 1000;
  for (const DeviceCapsItem& item : DeviceCapsItems()) {
    EXPECT_EQ(GetDeviceCapsValue(numbered, item.index), item.index + 1000) << item.index;
    indices.insert(item.index);
  }
  // Equal sizes mean that no index appears twice in the table.
  EXPECT_EQ(indices.size(), DeviceCapsItems().size());
}

TEST(DcMapping, PrinterCapsDescribeThePaperAndItsPrintableArea) {
  PaperGeometry a4{210, 297, 5, 6, 7, 8, 600, true};
  DeviceCaps caps = PrinterDeviceCaps(a4);
  // Millimetres become dots at 600 / 25.4 and round to nearest: 210 mm is 4960.6, so 4961. The 5
  // mm and 6 mm edges give 118.1 and 141.7, so 118 and 142, and the 7 mm and 8 mm edges give the
  // 165 and 189 subtracted below.
  EXPECT_EQ(caps.physical_width, 4961);   // 210 mm at 600 dpi
  EXPECT_EQ(caps.physical_height, 7016);  // 297 mm
  EXPECT_EQ(caps.physical_offset_x, 118);
  EXPECT_EQ(caps.physical_offset_y, 142);
  EXPECT_EQ(caps.horz_res, 4961 - 118 - 165);
  EXPECT_EQ(caps.vert_res, 7016 - 142 - 189);
  // The printable width in millimetres is 210 - 5 - 7 = 198.
  EXPECT_EQ(caps.horz_size, 198);
  EXPECT_EQ(caps.technology, kDtRasPrinter);
  EXPECT_EQ(caps.log_pixels_x, 600);
  // Margins wider than the paper leave nothing, never a negative area.
  DeviceCaps none = PrinterDeviceCaps(PaperGeometry{10, 10, 8, 8, 8, 8, 600, true});
  EXPECT_EQ(none.horz_res, 0);
  EXPECT_EQ(none.vert_res, 0);
}

}  // namespace
}  // namespace vellumora::render
