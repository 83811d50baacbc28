/*
 * Reads and writes GIF files. Decoding first counts the image descriptors and rewinds, then reads
 * extensions into the image's state and decodes frames up to the one asked for. In a file without
 * a global table whose first frame is smaller than the screen, every frame is instead drawn onto a
 * 24-bit screen-sized picture. A frame that builds on the previous one is pasted over a kept copy
 * of it. Encoding writes one frame under a global table for images of 8 bits or fewer, and deeper
 * images as a grid of tiles, each with its own 256-entry local table.
 */
#include "imagelib/PxImageGIF.h"

#include <algorithm>
#include <cstring>

#include "imagelib/GifLzwDecoder.h"
#include "imagelib/GifPixelCoder.h"
#include "imagelib/PxByteReader.h"
#include "imagelib/PxBytes.h"
#include "imagelib/PxStream.h"
#include "imagelib/PxStreamWriter.h"

namespace vellumora::imagelib {
namespace {

constexpr int kExtension = 0x21;
constexpr int kImage = 0x2C;
constexpr int kTrailer = 0x3B;
constexpr int32_t kLargestSide = 0xFFFF;
// 17 by 15 is 255 pixels, each with its own palette entry after entry 0: 256 entries, one local
// table.
constexpr int kTileWidth = 17;
constexpr int kTileHeight = 15;

// Each data sub-block starts with its length; a zero length, end of stream or a failed skip stops.
void SkipSubBlocks(PxByteReader& reader) {
  for (;;) {
    const int length = reader.Get();
    if (length <= 0 || !reader.Skip(static_cast<uint64_t>(length))) return;
  }
}

bool ReadTable(PxByteReader& reader, uint8_t packed, std::vector<uint8_t>* table) {
  table->assign(static_cast<size_t>(3) << ((packed & 7) + 1), 0);
  return reader.Read(table->data(), table->size()) == table->size();
}

// Rows of a frame in the order the file gives them, counted from the top.
class RowOrder {
 public:
  // Interlaced rows come in four passes starting at 0, 4, 2, 1 with steps 8, 8, 4, 2: height 5
  // gives 0, 4, 2, 1, 3, then -1.
  RowOrder(int32_t height, bool interlaced) : height_(height), interlaced_(interlaced) {}
  // The next row from the top, or -1 when every row has been given.
  int32_t Next() {
    if (pass_ > 3) return -1;
    const int32_t row = row_;
    if (!interlaced_) {
      if (++row_ >= height_) pass_ = 4;
      return row;
    }
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    row_ += kStep[pass_];
    while (row_ >= height_ && ++pass_ <= 3) row_ = kStart[pass_];
    return row;
  }

