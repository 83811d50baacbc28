#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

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
  // How many times FreeType loaded a glyph, and the pixels of the bitmaps it rendered: a
  // glyph's advance and bitmap are kept for the same face, size and turn.
  uint64_t Loads() const { return loads_; }
  uint64_t RenderedPixels() const { return rendered_pixels_; }

  // The advance of the character along the baseline, in pixels.
  double Advance(char32_t c);
  // Draws the character with its origin (on the baseline) at raster pixel (x, y), y down;
  // `put` gets every inked pixel. Returns the pixels and rows the glyph's bitmap covers.
  struct Drawn {
    uint64_t pixels = 0;
    uint64_t rows = 0;
  };
  Drawn Draw(char32_t c, double x, double y, const std::function<void(int32_t, int32_t)>& put);

 private:
  struct Library;
  // A glyph at one face, size and turn: its advance, and its one-bit bitmap once drawn.
  struct Glyph {
    bool has_advance = false;
    bool has_bitmap = false;
    double advance = 0;
    int32_t left = 0;  // pixels from the origin to the bitmap's left column, and up to its top
    int32_t top = 0;
    uint32_t rows = 0;
    uint32_t width = 0;
    uint32_t stride = 0;
    std::vector<uint8_t> bits;  // rows from the top
  };
  // The face, its size in 26.6 points and the transform: what makes a glyph look the same.
  using Setting = std::tuple<void*, long, long, long, long, long>;
  void* FaceFor(const PxMetaFont& font);
  void* Match(const PxMetaFont& font);  // asks fontconfig
  Glyph* Load(char32_t c, bool bitmap);

  Library* library_;
  std::map<std::pair<std::string, int>, void*> faces_;           // by file and face index
  std::map<std::tuple<std::string, int, bool>, void*> matches_;  // by name, weight and slant
  uint64_t lookups_ = 0;
  uint64_t loads_ = 0;
  uint64_t rendered_pixels_ = 0;
  std::map<Setting, std::unordered_map<char32_t, Glyph>> glyphs_;
  std::unordered_map<char32_t, Glyph>* current_ = nullptr;  // of the selected setting
  uint64_t kept_bytes_ = 0;
  Glyph scratch_;  // a glyph made when no more are kept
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
