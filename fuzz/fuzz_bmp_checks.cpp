// The bitmap checks every loader applies, the rewriting of later headers into the 40-byte
// layout, and the tile cutter and pixel reader that work on what they accept: a bitmap that
// passes must keep every row, the colour table, every tile and every pixel read inside its
// block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "util/BmpCheck.h"
#include "util/Dib.h"
#include "util/DibPixels.h"
#include "util/Thumbnails.h"

using vellumora::util::Dib;

// A file loader judges a bitmap by its first bytes and its size before reading the rest: it
// must accept what the whole-file checks accept, and the bytes up to the end it finds must
// pass those checks again.
void CheckHeadersAgree(const uint8_t* data, size_t size, bool whole_accepted) {
  const size_t head = size < static_cast<size_t>(vellumora::util::kBmpHeadBytes)
                          ? size
                          : static_cast<size_t>(vellumora::util::kBmpHeadBytes);
  int64_t end = 0;
  const bool headers_accepted =
      vellumora::util::CheckBmpHeaders(data, head, static_cast<int64_t>(size), nullptr, &end);
  if (headers_accepted != whole_accepted) __builtin_trap();
  if (!headers_accepted) return;
  if (end > static_cast<int64_t>(size) ||
      !vellumora::util::CheckBmp(data, static_cast<size_t>(end), nullptr)) {
    __builtin_trap();
  }
}

// Whatever header the file had, the Dib holds the 40-byte layout, which the checks accept again
// as it stands; a file that had it already is kept byte for byte.
void CheckKeptLayout(const uint8_t* data, size_t size, const Dib& dib) {
  const uint8_t* kept = dib.Block().Data();
  const size_t kept_size = static_cast<size_t>(dib.Block().Size());
  vellumora::util::BmpLayout layout;
  if (dib.Info().size != 40 || !vellumora::util::IsPlainBmp(kept, kept_size) ||
      !vellumora::util::CheckBmp(kept, kept_size, &layout) ||
      layout.bits_offset != dib.Layout().bits_offset || layout.row_stride != dib.RowStride() ||
      layout.color_entries != dib.ColorTableEntries()) {
    __builtin_trap();
  }
  if (vellumora::util::IsPlainBmp(data, size) &&
      (kept_size != size || std::memcmp(kept, data, size) != 0)) {
    __builtin_trap();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dib dib;
  const bool accepted = dib.LoadBytes(data, size);
  CheckHeadersAgree(data, size, accepted);
  if (!accepted) return 0;
  CheckKeptLayout(data, size, dib);

  volatile uint32_t sum = 0;
  const uint8_t* table = dib.ColorTable();
  for (int32_t i = 0; i < 4 * dib.ColorTableEntries(); ++i) sum = sum + table[i];
  for (int32_t line = 0; line < dib.AbsHeight(); ++line) {
    const uint8_t* row = dib.StoredRow(line);
    sum = sum + row[0] + row[dib.RowStride() - 1];
  }

  const int32_t width = dib.Width(), height = dib.AbsHeight();
  for (int32_t x : {-1, 0, width / 2, width - 1, width}) {
    for (int32_t y : {-1, 0, height / 2, height - 1, height}) {
      const auto color = vellumora::util::PixelColorAt(dib, x, y);
      if (color && *color > 0xFFFFFF) __builtin_trap();
      if (color) sum = sum + *color;
    }
  }

  const int32_t rows = dib.AbsHeight() / vellumora::util::kTilePixels;
  const int32_t columns = dib.Width() / vellumora::util::kTilePixels;
  for (int32_t row : {-1, 0, rows - 1, rows}) {
    for (int32_t column : {-1, 0, columns - 1, columns}) {
      std::vector<uint8_t> tile = vellumora::util::TileFileBytes(dib, row, column);
      if (tile.empty()) continue;
      // A tile file must be a bitmap the same checks accept.
      vellumora::util::BmpLayout layout;
      if (!vellumora::util::CheckBmp(tile.data(), tile.size(), &layout) ||
          layout.info.width != 32 || layout.info.height != 32) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
