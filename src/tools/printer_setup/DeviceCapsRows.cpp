/*
 * Turns a printer's and the screen's capability records into the rows of a four-column comparison
 * list. Each constant table pairs a capability constant with the name shown for it, and a table's
 * order is the order of its rows. The value table is read through GetDeviceCapsValue for both
 * devices. The technology and clip tables are matched by equality against one field each. The
 * other tables are tested as bit masks against one capability word each. The helpers append to the
 * caller's vector, so BuildDeviceCapsRows fixes the group order and the blank separators by the
 * order of its calls.
 */
#include "tools/printer_setup/DeviceCapsRows.h"

#include <initializer_list>

namespace vellumora::tools {
namespace {

using namespace render;

// A capability constant and the text shown for it in the Name column (or, for value items, in the
// Capability column).
struct Named {
  int32_t value;
  const char* name;
};

// Items shown with their numeric value: each becomes one row whose two value columns come from
// GetDeviceCapsValue for the printer and for the monitor.
constexpr Named kValueItems[] = {
    {kDriverVersion, "DRIVERVERSION"},
    {kHorzSize, "HORZSIZE"},
    {kVertSize, "VERTSIZE"},
    {kHorzRes, "HORZRES"},
    {kVertRes, "VERTRES"},
    {kLogPixelsX, "LOGPIXELSX"},
    {kLogPixelsY, "LOGPIXELSY"},
    {kBitsPixel, "BITSPIXEL"},
    {kPlanes, "PLANES"},
    {kNumBrushes, "NUMBRUSHES"},
    {kNumPens, "NUMPENS"},
    {kNumFonts, "NUMFONTS"},
    {kNumColors, "NUMCOLORS"},
    {kAspectX, "ASPECTX"},
    {kAspectY, "ASPECTY"},
    {kAspectXY, "ASPECTXY"},
    {kPDeviceSize, "PDEVICESIZE"},
    {kClipCaps, "CLIPCAPS"},
    {kSizePalette, "SIZEPALETTE"},
    {kNumReserved, "NUMRESERVED"},
    {kColorRes, "COLORRES"},
    {kPhysicalWidth, "PHYSICALWIDTH"},
    {kPhysicalHeight, "PHYSICALHEIGHT"},
    {kPhysicalOffsetX, "PHYSICALOFFSETX"},
    {kPhysicalOffsetY, "PHYSICALOFFSETY"},
    {kVRefresh, "VREFRESH"},
    {kScalingFactorX, "SCALINGFACTORX"},
    {kScalingFactorY, "SCALINGFACTORY"},
    {kBltAlignment, "BLTALIGNMENT"},
};

// Technology values, compared for equality with DeviceCaps::technology; only those matching either
// device get a row.
constexpr Named kTechnologies[] = {
    {kDtPlotter, "DT_PLOTTER"},       {kDtRasDisplay, "DT_RASDISPLAY"},
    {kDtRasPrinter, "DT_RASPRINTER"}, {kDtRasCamera, "DT_RASCAMERA"},
    {kDtCharStream, "DT_CHARSTREAM"}, {kDtMetafile, "DT_METAFILE"},
    {kDtDispFile, "DT_DISPFILE"}};
// Clip values, compared for equality with DeviceCaps::clip_caps, as with the technology table.
constexpr Named kClips[] = {
    {kCpNone, "CP_NONE"}, {kCpRectangle, "CP_RECTANGLE"}, {kCpRegion, "CP_REGION"}};

// From here on, each table lists the bits of one capability word; every entry gets a row whether
// or not either device has it.
constexpr Named kRasterBits[] = {{kRcBitBlt, "RC_BITBLT"},
                                 {kRcBanding, "RC_BANDING"},
                                 {kRcScaling, "RC_SCALING"},
                                 {kRcBitmap64, "RC_BITMAP64"},
                                 {kRcGdi20Output, "RC_GDI20_OUTPUT"},
                                 {kRcGdi20State, "RC_GDI20_STATE"},
                                 {kRcSaveBitmap, "RC_SAVEBITMAP"},
                                 {kRcDiBitmap, "RC_DI_BITMAP"},
                                 {kRcPalette, "RC_PALETTE"},
                                 {kRcDibToDev, "RC_DIBTODEV"},
                                 {kRcBigFont, "RC_BIGFONT"},
                                 {kRcStretchBlt, "RC_STRETCHBLT"},
                                 {kRcFloodFill, "RC_FLOODFILL"},
                                 {kRcStretchDib, "RC_STRETCHDIB"},
                                 {kRcOpDxOutput, "RC_OP_DX_OUTPUT"},
                                 {kRcDevBits, "RC_DEVBITS"}};
constexpr Named kPolygonBits[] = {
    {kPcPolygon, "PC_POLYGON"},     {kPcRectangle, "PC_RECTANGLE"},
    {kPcTrapezoid, "PC_TRAPEZOID"}, {kPcWindPolygon, "PC_WINDPOLYGON"},
    {kPcScanline, "PC_SCANLINE"},   {kPcWide, "PC_WIDE"},
    {kPcStyled, "PC_STYLED"},       {kPcWideStyled, "PC_WIDESTYLED"},
    {kPcInteriors, "PC_INTERIORS"}, {kPcPolyPolygon, "PC_POLYPOLYGON"},
    {kPcPaths, "PC_PATHS"}};
constexpr Named kLineBits[] = {{kLcPolyline, "LC_POLYLINE"},     {kLcMarker, "LC_MARKER"},
                               {kLcPolyMarker, "LC_POLYMARKER"}, {kLcWide, "LC_WIDE"},
                               {kLcStyled, "LC_STYLED"},         {kLcWideStyled, "LC_WIDESTYLED"},
                               {kLcInteriors, "LC_INTERIORS"}};
constexpr Named kCurveBits[] = {{kCcCircles, "CC_CIRCLES"},
                                {kCcPie, "CC_PIE"},
                                {kCcChord, "CC_CHORD"},
                                {kCcEllipses, "CC_ELLIPSES"},
                                {kCcWide, "CC_WIDE"},
                                {kCcStyled, "CC_STYLED"},
                                {kCcWideStyled, "CC_WIDESTYLED"},
                                {kCcInteriors, "CC_INTERIORS"},
                                {kCcRoundRect, "CC_ROUNDRECT"}};
constexpr Named kTextBits[] = {{kTcOpCharacter, "TC_OP_CHARACTER"},
                               {kTcOpStroke, "TC_OP_STROKE"},
                               {kTcCpStroke, "TC_CP_STROKE"},
                               {kTcCr90, "TC_CR_90"},
                               {kTcCrAny, "TC_CR_ANY"},
                               {kTcSfXYIndep, "TC_SF_X_YINDEP"},
                               {kTcSaDouble, "TC_SA_DOUBLE"},
                               {kTcSaInteger, "TC_SA_INTEGER"},
                               {kTcSaContin, "TC_SA_CONTIN"},
                               {kTcEaDouble, "TC_EA_DOUBLE"},
                               {kTcIaAble, "TC_IA_ABLE"},
                               {kTcUaAble, "TC_UA_ABLE"},
                               {kTcSoAble, "TC_SO_ABLE"},
                               {kTcRaAble, "TC_RA_ABLE"},
                               {kTcVaAble, "TC_VA_ABLE"},
                               {kTcReserved, "TC_RESERVED"},
                               {kTcScrollBlt, "TC_SCROLLBLT"}};
constexpr Named kColorMgmtBits[] = {{kCmDeviceIcm, "CM_DEVICE_ICM"},
                                    {kCmGammaRamp, "CM_GAMMA_RAMP"},
                                    {kCmCmykColor, "CM_CMYK_COLOR"}};
constexpr Named kShadeBlendBits[] = {{kSbConstAlpha, "SB_CONST_ALPHA"},
                                     {kSbPixelAlpha, "SB_PIXEL_ALPHA"},
                                     {kSbPremultAlpha, "SB_PREMULT_ALPHA"},
                                     {kSbGradRect, "SB_GRAD_RECT"},
                                     {kSbGradTri, "SB_GRAD_TRI"}};

// Fills a support cell: "Yes" when the device has the item, otherwise a blank cell.
const char* Yes(bool has) { return has ? "Yes" : ""; }

// One row per table value either device has; the first carries the caption.
template <size_t N>
void EnumeratedRows(std::vector<DeviceCapsRow>& rows, const char* caption, const Named (&table)[N],
                    int32_t printer, int32_t monitor) {
  // The caption goes on the first row written, not on the first table entry, so it stays visible
  // even when earlier entries are skipped.
  bool first = true;
  for (const Named& entry : table) {
    // If the printer reports kDtRasPrinter and the monitor reports kDtRasDisplay, only those two
    // entries pass, in table order: DT_RASDISPLAY gets the caption and "Yes" under Monitor, then
    // DT_RASPRINTER gets "Yes" under Printer. If both devices report the same value, that one row
    // has "Yes" in both columns. If neither value is in the table, the group writes nothing, not
    // even its caption.
    if (entry.value != printer && entry.value != monitor) continue;
    rows.push_back({first ? caption : "", entry.name, Yes(entry.value == printer),
                    Yes(entry.value == monitor)});
    first = false;
  }
}

// Writes one row for every bit in the table, then a blank row, so each bit group ends with its own
// separator, including the last group.
template <size_t N>
void BitRows(std::vector<DeviceCapsRow>& rows, const char* caption, const Named (&table)[N],
             int32_t printer, int32_t monitor) {
  bool first = true;
  for (const Named& bit : table) {
    // A bit counts as present when the word shares any set bit with the table value. For example,
    // a printer word holding kRcBitBlt gives the RC_BITBLT row "Yes" under Printer, and a blank
    // cell under Monitor if the monitor's word lacks it.
    rows.push_back({first ? caption : "", bit.name, Yes((printer & bit.value) != 0),
                    Yes((monitor & bit.value) != 0)});
    first = false;
  }
  rows.push_back({});
}

}  // namespace

// Without printer capabilities nothing is built, so the dialog shows an empty list rather than a
// monitor-only list.
std::vector<DeviceCapsRow> BuildDeviceCapsRows(const std::optional<DeviceCaps>& printer,
                                               const DeviceCaps& monitor) {
  std::vector<DeviceCapsRow> rows;
  if (!printer) return rows;
  const DeviceCaps& p = *printer;
  // The item's name goes in the Capability column and the Name column stays blank. Both values are
  // printed as decimal numbers.
  for (const Named& item : kValueItems) {
    rows.push_back({item.name, "", std::to_string(GetDeviceCapsValue(p, item.value)),
                    std::to_string(GetDeviceCapsValue(monitor, item.value))});
  }
  // The enumerated groups do not end with a blank row, so the caller inserts the separators
  // between them; the bit groups add their own.
  rows.push_back({});
  EnumeratedRows(rows, "Technology", kTechnologies, p.technology, monitor.technology);
  rows.push_back({});
  EnumeratedRows(rows, "Clip", kClips, p.clip_caps, monitor.clip_caps);
  rows.push_back({});
  BitRows(rows, "RASTERCAPS", kRasterBits, p.raster_caps, monitor.raster_caps);
  BitRows(rows, "POLYGONALCAPS", kPolygonBits, p.polygonal_caps, monitor.polygonal_caps);
  BitRows(rows, "LINECAPS", kLineBits, p.line_caps, monitor.line_caps);
  BitRows(rows, "CURVECAPS", kCurveBits, p.curve_caps, monitor.curve_caps);
  BitRows(rows, "TEXTCAPS", kTextBits, p.text_caps, monitor.text_caps);
  BitRows(rows, "COLORMGMTCAPS", kColorMgmtBits, p.color_mgmt_caps, monitor.color_mgmt_caps);
  BitRows(rows, "SHADEBLENDCAPS", kShadeBlendBits, p.shade_blend_caps, monitor.shade_blend_caps);
  return rows;
}

}  // namespace vellumora::tools
