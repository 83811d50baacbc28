/*
 * Reads and writes PCX images. Decode checks the 128-byte header and derives the image depth from
 * the bits per plane and the plane count. It then expands the run-length data one scan line at a
 * time, each line holding every plane, and StoreRow files each line into a pixel row: the first
 * line goes to row height - 1 and the last to row 0. A 256-colour palette follows the data in
 * 8-bit single-plane files. Encode picks a layout from the image depth and writes the header, then
 * EncodeRows splits each row into planes and codes each plane line through RunLengthWriter, with
 * one write per row.
 */
#include "imagelib/PxImagePCX.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imagelib/PxByteReader.h"
#include "imagelib/PxBytes.h"
#include "imagelib/PxStream.h"
#include "imagelib/PxStreamWriter.h"

namespace vellumora::imagelib {
namespace {

// Header bytes used here: 0 tag, 2 encoding, 3 bits per plane, 4 to 11 the inclusive bounds, 12 to
// 15 the resolution, 16 to 63 a 16-colour RGB palette, 65 plane count, 66 bytes per plane line.
constexpr int kHeaderSize = 128;
// First byte of the 769-byte block (this signature and 256 RGB triples) that follows the image
// data in 8-bit single-plane files.
constexpr int kPaletteSignature = 12;

// Run-length coder of one plane line: runs of up to 63, bytes of 192 and above always as runs.
class RunLengthWriter {
 public:
  explicit RunLengthWriter(std::vector<uint8_t>* out) : out_(out) {}
  // A repeated byte extends the current run. A run that reaches 63, the most the six count bits
  // hold, is flushed at once, so the next equal byte starts a new run.
  void Put(uint8_t byte) {
    if (count_ > 0 && byte == last_) {
      if (++count_ == 63) Flush();
      return;
    }
    Flush();
    last_ = byte;
    count_ = 1;
  }
  // A byte of 0xC0 or more can't go out alone, since the reader would take it for a count, so it
  // becomes a run of one: a single 0xC5 is written as 0xC1 0xC5. A run of 63 is written as 0xFF
  // and then the value.
  void Flush() {
    if (count_ == 1 && last_ < 0xC0) {
      out_->push_back(last_);
    } else if (count_ > 0) {
      out_->push_back(static_cast<uint8_t>(0xC0 | count_));
      out_->push_back(last_);
    }
    count_ = 0;
  }

 private:
  std::vector<uint8_t>* out_;
  uint8_t last_ = 0;
  int count_ = 0;
};

}  // namespace

// A null stream returns false before the guarded body runs.
bool PxImagePCX::Decode(PxStream* stream) {
  if (stream == nullptr) return false;
  return Guarded([&] { return DecodeBody(stream); });
}

bool PxImagePCX::DecodeBody(PxStream* stream) {
  uint8_t h[kHeaderSize];
  if (!ReadExact(stream, h, sizeof h)) Raise("Can't read PCX image");
  if (h[0] != 10) Raise("Error: Not a PCX file");
  if (h[2] != 1) Raise("PCX file has unknown encoding scheme");
  const uint16_t x_min = LoadU16(h + 4), y_min = LoadU16(h + 6);
  const uint16_t x_max = LoadU16(h + 8), y_max = LoadU16(h + 10);
  Layout layout{h[3], h[65], LoadU16(h + 66)};
  if (layout.planes > 4) Raise("Can't handle image with more than 4 planes");
  if (x_min > x_max || y_min > y_max || layout.planes == 0) Raise("corrupted PCX header");
  const int bits = layout.bits;
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8) Raise("corrupted PCX header");
  // Accepted layouts: one plane of 1, 2, 4 or 8 bits; 2 to 4 planes of 1 bit; or 3 or 4 planes of
  // 8 bits, where the fourth plane is alpha.
  if (layout.planes > 1 && bits != 1 && !(bits == 8 && layout.planes >= 3)) {
    Raise("Can't handle more than 1 bit per pixel");
  }
  // The bounds are inclusive, so x_min 0 and x_max 639 give 640 columns. The min-max check above
  // keeps both sizes at 1 or more.
  const int32_t width = x_max - x_min + 1;
  const int32_t height = y_max - y_min + 1;
  // Every plane line must hold the row's pixels.
  if (uint64_t{layout.bytes_per_line} * 8 < static_cast<uint64_t>(width) * bits) {
    Raise("corrupted PCX header");
  }
  info_.x_dpi = LoadU16(h + 12);
  info_.y_dpi = LoadU16(h + 14);
  // An escape of -1 asks only for the size: the header fields are filled, and no pixels are
  // allocated or read.
  if (info_.escape == -1) {
    header_.width = width;
    header_.height = height;
    SetLastError("output dimensions returned");
    return true;
  }

