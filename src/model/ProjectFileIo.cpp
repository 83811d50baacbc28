#include "model/ProjectFileIo.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "util/Paths.h"
#include "util/ReplacingFile.h"

namespace vellumora::model {

bool WriteFileReplacing(const std::string& path, const std::function<bool(util::Win32File&)>& write,
                        SaveReport* report) {
  SaveReport unused;
  SaveReport& told = report != nullptr ? *report : unused;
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
  try {
    if (write(target.File())) {
      saved = target.Commit();
      if (!saved) told.error = target.Error();
    } else {
      // A write the system did not refuse came out short: a full disk, or a list larger than
      // the file holds.
      told.error = errno != 0 ? std::strerror(errno) : "not every byte could be written";
    }
  } catch (const std::bad_alloc&) {
    told.error = "not enough memory";
  } catch (const std::length_error&) {
    told.error = "not enough memory";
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
