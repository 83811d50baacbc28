#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/Dib.h"
#include "util/MessageBoxService.h"

namespace vellumora::util {

// Library tiles are 32 x 32 pixels.
inline constexpr int32_t kTilePixels = 32;

// Loads library/base.bmp (with the BMP checks) and gives its numbers of tile rows and columns;
// a bitmap whose sides are not whole multiples of 32 is refused and the Dib left empty.
bool LoadBaseBitmap(Dib& dib, int32_t* tile_rows, int32_t* tile_columns);

// "multiple%d.bmp" for kind 1, "format%d.bmp" for kind 2, "single%d.bmp" otherwise.
std::string ThumbnailFileName(int32_t project_kind, int32_t index);
// The thumbnail's path in the library folder.
std::string ThumbnailPath(int32_t project_kind, int32_t index);
// Cuts the tile from the base bitmap into the thumbnail of that kind and image; no message.
bool SaveThumbnail(int32_t project_kind, int32_t index, int32_t tile_row, int32_t tile_column);

// The bytes of the tile file CutTileToFile writes; empty when the tile cannot be cut (depth
// other than 4 or 8 bits, or a tile outside the bitmap).
std::vector<uint8_t> TileFileBytes(const Dib& dib, int32_t tile_row, int32_t tile_column);

// Writes the 32 x 32 tile at (tile_row, tile_column) of a 4- or 8-bit bitmap as a BMP file of
// its own (bottom-up, with the source's colour table). A tile outside the bitmap fails quietly;
// a file that cannot be written shows "Can not cut the image" when an owner is given. The file
// is replaced only when the new one was written whole.
bool CutTileToFile(const Dib& dib, const std::string& path, int32_t tile_row, int32_t tile_column,
                   MessageBoxService* owner = nullptr);

}  // namespace vellumora::util
