/*
 * Answers device-capability queries from a DeviceCaps struct and builds that struct for images and
 * screens. A fixed table pairs each query index with a member pointer, and lookups scan that
 * table. CommonDeviceCaps sets the capability bits. ImageDeviceCaps adds size and resolution on
 * top of those bits. ScreenDeviceCaps reads a QScreen, goes through ImageDeviceCaps, then
 * overrides the physical size, depth and refresh rate.
 */
#include "render/dc/DeviceCaps.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vellumora::render {
namespace {

// Entries are in ascending index order, as DeviceCapsItems promises. A field without an entry here
// is never reported: GetDeviceCapsValue answers 0 for its index.
constexpr DeviceCapsItem kItems[] = {
    {kDriverVersion, &DeviceCaps::driver_version},
    {kTechnology, &DeviceCaps::technology},
    {kHorzSize, &DeviceCaps::horz_size},
    {kVertSize, &DeviceCaps::vert_size},
    {kHorzRes, &DeviceCaps::horz_res},
    {kVertRes, &DeviceCaps::vert_res},
    {kBitsPixel, &DeviceCaps::bits_pixel},
    {kPlanes, &DeviceCaps::planes},
    {kNumBrushes, &DeviceCaps::num_brushes},
    {kNumPens, &DeviceCaps::num_pens},
    {kNumMarkers, &DeviceCaps::num_markers},
    {kNumFonts, &DeviceCaps::num_fonts},
    {kNumColors, &DeviceCaps::num_colors},
    {kPDeviceSize, &DeviceCaps::pdevice_size},
    {kCurveCaps, &DeviceCaps::curve_caps},
    {kLineCaps, &DeviceCaps::line_caps},
    {kPolygonalCaps, &DeviceCaps::polygonal_caps},
    {kTextCaps, &DeviceCaps::text_caps},
    {kClipCaps, &DeviceCaps::clip_caps},
    {kRasterCaps, &DeviceCaps::raster_caps},
    {kAspectX, &DeviceCaps::aspect_x},
    {kAspectY, &DeviceCaps::aspect_y},
    {kAspectXY, &DeviceCaps::aspect_xy},
    {kLogPixelsX, &DeviceCaps::log_pixels_x},
    {kLogPixelsY, &DeviceCaps::log_pixels_y},
    {kSizePalette, &DeviceCaps::size_palette},
    {kNumReserved, &DeviceCaps::num_reserved},
    {kColorRes, &DeviceCaps::color_res},
    {kPhysicalWidth, &DeviceCaps::physical_width},
    {kPhysicalHeight, &DeviceCaps::physical_height},
    {kPhysicalOffsetX, &DeviceCaps::physical_offset_x},
    {kPhysicalOffsetY, &DeviceCaps::physical_offset_y},
    {kScalingFactorX, &DeviceCaps::scaling_factor_x},
    {kScalingFactorY, &DeviceCaps::scaling_factor_y},
    {kVRefresh, &DeviceCaps::vrefresh},
    {kDesktopVertRes, &DeviceCaps::desktop_vert_res},
    {kDesktopHorzRes, &DeviceCaps::desktop_horz_res},
    {kBltAlignment, &DeviceCaps::blt_alignment},
    {kShadeBlendCaps, &DeviceCaps::shade_blend_caps},
    {kColorMgmtCaps, &DeviceCaps::color_mgmt_caps},
};

// Uses 25.4 mm per inch, rounded to the nearest millimetre: 1024 pixels at 96 dpi give 270.93, so
// 271. A dpi of zero or less gives 0 instead of dividing by zero.
int32_t MmOf(int pixels, int dpi) {
  return dpi > 0 ? static_cast<int32_t>(std::lround(pixels * 25.4 / dpi)) : 0;
}

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const DeviceCapsItem> DeviceCapsItems() { return kItems; }

// Linear scan; an index that is not in the table, such as an odd one below 88, yields 0 rather
// than an error.
int32_t GetDeviceCapsValue(const DeviceCaps& caps, int index) {
  for (const DeviceCapsItem& item : kItems)
    if (item.index == index) return caps.*item.member;
  return 0;
}

// Starts from the struct's defaults; technology and all sizes stay 0 for the caller to fill.
DeviceCaps CommonDeviceCaps() {
  DeviceCaps caps;
  caps.clip_caps = kCpRegion;
  caps.raster_caps = kRcBitBlt | kRcBitmap64 | kRcDiBitmap | kRcDibToDev | kRcBigFont |
                     kRcStretchBlt | kRcStretchDib;
  caps.curve_caps = kCcCircles | kCcEllipses | kCcWide | kCcInteriors | kCcRoundRect;
  caps.line_caps = kLcPolyline | kLcWide | kLcInteriors;
  caps.polygonal_caps =
      kPcPolygon | kPcRectangle | kPcWindPolygon | kPcWide | kPcInteriors | kPcPolyPolygon;
  caps.text_caps = kTcCpStroke | kTcSaDouble | kTcIaAble | kTcUaAble | kTcSoAble;
  caps.shade_blend_caps = kSbConstAlpha | kSbPixelAlpha;
  return caps;
}

// The image's pixel size serves both as its drawable area and as its desktop size.
DeviceCaps ImageDeviceCaps(int width, int height, int dpi_x, int dpi_y) {
  DeviceCaps caps = CommonDeviceCaps();
  caps.technology = kDtRasDisplay;
  caps.horz_res = width;
  caps.vert_res = height;
  caps.desktop_horz_res = width;
  caps.desktop_vert_res = height;
  caps.log_pixels_x = dpi_x;
  caps.log_pixels_y = dpi_y;
  // Millimetre sizes are derived from pixels and dpi, e.g. 2480 pixels at 300 dpi give 210 mm.
  caps.horz_size = MmOf(width, dpi_x);
  caps.vert_size = MmOf(height, dpi_y);
  return caps;
}

DeviceCaps ScreenDeviceCaps(const QScreen* screen) {
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // With no screen at all, it behaves like a 1024×768 image at 96 dpi.
  if (screen == nullptr) return ImageDeviceCaps(1024, 768, 96, 96);
  // In the pixels the program draws in (device-independent pixels on a scaled screen).
  int width = screen->geometry().width();
  int height = screen->geometry().height();
  int dpi_x = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
  int dpi_y = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
  // A logical dpi that rounds to zero or below falls back to 96, so MmOf still gives a non-zero
  // size.
  DeviceCaps caps = ImageDeviceCaps(width, height, dpi_x > 0 ? dpi_x : 96, dpi_y > 0 ? dpi_y : 96);
  QSizeF physical = screen->physicalSize();
  // QScreen's physical size is in millimetres; it replaces the derived size only when both sides
  // are positive.
  if (physical.width() > 0 && physical.height() > 0) {
    caps.horz_size = static_cast<int32_t>(std::lround(physical.width()));
    caps.vert_size = static_cast<int32_t>(std::lround(physical.height()));
  }
  // A depth of 0 is reported as 32; colour resolution is capped at 24, so depth 32 gives 24 and
  // depth 16 gives 16.
  caps.bits_pixel = screen->depth() > 0 ? screen->depth() : 32;
  caps.color_res = caps.bits_pixel >= 24 ? 24 : caps.bits_pixel;
  // The refresh rate is rounded, e.g. 59.94 Hz becomes 60.
  caps.vrefresh = static_cast<int32_t>(std::lround(screen->refreshRate()));
  return caps;
}

}  // namespace vellumora::render
