#pragma once

#include <cstdint>

#include "model/FileVersion.h"
#include "model/RecordTag.h"
#include "util/Win32File.h"

namespace vellumora::model {

// The header of every project object and file: the format version and the kind's tag.
struct Project {
  static constexpr int32_t kFileBytes = 24;

  int32_t version = kFileVersionCurrent;  // always the current version in memory
  char tag[kTagBytes] = {};               // "SINGLE", "MULTIPLE" or "FORMAT"

  // Reads the version: 0, or anything above the current version read as unsigned (so every
  // negative value), fails with version 0 reported. Otherwise the version is reported and the
  // tag read, which must be the expected one.
  bool Read(util::Win32File& file, const char* expected_tag, int32_t* file_version);
  // The version and the tag as stored.
  bool Write(util::Win32File& file);

  bool operator==(const Project&) const = default;
};

}  // namespace vellumora::model
