/*
 * Reads and writes Windows bitmaps, either with the 14-byte file header or as a bare information
 * header at the stream's position. DecodeBody reads the information header, checks the compression
 * against the bit depth, creates the image and reads the palette. It then hands the pixels to a
 * run-length, bit-field or raw row reader, and failures inside it go through Raise, under Guarded.
 * The buffer keeps rows bottom-up, so top-down files are reversed while reading or flipped
 * afterwards. Encode writes a file header, then the image's header, palette and pixels.
 */
#include "imagelib/PxImageBMP.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "imagelib/PxBitfieldUnpacker.h"
#include "imagelib/PxByteReader.h"
#include "imagelib/PxBytes.h"
#include "imagelib/PxStream.h"
#include "imagelib/PxStreamWriter.h"

namespace vellumora::imagelib {
namespace {

constexpr uint16_t kBmpMagic = 0x4D42;  // "BM"
constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitfields = 3;
constexpr uint32_t kLargestHeader = 4096;

// Stored rows are padded to four bytes: width 3 at 24 bits gives (72 + 31) >> 5 = 3 words, 12
// bytes.
uint64_t RowBytes(int64_t width, int bits) { return ((width * bits + 31) >> 5) * 4; }

int32_t DpiFromPelsPerMeter(int32_t pels) {
  // Rounds to the nearest dot per inch: 2835 per metre times 0.0254 is 72.009, giving 72.
  return static_cast<int32_t>(std::floor(pels * 0.0254 + 0.5));
}

}  // namespace

// The size field picks the layout: 12 bytes means a core header of 16-bit fields, and 40 to 4096
// bytes a 40-byte layout whose extra bytes are skipped or yield masks. Other sizes fail, as do a
// non-positive width, zero height and unsupported bit counts. A zero size_image or clr_used is
// filled in.
bool PxImageBMP::ReadInfoHeader(PxStream* stream, bool has_file_header, FileInfo* info) {
  uint8_t bytes[40] = {};
  if (!ReadExact(stream, bytes, 4)) return false;
  const uint32_t size = LoadU32(bytes);
  PxBitmapInfoHeader& h = info->header;
  if (size == 12) {
    if (!ReadExact(stream, bytes + 4, 8)) return false;
    h.size = 12;
    h.width = LoadU16(bytes + 4);
    h.height = LoadU16(bytes + 6);
    h.planes = LoadU16(bytes + 8);
    h.bit_count = LoadU16(bytes + 10);
    info->core_header = true;
  } else if (size >= 40 && size <= kLargestHeader) {
    if (!ReadExact(stream, bytes + 4, 36)) return false;
    h = PxBitmapInfoHeader::Load(bytes);
    const uint64_t computed =
        RowBytes(h.width, h.bit_count) *
        static_cast<uint64_t>(h.height < 0 ? -static_cast<int64_t>(h.height) : h.height);
    if (size != 40 && size != 64 && !has_file_header &&
        (h.size_image != computed || h.planes != 1 || h.compression != 0 || h.clr_used != 0)) {
      // Without a file header only a plain header is taken for a bitmap.
      return false;
    }
    uint32_t extra = size - 40;
    const bool masks_follow =
        h.compression == kBitfields && (h.bit_count == 16 || h.bit_count == 32);
    // After a 40-byte header the masks are the next 12 bytes; in a larger header they are its
    // first 12 bytes past 40, so they come off the remainder to skip.
    if (masks_follow && (size == 40 || extra >= 12)) {
      // Masks follow a 40-byte header, and open every larger Windows header.
      uint8_t mask_bytes[12];
      if (!ReadExact(stream, mask_bytes, 12)) return false;
      for (int i = 0; i < 3; ++i) info->masks[i] = LoadU32(mask_bytes + 4 * i);
      extra = size == 40 ? 0 : extra - 12;
    }
    if (extra > 0 && !stream->Seek(extra, kSeekCur)) return false;
  } else {
    return false;
  }
  // INT32_MIN is refused because DecodeBody negates a negative height in 32 bits.
  if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN) return false;
  switch (h.bit_count) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return false;
  }
  const int64_t height = h.height < 0 ? -static_cast<int64_t>(h.height) : h.height;
  if (h.size_image == 0) {
    const uint64_t computed = RowBytes(h.width, h.bit_count) * static_cast<uint64_t>(height);
    h.size_image = computed > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(computed);
  }
  // An indexed image with no count takes the full table: 8 bits gives 256 entries.
  if (h.clr_used == 0) h.clr_used = h.bit_count <= 8 ? (1u << h.bit_count) : 0;
  return true;
}

bool PxImageBMP::Decode(PxStream* stream) {
  if (stream == nullptr) return false;
  return Guarded([&] { return DecodeBody(stream); });
}

