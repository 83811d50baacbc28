/*
 * Forwards each thumbnail refresh to the thumbnail utility and discards its result, so a failed
 * save stays silent.
 */
#include "model/ThumbnailRefresher.h"

#include "util/Thumbnails.h"

namespace vellumora::model {

void LibraryThumbnails::RefreshThumbnail(int32_t project_kind, int32_t index, int32_t tile_row,
                                         int32_t tile_column) {
  (void)util::SaveThumbnail(project_kind, index, tile_row, tile_column);
}

}  // namespace vellumora::model
