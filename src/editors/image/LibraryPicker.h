#pragma once

#include <cstdint>
#include <string>

#include "controls/FileDialogService.h"
#include "util/Dib.h"
#include "util/MessageBoxService.h"

namespace vellumora::editors {

// The image library picker's rules apart from its window: the base bitmap's grid of 32 x 32
// tiles, the selected tile, the first visible tile row, and the cut of the selected tile into
// the thumbnail file (OK) or a file of the user's choice ("Save as").
class LibraryPicker {
 public:
  static constexpr const char* kHelpTopic = "property/common/image/library.htm";

  // Loads the base bitmap and holds the tile and scroll position inside it.
  LibraryPicker(int32_t project_kind, int32_t index, int32_t tile_row, int32_t tile_column,
                int32_t scroll, util::MessageBoxService* messages,
                controls::FileDialogService* files);

  bool Loaded() const { return !base_.Empty(); }
  const util::Dib& Base() const { return base_; }
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  int32_t TileRow() const { return tile_row_; }
  int32_t TileColumn() const { return tile_column_; }
  int32_t Scroll() const { return scroll_; }
  int32_t VisibleRows() const { return visible_rows_; }
  // The thumbnail path after OK.
  const std::string& ResultPath() const { return result_path_; }

  // How many rows the grid shows (from the window's height); at least 1.
  void SetVisibleRows(int32_t rows);
  // Tile rows drawn from the scroll position: min(visible rows, rows - scroll position).
  int32_t DrawnRows() const;
  bool ScrollBarNeeded() const { return Loaded() && visible_rows_ < rows_; }
  // The selected tile's row on the grid (0 = the top visible row), or none when scrolled away.
  bool SelectedRowVisible() const;

  // A click at (x, y) from the grid's top-left corner: selects the tile there. False when the
  // point lies below the last row or outside the columns.
  bool SelectAt(int32_t x, int32_t y);
  // Moves the first visible row (held to 0..rows - 1); true when it changed.
  bool ScrollTo(int32_t position);
  bool ScrollBy(int32_t rows) { return ScrollTo(scroll_ + rows); }

  // Cuts the selected tile into the thumbnail of this project kind and image; false (after
  // "Can not cut the image" when the file could not be written) keeps the dialog open.
  bool Ok();
  // Lets the user choose a bitmap file outside the program's folder and cuts the tile into it.
  bool SaveAs();

 private:
  int32_t project_kind_;
  int32_t index_;
  util::MessageBoxService* messages_;
  controls::FileDialogService* files_;
  util::Dib base_;
  int32_t rows_ = 0;
  int32_t columns_ = 0;
  int32_t tile_row_ = 0;
  int32_t tile_column_ = 0;
  int32_t scroll_ = 0;
  int32_t visible_rows_ = 1;
  std::string result_path_;
};

}  // namespace vellumora::editors
