/*
 * Resets, reads and writes the part that every project kind shares: the header, then place, font,
 * alignment, drawing order, the common group and the reserved bytes, in that order. Read and Write
 * both pass through the header and then TransferCommon, so the two directions keep one field
 * order.
 */
#include "model/Base.h"

#include "util/FieldTransfer.h"
#include "util/FixedText.h"

namespace vellumora::model {

void Base::ResetBase(const char* tag) {
  *this = Base();
  // The header is set again after the whole object is reset, so the version and tag come out
  // fresh.
  header.version = kFileVersionCurrent;
  util::CopyFixedTextCut(header.tag, tag);
}

bool Base::Read(util::Win32File& file, const char* expected_tag, int32_t* file_version) {
  if (!header.Read(file, expected_tag, file_version)) return false;
  // Versions 1 and 2 keep their records elsewhere altogether; only the old-version import reads
  // them (their first record would fail its tag here anyway).
  if (*file_version < kFileVersion3) return false;
  // The file's own version is passed on, so each record can read the layout it was written in.
  return TransferCommon(file, util::TransferDirection::kRead, *file_version);
}

bool Base::Write(util::Win32File& file) {
  return header.Write(file) &&
         TransferCommon(file, util::TransferDirection::kWrite, header.version);
}

bool Base::TransferCommon(util::Win32File& file, util::TransferDirection direction,
                          int32_t version) {
  if (!place.Transfer(file, direction, version) || !font.Transfer(file, direction, version) ||
      !align.Transfer(file, direction, version) || !zorder.Transfer(file, direction, version) ||
      !common.Transfer(file, direction, version) ||
      !util::TransferBytes(file, reserved, kReservedBytes, direction)) {
    return false;
  }
  // A record read at version 3 is held as the current version from here on, so a later Write puts
  // out the current layout.
  header.version = kFileVersionCurrent;
  return true;
}

void Base::SaveImageThumbnails(int32_t project_kind, ThumbnailRefresher* thumbnails) const {
  if (thumbnails == nullptr) return;
  // Every slot in common.images is refreshed, whether or not it is in use.
  for (int32_t i = 0; i < CommonProps::kItems; ++i) {
    const Image& image = common.images[i];
    thumbnails->RefreshThumbnail(project_kind, i, image.tile_row, image.tile_column);
  }
}

}  // namespace vellumora::model
