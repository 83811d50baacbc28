#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/RecordTag.h"
#include "util/ColorRef.h"
#include "util/Win32File.h"

namespace vellumora::model {

// A rectangle in millimetres (or, for an image's source rectangle, converted like one and then
// taken as bitmap pixels).
struct MmRect {
  double left = 0;
  double top = 0;
  double right = -1;
  double bottom = -1;
  bool operator==(const MmRect&) const = default;
};

// One of the label's four images.
struct Image {
  static constexpr const char* kName = "IMAGE";
  static constexpr int32_t kFileBytes = 535;
  static constexpr int32_t kMaxTransparentColors = 30;
  // An unused transparent-colour slot; the list ends at the first slot above kListEnd.
  static constexpr util::ColorRef kNoColor = 0xFF000000;
  static constexpr util::ColorRef kListEnd = 0x1000000;

  enum Fit : uint8_t { kActualSize = 0, kFitPrintRect = 1, kFitLabel = 2 };

  char tag[kTagBytes] = "IMAGE";
  uint8_t used = 0;
  uint8_t fit = kActualSize;
  MmRect print_rect;   // from the label's (or adjusted rectangle's) top-left corner
  MmRect source_rect;  // the part of the bitmap that is drawn
  util::ColorRef transparent_colors[kMaxTransparentColors] = {
      0xFFFFFF, kNoColor, kNoColor, kNoColor, kNoColor, kNoColor, kNoColor, kNoColor,
      kNoColor, kNoColor, kNoColor, kNoColor, kNoColor, kNoColor, kNoColor, kNoColor,
      kNoColor, kNoColor, kNoColor, kNoColor, kNoColor, kNoColor, kNoColor, kNoColor,
      kNoColor, kNoColor, kNoColor, kNoColor, kNoColor, kNoColor};
  uint8_t transparent = 1;   // the transparent colours are honoured
  char file_name[160] = {};  // relative to the images folder where possible, "\" separators
  char reserved[160] = {};
  int16_t tile_row = 0;  // this image's tile in the library base bitmap
  int16_t tile_column = 0;
  int32_t library_scroll = 0;  // the library picker's first visible tile row

  bool Transfer(util::Win32File& file, util::TransferDirection direction, int32_t version);
  // Same file name (case-sensitive), then every byte the same.
  bool Equals(const Image& other) const;

  // Listed transparent colours: the slots before the first one above kListEnd.
  int32_t CountTransparentColors() const;
  // Lists the colour in the first free slot; false when it is listed already or the list is
  // full.
  bool AddTransparentColor(util::ColorRef color);
  // Replaces the first listed slot holding old_color; its index goes to index when found.
  bool ReplaceTransparentColor(util::ColorRef new_color, util::ColorRef old_color,
                               int32_t* index = nullptr);
  // Removes the first of all 30 slots holding the colour; later slots move down.
  bool RemoveTransparentColor(util::ColorRef color);

  // The bitmap's native path: an absolute stored name as it stands, else below the images
  // folder ("library/" first when the name has no folder).
  std::string GetFullPath() const;
  // Stores the path relative to the images folder where it lies inside it; false (name
  // unchanged) when the result does not fit the field.
  bool SetFilePath(std::string_view path);

  bool operator==(const Image&) const = default;
};

// The part of a path after the images folder and its separator, in stored form ("\"), when
// the path lies inside that folder (case-insensitive); else the path unchanged.
std::string MakeImagesRelativePath(std::string_view path);

}  // namespace vellumora::model
