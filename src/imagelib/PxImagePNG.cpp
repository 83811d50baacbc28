/*
 * Reads and writes PNG through libpng. Decode and Encode fill a PxPngJob in their own frame and
 * pass it to RunJob, which creates the libpng structures with this file's error, warning and
 * allocation callbacks, runs DecodeFrame or EncodeFrame, and destroys the structures however the
 * frame ends. Each frame sets the setjmp point: a libpng error, a failed stream read, write or
 * flush, a cancellation or a memory failure reaches ErrorFn, which records the message on the
 * image and jumps back so the frame returns false. On both paths the file's first row is image row
 * Height() - 1.
 */
#include "imagelib/PxImagePNG.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "imagelib/PxResolution.h"
#include "imagelib/PxSampleScaling.h"
#include "imagelib/PxStream.h"

namespace vellumora::imagelib {

// What libpng's callbacks and the setjmp frames share. It lives in the caller's frame and holds
// only plain data: libpng's error exit jumps back over C frames and over frames of ours that
// hold nothing with a destructor. Buffers are owned by the caller, which frees them whichever
// way the frame ends.
struct PxPngJob {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PxStream* stream = nullptr;
  PxImage* image = nullptr;
  bool writing = false;
  uint8_t* row = nullptr;  // one row as libpng reads or writes it
  size_t row_size = 0;
  const uint8_t* extra_alpha = nullptr;  // the plane made for a transparent colour
  bool out_of_memory = false;            // an allocation within the caps failed
};

namespace {

// Grey laid under transparent pixels when the file has no bKGD chunk.
constexpr uint8_t kDefaultBackground = 192;
constexpr png_alloc_size_t kMaxChunkBytes = 8000000;
// The ceiling for one libpng allocation is 64 MiB, lowered further by the image's max_bytes limit.
constexpr uint64_t kMaxAllocation = uint64_t{64} << 20;

// When writing, libpng's message is replaced by a fixed one, and a recorded memory failure
// overrides both. png_longjmp returns to the setjmp in DecodeFrame or EncodeFrame, which then
// returns false.
void ErrorFn(png_structp png, png_const_charp message) {
  auto* job = static_cast<PxPngJob*>(png_get_error_ptr(png));
  const char* text = job->writing ? "Error saving PNG file" : message;
  job->image->SetLastError(job->out_of_memory ? kNotEnoughMemory : text);
  png_longjmp(png, 1);
}

// The flag makes ErrorFn report kNotEnoughMemory; without it, an encode would report the fixed
// saving message instead.
[[noreturn]] void NoMemory(PxPngJob* job) {
  job->out_of_memory = true;
  png_error(job->png, kNotEnoughMemory);
}

// Warnings (a bad ancillary chunk the library skips) print nothing.
void WarningFn(png_structp, png_const_charp) {}

// A short read is an error: png_error jumps out, so decoding stops there.
void ReadData(png_structp png, png_bytep data, size_t length) {
  auto* job = static_cast<PxPngJob*>(png_get_io_ptr(png));
  if (job->stream->Read(data, 1, length) != length) png_error(png, "Read Error");
}

void WriteData(png_structp png, png_bytep data, size_t length) {
  auto* job = static_cast<PxPngJob*>(png_get_io_ptr(png));
  if (job->stream->Write(data, 1, length) != length) png_error(png, "Write Error");
}

// libpng's allocations, each held to a cap: a damaged chunk length must not make it ask for
// gigabytes (it does for some ancillary chunks it then skips). Its largest real need is a row.
png_voidp Allocate(png_structp png, png_alloc_size_t size) {
  auto* job = static_cast<PxPngJob*>(png_get_mem_ptr(png));
  // A request over the cap returns null without setting out_of_memory, so the failure is reported
  // with libpng's own message. Only a failed malloc below the cap counts as lack of memory.
  if (size > std::min<uint64_t>(job->image->Info().limits.max_bytes, kMaxAllocation)) {
    return nullptr;
  }
  void* memory = std::malloc(size);
  if (memory == nullptr) job->out_of_memory = true;
  return memory;
}

void Release(png_structp, png_voidp pointer) { std::free(pointer); }

// Called by libpng to flush its output; a failed stream flush is treated like a failed write.
void FlushData(png_structp png) {
  auto* job = static_cast<PxPngJob*>(png_get_io_ptr(png));
  if (!job->stream->Flush()) png_error(png, "Flush Error");
}

}  // namespace

// DecodeFrame mallocs the row buffer, and it is freed here after RunJob whether the frame returned
// or was jumped out of. free(nullptr) covers a frame that never got that far.
bool PxImagePNG::Decode(PxStream* stream) {
  if (stream == nullptr) return false;
  PxPngJob job;
  job.stream = stream;
  const bool ok = RunJob(&job, &PxImagePNG::DecodeFrame);
  std::free(job.row);
  return ok;
}

bool PxImagePNG::RunJob(PxPngJob* job, bool (PxImagePNG::*frame)(PxPngJob*)) {
  // Set before the structures are made, because Allocate reads the image's limits through
  // job->image while they are being created.
  job->image = this;
  job->png = job->writing ? png_create_write_struct_2(PNG_LIBPNG_VER_STRING, job, ErrorFn,
                                                      WarningFn, job, Allocate, Release)
                          : png_create_read_struct_2(PNG_LIBPNG_VER_STRING, job, ErrorFn, WarningFn,
                                                     job, Allocate, Release);
  // This early, out_of_memory is set only by a failed malloc inside Allocate.
  if (job->png == nullptr) {
    SetLastError(job->out_of_memory ? kNotEnoughMemory : "Failed to create PNG structure");
    return false;
  }
  job->info = png_create_info_struct(job->png);
  bool ok = false;
  if (job->info == nullptr) {
    SetLastError(job->out_of_memory ? kNotEnoughMemory : "Failed to initialize PNG info structure");
  } else {
    ok = (this->*frame)(job);
  }
  // The destroy call gets a null info pointer when no info struct was made.
  png_infopp info = job->info != nullptr ? &job->info : nullptr;
  if (job->writing) {
    png_destroy_write_struct(&job->png, info);
  } else {
    png_destroy_read_struct(&job->png, info, nullptr);
  }
  return ok;
}

bool PxImagePNG::DecodeFrame(PxPngJob* job) {
  png_structp png = job->png;
  png_infop info = job->info;
  // setjmp returns non-zero when ErrorFn jumps back, and by then the error message is already set.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_read_fn(png, job, ReadData);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // Mutated files almost never keep their chunk CRCs and the image data's Adler-32 right; the
  // fuzz build reads past both so the search reaches the decoding behind them. The program
  // itself refuses such files.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  // A chunk's buffer is allocated from its length before its bytes are read: no ancillary
  // chunk of a picture this program handles comes near this.
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_read_info(png, info);
  const uint32_t width = png_get_image_width(png, info);
  const uint32_t height = png_get_image_height(png, info);
  // Checked before any transformation or allocation. The product is 64-bit, so 70000 by 70000
  // cannot wrap.
  if (uint64_t{width} * height > info_.limits.max_pixels) {
    SetLastError("PXIMAGE_MAX_MEMORY exceeded");
    return false;
  }
  if (info_.escape == -1) {
    header_.width = static_cast<int32_t>(width);
    header_.height = static_cast<int32_t>(height);
    SetLastError("output dimensions returned");
    return true;
  }
  SetUpTransformations(job);
  // 7 for an interlaced file and 1 otherwise; ReadRows goes over every row once per pass.
  const int passes = png_set_interlace_handling(png);
  // From here on, channels, bit depth and row bytes describe the transformed rows, not the file.
  png_read_update_info(png, info);

  // The depth of the image follows the rows libpng will deliver.
  const int channels = png_get_channels(png, info);
  const int depth = png_get_bit_depth(png, info);
  int bits = 24;
  // One channel (palette or grey) keeps its depth as the image depth: 1, 2, 4 or 8 bits. Three or
  // four channels make 24-bit rows, and a fourth channel goes to the alpha plane.
  if (channels == 1) {
    bits = depth;
  } else if (channels != 3 && channels != 4) {
    png_error(png, "Unsupported PNG pixel format");
  }
  if (info_.escape != 0) png_error(png, "Cancelled");
  if (Create(static_cast<int32_t>(width), static_cast<int32_t>(height), bits, ImageFormat::kPng) ==
      nullptr) {
    return false;
  }
  // The alpha plane starts fully opaque at 255 until the rows overwrite it.
  if (channels == 4 && !AlphaMake()) NoMemory(job);

  png_uint_32 x_ppm = 0, y_ppm = 0;
  int unit = PNG_RESOLUTION_UNKNOWN;
  int32_t x_dpi = 0, y_dpi = 0;  // without a physical size (or its unit) it is unknown
  if (png_get_pHYs(png, info, &x_ppm, &y_ppm, &unit) != 0 && unit == PNG_RESOLUTION_METER) {
    // Converts pixels per metre to dots per inch, rounded: 2835 gives 72.009, so 72.
    x_dpi = ClampDpi(std::floor(x_ppm * 0.0254 + 0.5));
    y_dpi = ClampDpi(std::floor(y_ppm * 0.0254 + 0.5));
  }
  SetResolutionX(x_dpi);
  SetResolutionY(y_dpi);

  // Palette files copy PLTE and apply tRNS. 2-bit grey gets 0, 85, 170 and 255, and other
  // one-channel images get an even grey ramp.
  png_colorp palette = nullptr;
  int palette_size = 0;
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
      png_get_PLTE(png, info, &palette, &palette_size) != 0) {
    for (int i = 0; i < palette_size; ++i) {
      SetPaletteEntry(i, palette[i].red, palette[i].green, palette[i].blue);
    }
    ReadTransparency(job);
  } else if (depth == 2) {
    for (int i = 0; i < 4; ++i) {
      const auto grey = static_cast<uint8_t>(85 * i);
      SetPaletteEntry(i, grey, grey, grey);
    }
  } else if (channels == 1) {
    MakeGreyPalette();
  }

