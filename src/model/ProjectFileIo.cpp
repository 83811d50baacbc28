#include "model/ProjectFileIo.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "util/Paths.h"
#include "util/ReplacingFile.h"

namespace vellumora::model {

bool WriteFileReplacing(const std::string& path, const std::function<bool(util::Win32File&)>& write,
                        util::SaveReport* report) {
  util::SaveReport unused;
  util::SaveReport& told = report != nullptr ? *report : unused;
  told.error.clear();
  auto temporary = [&](const std::string& name) {
    if (told.temporary) told.temporary(name);
  };
  util::ReplacingFile target(path);
  if (!target.Begin()) {
    told.error = target.Error();
    return false;
  }
  temporary(target.File().Name().c_str());
  bool saved = false;
  errno = 0;
  const std::optional<bool> written =
      util::UnlessAllocationFails([&] { return write(target.File()); });
  if (!written) {
    told.error = "not enough memory";
  } else if (!*written) {
    // A write the system did not refuse came out short: a full disk, or a list larger than the
    // file holds.
    told.error = errno != 0 ? std::strerror(errno) : "not every byte could be written";
  } else {
    saved = target.Commit();
    if (!saved) told.error = target.Error();
  }
  if (!saved) target.Abandon();
  temporary("");
  return saved;
}

bool SameFilePath(std::string_view a, std::string_view b) {
  if (a == b) return true;  // paths on Linux differ by letter case
  std::error_code error;
  return std::filesystem::equivalent(std::string(a), std::string(b), error) && !error;
}

}  // namespace vellumora::model
