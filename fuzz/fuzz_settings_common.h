#pragma once

// Shared by the settings harnesses: one private program folder per process, and the input
// written as the settings file inside it.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "util/ProgramFolders.h"
#include "util/Win32File.h"

namespace fuzz_settings {

// The settings file's path, below a folder on a memory file system when there is one (every
// write renames a fresh copy into place).
inline const std::string& SettingsPathOnce() {
  static const std::string path = [] {
    std::string pattern =
        (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/fuzzset-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) abort();
    vellumora::util::SetModuleDirectoryForTesting(pattern);
    ::mkdir((pattern + "/Setting").c_str(), 0700);
    // libFuzzer ends a timed run through exit(): take the folder away then.
    static std::string folder = pattern;
    std::atexit([] {
      ::unlink((folder + "/Setting/Vellumora.set").c_str());
      ::rmdir((folder + "/Setting").c_str());
      ::rmdir(folder.c_str());
    });
    return pattern + "/Setting/Vellumora.set";
  }();
  return path;
}

// False for an input too large to be worth a run.
inline bool PutSettingsFile(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return false;
  vellumora::util::Win32File file;
  if (!file.Create(SettingsPathOnce()) || !file.Write(data, static_cast<int32_t>(size))) abort();
  return true;
}

}  // namespace fuzz_settings