bool PxImageBMP::DecodeBody(PxStream* stream) {
  // Offsets in the file header count from here, so a bitmap inside a longer stream still reads
  // correctly.
  const int64_t start = stream->Tell();
  uint8_t file_header[14];
  if (!ReadExact(stream, file_header, sizeof file_header)) Raise("Not a BMP");
  // Without the "BM" mark these bytes begin the information header, so the stream is rewound to
  // read them again.
  const bool has_file_header = LoadU16(file_header) == kBmpMagic;
  uint32_t data_offset = 0;
  if (has_file_header) {
    data_offset = LoadU32(file_header + 10);
  } else if (!stream->Seek(start, kSeekSet)) {
    Raise("Not a BMP");
  }

  FileInfo info;
  if (!ReadInfoHeader(stream, has_file_header, &info)) Raise("Error reading BMP info");
  const PxBitmapInfoHeader& h = info.header;
  const bool top_down = h.height < 0;
  const int32_t height = top_down ? -h.height : h.height;
  const int bits = h.bit_count;

  // An escape of -1 asks only for the dimensions, so nothing is allocated.
  if (info_.escape == -1) {
    header_.width = h.width;
    header_.height = height;
    SetLastError("output dimensions returned");
    return true;
  }
  // Refuse what cannot be read before allocating for it.
  if (bits <= 8) {
    // Run-length data is accepted only as RLE8 at 8 bits or RLE4 at 4 bits.
    const bool rle_ok =
        (h.compression == kRle8 && bits == 8) || (h.compression == kRle4 && bits == 4);
    if (h.compression != kRgb && !rle_ok) Raise("compression type not supported");
  } else if (bits == 24) {
    if (h.compression != kRgb) Raise("unknown compression");
  } else if (h.compression != kRgb && h.compression != kBitfields) {
    Raise("unknown compression");
  }

  CreateOrRaise(h.width, height, bits, ImageFormat::kBmp);
  header_.x_pels_per_meter = h.x_pels_per_meter;
  header_.y_pels_per_meter = h.y_pels_per_meter;
  WriteHeaderToBlock();
  info_.x_dpi = DpiFromPelsPerMeter(h.x_pels_per_meter);
  info_.y_dpi = DpiFromPelsPerMeter(h.y_pels_per_meter);
  if (info_.escape != 0) Raise("Cancelled");

  // Unused entries need skipping only when no data offset is known; otherwise the seek below
  // passes over them.
  ReadPalette(stream, info, data_offset == 0);
  if (info_.escape != 0) Raise("Cancelled");

  if (data_offset != 0 && !stream->Seek(start + data_offset, kSeekSet)) Raise("Error reading BMP");
  // Run-length rows fill from the bottom row up, so a top-down file is flipped once all are read.
  if (bits <= 8 && h.compression != kRgb) {
    ReadRunLengthRows(stream, bits);
    if (top_down && !FlipRows()) Raise(kNotEnoughMemory);
  } else if (bits == 16 || bits == 32) {
    ReadBitfieldRows(stream, info, top_down);
  } else {
    ReadRawRows(stream, top_down);
  }
  return true;
}

// Copies as many entries as both the file and the created image hold, in blue, green, red order
// with any fourth byte dropped; core headers give 3-byte entries.
void PxImageBMP::ReadPalette(PxStream* stream, const FileInfo& info, bool skip_unused) {
  const uint32_t in_file = info.header.clr_used;
  const uint32_t entry_size = info.core_header ? 3 : 4;
  const uint32_t used = in_file < header_.clr_used ? in_file : header_.clr_used;
  PxRgbQuad* palette = PaletteData();
  for (uint32_t i = 0; i < used; ++i) {
    uint8_t entry[4] = {};
    if (!ReadExact(stream, entry, entry_size)) Raise("Error reading BMP palette");
    palette[i] = PxRgbQuad{entry[0], entry[1], entry[2], 0};
  }
  // Pixels that follow the palette directly come after every entry the file holds.
  if (skip_unused && in_file > used) {
    // Example: 300 entries in the file and 256 in the image leave 44 four-byte entries, 176 bytes,
    // to pass over; more than the stream holds fails.
    const uint64_t rest = static_cast<uint64_t>(in_file - used) * entry_size;
    if (rest > RemainingBytes(stream)) Raise("Error reading BMP palette");
    stream->Seek(static_cast<int64_t>(rest), kSeekCur);
  }
}

void PxImageBMP::ReadRawRows(PxStream* stream, bool top_down) {
  // A short file leaves the remaining rows zero.
  if (!top_down) {
    // Bottom-up files share the buffer's row order, so all pixels come in one read.
    stream->Read(pixels_, 1, header_.size_image);
    return;
  }
  for (int32_t r = 0; r < header_.height; ++r) {
    // The file's first row is the buffer's last; a short read ends the loop.
    if (stream->Read(RowPointer(header_.height - 1 - r), 1, effective_width_) != effective_width_) {
      break;
    }
  }
}

