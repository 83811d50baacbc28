/*
 * Resets, opens and saves a Single project: the shared Base part, the print range and the reserved
 * bytes, then the label text as a counted string limited to kMaxTextBytes. Open reads into a fresh
 * project and moves it in only when the whole file has been read. SaveAs writes the same order
 * through WriteFileReplacing and keeps the path only on success.
 */
#include "model/BaseSingle.h"

#include <algorithm>
#include <utility>

#include "model/ProjectFileIo.h"
#include "model/ProjectKind.h"
#include "model/TextLimits.h"
#include "util/CountedString.h"
#include "util/FieldTransfer.h"

namespace vellumora::model {

void BaseSingle::Reset() {
  ResetBase(kTagSingle);
  trace = TraceSF();
  std::fill(std::begin(reserved_single), std::end(reserved_single), '\0');
  // A reset project starts with the sample text, not an empty label.
  text = kSampleText;
  path.clear();
}

bool BaseSingle::TransferBody(util::Win32File& file, util::TransferDirection direction,
                              int32_t version) {
  return trace.Transfer(file, direction, version) &&
         util::TransferBytes(file, reserved_single, kReservedBytes, direction);
}

bool BaseSingle::Open(const std::string& open_path, int32_t* version,
                      ThumbnailRefresher* thumbnails) {
  BaseSingle loaded;
  if (!ReadProjectFile(open_path, kTagSingle, version, loaded,
                       [&loaded](util::Win32File& file, int32_t file_version) {
                         // The text is read last, after the body, which matches the order SaveAs
                         // writes.
                         return loaded.TransferBody(file, util::TransferDirection::kRead,
                                                    file_version) &&
                                util::ReadCountedString(loaded.text, file, kMaxTextBytes);
                       })) {
    return false;
  }
  // The path is stored on the loaded copy so the move brings it in together with the file's
  // contents.
  loaded.path = open_path;
  *this = std::move(loaded);
  SaveImageThumbnails(kProjectSingle, thumbnails);
  return true;
}

bool BaseSingle::SaveAs(const std::string& save_path, util::SaveReport* report) {
  bool written = WriteFileReplacing(
      save_path,
      [this](util::Win32File& file) {
        // An over-long text fails the whole write, and WriteFileReplacing then leaves any old file
        // in place.
        return Base::Write(file) &&
               TransferBody(file, util::TransferDirection::kWrite, kFileVersionCurrent) &&
               util::WriteCountedString(text, file, kMaxTextBytes);
      },
      report);
  // On failure the old path stays, so Save still targets the last good file.
  if (written) path = save_path;
  return written;
}

bool BaseSingle::Save() { return !path.empty() && SaveAs(path); }

}  // namespace vellumora::model
