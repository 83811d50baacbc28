/*
 * Reads and writes TIFF images through libtiff, with a PxTiffHandle held in handle_ for as long as
 * a file is open. Decode selects the page named by info_.frame and reads its tags into a Layout.
 * The Layout picks a path: grey, palette, RGB and CIE L*a*b* data are read by strips or tiles and
 * passed row by row to StoreRow, and every other layout goes through libtiff's RGBA reader. Rows
 * are stored bottom-first, and ApplyOrientation then turns or mirrors the picture. Encode writes
 * one page per call and, when appending, keeps the handle open between calls; libtiff messages are
 * copied into library_message_ before the handle is released.
 */
#include "imagelib/PxImageTIF.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "imagelib/PxResolution.h"
#include "imagelib/PxSampleScaling.h"
#include "imagelib/PxStream.h"
#include "imagelib/PxTiffHandle.h"

namespace vellumora::imagelib {

// Tags of the chosen page, read once by ReadLayout and then passed to every reading step; path
// chooses between the row readers and the RGBA reader.
struct PxImageTIF::Layout {
  enum class Path { kRgba, kGrey, kPalette, kRgb, kLab };
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t samples = 1;
  uint16_t bits = 1;
  uint16_t photometric = PHOTOMETRIC_MINISWHITE;
  uint16_t orientation = ORIENTATION_TOPLEFT;
  uint16_t compression = COMPRESSION_NONE;
  uint32_t rows_per_strip = 0;
  Path path = Path::kRgba;
  int depth = 24;  // of the image made
  bool alpha = false;
  uint64_t line_bytes = 0;  // of one row as the file stores it
};

namespace {

bool OneOf(int value, std::initializer_list<int> allowed) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// The sample of a CIE L*a*b* pixel as 8 bits: L scaled, a and b signed.
int LabSample(const uint8_t* line, uint32_t index, int bits, bool is_signed) {
  // Index counts samples, not bytes: a 16-bit sample sits at byte 2 * index. A signed 16-bit a or
  // b is rounded to 8 bits, so 32767 gives (32767 + 128) >> 8 = 128, which is clamped to 127.
  if (bits == 8) return is_signed ? static_cast<int8_t>(line[index]) : line[index];
  uint16_t v;
  std::memcpy(&v, line + 2 * index, 2);
  if (!is_signed) return ScaleSampleTo8(v, 16);
  return std::clamp((static_cast<int16_t>(v) + 128) >> 8, -128, 127);
}

// The sRGB transfer curve: a power of about 1/2.4 above the small linear segment. Linear 1.0 gives
// 1.0 and so 255; values out of gamut are clamped.
uint8_t LabChannel(double linear) {
  const double c = linear > 0.00304 ? 1.055 * std::pow(linear, 0.41667) - 0.055 : 12.92 * linear;
  return static_cast<uint8_t>(std::clamp(c * 255.0, 0.0, 255.0));
}

// CIE L*a*b* (D65) to blue, green, red.
void LabToBgr(int l_byte, int a, int b, uint8_t* bgr) {
  // L arrives as 0 to 255 and is scaled to 0 to 100. L 255 with a and b at 0 gives fy 1, X
  // 0.95047, Y 1 and Z 1.0883, which the matrix turns into about 1 in each channel, so white.
  const double l = l_byte * 100.0 / 255.0;
  const double fy = (l + 16.0) / 116.0;
  const double y = fy * fy * fy;
  const double fx = fy + 0.002 * a;
  const double fz = fy - 0.005 * b;
  const double x = fx * fx * fx * 0.95047;
  const double z = fz * fz * fz * 1.0883;
  bgr[2] = LabChannel(3.240479 * x - 1.53715 * y - 0.498535 * z);
  bgr[1] = LabChannel(-0.969256 * x + 1.875992 * y + 0.041556 * z);
  bgr[0] = LabChannel(0.055648 * x - 0.204043 * y + 1.057311 * z);
}

// Repeats the byte in both halves, so 255 becomes 65535 and 0 stays 0.
uint16_t To16(uint8_t v) { return static_cast<uint16_t>(v * 257); }

}  // namespace

PxImageTIF::PxImageTIF(ImageFormat type) : PxImage(type) {}

PxImageTIF::~PxImageTIF() = default;

// Copies the message before the handle is destroyed; an empty message leaves an earlier one in
// place.
void PxImageTIF::KeepLibraryMessage() {
  if (handle_ != nullptr && handle_->Message()[0] != '\0') {
    std::snprintf(library_message_, sizeof library_message_, "%s", handle_->Message());
  }
}

// The message is kept and the handle released on success and failure alike, so a handle lives only
// for one decode.
bool PxImageTIF::Decode(PxStream* stream) {
  if (stream == nullptr) return false;
  const bool ok = Guarded([&] { return DecodeBody(stream); });
  KeepLibraryMessage();
  handle_.reset();
  return ok;
}

bool PxImageTIF::DecodeBody(PxStream* stream) {
  handle_ = std::make_unique<PxTiffHandle>();
  // libtiff allocates on its own: errno tells when its failure was for want of memory.
  errno = 0;
  if (!handle_->Open(stream, "r", info_.limits)) {
    RaiseLibraryFailure("Error encountered while opening TIFF file");
  }
  TIFF* tif = handle_->get();
  const tdir_t pages = TIFFNumberOfDirectories(tif);
  // The page count is capped to fit int32_t.
  info_.frame_count = static_cast<int32_t>(std::min<tdir_t>(pages, INT32_MAX));
  if (info_.frame < 0 || static_cast<tdir_t>(info_.frame) >= pages ||
      TIFFSetDirectory(tif, static_cast<tdir_t>(info_.frame)) == 0) {
    RaiseLibraryFailure("Error: page not present in TIFF file");
  }
  Layout layout;
  ReadLayout(&layout);
  // Keeps the compression so that a later Encode of this image writes with the same codec.
  info_.codec_option = layout.compression;
  // An escape of -1 asks only for the dimensions, returned before any image is made.
  if (info_.escape == -1) {
    header_.width = static_cast<int32_t>(std::min<uint32_t>(layout.width, INT32_MAX));
    header_.height = static_cast<int32_t>(std::min<uint32_t>(layout.height, INT32_MAX));
    SetLastError("output dimensions returned");
    return true;
  }
  info_.background_index = -1;
  if (info_.escape != 0) Raise("Cancelled");
  // The image dimensions are int32_t, while TIFF allows up to 2^32-1.
  if (layout.width > INT32_MAX || layout.height > INT32_MAX) Raise("PxImageTIF can't create image");
  CreateOrRaise(static_cast<int32_t>(layout.width), static_cast<int32_t>(layout.height),
                layout.depth, ImageFormat::kTif);
  if (layout.alpha) AlphaMakeOrRaise();

  uint16_t unit = RESUNIT_INCH;
  TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
  // Centimetre units are turned into inches: 118 per centimetre gives 118 * 2.54 + 0.5 = 300.22
  // before ClampDpi.
  auto dpi = [&](float r) { return ClampDpi(unit == RESUNIT_CENTIMETER ? r * 2.54 + 0.5 : r); };
  float value = 0;
  if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &value) != 0) SetResolutionX(dpi(value));
  if (TIFFGetField(tif, TIFFTAG_YRESOLUTION, &value) != 0) SetResolutionY(dpi(value));
  // Positions go through ClampDpi with no unit conversion.
  if (TIFFGetField(tif, TIFFTAG_XPOSITION, &value) != 0) info_.x_offset = ClampDpi(value);
  if (TIFFGetField(tif, TIFFTAG_YPOSITION, &value) != 0) info_.y_offset = ClampDpi(value);

  if (layout.path == Layout::Path::kRgba) {
    ReadThroughRgba(layout);
  } else {
    // The palette is built for each row path, including RGB and Lab.
    BuildPalette(layout);
    if (TIFFIsTiled(tif) != 0) {
      ReadTiles(layout);
    } else {
      ReadStrips(layout);
    }
  }
  // Every path stores rows in file order, so the orientation tag is applied last, to the whole
  // picture.
  ApplyOrientation(layout.orientation);
  return true;
}

