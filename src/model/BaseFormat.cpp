/*
 * Resets, opens and saves a Format project: the shared Base part, then the print range, the grid
 * rows and the reserved bytes. Open reads into a fresh project and moves it in only on success.
 * SaveAs writes through WriteFileReplacing in the same body order that TransferBody reads.
 */
#include "model/BaseFormat.h"

#include <algorithm>
#include <utility>

#include "model/ProjectFileIo.h"
#include "model/ProjectKind.h"
#include "util/FieldTransfer.h"

namespace vellumora::model {

void BaseFormat::Reset() {
  ResetBase(kTagFormat);
  trace = TraceSF();
  std::fill(std::begin(reserved_format), std::end(reserved_format), '\0');
  // ClearGrid also empties the path, so a reset project has none.
  ClearGrid();
}

void BaseFormat::ClearGrid() {
  path.clear();
  rows.Clear();
}

bool BaseFormat::TransferBody(util::Win32File& file, util::TransferDirection direction,
                              int32_t version) {
  return trace.Transfer(file, direction, version) && rows.Transfer(file, direction) &&
         util::TransferBytes(file, reserved_format, kReservedBytes, direction);
}

bool BaseFormat::Open(const std::string& open_path, int32_t* version,
                      ThumbnailRefresher* thumbnails) {
  // A failed read leaves only this local copy half filled, and the project stays untouched.
  BaseFormat loaded;
  if (!ReadProjectFile(open_path, kTagFormat, version, loaded,
                       [&loaded](util::Win32File& file, int32_t file_version) {
                         return loaded.TransferBody(file, util::TransferDirection::kRead,
                                                    file_version);
                       })) {
    return false;
  }
  // The path is set on the loaded copy, so the move below carries it in with the rest.
  loaded.path = open_path;
  *this = std::move(loaded);
  SaveImageThumbnails(kProjectFormat, thumbnails);
  return true;
}

bool BaseFormat::SaveAs(const std::string& save_path, util::SaveReport* report) {
  bool written = WriteFileReplacing(
      save_path,
      [this](util::Win32File& file) {
        // The body is always written at the current version, the same one the header holds.
        return Base::Write(file) &&
               TransferBody(file, util::TransferDirection::kWrite, kFileVersionCurrent);
      },
      report);
  // A failed save keeps the old path, so Save still points at the last good file.
  if (written) path = save_path;
  return written;
}

// With no stored path there is nowhere to save, so this is false and nothing is written.
bool BaseFormat::Save() { return !path.empty() && SaveAs(path); }

}  // namespace vellumora::model
