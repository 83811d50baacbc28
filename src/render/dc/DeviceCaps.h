#pragma once

#include <cstdint>
#include <span>

class QScreen;

namespace vellumora::render {

// What a device reports about itself, item by item as GetDeviceCaps answers. Sizes are in
// device pixels unless named *_size (millimetres). Each backend fills it: the screen from
// QScreen, an image from its size and resolution, a printer page from its paper.
struct DeviceCaps {
  int32_t driver_version = 0x4000;
  int32_t technology = 0;
  int32_t horz_size = 0;  // width of the drawable area, mm
  int32_t vert_size = 0;
  int32_t horz_res = 0;  // width of the drawable area, pixels
  int32_t vert_res = 0;
  int32_t log_pixels_x = 96;
  int32_t log_pixels_y = 96;
  int32_t bits_pixel = 32;
  int32_t planes = 1;
  int32_t num_brushes = -1;
  int32_t num_pens = -1;
  int32_t num_markers = 0;
  int32_t num_fonts = 0;
  int32_t num_colors = -1;
  int32_t pdevice_size = 0;
  int32_t curve_caps = 0;
  int32_t line_caps = 0;
  int32_t polygonal_caps = 0;
  int32_t text_caps = 0;
  int32_t clip_caps = 0;
  int32_t raster_caps = 0;
  int32_t aspect_x = 36;
  int32_t aspect_y = 36;
  int32_t aspect_xy = 51;
  int32_t size_palette = 0;
  int32_t num_reserved = 0;
  int32_t color_res = 24;
  int32_t physical_width = 0;  // printers: the whole paper, pixels
  int32_t physical_height = 0;
  int32_t physical_offset_x = 0;  // printers: from the paper's edge to the drawable area
  int32_t physical_offset_y = 0;
  int32_t scaling_factor_x = 0;
  int32_t scaling_factor_y = 0;
  int32_t vrefresh = 0;
  int32_t desktop_vert_res = 0;
  int32_t desktop_horz_res = 0;
  int32_t blt_alignment = 0;
  int32_t shade_blend_caps = 0;
  int32_t color_mgmt_caps = 0;
};

// GetDeviceCaps item indices.
inline constexpr int kDriverVersion = 0;
inline constexpr int kTechnology = 2;
inline constexpr int kHorzSize = 4;
inline constexpr int kVertSize = 6;
inline constexpr int kHorzRes = 8;
inline constexpr int kVertRes = 10;
inline constexpr int kBitsPixel = 12;
inline constexpr int kPlanes = 14;
inline constexpr int kNumBrushes = 16;
inline constexpr int kNumPens = 18;
inline constexpr int kNumMarkers = 20;
inline constexpr int kNumFonts = 22;
inline constexpr int kNumColors = 24;
inline constexpr int kPDeviceSize = 26;
inline constexpr int kCurveCaps = 28;
inline constexpr int kLineCaps = 30;
inline constexpr int kPolygonalCaps = 32;
inline constexpr int kTextCaps = 34;
inline constexpr int kClipCaps = 36;
inline constexpr int kRasterCaps = 38;
inline constexpr int kAspectX = 40;
inline constexpr int kAspectY = 42;
inline constexpr int kAspectXY = 44;
inline constexpr int kLogPixelsX = 88;
inline constexpr int kLogPixelsY = 90;
inline constexpr int kSizePalette = 104;
inline constexpr int kNumReserved = 106;
inline constexpr int kColorRes = 108;
inline constexpr int kPhysicalWidth = 110;
inline constexpr int kPhysicalHeight = 111;
inline constexpr int kPhysicalOffsetX = 112;
inline constexpr int kPhysicalOffsetY = 113;
inline constexpr int kScalingFactorX = 114;
inline constexpr int kScalingFactorY = 115;
inline constexpr int kVRefresh = 116;
inline constexpr int kDesktopVertRes = 117;
inline constexpr int kDesktopHorzRes = 118;
inline constexpr int kBltAlignment = 119;
inline constexpr int kShadeBlendCaps = 120;
inline constexpr int kColorMgmtCaps = 121;

// Technologies.
inline constexpr int32_t kDtPlotter = 0;
inline constexpr int32_t kDtRasDisplay = 1;
inline constexpr int32_t kDtRasPrinter = 2;
inline constexpr int32_t kDtRasCamera = 3;
inline constexpr int32_t kDtCharStream = 4;
inline constexpr int32_t kDtMetafile = 5;
inline constexpr int32_t kDtDispFile = 6;

// Clipping capabilities.
inline constexpr int32_t kCpNone = 0;
inline constexpr int32_t kCpRectangle = 1;
inline constexpr int32_t kCpRegion = 2;

// Raster capability bits.
inline constexpr int32_t kRcBitBlt = 0x1;
inline constexpr int32_t kRcBanding = 0x2;
inline constexpr int32_t kRcScaling = 0x4;
inline constexpr int32_t kRcBitmap64 = 0x8;
inline constexpr int32_t kRcGdi20Output = 0x10;
inline constexpr int32_t kRcGdi20State = 0x20;
inline constexpr int32_t kRcSaveBitmap = 0x40;
inline constexpr int32_t kRcDiBitmap = 0x80;
inline constexpr int32_t kRcPalette = 0x100;
inline constexpr int32_t kRcDibToDev = 0x200;
inline constexpr int32_t kRcBigFont = 0x400;
inline constexpr int32_t kRcStretchBlt = 0x800;
inline constexpr int32_t kRcFloodFill = 0x1000;
inline constexpr int32_t kRcStretchDib = 0x2000;
inline constexpr int32_t kRcOpDxOutput = 0x4000;
inline constexpr int32_t kRcDevBits = 0x8000;

// Polygon capability bits.
inline constexpr int32_t kPcPolygon = 0x1;
inline constexpr int32_t kPcRectangle = 0x2;
inline constexpr int32_t kPcWindPolygon = 0x4;
inline constexpr int32_t kPcTrapezoid = 0x4;
inline constexpr int32_t kPcScanline = 0x8;
inline constexpr int32_t kPcWide = 0x10;
inline constexpr int32_t kPcStyled = 0x20;
inline constexpr int32_t kPcWideStyled = 0x40;
inline constexpr int32_t kPcInteriors = 0x80;
inline constexpr int32_t kPcPolyPolygon = 0x100;
inline constexpr int32_t kPcPaths = 0x200;

// Line capability bits.
inline constexpr int32_t kLcPolyline = 0x2;
inline constexpr int32_t kLcMarker = 0x4;
inline constexpr int32_t kLcPolyMarker = 0x8;
inline constexpr int32_t kLcWide = 0x10;
inline constexpr int32_t kLcStyled = 0x20;
inline constexpr int32_t kLcWideStyled = 0x40;
inline constexpr int32_t kLcInteriors = 0x80;

// Curve capability bits.
inline constexpr int32_t kCcCircles = 0x1;
inline constexpr int32_t kCcPie = 0x2;
inline constexpr int32_t kCcChord = 0x4;
inline constexpr int32_t kCcEllipses = 0x8;
inline constexpr int32_t kCcWide = 0x10;
inline constexpr int32_t kCcStyled = 0x20;
inline constexpr int32_t kCcWideStyled = 0x40;
inline constexpr int32_t kCcInteriors = 0x80;
inline constexpr int32_t kCcRoundRect = 0x100;

// Text capability bits.
inline constexpr int32_t kTcOpCharacter = 0x1;
inline constexpr int32_t kTcOpStroke = 0x2;
inline constexpr int32_t kTcCpStroke = 0x4;
inline constexpr int32_t kTcCr90 = 0x8;
inline constexpr int32_t kTcCrAny = 0x10;
inline constexpr int32_t kTcSfXYIndep = 0x20;
inline constexpr int32_t kTcSaDouble = 0x40;
inline constexpr int32_t kTcSaInteger = 0x80;
inline constexpr int32_t kTcSaContin = 0x100;
inline constexpr int32_t kTcEaDouble = 0x200;
inline constexpr int32_t kTcIaAble = 0x400;
inline constexpr int32_t kTcUaAble = 0x800;
inline constexpr int32_t kTcSoAble = 0x1000;
inline constexpr int32_t kTcRaAble = 0x2000;
inline constexpr int32_t kTcVaAble = 0x4000;
inline constexpr int32_t kTcReserved = 0x8000;
inline constexpr int32_t kTcScrollBlt = 0x10000;

// Colour management and shading/blending capability bits.
inline constexpr int32_t kCmDeviceIcm = 0x1;
inline constexpr int32_t kCmGammaRamp = 0x2;
inline constexpr int32_t kCmCmykColor = 0x4;
inline constexpr int32_t kSbConstAlpha = 0x1;
inline constexpr int32_t kSbPixelAlpha = 0x2;
inline constexpr int32_t kSbPremultAlpha = 0x4;
inline constexpr int32_t kSbGradRect = 0x10;
inline constexpr int32_t kSbGradTri = 0x20;

// One item: its GetDeviceCaps index and where it lives in the struct.
struct DeviceCapsItem {
  int index;
  int32_t DeviceCaps::*member;
};
// Every item, in index order.
std::span<const DeviceCapsItem> DeviceCapsItems();
// The value of one item by its index; 0 for an index no device answers.
int32_t GetDeviceCapsValue(const DeviceCaps& caps, int index);

// The capabilities shared by every backend here: they all draw through the same layer, so
// they can all do the same things.
DeviceCaps CommonDeviceCaps();
// A raster image of that size and resolution.
DeviceCaps ImageDeviceCaps(int width, int height, int dpi_x, int dpi_y);
// The screen (its size in device pixels, resolution, depth and refresh rate). The primary
// screen when none is given; fixed values fill in when there is no screen at all.
DeviceCaps ScreenDeviceCaps(const QScreen* screen = nullptr);

}  // namespace vellumora::render
