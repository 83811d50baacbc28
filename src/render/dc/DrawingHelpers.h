#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "render/dc/Brush.h"
#include "render/dc/Dc.h"
#include "render/dc/DeviceImage.h"
#include "util/Dib.h"

namespace vellumora::render {

// The block a multi-line text takes (widest line by tallest line x line count, lines split at
// line feeds and measured with the selected font), centred in the rectangle with integer
// halves: left = (left + right - width) / 2, top = (top + bottom - height) / 2.
util::Rect CenterTextBlock(Dc& dc, std::string_view text, const util::Rect& rect);

// A rectangle outline drawn as four separate lines (top, bottom, left, right) with the
// selected pen, each a move and a line.
void DrawRectOutline(Dc& dc, int32_t left, int32_t top, int32_t right, int32_t bottom);

// A pattern brush tiled from a BMP file; false (and *brush untouched) when the file does not
// load as a bitmap.
bool CreatePatternBrushFromFile(const std::string& file, Brush* brush);

// Draws the source rectangle (pixels, top row first) of a bitmap into the destination
// rectangle with one StretchDIBits, turning the top-based source into the bitmap's own
// vertical origin (height - source bottom for a bottom-up bitmap).
bool DrawDib(Dc& dc, const DeviceImage& image, int32_t dest_left, int32_t dest_top,
             int32_t dest_right, int32_t dest_bottom, int32_t src_left, int32_t src_top,
             int32_t src_right, int32_t src_bottom);
// The whole bitmap stretched into the rectangle.
bool DrawDibWhole(Dc& dc, const DeviceImage& image, int32_t left, int32_t top, int32_t right,
                  int32_t bottom);

// The same for a loaded bitmap. These convert the bitmap on every call: drawing code that shows
// one bitmap many times keeps a DeviceImage instead.
bool DrawDib(Dc& dc, const util::Dib& dib, int32_t dest_left, int32_t dest_top, int32_t dest_right,
             int32_t dest_bottom, int32_t src_left, int32_t src_top, int32_t src_right,
             int32_t src_bottom);
bool DrawDibWhole(Dc& dc, const util::Dib& dib, int32_t left, int32_t top, int32_t right,
                  int32_t bottom);

}  // namespace vellumora::render