void PxImageTIF::ReadLayout(Layout* layout) const {
  TIFF* tif = handle_->get();
  if (TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &layout->width) == 0 ||
      TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &layout->height) == 0 || layout->width == 0 ||
      layout->height == 0) {
    Raise("Corrupted TIFF file!");
  }
  uint16_t planar = PLANARCONFIG_CONTIG;
  uint16_t format = SAMPLEFORMAT_UINT;
  uint16_t extra_count = 0;
  uint16_t* extra_types = nullptr;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &layout->compression);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &layout->samples);
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &layout->bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &layout->rows_per_strip);
  // A missing photometric tag is taken as min-is-white.
  if (TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &layout->photometric) == 0) {
    layout->photometric = PHOTOMETRIC_MINISWHITE;
  }
  TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &layout->orientation);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extra_count, &extra_types);
  // Keeps strips between 1 row and the whole image, so the strip loops always advance and never
  // pass the last row.
  layout->rows_per_strip = std::clamp<uint32_t>(layout->rows_per_strip, 1, layout->height);

  // The layouts read row by row here; everything else goes through libtiff's RGBA reader.
  const int photometric = layout->photometric;
  const int samples = layout->samples;
  const int bits = layout->bits;
  // The row readers need contiguous samples, or just one sample, of unsigned integers.
  const bool plain = (planar == PLANARCONFIG_CONTIG || samples == 1) &&
                     (format == SAMPLEFORMAT_UINT || format == SAMPLEFORMAT_VOID);
  using Path = Layout::Path;
  if (photometric == PHOTOMETRIC_PALETTE) {
    // Palette data need not be plain; any other sample or bit count is an error here, not a case
    // for the RGBA reader.
    if (samples != 1 || !OneOf(bits, {1, 2, 4, 8})) Raise("Can't handle this TIFF palette");
    layout->path = Path::kPalette;
  } else if (plain &&
             (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK) &&
             ((samples == 1 && OneOf(bits, {1, 2, 4, 8, 16})) ||
              (samples == 2 && OneOf(bits, {8, 16})))) {
    layout->path = Path::kGrey;
  } else if (plain && photometric == PHOTOMETRIC_RGB && OneOf(bits, {8, 16}) &&
             (samples == 3 ||
              (samples == 4 && extra_count == 1 && extra_types[0] != EXTRASAMPLE_ASSOCALPHA))) {
    layout->path = Path::kRgb;  // stored colours as they are; alpha not premultiplied
  } else if (plain && photometric == PHOTOMETRIC_CIELAB && OneOf(samples, {3, 4}) &&
             OneOf(bits, {8, 16})) {
    layout->path = Path::kLab;
  } else {
    layout->path = Path::kRgba;
  }
  switch (layout->path) {
    case Path::kGrey:
    case Path::kPalette:
      // Bits map to image depth as 1 to 1, 2 and 4 to 4, and 8 and 16 to 8; two-bit pixels are
      // widened later in StoreRow.
      layout->depth = bits == 1 ? 1 : bits <= 4 ? 4 : 8;
      layout->alpha = samples == 2;
      break;
    case Path::kRgb:
    case Path::kLab:
      layout->alpha = samples == 4;
      break;
    case Path::kRgba:
      layout->alpha = extra_count > 0;
      break;
  }
  // Bits are rounded up to whole bytes: width 10 with 3 samples of 16 bits gives 60 bytes, and
  // width 3 of 1 bit gives 1.
  layout->line_bytes = (uint64_t{layout->width} * samples * bits + 7) / 8;
}

