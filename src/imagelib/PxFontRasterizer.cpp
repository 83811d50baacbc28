/*
 * Matches metafile fonts to font files through fontconfig, opens them with FreeType, and turns
 * characters into advances and one-bit bitmaps whose inked pixels go to a callback. Select must
 * come before Advance or Draw: it resolves the face, sizes it, sets the rotate-and-stretch
 * transform and points current_ at the glyph table for that face, size and matrix. Advance and
 * Draw both go through Load, which reuses a glyph from that table or asks FreeType for it. Name
 * lookups, opened faces and glyph tables all live until the destructor, which closes every face
 * before the library.
 */
#include "imagelib/PxFontRasterizer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace vellumora::imagelib {
namespace {

// Glyphs larger than this many pixels are drawn at this size: a record cannot make FreeType
// render bitmaps of gigabytes.
constexpr double kMaxEm = 4096;
// Bitmaps kept for drawing the same glyph again, at most.
constexpr uint64_t kMaxKeptBytes = uint64_t{32} << 20;

FT_Face AsFace(void* face) { return static_cast<FT_Face>(face); }

// Converts to FreeType's 16.16 fixed point, rounding to nearest: 0.5 gives 32768, -1 gives -65536.
FT_Fixed Fixed(double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); }

}  // namespace

// The FreeType library handle stays null when initialisation fails; FaceFor then returns null, so
// every Select fails.
struct PxFontRasterizer::Library {
  FT_Library freetype = nullptr;
};

PxFontRasterizer::PxFontRasterizer() : library_(new Library) {
  if (FT_Init_FreeType(&library_->freetype) != 0) library_->freetype = nullptr;
}

PxFontRasterizer::~PxFontRasterizer() {
  // Entries for files FreeType could not open are null and skipped; faces must be closed before
  // the library that made them.
  for (auto& [key, face] : faces_) {
    if (face != nullptr) FT_Done_Face(AsFace(face));
  }
  if (library_->freetype != nullptr) FT_Done_FreeType(library_->freetype);
  delete library_;
}

// Caches null results too, so a font that matches nothing is asked of fontconfig only once;
// lookups_ counts only these misses.
void* PxFontRasterizer::FaceFor(const PxMetaFont& font) {
  if (library_->freetype == nullptr) return nullptr;
  const std::tuple<std::string, int, bool> wanted{font.face, font.weight, font.italic};
  if (auto known = matches_.find(wanted); known != matches_.end()) return known->second;
  ++lookups_;
  void*& face = matches_[wanted];
  face = Match(font);
  return face;
}

void* PxFontRasterizer::Match(const PxMetaFont& font) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  if (!font.face.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.face.c_str()));
  }
  // A weight of zero or less means normal (400); others are clamped, so 1200 becomes 1000, before
  // conversion to fontconfig's weight scale.
  const int weight = font.weight <= 0 ? 400 : std::clamp(font.weight, 1, 1000);
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Only scalable faces are asked for, since Select sizes the face to any em from 1 to 4096
  // pixels.
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitution steps must run on the pattern before FcFontMatch, or defaults such as the
  // family list are missing.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  std::pair<std::string, int> key;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    key = {reinterpret_cast<const char*>(file), index};
  }
  // The file string points into `match`, so it is copied into `key` before `match` is destroyed.
  FcPatternDestroy(match);
  if (key.first.empty()) return nullptr;
  auto found = faces_.find(key);
  if (found != faces_.end()) return found->second;
  FT_Face face = nullptr;
  // A failed open is stored as null so the file is not tried again; font names that resolve to the
  // same file and index share one face.
  if (FT_New_Face(library_->freetype, key.first.c_str(), key.second, &face) != 0) face = nullptr;
  faces_[key] = face;
  return face;
}

bool PxFontRasterizer::Select(const PxMetaFont& font, double height, double width, double angle) {
  face_ = FaceFor(font);
  if (face_ == nullptr) return false;
  const FT_Face face = AsFace(face_);
  const double units = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  // The cell of a face is what its Windows metrics say, where it has them.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType's descender is negative below the baseline, so it is negated to give a positive
  // descent like usWinDescent.
  double ascent = os2 != nullptr && os2->usWinAscent != 0 ? os2->usWinAscent : face->ascender;
  double descent = os2 != nullptr && os2->usWinDescent != 0 ? os2->usWinDescent : -face->descender;
  if (!(ascent + descent > 0)) {
    ascent = 0.9 * units;
    descent = 0.2 * units;
  }
  // Negative height is the em itself; positive height is the cell, scaled to an em. Height 20 with
  // 2048 units and a 2400-unit cell gives 20 * 2048 / 2400, about 17.07.
  double em = height < 0 ? -height : height * units / (ascent + descent);
  if (!std::isfinite(em)) em = 1;
  em = std::clamp(em, 1.0, kMaxEm);
  // The size is in 26.6 units at 72 dpi, so points equal pixels: 17.07 becomes 1092.
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) {
    return false;
  }
  const double per_unit = em / units;
  ascent_ = ascent * per_unit;
  descent_ = descent * per_unit;
  // FreeType puts underline_position below the baseline as a negative number; negating it gives
  // the positive-below offset.
  underline_offset_ = -face->underline_position * per_unit;
  thickness_ = std::max(1.0, face->underline_thickness * per_unit);
  strike_offset_ =
      -(os2 != nullptr && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition : ascent / 3) *
      per_unit;
  scale_x_ = 1;
  if (width > 0 && std::isfinite(width)) {
    // Average width in pixels; a requested width of 10 over an average of 8.33 stretches by 1.2,
    // and the stretch is clamped to 1/16 to 16.
    const double average =
        os2 != nullptr && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth * per_unit : em / 2;
    scale_x_ = std::clamp(width / average, 1.0 / 16, 16.0);
  }
  angle_ = std::isfinite(angle) ? angle : 0;
  // FreeType's y runs up: counterclockwise there is counterclockwise on the raster too.
  const double c = std::cos(angle_);
  const double s = std::sin(angle_);
  // Rotates by the angle and stretches x by scale_x_, in 16.16 fixed point.
  FT_Matrix matrix{Fixed(c * scale_x_), Fixed(-s), Fixed(s * scale_x_), Fixed(c)};
  FT_Set_Transform(face, &matrix, nullptr);
  // The table key includes the 26.6 size and all four matrix entries, so another size or turn gets
  // its own table. A std::map node never moves, so current_ stays valid as other settings are
  // added.
  current_ =
      &glyphs_[Setting{face_, std::lround(em * 64), matrix.xx, matrix.xy, matrix.yx, matrix.yy}];
  return true;
}

