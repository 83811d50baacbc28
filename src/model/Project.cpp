/*
 * Reads and writes the project header: a 32-bit version followed by the kind's tag.
 */
#include "model/Project.h"

#include "util/FieldTransfer.h"

namespace vellumora::model {

bool Project::Read(util::Win32File& file, const char* expected_tag, int32_t* file_version) {
  *file_version = 0;
  int32_t read_version = 0;
  if (!util::TransferInt32(file, read_version, util::TransferDirection::kRead)) return false;
  // Read as unsigned, a negative version such as -1 becomes 4294967295 and fails the same upper
  // bound.
  if (read_version == 0 ||
      static_cast<uint32_t>(read_version) > static_cast<uint32_t>(kFileVersionCurrent)) {
    return false;
  }
  *file_version = read_version;
  // The version is already reported when the tag read or check fails.
  if (!util::TransferBytes(file, tag, kTagBytes, util::TransferDirection::kRead)) return false;
  return TagIs(tag, expected_tag);
}

bool Project::Write(util::Win32File& file) {
  util::FieldSequence fields(file, util::TransferDirection::kWrite);
  fields.I32(version).Bytes(tag);
  return fields.ok();
}

}  // namespace vellumora::model