void PxImageTIF::ReadThroughRgba(const Layout& layout) {
  TIFF* tif = handle_->get();
  char reason[1024] = {};
  if (TIFFRGBAImageOK(tif, reason) == 0) {
    std::snprintf(library_message_, sizeof library_message_, "%s", reason);
    // The reason text is kept in library_message_ before it is raised.
    Raise(library_message_);
  }
  // The rows come in stored order; the orientation is applied afterwards, as on other paths.
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  const uint64_t count = uint64_t{layout.width} * layout.height;
  // The raster takes 4 bytes per pixel and is checked against the byte limit before it is
  // allocated.
  if (count * 4 > info_.limits.max_bytes) Raise("No space for raster buffer");
  std::vector<uint32_t> raster(count);
  // Bottom row first, as the image keeps its rows.
  errno = 0;
  // With bottom-left orientation, raster row y matches image row y; the last argument makes
  // libtiff stop at the first error.
  if (TIFFReadRGBAImageOriented(tif, layout.width, layout.height, raster.data(),
                                ORIENTATION_BOTLEFT, 1) == 0) {
    RaiseLibraryFailure("Corrupted TIFF file!");
  }
  for (int32_t y = 0; y < Height(); ++y) {
    if (info_.escape != 0) Raise("Cancelled");
    uint8_t* row = RowPointer(y);
    const uint32_t* in = raster.data() + static_cast<size_t>(y) * layout.width;
    for (int32_t x = 0; x < Width(); ++x) {
      row[3 * x] = static_cast<uint8_t>(TIFFGetB(in[x]));
      row[3 * x + 1] = static_cast<uint8_t>(TIFFGetG(in[x]));
      row[3 * x + 2] = static_cast<uint8_t>(TIFFGetR(in[x]));
      if (layout.alpha) AlphaPut(x, y, static_cast<uint8_t>(TIFFGetA(in[x])));
    }
  }
}