  // 3 or 4 planes of 8 bits become 24-bit colour, and several 1-bit planes become a 4-bit index. A
  // single plane keeps its own depth.
  int image_bits = bits;
  if (bits == 8 && layout.planes >= 3) {
    image_bits = 24;
  } else if (bits == 1 && layout.planes > 1) {
    image_bits = 4;  // one index bit per plane
  }
  CreateOrRaise(width, height, image_bits, ImageFormat::kPcx);
  // A fourth 8-bit plane becomes the alpha plane.
  if (layout.planes == 4 && image_bits == 24) AlphaMakeOrRaise();
  if (info_.escape != 0) Raise("Cancelled");

  // One decoded line holds each plane's line in turn, so 3 planes of 320 bytes make 960 bytes.
  const size_t line = static_cast<size_t>(layout.planes) * layout.bytes_per_line;
  std::vector<uint8_t> row(line);
  // still_wanted counts the bytes over the whole image that are neither produced yet nor promised
  // by a pending run, so a repeat count can't run past the last line. A literal byte is read only
  // while the image still has room and no run is pending, so the count stays above zero at each
  // literal.
  uint64_t still_wanted = static_cast<uint64_t>(line) * static_cast<uint64_t>(height);
  PxByteReader reader(stream);
  int run = 0;  // a run may carry over from one line into the next
  uint8_t run_value = 0;
  for (int32_t r = 0; r < height; ++r) {
    if (info_.escape != 0) Raise("Cancelled");
    size_t i = 0;
    while (i < line) {
      // A pending run is used up before the next byte is read, so a run that begins near the end
      // of one line fills the start of the next.
      if (run > 0) {
        const size_t n = std::min<size_t>(static_cast<size_t>(run), line - i);
        std::memset(&row[i], run_value, n);
        i += n;
        run -= static_cast<int>(n);
        continue;
      }
      const int byte = reader.Get();
      if (byte < 0) Raise("corrupted PCX");
      // Bytes up to 0xBF are pixels. A higher byte's low six bits count the byte that follows, so
      // 0xC3 0x07 gives three 7s. A count of zero adds nothing.
      if (byte <= 0xBF) {
        row[i++] = static_cast<uint8_t>(byte);
        --still_wanted;
        continue;
      }
      const int value = reader.Get();
      if (value < 0) Raise("corrupted PCX");
      run = byte & 0x3F;
      if (static_cast<uint64_t>(run) > still_wanted) Raise("repeat count spans end of image");
      still_wanted -= static_cast<uint64_t>(run);
      run_value = static_cast<uint8_t>(value);
    }
    StoreRow(row.data(), layout, height - 1 - r);
  }

  // Palette source: the trailing 256-colour block for one 8-bit plane, black and white for one
  // 1-bit plane, and otherwise the header's 16 entries when the image has a palette.
  if (bits == 8 && layout.planes == 1) {
    uint8_t map[1 + 256 * 3];
    if (reader.Read(map, sizeof map) != sizeof map || map[0] != kPaletteSignature) {
      Raise("bad color map signature");
    }
    LoadPalette(map + 1, 256);
  } else if (bits == 1 && layout.planes == 1) {
    SetPaletteEntry(0, 0, 0, 0);
    SetPaletteEntry(1, 255, 255, 255);
  } else if (header_.clr_used != 0) {
    LoadPalette(h + 16, 16);
  }
  reader.Sync();
  return true;
}

