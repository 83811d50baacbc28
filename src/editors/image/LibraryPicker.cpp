/*
 * Holds the image library picker's state over a base bitmap cut into a grid of tiles: the selected
 * tile, the first visible row and how many rows the window shows. The constructor loads the bitmap
 * and clamps the saved positions into the grid. A failed load leaves the bitmap empty, so later
 * calls see Loaded() false and return false or 0. Ok and SaveAs both cut the selected tile to a
 * file, Ok to the thumbnail path and SaveAs to one the user picks.
 */
#include "editors/image/LibraryPicker.h"

#include <algorithm>

#include "editors/image/BitmapSaveTarget.h"
#include "util/Thumbnails.h"

namespace vellumora::editors {

LibraryPicker::LibraryPicker(int32_t project_kind, int32_t index, int32_t tile_row,
                             int32_t tile_column, int32_t scroll, util::MessageBoxService* messages,
                             controls::FileDialogService* files)
    : project_kind_(project_kind), index_(index), messages_(messages), files_(files) {
  if (!util::LoadBaseBitmap(base_, &rows_, &columns_)) {
    rows_ = columns_ = 0;
    return;
  }
  tile_row_ = std::clamp(tile_row, 0, rows_ - 1);
  tile_column_ = std::clamp(tile_column, 0, columns_ - 1);
  scroll_ = std::clamp(scroll, 0, rows_ - 1);
}

void LibraryPicker::SetVisibleRows(int32_t rows) { visible_rows_ = std::max(rows, 1); }

int32_t LibraryPicker::DrawnRows() const {
  if (!Loaded()) return 0;
  // The rows left below the scroll position cap the count: with 10 rows, scroll 8 and 5 visible
  // rows, 2 are drawn.
  return std::min(visible_rows_, rows_ - scroll_);
}

bool LibraryPicker::SelectedRowVisible() const {
  return Loaded() && tile_row_ >= scroll_ && tile_row_ < scroll_ + DrawnRows();
}

bool LibraryPicker::SelectAt(int32_t x, int32_t y) {
  if (!Loaded() || x < 0 || y < 0) return false;
  const int32_t row = scroll_ + y / util::kTilePixels;
  const int32_t column = x / util::kTilePixels;
  // A point past the last tile row, below the visible grid or right of the last column selects
  // nothing and keeps the old tile.
  if (row >= rows_ || y / util::kTilePixels >= visible_rows_ || column >= columns_) return false;
  tile_row_ = row;
  tile_column_ = column;
  return true;
}

bool LibraryPicker::ScrollTo(int32_t position) {
  if (!Loaded()) return false;
  position = std::clamp(position, 0, rows_ - 1);
  if (position == scroll_) return false;
  scroll_ = position;
  return true;
}

bool LibraryPicker::Ok() {
  if (!Loaded()) return false;
  const std::string path = util::ThumbnailPath(project_kind_, index_);
  if (!util::CutTileToFile(base_, path, tile_row_, tile_column_, messages_)) return false;
  result_path_ = path;
  return true;
}

bool LibraryPicker::SaveAs() {
  const std::optional<std::string> path =
      ChooseBitmapSaveTarget(files_, messages_, &settings::SettingsFile::LoadImageLibraryDirectory,
                             &settings::SettingsFile::SaveImageLibraryDirectory);
  if (!path || !Loaded()) return false;
  return util::CutTileToFile(base_, *path, tile_row_, tile_column_, messages_);
}

}  // namespace vellumora::editors