// A glyph loaded for its advance only has no bitmap, so a later draw loads it again with
// rendering.
PxFontRasterizer::Glyph* PxFontRasterizer::Load(char32_t c, bool bitmap) {
  if (face_ == nullptr || current_ == nullptr) return nullptr;
  auto known = current_->find(c);
  Glyph* glyph = known != current_->end() ? &known->second : nullptr;
  if (glyph != nullptr && (bitmap ? glyph->has_bitmap : glyph->has_advance)) return glyph;
  const FT_Face face = AsFace(face_);
  ++loads_;
  const FT_Int32 flags =
      bitmap ? FT_LOAD_RENDER | FT_LOAD_TARGET_MONO : FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING;
  // A failed load is not cached, so it is attempted again on each request.
  if (FT_Load_Char(face, c, flags) != 0) return nullptr;
  const FT_GlyphSlot slot = face->glyph;
  uint64_t bytes = sizeof(Glyph);
  if (bitmap) {
    const FT_Bitmap& b = slot->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_MONO || b.buffer == nullptr) return nullptr;
    rendered_pixels_ += uint64_t{b.rows} * b.width;
    bytes += uint64_t{b.rows} * static_cast<unsigned>(std::abs(b.pitch));
  }
  // Counts the Glyph itself plus rows times the absolute pitch. Past the budget the result lives
  // in scratch_, which the next such load overwrites, so the pointer holds only until then.
  if (kept_bytes_ + bytes <= kMaxKeptBytes) {
    kept_bytes_ += bytes;
    if (glyph == nullptr) glyph = &(*current_)[c];
  } else {
    // Beyond what is kept, the glyph is made again each time it is asked for.
    scratch_ = glyph != nullptr ? *glyph : Glyph{};
    glyph = &scratch_;
  }
  if (!bitmap) {
    // The linear advance is free of the rotation and of hinting.
    glyph->advance = slot->linearHoriAdvance / 65536.0 * scale_x_;
    glyph->has_advance = true;
    return glyph;
  }
  const FT_Bitmap& b = slot->bitmap;
  glyph->left = slot->bitmap_left;
  glyph->top = slot->bitmap_top;
  glyph->rows = b.rows;
  glyph->width = b.width;
  glyph->stride = static_cast<uint32_t>(std::abs(b.pitch));
  glyph->bits.resize(size_t{glyph->rows} * glyph->stride);
  for (uint32_t row = 0; row < glyph->rows; ++row) {
    // With a negative pitch the stored rows run bottom-up, so row r is taken from stored row rows
    // - 1 - r, leaving `bits` top row first.
    const uint32_t stored = b.pitch >= 0 ? row : glyph->rows - 1 - row;
    std::copy_n(b.buffer + size_t{stored} * glyph->stride, glyph->stride,
                glyph->bits.data() + size_t{row} * glyph->stride);
  }
  glyph->has_bitmap = true;
  return glyph;
}

// Zero when no face is selected or the character fails to load.
double PxFontRasterizer::Advance(char32_t c) {
  const Glyph* glyph = Load(c, false);
  return glyph != nullptr ? glyph->advance : 0;
}

PxFontRasterizer::Drawn PxFontRasterizer::Draw(char32_t c, double x, double y,
                                               const std::function<void(int32_t, int32_t)>& put) {
  if (!std::isfinite(x) || !std::isfinite(y)) return {};
  const Glyph* glyph = Load(c, true);
  if (glyph == nullptr) return {};
  // The origin is rounded to whole pixels; top subtracts bitmap_top because raster y runs down.
  // For x = 10.4 and left 1, the first column is 11.
  const double left = std::round(x) + glyph->left;
  const double top = std::round(y) - glyph->top;
  // A glyph far off the raster is not drawn (and its coordinates need not fit).
  if (std::abs(left) > 1e8 || std::abs(top) > 1e8) return {glyph->rows, 0};
  for (uint32_t row = 0; row < glyph->rows; ++row) {
    const uint8_t* bits = glyph->bits.data() + size_t{row} * glyph->stride;
    for (uint32_t column = 0; column < glyph->width; ++column) {
      // Bits run most significant first: column 10 is in byte 1 under mask 0x80 >> 2, which is
      // 0x20.
      if ((bits[column >> 3] & (0x80 >> (column & 7))) == 0) continue;
      put(static_cast<int32_t>(left) + static_cast<int32_t>(column),
          static_cast<int32_t>(top) + static_cast<int32_t>(row));
    }
  }
  // Counts the whole bitmap area rather than inked pixels, plus one, so an empty glyph still
  // counts as one.
  return {uint64_t{glyph->rows} * glyph->width + 1, glyph->rows};
}

}  // namespace vellumora::imagelib
