#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/Base.h"
#include "util/AllocationFailure.h"
#include "util/SaveReport.h"
#include "util/Win32File.h"

namespace vellumora::model {

// Opens the file and reads a project of one kind from it into `loaded` (a fresh object): the
// header with the expected tag and the common part, then the kind's body by read_body. The
// file's version is reported even when the read fails; so is a read that ran out of memory.
template <typename Project, typename ReadBody>
bool ReadProjectFile(const std::string& path, const char* tag, int32_t* version, Project& loaded,
                     ReadBody read_body) {
  *version = 0;
  return util::FalseOnAllocationFailure([&] {
    util::Win32File file;
    return file.Open(path, false) && loaded.Base::Read(file, tag, version) &&
           read_body(file, *version);
  });
}

// Writes a project or record file through a temporary file beside it that replaces the target
// only when every byte was written: a failed save (also one that ran out of memory) leaves the
// old file as it was. A report, when given, learns the temporary file and the reason of a
// failure.
bool WriteFileReplacing(const std::string& path, const std::function<bool(util::Win32File&)>& write,
                        util::SaveReport* report = nullptr);

// Whether two paths name the same file: equal (letter case counts: on Linux "a.vqs" and "A.vqs"
// are two files), or the same file on disk under another spelling (a link, "..").
bool SameFilePath(std::string_view a, std::string_view b);

}  // namespace vellumora::model
