/*
 * Reads and writes TGA images. DecodeBody checks the 18-byte header and skips the ID field. It
 * then reads any colour map and fills each row from raw or run-length pixel data. Rows go
 * bottom-first into the image, which keeps its rows in that order, so the descriptor's top-down
 * bit reverses row order and its right-to-left bit mirrors columns at the end. Encode writes the
 * same header, a 256-entry 24-bit map for 8-bit images, and then the rows in stored order with no
 * descriptor bits.
 */
#include "imagelib/PxImageTGA.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imagelib/PxByteReader.h"
#include "imagelib/PxBytes.h"
#include "imagelib/PxStream.h"
#include "imagelib/PxStreamWriter.h"

namespace vellumora::imagelib {
namespace {

// Types 1, 2 and 3 are raw data; 9, 10 and 11 are the same kinds, run-length encoded.
bool IsRawType(int type) { return type == 1 || type == 2 || type == 3; }
bool IsRunLengthType(int type) { return type == 9 || type == 10 || type == 11; }

// Rounds up to whole bytes: 15 and 16 bits give 2, 24 gives 3, 32 gives 4.
int BytesPerPixel(int depth) { return (depth + 7) / 8; }

// A 15- or 16-bit pixel as blue, green, red (the top bit is not colour).
void Unpack555(uint16_t v, uint8_t* bgr) {
  // Blue is bits 0-4, green 5-9 and red 10-14, each moved to the top of a byte; 0x7FFF gives 0xF8
  // in all three, and the low three bits stay zero.
  bgr[0] = static_cast<uint8_t>((v << 3) & 0xF8);
  bgr[1] = static_cast<uint8_t>((v >> 2) & 0xF8);
  bgr[2] = static_cast<uint8_t>((v >> 7) & 0xF8);
}

}  // namespace

// DecodeBody and its helpers report failure through Raise rather than a return value, and they run
// inside Guarded.
bool PxImageTGA::Decode(PxStream* stream) {
  if (stream == nullptr) return false;
  return Guarded([&] { return DecodeBody(stream); });
}

bool PxImageTGA::DecodeBody(PxStream* stream) {
  uint8_t bytes[18];
  if (!ReadExact(stream, bytes, sizeof bytes)) Raise("Not a TGA");
  Header h;
  h.id_length = bytes[0];
  h.colour_map_type = bytes[1];
  h.image_type = bytes[2];
  h.colour_map_length = LoadU16(bytes + 5);
  h.colour_map_entry_bits = bytes[7];
  h.width = LoadU16(bytes + 12);
  h.height = LoadU16(bytes + 14);
  h.depth = bytes[16];
  h.descriptor = bytes[17];
  const bool run_length = IsRunLengthType(h.image_type);
  if (!IsRawType(h.image_type) && !run_length) Raise("Unknown TGA image type");
  // Masking the type with 3 puts each run-length type with its raw twin: 9 gives 1, 10 gives 2, 11
  // gives 3.
  const int kind = h.image_type & 3;  // 1 colour-mapped, 2 true colour, 3 grey
  const int depth = h.depth;
  // The map may hold at most 256 entries, since they go into the image palette; 15 and 16 bits
  // need no map, while colour-mapped and grey data need 8-bit indices.
  bool good = h.width != 0 && h.height != 0 && h.colour_map_length <= 256 && h.colour_map_type <= 1;
  if (kind == 2) {
    good = good && (depth == 15 || depth == 16 || depth == 24 || depth == 32);
  } else {
    good = good && depth == 8;
  }
  if (h.colour_map_type == 1 && h.colour_map_length > 0) {
    const int bits = h.colour_map_entry_bits;
    good = good && (bits == 15 || bits == 16 || bits == 24 || bits == 32);
  }
  if (!good) Raise("bad TGA header");
  // The ID field sits between the header and the colour map and is skipped unread.
  if (!stream->Seek(h.id_length, kSeekCur)) Raise("corrupted TGA");

  // An escape of -1 asks only for the dimensions, so this returns before any image is made.
  if (info_.escape == -1) {
    header_.width = h.width;
    header_.height = h.height;
    SetLastError("output dimensions returned");
    return true;
  }
  CreateOrRaise(h.width, h.height, depth, ImageFormat::kTga);
  if (depth == 32) AlphaMakeOrRaise();
  if (info_.escape != 0) Raise("Cancelled");

  bytes_per_pixel_ = BytesPerPixel(depth);
  PxByteReader reader(stream);
  // A map present in a true-colour file is still read, which also moves past its bytes.
  if (h.colour_map_type != 0) ReadColourMap(reader, h);
  // Comes after the map, so a grey image's ramp replaces any map entries that were read.
  if (kind == 3) MakeGreyPalette();

  const bool top_down = (h.descriptor & 0x20) != 0;
  PacketState state;
  for (int32_t row = 0; row < h.height; ++row) {
    if (info_.escape != 0) Raise("Cancelled");
    // A run carried over from the row before needs no more data.
    const bool carried_run = state.run && state.remaining > 0;
    // Running out of data at the start of a row is an error, unless a run left over from the last
    // row can fill it.
    if (!carried_run && reader.AtEnd()) Raise("corrupted TGA");
    // The image keeps rows bottom-first: with height 4 and the top-down bit set, file row 0 goes
    // to y 3.
    const int32_t y = top_down ? h.height - 1 - row : row;
    if (run_length) {
      ReadRunLengthRow(reader, y, &state);
    } else {
      ReadRawRow(reader, y);
    }
  }
  reader.Sync();
  // Bit 4 marks right-to-left pixel order; a failed MirrorColumns is reported as lack of memory.
  if ((h.descriptor & 0x10) != 0 && !MirrorColumns()) Raise(kNotEnoughMemory);
  return true;
}

void PxImageTGA::ReadColourMap(PxByteReader& reader, const Header& h) {
  // Entries of 15 or 16 bits take 2 bytes and are unpacked; 24 and 32 bits are copied as blue,
  // green, red, and the fourth byte of a 32-bit entry is not used.
  const int entry_bytes = BytesPerPixel(h.colour_map_entry_bits);
  for (int i = 0; i < h.colour_map_length; ++i) {
    uint8_t entry[4] = {};
    if (reader.Read(entry, static_cast<size_t>(entry_bytes)) != static_cast<size_t>(entry_bytes)) {
      Raise("corrupted TGA");
    }
    uint8_t bgr[3];
    if (entry_bytes == 2) {
      Unpack555(LoadU16(entry), bgr);
    } else {
      std::memcpy(bgr, entry, 3);
    }
    SetPaletteEntry(i, bgr[2], bgr[1], bgr[0]);
  }
}

// The image holds one byte per pixel for 1-byte data, otherwise 3 bytes in blue, green, red order;
// the fourth byte of a 4-byte pixel goes to the alpha plane.
void PxImageTGA::StorePixel(const uint8_t* in, int32_t x, int32_t y) {
  uint8_t* row = RowPointer(y);
  if (bytes_per_pixel_ == 1) {
    row[x] = in[0];
  } else if (bytes_per_pixel_ == 2) {
    Unpack555(LoadU16(in), row + 3 * x);
  } else {
    std::memcpy(row + 3 * x, in, 3);
    if (bytes_per_pixel_ == 4) AlphaPut(x, y, in[3]);
  }
}

void PxImageTGA::ReadRawRow(PxByteReader& reader, int32_t y) {
  const int32_t width = Width();
  // One- and three-byte pixels have the same layout in the file and the image, so the whole row is
  // read in one go.
  if (bytes_per_pixel_ == 1 || bytes_per_pixel_ == 3) {
    // Stored as the image keeps them; a short file leaves zeros.
    reader.Read(RowPointer(y), static_cast<size_t>(width) * bytes_per_pixel_);
    return;
  }
  uint8_t pixel[4];
  for (int32_t x = 0; x < width; ++x) {
    // A short read leaves the rest of the row as it was; the next row's end-of-data check then
    // raises.
    if (reader.Read(pixel, bytes_per_pixel_) != static_cast<size_t>(bytes_per_pixel_)) return;
    StorePixel(pixel, x, y);
  }
}

void PxImageTGA::ReadRunLengthRow(PxByteReader& reader, int32_t y, PacketState* state) {
  const int32_t width = Width();
  const auto pixel_bytes = static_cast<size_t>(bytes_per_pixel_);
  int32_t x = 0;
  while (x < width) {
    // A packet byte with the high bit set is a run of packet-127 copies of one pixel (0x83 gives
    // 4); otherwise packet+1 raw pixels follow (0x02 gives 3).
    if (state->remaining == 0) {
      const int packet = reader.Get();
      // At end of data the row is left part filled; the caller's check on the next row catches it.
      if (packet < 0) return;
      state->run = packet >= 128;
      state->remaining = state->run ? packet - 127 : packet + 1;
      if (state->run && reader.Read(state->pixel, pixel_bytes) != pixel_bytes) {
        // Clearing the count keeps a broken packet from carrying into the next row.
        state->remaining = 0;
        return;
      }
    }
    // A packet longer than the rest of the row is cut here, and what remains stays in state for
    // the next row.
    const int32_t n = std::min<int32_t>(state->remaining, width - x);
    for (int32_t i = 0; i < n; ++i, ++x) {
      if (!state->run && reader.Read(state->pixel, pixel_bytes) != pixel_bytes) {
        state->remaining = 0;
        return;
      }
      StorePixel(state->pixel, x, y);
    }
    state->remaining -= n;
  }
}

// Only two layouts are written: 8-bit images as type 1 with a map, and other images as type 2 true
// colour.
bool PxImageTGA::Encode(PxStream* stream) {
  if (!CheckEncodeArgs(stream)) return false;
  const int bits = header_.bit_count;
  if (bits < 8) {
    SetLastError("Bit depth must be 8 or 24");
    return false;
  }
  // TGA keeps width and height in 16 bits.
  if (Width() > 0xFFFF || Height() > 0xFFFF) {
    SetLastError("Image too large for TGA");
    return false;
  }
  // A 24-bit image with an alpha plane is written as 32-bit pixels.
  const bool with_alpha = bits == 24 && alpha_ != nullptr;
  uint8_t h[18] = {};
  h[1] = bits == 8 ? 1 : 0;
  h[2] = bits == 8 ? 1 : 2;
  if (bits == 8) {
    // The map always holds 256 entries of 24 bits, however many palette colours are used.
    StoreU16(h + 5, 256);
    h[7] = 24;
  }
  StoreU16(h + 12, static_cast<uint16_t>(Width()));
  StoreU16(h + 14, static_cast<uint16_t>(Height()));
  // The descriptor byte stays zero, so readers take rows bottom-first, left to right, the order
  // the image keeps.
  h[16] = static_cast<uint8_t>(with_alpha ? 32 : bits);
  PxStreamWriter writer(stream);
  writer.Bytes(h, sizeof h);
  const auto width = static_cast<size_t>(Width());
  if (bits == 8) {
    uint8_t map[256 * 3];
    for (int i = 0; i < 256; ++i) {
      const PxRgbQuad entry = PaletteEntry(i);
      map[3 * i] = entry.blue;
      map[3 * i + 1] = entry.green;
      map[3 * i + 2] = entry.red;
    }
    writer.Bytes(map, sizeof map);
    for (int32_t y = 0; y < Height(); ++y) writer.Bytes(RowPointer(y), width);
  } else if (with_alpha) {
    std::vector<uint8_t> row(width * 4);
    for (int32_t y = 0; y < Height(); ++y) {
      const uint8_t* in = RowPointer(y);
      for (size_t x = 0; x < width; ++x) {
        std::memcpy(&row[4 * x], in + 3 * x, 3);
        // Alpha is scaled by alpha_max over 255: alpha 200 with alpha_max 128 gives 25600 / 255 =
        // 100.
        row[4 * x + 3] =
            static_cast<uint8_t>(AlphaAt(static_cast<int64_t>(x), y) * info_.alpha_max / 255);
      }
      writer.Bytes(row.data(), row.size());
    }
  } else {
    for (int32_t y = 0; y < Height(); ++y) writer.Bytes(RowPointer(y), width * 3);
  }
  // The results of Bytes are not checked; Finish gives the outcome of the whole write.
  if (!writer.Finish()) {
    SetLastError("Write Error in TGA file");
    return false;
  }
  return true;
}

}  // namespace vellumora::imagelib