void PxImageTIF::BuildPalette(const Layout& layout) {
  // Bits are capped at 8, so 16-bit grey gets 256 entries.
  const int bits = std::min<int>(layout.bits, 8);
  const uint32_t n = 1u << bits;
  if (layout.path == Layout::Path::kPalette) {
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (TIFFGetField(handle_->get(), TIFFTAG_COLORMAP, &red, &green, &blue) == 0) {
      Raise("Unable to allocate TIFF palette");
    }
    // Old writers put 8-bit values into the 16-bit map.
    bool sixteen = false;
    for (uint32_t i = 0; i < n; ++i)
      sixteen = sixteen || red[i] > 255 || green[i] > 255 || blue[i] > 255;
    auto level = [&](uint16_t v) {
      return sixteen ? ScaleSampleTo8(v, 16) : static_cast<uint8_t>(v);
    };
    for (uint32_t i = 0; i < n; ++i)
      SetPaletteEntry(i, level(red[i]), level(green[i]), level(blue[i]));
    return;
  }
  const bool white_is_zero = layout.photometric == PHOTOMETRIC_MINISWHITE;
  // Levels are spread evenly: 2 entries give step 255, 4 give 85, 16 give 17 and 256 give 1;
  // min-is-white runs the ramp from 255 down.
  const uint32_t step = 255 / (n - 1);
  for (uint32_t i = 0; i < n; ++i) {
    const auto grey = static_cast<uint8_t>(white_is_zero ? 255 - i * step : i * step);
    SetPaletteEntry(i, grey, grey, grey);
  }
}

void PxImageTIF::ReadStrips(const Layout& layout) {
  TIFF* tif = handle_->get();
  const tmsize_t strip_size = TIFFStripSize(tif);
  if (strip_size <= 0) Raise("Corrupted TIFF file!");
  // One buffer of the full strip size is reused for each strip.
  std::vector<uint8_t> strip(static_cast<size_t>(strip_size));
  uint32_t strip_index = 0;
  for (uint32_t row = 0; row < layout.height; row += layout.rows_per_strip, ++strip_index) {
    if (info_.escape != 0) Raise("Cancelled");
    errno = 0;
    const tmsize_t got = TIFFReadEncodedStrip(tif, strip_index, strip.data(), strip_size);
    if (got < 0) RaiseLibraryFailure("Corrupted TIFF file!");
    // A short strip leaves zeros, never the rows of the strip before.
    if (static_cast<size_t>(got) < strip.size()) std::fill(strip.begin() + got, strip.end(), 0);
    // The last strip may be short: height 10 with 4 rows per strip gives strips of 4, 4 and 2
    // rows.
    const uint32_t rows = std::min(layout.rows_per_strip, layout.height - row);
    for (uint32_t r = 0; r < rows; ++r) {
      const uint64_t offset = uint64_t{r} * layout.line_bytes;
      // Rows that would run past the buffer are skipped and keep their initial contents.
      if (offset + layout.line_bytes > static_cast<uint64_t>(strip_size)) break;
      StoreRow(layout, strip.data() + offset, static_cast<int32_t>(row + r));
    }
  }
}

