/*
 * Cuts square tiles of kTilePixels from the library's base.bmp into standalone BMP files.
 * LoadBaseBitmap checks that the base divides into whole tiles; TileFileBytes checks depth and
 * position, and BuildTileFile copies the headers, colour table and tile lines. CutTileToFile
 * writes the bytes through ReplacingFile, so a failed save leaves the old thumbnail, and
 * SaveThumbnail chains these steps for a project kind and index.
 */
#include "util/Thumbnails.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "util/LittleEndian.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"
#include "util/ReplacingFile.h"

namespace vellumora::util {
namespace {

bool TileInside(const Dib& dib, int32_t tile_row, int32_t tile_column) {
  if (tile_row < 0 || tile_column < 0) return false;
  // Partial tiles at the right or bottom edge count as outside.
  int64_t rows = dib.AbsHeight() / kTilePixels;
  int64_t columns = dib.Width() / kTilePixels;
  return tile_row < rows && tile_column < columns;
}

// The tile file's bytes: the source's headers and colour table with the sizes of a 32 x 32
// image, then the tile's lines bottom-up.
std::vector<uint8_t> BuildTileFile(const Dib& dib, int32_t tile_row, int32_t tile_column) {
  // With 32-pixel tiles this is 16 bytes a line at 4 bits and 32 at 8 bits, both multiples of
  // four, so the lines need no padding.
  const int32_t tile_row_bytes = kTilePixels * dib.BitCount() / 8;
  const int32_t image_bytes = kTilePixels * tile_row_bytes;
  const int32_t table_bytes = 4 * dib.ColorTableEntries();
  const int32_t bits_offset = kBmpHeadersBytes + table_bytes;
  const int32_t file_bytes = bits_offset + image_bytes;

  std::vector<uint8_t> out(static_cast<size_t>(file_bytes));
  const uint8_t* source = dib.Block().Data();
  std::memcpy(out.data(), source, kBmpHeadersBytes);
  std::memcpy(out.data() + kBmpHeadersBytes, dib.ColorTable(), static_cast<size_t>(table_bytes));
  // In the BMP file header the total size sits at offset 2 and the pixel data offset at 10; in the
  // info header that follows, width, height and image size sit at 4, 8 and 20.
  StoreU32(out.data() + 2, static_cast<uint32_t>(file_bytes));
  StoreU32(out.data() + 10, static_cast<uint32_t>(bits_offset));
  uint8_t* info = out.data() + kBmpFileHeaderBytes;
  StoreI32(info + 4, kTilePixels);
  StoreI32(info + 8, kTilePixels);
  StoreU32(info + 20, static_cast<uint32_t>(image_bytes));

  const size_t first_byte = static_cast<size_t>(tile_column) * tile_row_bytes;
  for (int32_t line = 0; line < kTilePixels; ++line) {
    // Output line 0 is the tile's bottom line. A bottom-up source stores its lines in the same
    // order; a top-down source stores them from the top, so it is read backwards.
    int32_t stored = dib.BottomUp() ? dib.AbsHeight() - kTilePixels * tile_row - kTilePixels + line
                                    : kTilePixels * tile_row + (kTilePixels - 1 - line);
    std::memcpy(out.data() + bits_offset + static_cast<size_t>(line) * tile_row_bytes,
                dib.StoredRow(stored) + first_byte, static_cast<size_t>(tile_row_bytes));
  }
  return out;
}

}  // namespace

bool LoadBaseBitmap(Dib& dib, int32_t* tile_rows, int32_t* tile_columns) {
  if (!dib.Load(LibraryDirectory() + "/base.bmp")) return false;
  int32_t rows = dib.AbsHeight() / kTilePixels;
  int32_t columns = dib.Width() / kTilePixels;
  // A 100 x 64 base with 32-pixel tiles fails because 100 % 32 is 4; the Dib is then cleared so
  // that no rejected image stays loaded.
  if (dib.AbsHeight() % kTilePixels != 0 || dib.Width() % kTilePixels != 0 || rows == 0 ||
      columns == 0) {
    dib.Clear();
    return false;
  }
  if (tile_rows != nullptr) *tile_rows = rows;
  if (tile_columns != nullptr) *tile_columns = columns;
  return true;
}

std::string ThumbnailFileName(int32_t project_kind, int32_t index) {
  // Kind 1 gives multiple, 2 gives format and any other kind gives single, so kind 2 with index 7
  // is format7.bmp.
  const char* stem = project_kind == 1 ? "multiple" : project_kind == 2 ? "format" : "single";
  char name[64];
  std::snprintf(name, sizeof name, "%s%d.bmp", stem, index);
  return name;
}

std::string ThumbnailPath(int32_t project_kind, int32_t index) {
  return JoinPath(LibraryDirectory(), ThumbnailFileName(project_kind, index));
}

bool SaveThumbnail(int32_t project_kind, int32_t index, int32_t tile_row, int32_t tile_column) {
  Dib base;
  if (!LoadBaseBitmap(base, nullptr, nullptr)) return false;
  // The base is reloaded on each call, and with no owner a failure shows no message.
  return CutTileToFile(base, ThumbnailPath(project_kind, index), tile_row, tile_column, nullptr);
}

std::vector<uint8_t> TileFileBytes(const Dib& dib, int32_t tile_row, int32_t tile_column) {
  // Only 4- and 8-bit images are cut; an empty result means the tile was refused.
  if (dib.Empty() || (dib.BitCount() != 4 && dib.BitCount() != 8)) return {};
  if (!TileInside(dib, tile_row, tile_column)) return {};
  return BuildTileFile(dib, tile_row, tile_column);
}

bool CutTileToFile(const Dib& dib, const std::string& path, int32_t tile_row, int32_t tile_column,
                   MessageBoxService* owner) {
  std::vector<uint8_t> bytes = TileFileBytes(dib, tile_row, tile_column);
  if (bytes.empty()) return false;
  ReplacingFile file(path);
  // On any failure the ReplacingFile destructor removes the temporary file.
  if (file.Begin() && file.File().Write(bytes.data(), static_cast<int32_t>(bytes.size())) &&
      file.Commit()) {
    return true;
  }
  if (owner != nullptr) {
    owner->Show("Can not cut the image", kMessageCaption, MessageButtons::Ok, MessageIcon::None);
  }
  return false;
}

}  // namespace vellumora::util
