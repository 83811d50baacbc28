#pragma once

#include <cstdint>
#include <string>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"

namespace vellumora::model {

// Imports project files of the old versions 1 and 2, which the current readers refuse and
// report by their version. On success the project holds the old file's content at the current
// version, with the old file's path, so that the next save rewrites it in the current layout.
// Any other version, and any failed read, tag or size check, gives false with the project
// untouched.
bool ImportOldSingleProject(const std::string& path, int32_t version, BaseSingle& project);
// With record_data_file the file is an old record data file (the record list alone), which
// replaces only the project's records.
bool ImportOldMultipleProject(const std::string& path, bool record_data_file, int32_t version,
                              BaseMultiple& project);
bool ImportOldFormatProject(const std::string& path, int32_t version, BaseFormat& project);

}  // namespace vellumora::model