void PxImageTIF::ReadTiles(const Layout& layout) {
  TIFF* tif = handle_->get();
  uint32_t tile_width = 0, tile_length = 0;
  TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tile_width);
  TIFFGetField(tif, TIFFTAG_TILELENGTH, &tile_length);
  const tmsize_t tile_size = TIFFTileSize(tif);
  const tmsize_t tile_row = TIFFTileRowSize(tif);
  const uint64_t tile_bits = uint64_t{tile_width} * layout.samples * layout.bits;
  // Tile columns must start on whole bytes, and tile_length rows of tile_row bytes must fit in one
  // tile, for the copies below to stay in bounds.
  if (tile_width == 0 || tile_length == 0 || tile_size <= 0 || tile_row <= 0 ||
      tile_bits % 8 != 0 || uint64_t{tile_length} * tile_row > static_cast<uint64_t>(tile_size)) {
    Raise("Corrupted tiled TIFF file!");
  }
  const uint32_t band_rows = std::min(tile_length, layout.height);
  // A band holds up to one tile's height of full-width rows, built from every tile across and then
  // stored row by row.
  std::vector<uint8_t> band(layout.line_bytes * band_rows);
  std::vector<uint8_t> tile(static_cast<size_t>(tile_size));
  for (uint32_t y0 = 0; y0 < layout.height; y0 += tile_length) {
    if (info_.escape != 0) Raise("Cancelled");
    const uint32_t rows = std::min(tile_length, layout.height - y0);
    for (uint32_t x0 = 0; x0 < layout.width; x0 += tile_width) {
      errno = 0;
      if (TIFFReadTile(tif, tile.data(), x0, y0, 0, 0) < 0) {
        RaiseLibraryFailure("Corrupted tiled TIFF file!");
      }
      const uint64_t at = uint64_t{x0} / tile_width * (tile_bits / 8);
      // The last tile in a row is cut to the line: width 100 with 64-pixel tiles of one 8-bit
      // sample puts the second tile at byte 64 and copies 36 bytes.
      const uint64_t n = std::min<uint64_t>(tile_row, layout.line_bytes - at);
      for (uint32_t r = 0; r < rows; ++r) {
        std::memcpy(band.data() + r * layout.line_bytes + at, tile.data() + r * tile_row, n);
      }
    }
    for (uint32_t r = 0; r < rows; ++r) {
      StoreRow(layout, band.data() + r * layout.line_bytes, static_cast<int32_t>(y0 + r));
    }
  }
}

void PxImageTIF::StoreRow(const Layout& layout, const uint8_t* line, int32_t file_row) {
  // File row 0 goes to the top of the bottom-first image, so the picture stays in file order until
  // ApplyOrientation.
  const int32_t y = Height() - 1 - file_row;
  uint8_t* row = RowPointer(y);
  const auto width = static_cast<uint32_t>(Width());
  const uint32_t samples = layout.samples;
  if (layout.path == Layout::Path::kLab) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t i = x * samples;
      LabToBgr(LabSample(line, i, layout.bits, false), LabSample(line, i + 1, layout.bits, true),
               LabSample(line, i + 2, layout.bits, true), row + 3 * x);
      if (layout.alpha)
        AlphaPut(x, y, static_cast<uint8_t>(LabSample(line, i + 3, layout.bits, false)));
    }
    return;
  }
  if (layout.bits == 16) {
    // Samples wider than 8 bits are scaled down, not cut.
    const size_t count = size_t{width} * samples;
    // scratch_ is a member buffer reused from row to row; after this step every later branch sees
    // 8-bit samples.
    scratch_.resize(count);
    for (size_t i = 0; i < count; ++i) {
      uint16_t v;
      std::memcpy(&v, line + 2 * i, 2);
      scratch_[i] = ScaleSampleTo8(v, 16);
    }
    line = scratch_.data();
  }
  // RGB without alpha is copied with red and blue swapped; with alpha, the fourth sample goes to
  // the alpha plane.
  if (layout.path == Layout::Path::kRgb && !layout.alpha) {
    CopySwappingRedBlue(line, row, width);
  } else if (layout.path == Layout::Path::kRgb) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = line + x * samples;
      row[3 * x] = p[2];
      row[3 * x + 1] = p[1];
      row[3 * x + 2] = p[0];
      AlphaPut(x, y, p[3]);
    }
  } else if (samples == 2) {
    for (uint32_t x = 0; x < width; ++x) {
      row[x] = line[2 * x];
      AlphaPut(x, y, line[2 * x + 1]);
    }
  } else if (layout.bits == 2) {
    WidenTwoBitPixels(line, row, width);
  } else {
    // For 16-bit grey the scaled row is width bytes; 1-, 4- and 8-bit rows are packed as the image
    // packs them, and the copy is capped at effective_width_.
    const uint64_t bytes = layout.bits == 16 ? width : layout.line_bytes;
    std::memcpy(row, line, static_cast<size_t>(std::min<uint64_t>(bytes, effective_width_)));
  }
}

