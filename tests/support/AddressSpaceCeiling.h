#pragma once

// Files that claim gigabytes in a few kilobytes, and a ceiling on the memory a test may still
// map, so that a reader which would take what such a file claims fails at once (its allocation
// fails) instead of filling the machine.

#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace vellumora::testing {

// The process's mapped address space (VmSize), in bytes; -1 when unknown.
inline int64_t MappedBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmSize:", 0) == 0) return std::stoll(line.substr(7)) * 1024;
  }
  return -1;
}

// While alive, the process may map at most headroom bytes beyond what it maps now.
class ScopedAddressSpaceCeiling {
 public:
  explicit ScopedAddressSpaceCeiling(int64_t headroom) {
    getrlimit(RLIMIT_AS, &previous_);
    rlimit limit = previous_;
    const int64_t mapped = MappedBytes();
    if (mapped > 0) limit.rlim_cur = static_cast<rlim_t>(mapped + headroom);
    if (previous_.rlim_max != RLIM_INFINITY && limit.rlim_cur > previous_.rlim_max) {
      limit.rlim_cur = previous_.rlim_max;
    }
    setrlimit(RLIMIT_AS, &limit);
  }
  ~ScopedAddressSpaceCeiling() { setrlimit(RLIMIT_AS, &previous_); }
  ScopedAddressSpaceCeiling(const ScopedAddressSpaceCeiling&) = delete;
  ScopedAddressSpaceCeiling& operator=(const ScopedAddressSpaceCeiling&) = delete;

 private:
  rlimit previous_{};
};

// A file of `size` bytes that begins with head and holds nothing else on disk (a sparse file):
// a few kilobytes that claim gigabytes.
inline void WriteSparseFile(const std::string& path, const std::string& head, uint64_t size) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
  }
  std::filesystem::resize_file(path, size);
}

// A sparse file of `size` bytes that begins as `bytes` do up to their int32 length at
// length_at, which now claims the whole rest of the file (at most 2 GB - 1).
inline void WriteLengthClaim(const std::string& path, const std::string& bytes, size_t length_at,
                             uint64_t size) {
  std::string head = bytes.substr(0, length_at + 4);
  const uint64_t rest = size - head.size();
  const auto claimed = static_cast<uint32_t>(rest < 0x7FFFFFFFu ? rest : 0x7FFFFFFFu);
  for (size_t i = 0; i < 4; ++i) head[length_at + i] = static_cast<char>(claimed >> (8 * i));
  WriteSparseFile(path, head, size);
}

}  // namespace vellumora::testing