  const size_t row_bytes = png_get_rowbytes(png, info);
  // The buffer takes the longer of libpng's transformed row and the image's padded row, because
  // ReadRows copies effective_width_ bytes in both directions.
  job->row_size = std::max<size_t>(row_bytes, effective_width_) + 10;
  job->row = static_cast<uint8_t*>(std::malloc(job->row_size));
  if (job->row == nullptr) NoMemory(job);
  ReadRows(job, passes);
  // Reads the chunks after the image data; nullptr discards their contents.
  png_read_end(png, nullptr);
  return true;
}

// Chooses libpng's transformations from the file's own colour type and depth. It must run before
// png_set_interlace_handling and png_read_update_info.
void PxImagePNG::SetUpTransformations(PxPngJob* job) {
  png_structp png = job->png;
  png_infop info = job->info;
  const int colour_type = png_get_color_type(png, info);
  const int bit_depth = png_get_bit_depth(png, info);
  // These are the bits per file pixel before any transformation. 32 means 8-bit RGBA or 16-bit
  // grey with alpha; any other non-palette depth, 16-bit RGBA at 64 included, is composited onto a
  // background instead of keeping its alpha.
  const int pixel_depth = bit_depth * png_get_channels(png, info);
  png_color_16p file_background = nullptr;
  const bool has_background = png_get_bKGD(png, info, &file_background) != 0;
  if (colour_type == PNG_COLOR_TYPE_PALETTE) {
    // Palettes keep their colours: the transparency chunk becomes the palette's alpha.
  } else if (pixel_depth != 32) {
    // Transparency is laid over the file's background, or over light grey.
    if (has_background) {
      // need_expand is 1 because bKGD holds samples in the file's format. The grey below is
      // already given as 8-bit samples, so it passes 0.
      png_set_background(png, file_background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    } else {
      png_color_16 grey{0, kDefaultBackground, kDefaultBackground, kDefaultBackground,
                        kDefaultBackground};
      png_set_background(png, &grey, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
    }
  } else if (has_background) {
    // Pixels with alpha keep it; the background is only reported.
    const bool grey = (colour_type & PNG_COLOR_MASK_COLOR) == 0;
    PxRgbQuad& colour = info_.background_colour;
    // libpng does not convert these bKGD samples; they are at the file's bit depth and are scaled
    // to 8 bits here. A grey file carries one sample for all three.
    colour.red = ScaleSampleTo8(grey ? file_background->gray : file_background->red, bit_depth);
    colour.green = ScaleSampleTo8(grey ? file_background->gray : file_background->green, bit_depth);
    colour.blue = ScaleSampleTo8(grey ? file_background->gray : file_background->blue, bit_depth);
    colour.reserved = 0;
  }
  // 16-bit samples become 8 bits.
  png_set_scale_16(png);
  const bool grey_alpha = colour_type == PNG_COLOR_TYPE_GRAY_ALPHA && pixel_depth == 32;
  // Alpha rows stay at four bytes per pixel. 16-bit grey with alpha is first spread to RGB so it
  // arrives as four 8-bit channels.
  if (colour_type == PNG_COLOR_TYPE_RGB_ALPHA || grey_alpha) {
    if (grey_alpha) {
      png_set_gray_to_rgb(png);
      png_set_expand(png);
    }
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  // Colour rows come out blue, green, red, the order in which the pixel rows store them.
  if ((colour_type & PNG_COLOR_MASK_COLOR) != 0 || grey_alpha) png_set_bgr(png);
}

// The tRNS alphas go into each palette entry's reserved byte, at most clr_used of them.
void PxImagePNG::ReadTransparency(PxPngJob* job) {
  png_bytep alpha = nullptr;
  int count = 0;
  png_color_16p colour = nullptr;
  if (png_get_tRNS(job->png, job->info, &alpha, &count, &colour) == 0 || alpha == nullptr) {
    return;
  }
  const int n = std::min<int>(count, static_cast<int>(header_.clr_used));
  PxRgbQuad* palette = PaletteData();
  for (int i = 0; i < n; ++i) palette[i].reserved = alpha[i];
  // A lone fully transparent entry is kept as a transparent index instead of a palette with alpha;
  // it must be index 0, since tRNS lists alphas from index 0.
  if (count == 1 && alpha[0] == 0) {
    info_.background_index = 0;
    return;
  }
  info_.alpha_palette = true;
  // Entries past the end of the tRNS list are opaque.
  for (uint32_t i = static_cast<uint32_t>(n); i < header_.clr_used; ++i) palette[i].reserved = 255;
}

// One buffer serves every row, so on each pass after the first it is reloaded from the image row,
// and from the alpha plane, before png_read_row adds only that pass's pixels to it.
void PxImagePNG::ReadRows(PxPngJob* job, int passes) {
  png_structp png = job->png;
  const auto width = static_cast<uint32_t>(Width());
  const int32_t height = Height();
  const bool interlaced = passes > 1;
  const bool alpha = alpha_ != nullptr;
  const bool two_bit = png_get_bit_depth(png, job->info) == 2;
  uint8_t* buffer = job->row;
  for (int pass = 0; pass < passes; ++pass) {
    const bool last_pass = pass == passes - 1;
    for (int32_t r = 0; r < height; ++r) {
      if (info_.escape != 0) png_error(png, "Cancelled");
      const int32_t y = height - 1 - r;
      uint8_t* row = RowPointer(y);
      if (alpha) {
        if (interlaced && pass > 0) {
          for (uint32_t x = 0; x < width; ++x) {
            std::memcpy(buffer + 4 * x, row + 3 * x, 3);
            buffer[4 * x + 3] = AlphaAt(x, y);
          }
        }
        png_read_row(png, buffer, nullptr);
        // Rows arrive as four bytes per pixel, blue, green, red and alpha: the first three go to
        // the pixel row and the fourth to the alpha plane.
        for (uint32_t x = 0; x < width; ++x) {
          std::memcpy(row + 3 * x, buffer + 4 * x, 3);
          AlphaPut(x, y, buffer[4 * x + 3]);
        }
        continue;
      }
      // 2-bit rows stay packed in the image until the last pass widens them.
      if (interlaced && pass > 0) std::memcpy(buffer, row, effective_width_);
      png_read_row(png, buffer, nullptr);
      // For a file that is not interlaced, pass 0 is the last pass, so the widening happens at
      // once.
      if (two_bit && last_pass) {
        WidenTwoBitPixels(buffer, row, width);
      } else {
        std::memcpy(row, buffer, effective_width_);
      }
    }
  }
}

// extra_alpha and the row buffer are vectors in this frame, which lies above the setjmp in
// EncodeFrame, so they are freed on both exits.
bool PxImagePNG::Encode(PxStream* stream) {
  if (!CheckEncodeArgs(stream)) return false;
  const auto width = static_cast<size_t>(Width());
  const auto height = static_cast<size_t>(Height());
  // A 24-bit image with a transparent colour gets an alpha plane for this encode only.
  std::vector<uint8_t> extra_alpha;
  // Each pixel equal to the transparent colour gets alpha 0 and every other pixel 255, stored at
  // index y * width + x.
  if (header_.bit_count == 24 && alpha_ == nullptr && info_.background_index >= 0) {
    extra_alpha.assign(width * height, 255);
    const PxRgbQuad transparent = TransparentColour();
    for (int32_t y = 0; y < Height(); ++y) {
      for (int32_t x = 0; x < Width(); ++x) {
        if (ColourAt(x, y) == transparent) extra_alpha[static_cast<size_t>(y) * width + x] = 0;
      }
    }
  }
  // Large enough for one RGBA row of width * 4 bytes or for one stored row.
  std::vector<uint8_t> row(std::max<size_t>(width * 4, effective_width_) + 8);
  PxPngJob job;
  job.stream = stream;
  job.writing = true;
  job.row = row.data();
  job.row_size = row.size();
  job.extra_alpha = extra_alpha.empty() ? nullptr : extra_alpha.data();
  return RunJob(&job, &PxImagePNG::EncodeFrame);
}

bool PxImagePNG::EncodeFrame(PxPngJob* job) {
  png_structp png = job->png;
  png_infop info = job->info;
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_write_fn(png, job, WriteData, FlushData);
  // Alpha from either source means 8-bit RGBA. Otherwise images of 8 bits or fewer go out as a
  // palette at their own depth, and 24-bit ones as RGB.
  const bool with_alpha = alpha_ != nullptr || job->extra_alpha != nullptr;
  const bool palette = !with_alpha && header_.bit_count <= 8;
  const int colour_type = with_alpha ? PNG_COLOR_TYPE_RGB_ALPHA
                          : palette  ? PNG_COLOR_TYPE_PALETTE
                                     : PNG_COLOR_TYPE_RGB;
  const int bit_depth = palette ? header_.bit_count : 8;
  png_set_IHDR(png, info, static_cast<png_uint_32>(Width()), static_cast<png_uint_32>(Height()),
               bit_depth, colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Must come before bKGD, because WritePalette may move the transparent entry to index 0 and
  // reset background_index.
  if (palette) WritePalette(job);

  png_color_16 background{};
  // With no transparent index, the palette background is the entry nearest to white. RGB images
  // use background_colour only when background_index is set, and white otherwise.
  if (palette) {
    background.index = info_.background_index != -1 ? static_cast<png_byte>(info_.background_index)
                                                    : NearestIndex(PxRgbQuad{255, 255, 255, 0});
  } else {
    const bool given = info_.background_index != -1;
    const PxRgbQuad& colour = info_.background_colour;
    background.red = given ? colour.red : 255;
    background.green = given ? colour.green : 255;
    background.blue = given ? colour.blue : 255;
  }
  png_set_bKGD(png, info, &background);
  // pHYs is written only when both resolutions are known.
  if (header_.x_pels_per_meter > 0 && header_.y_pels_per_meter > 0) {
    png_set_pHYs(png, info, static_cast<png_uint_32>(header_.x_pels_per_meter),
                 static_cast<png_uint_32>(header_.y_pels_per_meter), PNG_RESOLUTION_METER);
  }
  png_write_info(png, info);
  WriteRows(job);
  png_write_end(png, info);
  return true;
}

// A one-entry tRNS can only make index 0 transparent, so the transparent entry is exchanged into
// index 0 first.
void PxImagePNG::WritePalette(PxPngJob* job) {
  if (info_.background_index > 0 &&
      static_cast<uint32_t>(info_.background_index) < header_.clr_used) {
    // The transparent entry moves to index 0, in the caller's pixels and palette too.
    ExchangeIndices(static_cast<uint8_t>(info_.background_index), 0);
    info_.background_index = 0;
    // ghost_'s info gets the same index, and its colour cache is dropped.
    if (ghost_ != nullptr) {
      ghost_->Info().background_index = 0;
      ghost_->Info().cache_valid = false;
    }
  }
  uint32_t count = header_.clr_used;
  // Images of fewer than 65536 pixels with more than 2 entries write only up to the highest index
  // used: a 256-entry palette whose pixels use 0 to 9 writes 10 entries.
  if (count > 2 && static_cast<uint64_t>(Width()) * static_cast<uint64_t>(Height()) < 65536) {
    uint32_t highest = 0;
    for (int32_t y = 0; y < Height(); ++y) {
      for (int32_t x = 0; x < Width(); ++x) highest = std::max<uint32_t>(highest, IndexAt(x, y));
    }
    count = highest + 1;
  }
  png_color entries[256];
  png_byte alpha[256];
  for (uint32_t i = 0; i < count; ++i) {
    const PxRgbQuad entry = PaletteEntry(i);
    entries[i] = png_color{entry.red, entry.green, entry.blue};
    alpha[i] = entry.reserved;
  }
  png_set_PLTE(job->png, job->info, entries, static_cast<int>(count));
  if (info_.alpha_palette) {
    png_set_tRNS(job->png, job->info, alpha, static_cast<int>(count), nullptr);
  } else if (info_.background_index != -1) {
    // Only entry 0's alpha is written, as 0.
    alpha[0] = 0;
    png_set_tRNS(job->png, job->info, alpha, 1, nullptr);
  }
}

// Rows go out from Height() - 1 down, the same order in which ReadRows stores them.
void PxImagePNG::WriteRows(PxPngJob* job) {
  const auto width = static_cast<size_t>(Width());
  const bool with_alpha = alpha_ != nullptr || job->extra_alpha != nullptr;
  const bool rgb = !with_alpha && header_.bit_count == 24;
  uint8_t* buffer = job->row;
  for (int32_t y = Height() - 1; y >= 0; --y) {
    if (with_alpha) {
      for (size_t x = 0; x < width; ++x) {
        const auto xx = static_cast<int64_t>(x);
        const PxRgbQuad c = ColourAt(xx, y);
        // Alpha is scaled by alpha_max, so with alpha_max 128 an opaque 255 is written as 128.
        const uint8_t a = alpha_ != nullptr ? AlphaAt(xx, y)
                                            : job->extra_alpha[static_cast<size_t>(y) * width + x];
        buffer[4 * x] = c.red;
        buffer[4 * x + 1] = c.green;
        buffer[4 * x + 2] = c.blue;
        buffer[4 * x + 3] = static_cast<uint8_t>(a * info_.alpha_max / 255);
      }
    } else {
      // Palette rows are copied packed as stored. No bgr transformation is set for writing, so
      // 24-bit rows are swapped here to red-first order.
      std::memcpy(buffer, RowPointer(y), effective_width_);
      if (rgb) SwapRedBlue(buffer, static_cast<uint32_t>(width * 3));
    }
    png_write_row(job->png, buffer);
  }
}

}  // namespace vellumora::imagelib
