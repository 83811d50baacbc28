#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "imagelib/PxMetaFont.h"

namespace vellumora::imagelib {

// Glyphs of the fonts metafile text asks for, found by fontconfig and drawn by FreeType as
// one-bit coverage (metafile text keeps the exact colour its record gives). One object per
// metafile played; faces are kept while it lives.
class PxFontRasterizer {
 public:
  PxFontRasterizer();
  ~PxFontRasterizer();
  PxFontRasterizer(const PxFontRasterizer&) = delete;
  PxFontRasterizer& operator=(const PxFontRasterizer&) = delete;

  // Selects the face closest to the font and sizes it: `height` in device pixels with the
  // font's sign rule (negative em, positive cell), `width` the average character width in
  // pixels or 0, `angle` in radians counterclockwise on the raster. False when no face loads.
  bool Select(const PxMetaFont& font, double height, double width, double angle);

  // Pixels above and below the baseline, the underline and strike-out offsets (positive
  // below the baseline) and the stroke thickness, at the selected size.
  double Ascent() const { return ascent_; }
  double Descent() const { return descent_; }
  double UnderlineOffset() const { return underline_offset_; }
  double StrikeOutOffset() const { return strike_offset_; }
  double StrokeThickness() const { return thickness_; }

  // How many times fontconfig was asked for a face: each answer is kept for the same font.
  uint64_t Lookups() const { return lookups_; }

  // The advance of the character along the baseline, in pixels.
  double Advance(char32_t c);
  // Draws the character with its origin (on the baseline) at raster pixel (x, y), y down;
  // `put` gets every inked pixel. Returns the pixels the glyph's bitmap covers (work done).
  uint64_t Draw(char32_t c, double x, double y, const std::function<void(int32_t, int32_t)>& put);

 private:
  struct Library;
  void* FaceFor(const PxMetaFont& font);
  void* Match(const PxMetaFont& font);  // asks fontconfig

  Library* library_;
  std::map<std::pair<std::string, int>, void*> faces_;           // by file and face index
  std::map<std::tuple<std::string, int, bool>, void*> matches_;  // by name, weight and slant
  uint64_t lookups_ = 0;
  void* face_ = nullptr;
  double scale_x_ = 1;  // horizontal stretch of the width field
  double angle_ = 0;
  double ascent_ = 0;
  double descent_ = 0;
  double underline_offset_ = 0;
  double strike_offset_ = 0;
  double thickness_ = 1;
};

}  // namespace vellumora::imagelib
