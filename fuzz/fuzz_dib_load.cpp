// Loading a bitmap by path, as label images, background patterns, the library's base bitmap and
// the folders the live update fills are loaded: the file loader reads the headers first and
// then only the bytes they describe. Whatever the file holds, it must stay inside its block and
// agree with the loader of bytes already in memory.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzMemoryFile.h"
#include "util/BmpCheck.h"
#include "util/Dib.h"
#include "util/DibPixels.h"

using vellumora::util::Dib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzMemoryFile file;
  file.Fill(data, size);

  Dib from_file;
  const bool loaded = from_file.Load(file.Path());
  Dib from_bytes;
  const bool accepted = from_bytes.LoadBytes(data, size);
  if (loaded != accepted) __builtin_trap();
  if (!loaded) {
    if (!from_file.Empty()) __builtin_trap();
    return 0;
  }

  // The file loader keeps exactly the bytes up to the last pixel row of a file with the 40-byte
  // header, the same bytes the memory loader holds at their start; a later header is rewritten
  // by both alike. Either way the result is no larger than the file.
  const int32_t kept = from_file.Block().Size();
  if (kept <= 0 || static_cast<size_t>(kept) > size) __builtin_trap();
  if (from_file.Info().size != 40 || from_bytes.Info().size != 40) __builtin_trap();
  const bool plain = vellumora::util::IsPlainBmp(data, size);
  const uint8_t* expected = plain ? data : from_bytes.Block().Data();
  if (!plain && from_bytes.Block().Size() != kept) __builtin_trap();
  if (std::memcmp(from_file.Block().Data(), expected, static_cast<size_t>(kept)) != 0)
    __builtin_trap();
  if (from_file.Width() != from_bytes.Width() || from_file.Height() != from_bytes.Height() ||
      from_file.BitCount() != from_bytes.BitCount()) {
    __builtin_trap();
  }

  volatile uint32_t sum = 0;
  for (int32_t line = 0; line < from_file.AbsHeight(); ++line) {
    const uint8_t* row = from_file.StoredRow(line);
    sum = sum + row[0] + row[from_file.RowStride() - 1];
  }
  const int32_t width = from_file.Width(), height = from_file.AbsHeight();
  for (int32_t x : {0, width / 2, width - 1}) {
    for (int32_t y : {0, height / 2, height - 1}) {
      const auto color = vellumora::util::PixelColorAt(from_file, x, y);
      if (color && *color > 0xFFFFFF) __builtin_trap();
    }
  }
  return 0;
}
