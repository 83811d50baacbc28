#include "model/ProjectFileIo.h"

#include <filesystem>
#include <system_error>

#include "util/AllocationFailure.h"
#include "util/Paths.h"
#include "util/ReplacingFile.h"

namespace vellumora::model {

bool WriteFileReplacing(const std::string& path,
                        const std::function<bool(util::Win32File&)>& write) {
  util::ReplacingFile target(path);
  if (!target.Begin()) return false;
  if (!util::FalseOnAllocationFailure([&] { return write(target.File()); })) {
    target.Abandon();
    return false;
  }
  return target.Commit();
}

bool SameFilePath(std::string_view a, std::string_view b) {
  if (a == b) return true;  // paths on Linux differ by letter case
  std::error_code error;
  return std::filesystem::equivalent(std::string(a), std::string(b), error) && !error;
}

}  // namespace vellumora::model