 private:
  int32_t height_;
  bool interlaced_;
  int32_t row_ = 0;
  int pass_ = 0;
};

GifPixelCoder::Method CoderFor(int32_t option);

}  // namespace

// The comment goes out as one sub-block with a one-byte length, hence at most 255 bytes.
void PxImageGIF::SetComment(const std::string& comment) { comment_ = comment.substr(0, 255); }

bool PxImageGIF::Decode(PxStream* stream) {
  if (stream == nullptr) return false;
  return Guarded([&] { return DecodeBody(stream); });
}

// Counts image descriptors up to the trailer or end of stream, passing over local tables,
// code-size bytes and data; a byte that starts no known block is passed by alone.
int PxImageGIF::CountFrames(PxStream* stream) {
  PxByteReader reader(stream);
  int count = 0;
  std::vector<uint8_t> skipped;
  for (;;) {
    const int block = reader.Get();
    if (block < 0 || block == kTrailer) break;
    if (block == kExtension) {
      if (reader.Get() < 0) break;
      SkipSubBlocks(reader);
    } else if (block == kImage) {
      uint8_t d[9];
      if (reader.Read(d, sizeof d) != sizeof d) break;
      if ((d[8] & 0x80) != 0 && !reader.Skip(uint64_t{3} << ((d[8] & 7) + 1))) break;
      if (reader.Get() < 0) break;  // minimum code size
      SkipSubBlocks(reader);
      ++count;
    }
  }
  return count;
}

// Reads the label and first sub-block, then skips the rest. A 4-byte graphic control block sets
// the transparency flag and index, the delay and the disposal. A comment block keeps that
// sub-block's text. An 11-byte application block takes a loop count from bytes 1 and 2 of the
// sub-block after it.
void PxImageGIF::ReadExtension(PxByteReader& reader) {
  const int label = reader.Get();
  if (label < 0) return;
  const int size = reader.Get();
  if (size <= 0) return;
  uint8_t block[255];
  if (reader.Read(block, static_cast<size_t>(size)) != static_cast<size_t>(size)) return;
  if (label == 0xF9 && size == 4) {
    transparent_ = (block[0] & 1) != 0;
    transparent_index_ = block[3];
    info_.background_index = transparent_ ? transparent_index_ : -1;
    info_.frame_delay = LoadU16(block + 1);
    disposal_ = (block[0] >> 2) & 7;
  } else if (label == 0xFE) {
    comment_.assign(reinterpret_cast<const char*>(block), static_cast<size_t>(size));
  } else if (label == 0xFF && size == 11) {
    const int length = reader.Get();
    if (length <= 0) return;
    uint8_t data[255];
    if (reader.Read(data, static_cast<size_t>(length)) != static_cast<size_t>(length)) return;
    if (length > 2) loop_count_ = LoadU16(data + 1);
  }
  SkipSubBlocks(reader);
}

bool PxImageGIF::DecodeBody(PxStream* stream) {
  uint8_t screen[13];
  if (!ReadExact(stream, screen, sizeof screen) || std::memcmp(screen, "GIF8", 4) != 0) {
    return false;
  }
  const int32_t screen_width = LoadU16(screen + 6);
  const int32_t screen_height = LoadU16(screen + 8);
  ColourTable global;
  if ((screen[10] & 0x80) != 0) {
    const auto bytes = static_cast<size_t>(3) << ((screen[10] & 7) + 1);
    global.resize(bytes);
    if (!ReadExact(stream, global.data(), bytes)) Raise("Corrupted GIF file");
  }
  const int64_t blocks = stream->Tell();
  info_.frame_count = CountFrames(stream);
  if (!stream->Seek(blocks, kSeekSet)) Raise("Corrupted GIF file");
  const int32_t wanted = info_.frame;
  if (wanted < 0 || wanted >= info_.frame_count) return false;

  // Without a global table, frames that do not cover the screen are pieces of one picture.
  int mode = global.empty() ? 1 : 0;
  PxByteReader reader(stream);
  PxImage kept(ImageFormat::kGif);
  PxImage composite(ImageFormat::kGif);
  kept.Info().limits = info_.limits;
  int first_transparent = -1;
  int32_t frame = 0;
  bool composing = false;
  // Frames before the one asked for are decoded too: a few bytes of frames each claiming the
  // whole screen must not make that endless work.
  uint64_t pixels_handled = 0;
  // Example: a limit of 1,000,000 pixels allows 4,000,000 pixels of work before raising; any limit
  // below 65,536 still allows 262,144.
  const uint64_t pixel_budget = 4 * std::max<uint64_t>(info_.limits.max_pixels, 1 << 16);
  auto account = [&](uint64_t pixels) {
    pixels_handled += pixels;
    if (pixels_handled > pixel_budget) Raise("GIF file too large");
  };
  for (;;) {
    // Positive escapes and those below -1 cancel; -1 is answered with the first descriptor's size
    // below.
    if (info_.escape > 0 || info_.escape < -1) return false;
    const int block = reader.Get();
    if (block < 0 || block == kTrailer) break;
    if (block == kExtension) {
      ReadExtension(reader);
      continue;
    }
    if (block != kImage) continue;
    uint8_t raw[9];
    if (reader.Read(raw, sizeof raw) != sizeof raw) break;
    const Descriptor d{LoadU16(raw), LoadU16(raw + 2), LoadU16(raw + 4), LoadU16(raw + 6), raw[8]};
    if (info_.escape == -1) {
      header_.width = d.width;
      header_.height = d.height;
      SetLastError("output dimensions returned");
      return true;
    }
    const bool local = (d.packed & 0x80) != 0;
    ColourTable local_table;
    if (local && !ReadTable(reader, d.packed, &local_table)) break;
    // mode starts at 1 without a global table and gains 1 when the first frame differs from the
    // screen. Composing needs both, and since mode changes only at frame 0, it holds for the whole
    // file.
    if (frame == 0 && (d.width != screen_width || d.height != screen_height)) ++mode;
    composing = mode > 1;
    const bool inside = d.width > 0 && d.height > 0 && d.left + d.width <= screen_width &&
                        d.top + d.height <= screen_height;
    // A frame with no area or reaching past the screen is skipped with its code-size byte and
    // data; only the frame asked for, outside composing, raises.
    if (!inside) {
      if (frame == wanted && !composing) Raise("GIF frame outside the screen");
      reader.Get();
      SkipSubBlocks(reader);
      ++frame;
      continue;
    }
    // disposal_ is from the latest graphic control block; 1 or 2 there makes this frame drawn over
    // the previous result.
    const bool builds_on_previous = frame > 0 && (disposal_ == 1 || disposal_ == 2);
    account(static_cast<uint64_t>(d.width) * static_cast<uint64_t>(d.height) * (composing ? 2 : 1));
    if (builds_on_previous && IsValid()) {
      account(static_cast<uint64_t>(Width()) * static_cast<uint64_t>(Height()));
      // The previous result is copied out before DecodeFrame replaces this image with the new
      // frame.
      if (!kept.CopyFrom(*this, true, true, true)) Raise(kNotEnoughMemory);
    }
    if (frame == 0) first_transparent = transparent_ ? transparent_index_ : -1;
    DecodeFrame(reader, d, local ? local_table : global);
    if (info_.escape > 0 || info_.escape < -1) return false;

    if (composing) {
      if (!composite.IsValid()) {
        composite.CopyInfoFrom(*this);
        composite.Info().background_index = -1;
        composite.Info().x_offset = composite.Info().y_offset = 0;
        if (composite.Create(screen_width, screen_height, 24, ImageFormat::kGif) == nullptr) {
          RaiseFrom(composite);
        }
      }
      for (int32_t y = 0; y < d.height; ++y) {
        // Both images store rows bottom-up while frame offsets count from the top, so frame row y
        // from the top lands on screen row top + y from the top.
        const int32_t target_row = screen_height - 1 - (d.top + y);
        for (int32_t x = 0; x < d.width; ++x) {
          composite.SetColourAt(d.left + x, target_row, ColourAt(x, d.height - 1 - y));
        }
      }
    } else if (builds_on_previous && !local && kept.IsValid()) {
      PasteFrame(kept, d, transparent_ ? transparent_index_ : -1);
      kept.Info().background_index = first_transparent;
      TakeOver(kept);
    }
    // Outside composing, decoding stops at the wanted frame; composing draws every frame.
    if (frame == wanted && !composing) break;
    ++frame;
  }
  if (composing && composite.IsValid()) {
    // The colour at the latest transparent index becomes the composed picture's background colour.
    if (transparent_) {
      const PxRgbQuad entry = PaletteEntry(transparent_index_);
      composite.Info().background_colour = PxRgbQuad{entry.blue, entry.green, entry.red, 0};
      composite.Info().background_index = 0;
    }
    composite.Info().frame_count = info_.frame_count;
    TakeOver(composite);
  }
  reader.Sync();
  // A file whose frames cannot be read is no success.
  if (!IsValid()) Raise("Corrupted GIF file");
  return true;
}

// Picks the depth from the table: up to 2 colours give 1 bit, up to 16 give 4, and more give 8;
// with no table it is 1 bit and no palette. Each line from the LZW decoder holds one index per
// pixel and is packed into the row RowOrder gives, flipped to bottom-up.
void PxImageGIF::DecodeFrame(PxByteReader& reader, const Descriptor& d, const ColourTable& table) {
  const size_t colours = table.size() / 3;
  const int bits = colours <= 2 ? 1 : (colours <= 16 ? 4 : 8);
  CreateOrRaise(d.width, d.height, bits, ImageFormat::kGif);
  if (colours > 0) {
    LoadPalette(table.data(), static_cast<int64_t>(colours));
    // An index beyond a short table (such as the transparent one) shows white.
    if (transparent_) {
      for (size_t i = colours; i < header_.clr_used; ++i) SetPaletteEntry(i, 255, 255, 255);
    }
  }
  info_.x_offset = d.left;
  info_.y_offset = d.top;

  RowOrder rows(d.height, (d.packed & 0x40) != 0);
  GifLzwDecoder decoder;
  const GifLzwDecoder::Result result = decoder.Decode(reader, d.width, [&](const uint8_t* line) {
    const int32_t row = rows.Next();
    if (row < 0) return false;
    uint8_t* out = RowPointer(d.height - 1 - row);
    if (bits == 8) {
      std::memcpy(out, line, static_cast<size_t>(d.width));
    } else if (bits == 4) {
      for (int32_t x = 0; x < d.width; x += 2) {
        // The first pixel takes the high nibble; an odd width leaves the last low nibble zero.
        const uint8_t low = x + 1 < d.width ? (line[x + 1] & 0x0F) : 0;
        out[x >> 1] = static_cast<uint8_t>(((line[x] & 0x0F) << 4) | low);
      }
    } else {
      std::memset(out, 0, (static_cast<size_t>(d.width) + 7) / 8);
      for (int32_t x = 0; x < d.width; ++x) {
        // Most significant bit first; only each index's low bit is kept.
        if ((line[x] & 1) != 0) out[x >> 3] = static_cast<uint8_t>(out[x >> 3] | (0x80 >> (x & 7)));
      }
    }
    return true;
  });
  // Only a bad code size raises; any other result keeps the rows already written.
  if (result == GifLzwDecoder::Result::kBadCodeSize) Raise("Corrupted GIF data");
}

// transparent is compared with uint8_t indices, so -1 skips no pixel.
void PxImageGIF::PasteFrame(PxImage& onto, const Descriptor& d, int transparent) const {
  for (int32_t y = 0; y < d.height; ++y) {
    const int32_t target_row = onto.Height() - 1 - (d.top + y);
    for (int32_t x = 0; x < d.width; ++x) {
      const uint8_t index = IndexAt(x, d.height - 1 - y);
      if (index == transparent) continue;
      onto.SetIndexAt(d.left + x, target_row, index);
    }
  }
}

namespace {

GifPixelCoder::Method CoderFor(int32_t option) {
  if (option == 1) return GifPixelCoder::Method::kPlain;
  if (option == 2) return GifPixelCoder::Method::kHashedLzw;
  return GifPixelCoder::Method::kRunLength;
}

}  // namespace

bool PxImageGIF::Encode(PxStream* stream) {
  if (!CheckEncodeArgs(stream)) return false;
  const int32_t left = std::max(info_.x_offset, 0);
  const int32_t top = std::max(info_.y_offset, 0);
  if (int64_t{left} + Width() > kLargestSide || int64_t{top} + Height() > kLargestSide) {
    SetLastError("Image too large for GIF");
    return false;
  }
  PxStreamWriter out(stream);
  if (header_.bit_count > 8) {
    EncodeMosaic(out);
  } else {
    const int bits = header_.bit_count;
    // The screen holds the image at its offsets.
    WriteHeader(out, left + Width(), top + Height(),
                static_cast<uint8_t>(0x80 | (((bits + 7) << 5) & 0xFF) | (bits - 1)));
    for (uint32_t i = 0; i < header_.clr_used; ++i) {
      const PxRgbQuad entry = PaletteEntry(i);
      const uint8_t rgb[3] = {entry.red, entry.green, entry.blue};
      out.Bytes(rgb, 3);
    }
    WriteGraphicControl(out, info_.background_index);
    WriteComment(out);
    out.U8(kImage);
    out.U16(static_cast<uint16_t>(left));
    out.U16(static_cast<uint16_t>(top));
    out.U16(static_cast<uint16_t>(Width()));
    out.U16(static_cast<uint16_t>(Height()));
    out.U8(0);
    WriteImageData(out, *this, bits);
  }
  out.U8(kTrailer);
  if (!out.Finish()) {
    SetLastError("Write Error in GIF file");
    return false;
  }
  return true;
}

void PxImageGIF::WriteHeader(PxStreamWriter& out, int32_t width, int32_t height, uint8_t packed) {
  out.Bytes("GIF89a", 6);
  out.U16(static_cast<uint16_t>(width));
  out.U16(static_cast<uint16_t>(height));
  out.U8(packed);
  out.U8(0);
  out.U8(0);
}

void PxImageGIF::WriteGraphicControl(PxStreamWriter& out, int background_index) {
  out.U8(kExtension);
  out.U8(0xF9);
  out.U8(4);
  // Disposal fills bits 2 to 4, and bit 0 flags transparency for any index but -1, which is stored
  // as 255 with the flag off.
  out.U8(static_cast<uint8_t>(((disposal_ << 2) & 0x1F) | (background_index != -1 ? 1 : 0)));
  out.U16(static_cast<uint16_t>(info_.frame_delay));
  out.U8(static_cast<uint8_t>(background_index));
  out.U8(0);
}

void PxImageGIF::WriteComment(PxStreamWriter& out) {
  if (comment_.empty()) return;
  out.U8(kExtension);
  out.U8(0xFE);
  out.U8(static_cast<uint8_t>(comment_.size()));
  out.Bytes(comment_.data(), comment_.size());
  out.U8(0);
}

void PxImageGIF::WriteImageData(PxStreamWriter& out, const PxImage& image, int bits) {
  // LZW code sizes start at 2 bits even for 1-bit images.
  const int minimum = std::max(bits, 2);
  out.U8(static_cast<uint8_t>(minimum));
  const auto width = static_cast<size_t>(image.Width());
  // One index per pixel with rows top-down, so line y takes image row Height() - 1 - y.
  std::vector<uint8_t> indices(width * static_cast<size_t>(image.Height()));
  for (int32_t y = 0; y < image.Height(); ++y) {
    uint8_t* line = &indices[static_cast<size_t>(y) * width];
    const int32_t row = image.Height() - 1 - y;
    if (bits == 8) {
      std::memcpy(line, image.RowPointer(row), width);
    } else {
      for (size_t x = 0; x < width; ++x) line[x] = image.IndexAt(static_cast<int64_t>(x), row);
    }
  }
  // codec_option 1 picks the plain coder, 2 hashed LZW, anything else run-length.
  GifPixelCoder::Encode(CoderFor(info_.codec_option), minimum, indices.data(), indices.size(),
                        &out);
  out.U8(0);
}

// Each tile of at most 17 by 15 becomes its own frame at its offset with a 256-entry local table.
// Pixel i of tile row d gets entry d*17 + 1 + i, and entry 0 holds the key colour when one is set.
// Repeated colours map to the first entry holding them.
bool PxImageGIF::EncodeMosaic(PxStreamWriter& out) {
  // 0x11 has no global table flag, so the decoder above composes the tiles whenever the first is
  // smaller than the image.
  WriteHeader(out, Width(), Height(), 0x11);
  WriteComment(out);
  const bool keyed = info_.background_index >= 0;
  const PxRgbQuad key = TransparentColour();
  PxImage tile(ImageFormat::kGif);
  // The first palette entry of each colour, found by exact match: the same answer as the
  // nearest-colour search over entries filled in order, without its quadratic cost.
  constexpr uint32_t kSlots = 512;
  uint32_t slot_colour[kSlots];
  uint16_t slot_index[kSlots];
  uint32_t slot_stamp[kSlots] = {};
  uint32_t stamp = 0;
  auto find_or_add = [&](uint32_t rgb, uint16_t index) -> uint16_t {
    // The hash, kept to its top 9 bits, picks one of 512 slots; at most 256 entries per tile keep
    // the table half full, so probing always ends.
    uint32_t h = (rgb * 2654435761u) >> 23;
    // A slot belongs to this tile only if it carries the current stamp, so raising the stamp
    // empties the table without clearing it.
    while (slot_stamp[h] == stamp) {
      if (slot_colour[h] == rgb) return slot_index[h];
      h = (h + 1) & (kSlots - 1);
    }
    slot_stamp[h] = stamp;
    slot_colour[h] = rgb;
    slot_index[h] = index;
    return index;
  };
  auto rgb_of = [](const PxRgbQuad& c) {
    return static_cast<uint32_t>(c.red) << 16 | static_cast<uint32_t>(c.green) << 8 | c.blue;
  };
  // Tiles stop at the first write that fails; the writer remembers it.
  for (int32_t ty = 0; ty < Height() && out.ok(); ty += kTileHeight) {
    const int32_t th = std::min(kTileHeight, Height() - ty);
    for (int32_t tx = 0; tx < Width() && out.ok(); tx += kTileWidth) {
      const int32_t tw = std::min(kTileWidth, Width() - tx);
      if (tile.Width() != tw || tile.Height() != th) {
        if (tile.Create(tw, th, 8, ImageFormat::kGif) == nullptr) RaiseFrom(tile);
      }
      if (keyed) {
        tile.SetPaletteEntry(0, PxRgbQuad{key.blue, key.green, key.red, 0});
        tile.Info().background_index = 0;
      }
      ++stamp;
      find_or_add(rgb_of(tile.PaletteEntry(0)), 0);
      for (int32_t d = 0; d < th; ++d) {
        // Entries a narrow tile leaves unused in the row above are black, and come first.
        if (d > 0 && tw < kTileWidth)
          find_or_add(0, static_cast<uint16_t>((d - 1) * kTileWidth + 1 + tw));
        const int32_t source_row = Height() - 1 - (ty + d);
        uint8_t* tile_row = tile.RowPointer(th - 1 - d);
        for (int32_t i = 0; i < tw; ++i) {
          PxRgbQuad colour = ColourAt(tx + i, source_row);
          colour.reserved = 0;
          const auto entry = static_cast<uint16_t>(d * kTileWidth + 1 + i);
          tile.SetPaletteEntry(entry, colour);
          tile_row[i] = static_cast<uint8_t>(find_or_add(rgb_of(colour), entry));
        }
      }
      WriteGraphicControl(out, keyed ? 0 : -1);
      out.U8(kImage);
      out.U16(static_cast<uint16_t>(tx));
      out.U16(static_cast<uint16_t>(ty));
      out.U16(static_cast<uint16_t>(tw));
      out.U16(static_cast<uint16_t>(th));
      out.U8(0x87);
      for (int i = 0; i < 256; ++i) {
        const PxRgbQuad entry = tile.PaletteEntry(i);
        const uint8_t rgb[3] = {entry.red, entry.green, entry.blue};
        out.Bytes(rgb, 3);
      }
      WriteImageData(out, tile, 8);
    }
  }
  return true;
}

}  // namespace vellumora::imagelib
