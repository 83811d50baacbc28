#pragma once

#include <cstdint>

// The numeric values of the drawing constants that records and drawing code store and pass
// around (mapping modes, hatch styles, pen styles, background modes...). They keep the values
// the label records were written with, so a stored hatch type or mapping mode can be passed
// through unchanged.
namespace vellumora::render {

// Mapping modes. MM_TEXT: one logical unit is one device pixel, y down. MM_LOENGLISH: one
// logical unit is 0.01 inch, y up.
inline constexpr int kMmText = 1;
inline constexpr int kMmLoEnglish = 4;
// Window and viewport extents set the scale of each axis (a label drawn scaled down).
inline constexpr int kMmAnisotropic = 8;

// Hatch styles of hatch brushes.
inline constexpr int kHsHorizontal = 0;  // -----
inline constexpr int kHsVertical = 1;    // |||||
inline constexpr int kHsFDiagonal = 2;   // \\\\\ (downward, left to right)
inline constexpr int kHsBDiagonal = 3;   // ///// (upward, left to right)
inline constexpr int kHsCross = 4;       // +++++
inline constexpr int kHsDiagCross = 5;   // xxxxx

// Pen styles.
inline constexpr int kPsSolid = 0;
inline constexpr int kPsNull = 5;

// Background modes: how text cells and the gaps of hatch brushes are painted.
inline constexpr int kTransparent = 1;
inline constexpr int kOpaque = 2;

// Polygon fill modes.
inline constexpr int kAlternate = 1;
inline constexpr int kWinding = 2;

// Region combination modes and the region kinds that CombineRgn answers.
inline constexpr int kRgnAnd = 1;
inline constexpr int kRgnOr = 2;
inline constexpr int kRgnXor = 3;
inline constexpr int kRgnDiff = 4;
inline constexpr int kRgnCopy = 5;
inline constexpr int kRegionError = 0;
inline constexpr int kNullRegion = 1;
inline constexpr int kSimpleRegion = 2;
inline constexpr int kComplexRegion = 3;

// Font weights.
inline constexpr int32_t kFwDontCare = 0;
inline constexpr int32_t kFwNormal = 400;
inline constexpr int32_t kFwBold = 700;

// DrawText format flags.
inline constexpr uint32_t kDtLeft = 0x0;
inline constexpr uint32_t kDtTop = 0x0;
inline constexpr uint32_t kDtCenter = 0x1;
inline constexpr uint32_t kDtRight = 0x2;
inline constexpr uint32_t kDtVCenter = 0x4;
inline constexpr uint32_t kDtBottom = 0x8;
inline constexpr uint32_t kDtSingleLine = 0x20;
inline constexpr uint32_t kDtExpandTabs = 0x40;
inline constexpr uint32_t kDtNoClip = 0x100;
inline constexpr uint32_t kDtCalcRect = 0x400;

}  // namespace vellumora::render
