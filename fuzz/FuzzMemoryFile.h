#pragma once

// An in-memory file reachable by path, so the harnesses read and write through the real file
// class without touching the disk.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FuzzMemoryFile {
  int fd = memfd_create("vellumora-fuzz", 0);

  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd); }
  void Fill(const void* data, size_t size) {
    ftruncate(fd, 0);
    if (size > 0) pwrite(fd, data, size, 0);
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> bytes(static_cast<size_t>(lseek(fd, 0, SEEK_END)));
    if (!bytes.empty()) pread(fd, bytes.data(), bytes.size(), 0);
    return bytes;
  }
};
