#pragma once

#include <cstdint>

namespace vellumora::model {

// Cuts the library thumbnail of one project image again from its tile after a project is
// opened. The program writes into the library folder (LibraryThumbnails); tests record the
// calls.
class ThumbnailRefresher {
 public:
  virtual ~ThumbnailRefresher() = default;
  virtual void RefreshThumbnail(int32_t project_kind, int32_t index, int32_t tile_row,
                                int32_t tile_column) = 0;
};

// The program's refresher: the tile of the library base bitmap into the thumbnail file of that
// project kind and image. Failures are quiet; the callers ignore them.
class LibraryThumbnails final : public ThumbnailRefresher {
 public:
  void RefreshThumbnail(int32_t project_kind, int32_t index, int32_t tile_row,
                        int32_t tile_column) override;
};

}  // namespace vellumora::model