// Files one decoded line into image row y. The planes lie back to back, each bytes_per_line long,
// and are handled by the image depth that DecodeBody chose.
void PxImagePCX::StoreRow(const uint8_t* planes, const Layout& layout, int32_t y) {
  const int32_t width = Width();
  uint8_t* out = RowPointer(y);
  const uint32_t bpl = layout.bytes_per_line;
  // The planes hold red, green, blue and then alpha, while the pixel row stores blue, green, red,
  // so plane 0 lands at offset 2.
  if (header_.bit_count == 24) {
    for (int32_t x = 0; x < width; ++x) {
      out[3 * x + 2] = planes[x];
      out[3 * x + 1] = planes[bpl + x];
      out[3 * x] = planes[2 * bpl + x];
      if (layout.planes == 4) AlphaPut(x, y, planes[3 * bpl + x]);
    }
    return;
  }
  // Single planes of 8, 4 and 1 bits already match the row's packing and are copied as they are;
  // only 2 bits is repacked. Example at 2 bits: pixel 5 is in byte 1, shifted right by 4.
  if (layout.planes == 1) {
    switch (layout.bits) {
      case 8:
        std::memcpy(out, planes, static_cast<size_t>(width));
        return;
      case 4:
        std::memcpy(out, planes, (static_cast<size_t>(width) + 1) / 2);
        return;
      case 1:
        std::memcpy(out, planes, (static_cast<size_t>(width) + 7) / 8);
        return;
      default:  // 2 bits, into a 4-bit image
        for (int32_t x = 0; x < width; ++x) {
          SetIndexAt(x, y, static_cast<uint8_t>((planes[x >> 2] >> (6 - 2 * (x & 3))) & 3));
        }
        return;
    }
  }
  // With several 1-bit planes, plane p gives bit p of the index. Pixel 10 reads mask 0x20 of byte
  // 1 in each plane.
  for (int32_t x = 0; x < width; ++x) {
    uint8_t index = 0;
    for (int p = 0; p < layout.planes; ++p) {
      if ((planes[p * bpl + (x >> 3)] & (0x80 >> (x & 7))) != 0) {
        index = static_cast<uint8_t>(index | (1 << p));
      }
    }
    SetIndexAt(x, y, index);
  }
}

