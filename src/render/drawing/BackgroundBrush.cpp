/*
 * Turns a label's background record into a brush. A solid colour or hatch is built directly. A
 * fixed pattern is loaded from its file as a BMP and copied. It is then recoloured in its colour
 * table and, when 1-bit 8 x 8, mirrored or flipped in place, before becoming a pattern tile. A
 * user pattern is read from its stored path.
 */
#include "render/drawing/BackgroundBrush.h"

#include <utility>
#include <vector>

#include "render/dc/DeviceImage.h"
#include "render/dc/DrawingHelpers.h"
#include "util/Dib.h"
#include "util/FixedText.h"
#include "util/Paths.h"

namespace vellumora::render {
namespace {

constexpr int kPatternSize = 8;

// Table entries are blue, green, red, reserved.
util::ColorRef EntryColor(const uint8_t* entry) {
  // Entries are stored blue first, so byte 2 is red.
  return util::MakeColorRef(entry[2], entry[1], entry[0]);
}
void SetEntryColor(uint8_t* entry, util::ColorRef color) {
  entry[0] = util::ColorRefBlue(color);
  entry[1] = util::ColorRefGreen(color);
  entry[2] = util::ColorRefRed(color);
}

bool FixedPatternBrush(const model::Bkgnd& bkgnd, Brush* brush) {
  util::Dib dib;
  if (!dib.Load(bkgnd.GetFixedPatternPath())) return false;
  const util::MemBlock& block = dib.Block();
  // The copy is what gets recoloured and mirrored; the loaded bitmap's own bytes stay as read.
  std::vector<uint8_t> file(block.Data(), block.Data() + block.Size());
  ReplacePatternColors(file, dib.Layout(), bkgnd.pattern_fore_color, bkgnd.pattern_back_color);
  MirrorPattern8x8(file, dib.Layout(), bkgnd.mirror_pattern != 0, bkgnd.flip_pattern != 0);
  DeviceImage tile = DeviceImage::FromBmpFile(file);
  if (tile.IsNull()) return false;
  *brush = Brush::Pattern(tile);
  return true;
}

}  // namespace

bool CreateBackgroundBrush(const model::Bkgnd& bkgnd, Brush* brush) {
  // An unused background gives no brush and leaves *brush as it was.
  if (bkgnd.used == 0) return false;
  switch (bkgnd.style) {
    case model::Bkgnd::kSolid:
      *brush = Brush::Solid(bkgnd.solid_color);
      return true;
    case model::Bkgnd::kHatch: {
      Brush hatch = Brush::Hatch(bkgnd.hatch_type, bkgnd.hatch_color);
      // An unknown hatch type yields a null brush, which is refused here.
      if (hatch.IsNull()) return false;
      *brush = hatch;
      return true;
    }
    case model::Bkgnd::kFixedPattern:
      return FixedPatternBrush(bkgnd, brush);
    case model::Bkgnd::kUserPattern: {
      // An empty stored name fails at once, without trying to open a file.
      std::string_view stored = util::FixedTextView(bkgnd.user_pattern);
      return !stored.empty() && CreatePatternBrushFromFile(util::NativePath(stored), brush);
    }
    default:
      return false;
  }
}

uint8_t ReverseBits(uint8_t value) {
  uint8_t result = 0;
  // Each step shifts the result left and appends bit i of the input: 0x01 becomes 0x80, 0x03
  // becomes 0xC0.
  for (int i = 0; i < 8; ++i) result = static_cast<uint8_t>(result << 1 | ((value >> i) & 1));
  return result;
}

void ReplacePatternColors(std::span<uint8_t> file, const util::BmpLayout& layout,
                          util::ColorRef fore, util::ColorRef back) {
  if (layout.info.bit_count > 8) return;
  const size_t table = static_cast<size_t>(layout.color_table_offset);
  const size_t entries = static_cast<size_t>(layout.color_entries);
  // A colour table that would run past the file's end is left untouched.
  if (table + 4 * entries > file.size()) return;
  for (size_t i = 0; i < entries; ++i) {
    uint8_t* entry = file.data() + table + 4 * i;
    const util::ColorRef original = EntryColor(entry);
    if (original == 0x000000) SetEntryColor(entry, fore);
    if (original == 0xFFFFFF) SetEntryColor(entry, back);
  }
}

void MirrorPattern8x8(std::span<uint8_t> file, const util::BmpLayout& layout, bool mirror,
                      bool flip) {
  // Only 1-bit 8 x 8 bitmaps hold one row's pixels in the first byte of that row, which is what
  // the swaps below assume.
  if (layout.info.bit_count != 1 || layout.info.width != kPatternSize ||
      layout.abs_height != kPatternSize)
    return;
  const size_t bits = static_cast<size_t>(layout.bits_offset);
  const size_t stride = static_cast<size_t>(layout.row_stride);
  // Rows that would run past the file's end leave the bitmap unchanged.
  if (bits + stride * kPatternSize > file.size()) return;
  // The stride includes each row's padding, so row i's byte lies at bits + stride * i.
  auto row = [&](int i) -> uint8_t& { return file[bits + stride * static_cast<size_t>(i)]; };
  if (mirror)
    for (int i = 0; i < kPatternSize; ++i) row(i) = ReverseBits(row(i));
  if (flip)
    for (int i = 0; i < kPatternSize / 2; ++i) std::swap(row(i), row(kPatternSize - 1 - i));
}

}  // namespace vellumora::render