void PxImageBMP::ReadBitfieldRows(PxStream* stream, const FileInfo& info, bool top_down) {
  const int bits = info.header.bit_count;
  uint32_t red = info.masks[0], green = info.masks[1], blue = info.masks[2];
  // Without bit-field compression, 16-bit pixels use five bits each for red, green and blue.
  if (bits == 16 && info.header.compression != kBitfields) {
    red = 0x7C00;
    green = 0x03E0;
    blue = 0x001F;
  }
  const PxBitfieldUnpacker unpacker(red, green, blue, bits);
  if (!unpacker.valid()) Raise("bad BMP bit fields");
  const uint64_t source_row = PxBitfieldUnpacker::SourceRowBytes(header_.width, bits);
  std::vector<uint8_t> row(static_cast<size_t>(source_row));
  for (int32_t r = 0; r < header_.height; ++r) {
    if (stream->Read(row.data(), 1, row.size()) != row.size()) break;
    unpacker.Row(row.data(), RowPointer(top_down ? header_.height - 1 - r : r), header_.width);
  }
}

// Reads count/code byte pairs: a nonzero count repeats a value, and a zero count brings end of
// line, end of bitmap, a delta or a literal run. Row y = 0 is the bottom row, matching the buffer.
void PxImageBMP::ReadRunLengthRows(PxStream* stream, int bits) {
  PxByteReader reader(stream);
  const int64_t width = header_.width;
  const int64_t height = header_.height;
  int64_t x = 0;
  int64_t y = 0;
  // Pixels outside the image are dropped; a file that ends early leaves zeros.
  auto put = [&](uint8_t value) {
    if (x < width && y < height) {
      uint8_t* row = pixels_ + static_cast<size_t>(y) * effective_width_;
      if (bits == 8) {
        row[x] = value;
      } else if ((x & 1) == 0) {
        row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & 0x0F) | (value << 4));
      } else {
        row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & 0xF0) | (value & 0x0F));
      }
    }
    ++x;
  };
  while (y < height) {
    const int count = reader.Get();
    const int code = reader.Get();
    // A negative value means the stream ended; rows already written stay.
    if (count < 0 || code < 0) break;
    if (count > 0) {
      if (x >= width) {  // wholly beyond the right edge
        x += count;
        continue;
      }
      for (int i = 0; i < count; ++i) {
        // At 4 bits the two nibbles of code alternate: count 5 with code 0x12 gives 1, 2, 1, 2, 1.
        put(bits == 8 ? static_cast<uint8_t>(code)
                      : static_cast<uint8_t>((i & 1) == 0 ? code >> 4 : code & 0x0F));
      }
      continue;
    }
    if (code == 0) {  // end of line
      x = 0;
      ++y;
    } else if (code == 1) {  // end of bitmap
      break;
    } else if (code == 2) {  // delta: right, then up
      const int right = reader.Get();
      const int up = reader.Get();
      if (right < 0 || up < 0) break;
      x += right;
      y += up;
    } else {  // absolute run, padded to an even byte count
      // Example: 5 pixels at 4 bits take 3 bytes, then one pad byte to reach an even count.
      const int bytes = bits == 8 ? code : (code + 1) / 2;
      uint8_t data[256];
      if (reader.Read(data, static_cast<size_t>(bytes)) != static_cast<size_t>(bytes)) break;
      for (int i = 0; i < code; ++i) {
        put(bits == 8 ? data[i]
                      : static_cast<uint8_t>((i & 1) == 0 ? data[i / 2] >> 4 : data[i / 2] & 0x0F));
      }
      if ((bytes & 1) != 0 && reader.Get() < 0) break;
    }
  }
}

bool PxImageBMP::Encode(PxStream* stream) {
  if (!CheckEncodeArgs(stream)) return false;
  // A size beyond 32 bits is written as zero.
  const uint64_t file_size = DibSize() + 14;
  PxStreamWriter writer(stream);
  writer.U16(kBmpMagic);
  writer.U32(file_size > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(file_size));
  writer.U16(0);
  writer.U16(0);
  // Pixels start after the file header, the information header and the palette.
  writer.U32(14 + PxBitmapInfoHeader::kSize + PaletteBytes());
  uint8_t header[PxBitmapInfoHeader::kSize];
  header_.Store(header);
  writer.Bytes(header, sizeof header);
  // The rest of block_ after its header, DibSize less the header size, goes out in one write.
  writer.Bytes(block_ + PxBitmapInfoHeader::kSize,
               static_cast<size_t>(DibSize() - PxBitmapInfoHeader::kSize));
  if (!writer.Finish()) {
    SetLastError("Write Error in BMP file");
    return false;
  }
  return true;
}

}  // namespace vellumora::imagelib