void PxImageTIF::ApplyOrientation(int orientation) {
  bool ok = true;
  // Top-left needs nothing, since rows are already in place; each other tag value is reached by
  // flipping rows, mirroring columns or turning a quarter, and unknown values leave the picture as
  // it is.
  switch (orientation) {
    case ORIENTATION_TOPRIGHT:
      ok = MirrorColumns();
      break;
    case ORIENTATION_BOTRIGHT:
      ok = FlipRows() && MirrorColumns();
      break;
    case ORIENTATION_BOTLEFT:
      ok = FlipRows();
      break;
    case ORIENTATION_LEFTTOP:
      ok = TurnRight() && MirrorColumns();
      break;
    case ORIENTATION_RIGHTTOP:
      ok = TurnRight();
      break;
    case ORIENTATION_RIGHTBOT:
      ok = TurnLeft() && MirrorColumns();
      break;
    case ORIENTATION_LEFTBOT:
      ok = TurnLeft();
      break;
    default:
      break;
  }
  if (!ok) Raise(kNotEnoughMemory);  // a picture of the same size needs only memory
}

// With append, the page is written, its directory closed and the handle kept, so the next call
// adds a page; a call without append writes its page and closes the file. Three calls with append
// true, true, false give pages 0, 1 and 2, named Page 1 to Page 3.
bool PxImageTIF::Encode(PxStream* stream, bool append) {
  if (!CheckEncodeArgs(stream)) return false;
  const bool ok = Guarded([&] {
    // libtiff allocates on its own: errno tells when its failure was for want of memory.
    errno = 0;
    if (handle_ == nullptr || !handle_->IsOpen()) {
      handle_ = std::make_unique<PxTiffHandle>();
      if (!handle_->Open(stream, "w", info_.limits)) RaiseLibraryFailure("initialization fail");
    }
    // A lone Encode without append writes a plain single-page file; once append is used, every
    // page gets page tags, the first one included.
    if (append || pages_written_ > 0) multi_page_ = true;
    ++pages_written_;
    if (!WritePage(pages_written_ - 1)) RaiseLibraryFailure("Error saving TIFF file");
    if (append) {
      if (TIFFWriteDirectory(handle_->get()) == 0) {
        RaiseLibraryFailure("Error saving TIFF directory");
      }
      return true;
    }
    errno = 0;
    const bool closed = handle_->Close();
    KeepLibraryMessage();
    handle_.reset();
    multi_page_ = false;
    pages_written_ = 0;
    if (!closed) RaiseLibraryFailure("Error saving TIFF file");
    return true;
  });
  // On failure the open file is dropped and the page count reset, so the next call starts a new
  // file.
  if (!ok) {
    KeepLibraryMessage();
    handle_.reset();
    multi_page_ = false;
    pages_written_ = 0;
  }
  return ok;
}

