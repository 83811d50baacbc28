// The drawing layer's bitmap reader: headers, bit masks, colour tables and run-length data from
// a packed bitmap (information header first, as pattern files and clipboard-style bitmaps hold
// them). Whatever the bytes say, parsing and decoding must stay inside the buffer. And a
// bitmap that the loaders take, with any header they take, must draw exactly the same once
// they have rewritten it into the 40-byte layout, and read from its file a few rows at a time
// as the label images are.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzMemoryFile.h"
#include "render/dc/DeviceImage.h"
#include "render/dc/DibFormat.h"
#include "util/Dib.h"
#include "util/LittleEndian.h"

namespace {

using vellumora::render::DibFormat;

// The packed bitmap in a BMP file whose rows start right after the colour table, loaded as a
// label image is; its header and rows as the drawing takes them.
void CheckLoadedDrawsTheSame(std::span<const uint8_t> packed, size_t header_bytes,
                             const QImage& drawn) {
  std::vector<uint8_t> file(14 + packed.size());
  file[0] = 'B';
  file[1] = 'M';
  vellumora::util::StoreU32(file.data() + 2, static_cast<uint32_t>(file.size()));
  vellumora::util::StoreU32(file.data() + 10, static_cast<uint32_t>(14 + header_bytes));
  std::copy(packed.begin(), packed.end(), file.begin() + 14);
  vellumora::util::Dib dib;
  if (!dib.LoadBytes(file.data(), file.size())) return;
  const std::span<const uint8_t> kept(dib.Block().Data(), static_cast<size_t>(dib.Block().Size()));
  const size_t bits_at = static_cast<size_t>(dib.Layout().bits_offset);
  size_t kept_header_bytes = 0;
  std::optional<DibFormat> format =
      DibFormat::Parse(kept.subspan(14, bits_at - 14), &kept_header_bytes, nullptr);
  if (!format || kept_header_bytes != bits_at - 14) __builtin_trap();
  if (format->Decode(kept.subspan(bits_at)) != drawn) __builtin_trap();

  static FuzzMemoryFile memory_file;
  memory_file.Fill(file.data(), file.size());
  const vellumora::render::DeviceImage read =
      vellumora::render::DeviceImage::FromBitmapFile(memory_file.Path());
  if (read.Image() != drawn || read.BottomUp() != format->bottom_up) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  size_t header_bytes = 0;
  std::string error;
  std::optional<DibFormat> format = DibFormat::Parse(bytes, &header_bytes, &error);
  if (!format) return 0;
  if (header_bytes > size) __builtin_trap();
  // Keep the pictures small enough that one input stays quick.
  if (static_cast<uint64_t>(format->width) * static_cast<uint64_t>(format->height) > (1u << 20)) {
    return 0;
  }
  QImage image = format->Decode(bytes.subspan(header_bytes));
  if (!image.isNull() && (image.width() != format->width || image.height() != format->height)) {
    __builtin_trap();
  }
  if (!image.isNull()) CheckLoadedDrawsTheSame(bytes, header_bytes, image);
  return 0;
}