// A failed header write stops at once. Failures while writing rows and the palette are gathered by
// the writer and checked once at Finish.
bool PxImagePCX::Encode(PxStream* stream) {
  if (!CheckEncodeArgs(stream)) return false;
  // Width - 1 and Height - 1 must fit in 16 bits, so 65536 is the largest size and is stored as
  // 65535.
  if (Width() > 0x10000 || Height() > 0x10000) {
    SetLastError("Image too large for PCX");
    return false;
  }
  const int bits = header_.bit_count;
  Layout layout{};
  // A 24-bit image becomes 3 planes of 8 bits, or 4 with an alpha plane, and an 8-bit image one
  // plane. Lower depths become 1-bit planes: four when the palette has 16 entries, otherwise one.
  if (bits >= 8) {
    layout.bits = 8;
    layout.planes = bits == 8 ? 1 : (alpha_ != nullptr ? 4 : 3);
    layout.bytes_per_line = static_cast<uint32_t>(Width());
  } else {
    layout.bits = 1;
    layout.planes = header_.clr_used == 16 ? 4 : 1;
    layout.bytes_per_line = (static_cast<uint32_t>(Width()) + 7) / 8;
  }
  // Plane lines are padded to an even byte count. A 5-pixel 1-bit line needs 1 byte and is written
  // as 2; a 641-pixel 8-bit line is written as 642.
  layout.bytes_per_line += layout.bytes_per_line & 1;
  // A 24-bit image 65536 pixels wide needs 65536 bytes per plane line, so it is refused here.
  if (layout.bytes_per_line > 0xFFFF) {
    SetLastError("Image too large for PCX");
    return false;
  }

  uint8_t h[kHeaderSize] = {};
  h[0] = 10;
  h[1] = 5;
  h[2] = 1;
  h[3] = static_cast<uint8_t>(layout.bits);
  StoreU16(h + 8, static_cast<uint16_t>(Width() - 1));
  StoreU16(h + 10, static_cast<uint16_t>(Height() - 1));
  StoreU16(h + 12, static_cast<uint16_t>(info_.x_dpi));
  StoreU16(h + 14, static_cast<uint16_t>(info_.y_dpi));
  if (bits == 4) {
    for (int i = 0; i < 16; ++i) {
      const PxRgbQuad entry = PaletteEntry(i);
      h[16 + 3 * i] = entry.red;
      h[17 + 3 * i] = entry.green;
      h[18 + 3 * i] = entry.blue;
    }
  } else if (bits == 1) {
    // Palette entry 1 is white and entry 0 stays black, which matches EncodeRows writing the
    // darker colour as 0.
    std::memset(h + 19, 255, 3);
  }
  h[65] = static_cast<uint8_t>(layout.planes);
  StoreU16(h + 66, static_cast<uint16_t>(layout.bytes_per_line));
  StoreU16(h + 68, header_.clr_used == 0 ? 1 : 0);
  PxStreamWriter writer(stream);
  writer.Bytes(h, sizeof h);
  if (!writer.ok()) {
    SetLastError("cannot write PCX header");
    return false;
  }

  EncodeRows(writer, layout);
  if (bits == 8) {
    uint8_t map[1 + 256 * 3];
    map[0] = kPaletteSignature;
    for (int i = 0; i < 256; ++i) {
      const PxRgbQuad entry = PaletteEntry(i);
      map[1 + 3 * i] = entry.red;
      map[2 + 3 * i] = entry.green;
      map[3 + 3 * i] = entry.blue;
    }
    writer.Bytes(map, sizeof map);
  }
  if (!writer.Finish()) {
    SetLastError("Write Error in PCX file");
    return false;
  }
  return true;
}

// Rows go out from Height() - 1 down to 0, the reverse of how DecodeBody stores them. Each row's
// coded plane lines go out in one write.
void PxImagePCX::EncodeRows(PxStreamWriter& out, const Layout& layout) const {
  const int32_t width = Width();
  const int bits = header_.bit_count;
  std::vector<uint8_t> encoded;
  RunLengthWriter coder(&encoded);
  // A two-colour image is written with 0 as its darker colour.
  const bool invert = bits == 1 && CompareLuminance(PaletteEntry(0), PaletteEntry(1)) > 0;
  std::vector<uint8_t> line(layout.bytes_per_line);
  for (int32_t y = Height() - 1; y >= 0 && out.ok(); --y) {
    encoded.clear();
    if (bits >= 8) {
      const uint8_t* in = RowPointer(y);
      for (int p = 0; p < layout.planes; ++p) {
        for (int32_t x = 0; x < width; ++x) {
          uint8_t byte;
          if (bits == 8) {
            byte = in[x];
          } else if (p < 3) {
            byte = in[3 * x + 2 - p];  // red, green, blue planes
          } else {
            byte = AlphaAt(x, y);
          }
          coder.Put(byte);
        }
        // Ending the runs at each plane line keeps any run from spanning two planes. An odd width
        // then gets the pad byte that bytes_per_line adds, written as a literal 0.
        coder.Flush();
        if ((width & 1) != 0) encoded.push_back(0);
      }
    } else {
      for (int p = 0; p < layout.planes; ++p) {
        // line already spans bytes_per_line, padding included. It is cleared for each plane so
        // that bits set for one plane don't carry over into the next.
        std::fill(line.begin(), line.end(), 0);
        for (int32_t x = 0; x < width; ++x) {
          uint8_t index = IndexAt(x, y);
          if (invert) index = static_cast<uint8_t>(1 - index);
          if ((index >> p) & 1)
            line[x >> 3] = static_cast<uint8_t>(line[x >> 3] | (0x80 >> (x & 7)));
        }
        for (uint8_t byte : line) coder.Put(byte);
        coder.Flush();
      }
    }
    out.Bytes(encoded.data(), encoded.size());
  }
}

}  // namespace vellumora::imagelib
