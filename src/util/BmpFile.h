#pragma once

#include <cstdint>
#include <string>

#include "util/BmpCheck.h"
#include "util/Win32File.h"

namespace vellumora::util {

// A bitmap file opened for reading and judged by its headers before anything more is read:
// the BMP checks (at most kBmpMaxPixels pixels among them) and at most kMaxBytes for the
// headers, colour table and pixel rows, so a huge file is never read whole. The loaders then
// read the parts they keep.
class BmpFile {
 public:
  // A file shorter than this cannot hold a bitmap and is refused before it is read.
  static constexpr int64_t kMinFileBytes = 55;
  // The most bytes a bitmap may take (headers, colour table and pixel rows): a 24-bit picture
  // of some 9000 x 9000 pixels, far beyond any label's.
  static constexpr int64_t kMaxBytes = int64_t{256} << 20;

  // Opens a regular file and checks its headers; false, with the file closed, when it is no
  // regular file, is too short or fails a check.
  bool Open(const std::string& path);

  // The following describe a file that opened.
  const BmpLayout& Layout() const { return layout_; }
  // Where the last pixel row ends: the bytes of the file that the bitmap takes.
  int32_t End() const { return end_; }
  // Reads exactly count bytes from that offset of the file, all of them before End().
  bool Read(int64_t offset, void* buffer, int32_t count);

 private:
  Win32File file_;
  BmpLayout layout_;
  int32_t end_ = 0;
};

}  // namespace vellumora::util
