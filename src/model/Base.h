#pragma once

#include <cstdint>
#include <string>

#include "model/Align.h"
#include "model/CommonProps.h"
#include "model/Font.h"
#include "model/Place.h"
#include "model/Project.h"
#include "model/ThumbnailRefresher.h"
#include "model/Zorder.h"
#include "util/Win32File.h"

namespace vellumora::model {

// What every project holds: the header, the label's place, drawing order, font and alignment,
// and the common group of border, background, marks and images. A plain value: copying it
// copies the whole common part.
struct Base {
  static constexpr int32_t kReservedBytes = 160;
  // Where a project file's kind body begins (the common part in the current layout).
  static constexpr int32_t kFileBytes = Project::kFileBytes + Place::kFileBytes + Font::kFileBytes +
                                        Align::kFileBytes + Zorder::kFileBytes +
                                        CommonProps::kFileBytes + kReservedBytes;

  Project header;
  Place place;
  Zorder zorder;
  Font font;
  Align align;
  CommonProps common;
  char reserved[kReservedBytes] = {};

  // Every record to its default, the current version and the kind's tag.
  void ResetBase(const char* tag);

  // The header (which must carry the expected tag and version 3 or 4), then the common part
  // in that file version. The file's version is reported whether or not the rest reads, so
  // that a caller can send versions 1 and 2 to the old-version import.
  bool Read(util::Win32File& file, const char* expected_tag, int32_t* file_version);
  bool Write(util::Win32File& file);
  // Place, Font, Align, Zorder, the common group and the reserved text, in file order;
  // stops at the first failure. Success leaves the object at the current version.
  bool TransferCommon(util::Win32File& file, util::TransferDirection direction, int32_t version);

  // Cuts the library thumbnails of the four images again (used or not) for that project kind;
  // nothing without a refresher.
  void SaveImageThumbnails(int32_t project_kind, ThumbnailRefresher* thumbnails) const;

  bool operator==(const Base&) const = default;
};

}  // namespace vellumora::model
