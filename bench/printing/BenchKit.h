// What the printing benchmarks share besides running vqprint: their command line, BMP headers
// and counting in a PDF.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace vellumora::bench {

// NAME... [--keep] [--vqprint PATH]: what to run (everything when nothing is named), whether
// the files stay, and another build's vqprint to run instead (figures before a change).
struct BenchArguments {
  std::vector<std::string> names;
  bool keep = false;
  std::string vqprint;

  std::string VqprintOr(const std::string& own) const { return vqprint.empty() ? own : vqprint; }

  bool Wants(const std::string& name) const {
    return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
  }
};

inline BenchArguments ParseBenchArguments(int argc, char** argv) {
  BenchArguments arguments;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--keep") {
      arguments.keep = true;
    } else if (std::string(argv[i]) == "--vqprint" && i + 1 < argc) {
      arguments.vqprint = argv[++i];
    } else {
      arguments.names.push_back(argv[i]);
    }
  }
  return arguments;
}

inline void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// The 54 bytes that open an uncompressed BMP file of that size and depth (rows bottom-up, no
// colour table); the rows follow.
inline std::string BmpHeader(uint32_t width, uint32_t height, uint32_t bits) {
  const uint32_t stride = (width * bits + 31) / 32 * 4;
  std::string out = "BM";
  PutLe(out, 54 + stride * height, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, width, 4);
  PutLe(out, height, 4);
  PutLe(out, 1, 2);
  PutLe(out, bits, 2);
  PutLe(out, 0, 4);
  PutLe(out, stride * height, 4);
  PutLe(out, 3937, 4);
  PutLe(out, 3937, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  return out;
}

// How often `what` occurs in a file, read a piece at a time: the benchmark's own memory must stay
// small, as a child started from it counts the memory it held then in its peak.
inline size_t OccurrencesInFile(const std::string& path, const std::string& what) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> piece(size_t{1} << 20);
  std::string window;  // the end of the last piece, where an occurrence may begin
  size_t count = 0;
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    window.append(piece.data(), static_cast<size_t>(in.gcount()));
    for (size_t at = window.find(what); at != std::string::npos; at = window.find(what, at + 1))
      ++count;
    const size_t keep = std::min(window.size(), what.size() - 1);
    window.erase(0, window.size() - keep);
  }
  return count;
}

}  // namespace vellumora::bench