bool PxImageTIF::WritePage(int page_index) {
  TIFF* tif = handle_->get();
  const int bits = header_.bit_count;
  // Images below 8 bits are written without alpha even when an alpha plane exists.
  const bool alpha = alpha_ != nullptr && bits >= 8;
  const uint16_t samples = bits == 24 ? (alpha ? 4 : 3) : (alpha ? 2 : 1);
  const uint16_t sample_bits = bits >= 8 ? 8 : static_cast<uint16_t>(bits);
  uint16_t photometric = PHOTOMETRIC_RGB;
  if (bits == 1) {
    // Written min-is-white: a palette whose entry 0 is the darker one is turned round first,
    // in the shared pixels and palette, so the picture stays the same.
    photometric = PHOTOMETRIC_MINISWHITE;
    PxRgbQuad* palette = PaletteData();
    // Swapping the two entries and inverting every pixel byte flips each index bit, so the picture
    // looks the same; the image is changed, and so its caches and its ghost's are marked stale.
    if (CompareLuminance(palette[0], palette[1]) < 0) {
      std::swap(palette[0], palette[1]);
      for (uint32_t i = 0; i < header_.size_image; ++i)
        pixels_[i] = static_cast<uint8_t>(~pixels_[i]);
      info_.cache_valid = false;
      if (ghost_ != nullptr) ghost_->Info().cache_valid = false;
    }
  } else if (bits <= 8) {
    // Min-is-black only for the even ramp of the depth (16 levels for 4 bits).
    bool even_ramp = true;
    // clr_used 16 gives step 17, so the entries must run 0, 17, ... 255; 256 entries give step 1.
    const uint32_t step = 255 / (header_.clr_used - 1);
    for (uint32_t i = 0; i < header_.clr_used && even_ramp; ++i) {
      const PxRgbQuad e = PaletteEntry(i);
      even_ramp = e.red == i * step && e.green == i * step && e.blue == i * step;
    }
    photometric = even_ramp ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_PALETTE;
  }
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(Width()));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(Height()));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, sample_bits);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  if (samples == 2 || samples == 4) {
    const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  if (info_.x_dpi > 0 && info_.y_dpi > 0) {
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(info_.x_dpi));
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(info_.y_dpi));
  }
  if (multi_page_) {
    char name[32];
    std::snprintf(name, sizeof name, "Page %d", page_index + 1);
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(tif, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(page_index), uint16_t{0});
    TIFFSetField(tif, TIFFTAG_PAGENAME, name);
  } else {
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, 0);
  }
  // The map is written in 16-bit values; entries past clr_used stay zero.
  if (photometric == PHOTOMETRIC_PALETTE) {
    uint16_t red[256] = {}, green[256] = {}, blue[256] = {};
    for (uint32_t i = 0; i < header_.clr_used; ++i) {
      const PxRgbQuad e = PaletteEntry(i);
      red[i] = To16(e.red);
      green[i] = To16(e.green);
      blue[i] = To16(e.blue);
    }
    TIFFSetField(tif, TIFFTAG_COLORMAP, red, green, blue);
  }

  // A codec kept from decoding is reused; otherwise the default is CCITT group 4 for 1 bit,
  // PackBits for 8, JPEG for 24, and none for other depths.
  uint16_t compression = static_cast<uint16_t>(info_.codec_option);
  if (info_.codec_option <= 0 || info_.codec_option > 0xFFFF) {
    compression = bits == 1    ? COMPRESSION_CCITTFAX4
                  : bits == 8  ? COMPRESSION_PACKBITS
                  : bits == 24 ? COMPRESSION_JPEG
                               : COMPRESSION_NONE;
  }
  // An unconfigured codec makes WritePage return false, which Encode raises as a save error.
  if (TIFFIsCODECConfigured(compression) == 0 ||
      TIFFSetField(tif, TIFFTAG_COMPRESSION, compression) == 0) {
    return false;
  }
  uint32_t rows_per_strip = TIFFDefaultStripSize(tif, static_cast<uint32_t>(-1));
  if (compression == COMPRESSION_LZW && sample_bits >= 8) {
    TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  }
  if (compression == COMPRESSION_JPEG) {
    TIFFSetField(tif, TIFFTAG_JPEGQUALITY, std::clamp<int>(info_.quality, 1, 100));
    // JPEG strips are rounded up to a multiple of 8 rows: 13 becomes 16.
    rows_per_strip = (rows_per_strip + 7) / 8 * 8;
  }
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rows_per_strip);

  // libtiff may change the line it is given (predictors work in place): always a copy.
  const auto width = static_cast<size_t>(Width());
  // Large enough for any layout written here, up to 4 bytes per pixel, plus slack.
  std::vector<uint8_t> line(std::max<size_t>(effective_width_, width * 4) + 8);
  for (int32_t file_row = 0; file_row < Height(); ++file_row) {
    // The file is written top row first, while the image keeps its top row at Height-1.
    const int32_t y = Height() - 1 - file_row;
    const uint8_t* row = RowPointer(y);
    if (bits == 24 && !alpha) {
      CopySwappingRedBlue(row, line.data(), width);
    } else if (bits == 24) {
      for (size_t x = 0; x < width; ++x) {
        uint8_t* out = line.data() + x * 4;
        out[0] = row[3 * x + 2];
        out[1] = row[3 * x + 1];
        out[2] = row[3 * x];
        out[3] = AlphaAt(static_cast<int64_t>(x), y);
      }
    } else if (alpha) {
      for (size_t x = 0; x < width; ++x) {
        line[2 * x] = row[x];
        line[2 * x + 1] = AlphaAt(static_cast<int64_t>(x), y);
      }
    } else {
      std::memcpy(line.data(), row, effective_width_);
    }
    // Scanlines must go in increasing row order; a failed write stops the page.
    if (TIFFWriteScanline(tif, line.data(), static_cast<uint32_t>(file_row), 0) < 0) return false;
  }
  return true;
}

}  // namespace vellumora::imagelib
