/*
 * Decodes and encodes JPEG through libjpeg, reading through a PxJpegStreamManager that attaches
 * the library to a PxStream. Decode first reads Exif data for the resolution, rewinds, and
 * DecodeFrame sets up decompression, applying the codec options, memory limits and scaling before
 * it reads scan lines into bottom-up rows. Encode builds a row buffer and EncodeFrame feeds the
 * rows top-first to the compressor. Any libjpeg error longjmps back to the setjmp in DecodeFrame
 * or EncodeFrame, which destroys the library's state and returns false with the message set on the
 * image.
 */
#include "imagelib/PxImageJPG.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "imagelib/PxJpegStreamManager.h"
#include "imagelib/PxResolution.h"
#include "imagelib/PxStream.h"

// clang-format off
#include <jerror.h>  // after jpeglib.h, which PxJpegStreamManager.h brings in
// clang-format on

namespace vellumora::imagelib {

// Everything libjpeg touches lives here, in the caller's frame: the frame that calls setjmp
// holds only pointers, and libjpeg's error exit jumps back over C frames only.
struct PxJpegJob {
  jpeg_error_mgr error;  // first, so that libjpeg's error pointer leads back to the job
  std::jmp_buf jump;
  PxImage* image;
  jpeg_decompress_struct decompress;
  jpeg_compress_struct compress;
};

namespace {

// The error manager is the job's first member, so the library's error pointer is also the job's
// address.
void ErrorExit(j_common_ptr cinfo) {
  auto* job = reinterpret_cast<PxJpegJob*>(cinfo->err);
  char message[JMSG_LENGTH_MAX] = {};
  (*cinfo->err->format_message)(cinfo, message);
  // Running out of memory is reported with the image's own message; other errors keep libjpeg's
  // text.
  job->image->SetLastError(cinfo->err->msg_code == JERR_OUT_OF_MEMORY ? kNotEnoughMemory : message);
  // Returns to the setjmp in DecodeFrame or EncodeFrame with the value 1.
  std::longjmp(job->jump, 1);
}

// Warnings (a file that ends early, a bad marker the library can skip) print nothing.
void OutputMessage(j_common_ptr) {}

void InstallErrorManager(PxJpegJob* job, PxImage* image, jpeg_error_mgr** slot) {
  *slot = jpeg_std_error(&job->error);
  job->error.error_exit = ErrorExit;
  job->error.output_message = OutputMessage;
  // ErrorExit and Abort find the image to receive their message through this pointer.
  job->image = image;
}

[[noreturn]] void Abort(PxJpegJob* job, const char* text) {
  // A null text keeps the message already set, such as the one Create leaves when it fails.
  if (text != nullptr) job->image->SetLastError(text);
  std::longjmp(job->jump, 1);
}

}  // namespace

bool PxImageJPG::Decode(PxStream* stream) {
  if (stream == nullptr) return false;
  const int64_t start = stream->Tell();
  PxExifReader exif_reader(&exif_);
  const bool have_exif = exif_reader.Decode(stream);
  // The Exif reader consumes bytes, so the stream goes back to the start for libjpeg.
  stream->Seek(start, kSeekSet);
  PxJpegStreamManager manager(stream);
  if (!manager.Ready()) {
    SetLastError(kNotEnoughMemory);
    return false;
  }
  PxJpegJob job{};
  return DecodeFrame(&job, &manager, have_exif);
}

bool PxImageJPG::DecodeFrame(PxJpegJob* job, PxJpegStreamManager* manager, bool have_exif) {
  jpeg_decompress_struct* cinfo = &job->decompress;
  InstallErrorManager(job, this, &cinfo->err);
  // Reached a second time with a nonzero value after an error, where the library's state is
  // destroyed before returning false.
  if (setjmp(job->jump) != 0) {
    jpeg_destroy_decompress(cinfo);
    return false;
  }
  jpeg_create_decompress(cinfo);
  // Caps the memory libjpeg may use at the image's byte limit.
  cinfo->mem->max_memory_to_use = static_cast<size_t>(info_.limits.max_bytes);
  manager->AttachSource(cinfo);
  jpeg_read_header(cinfo, TRUE);
  // The pixel count is checked right after the header, before any image memory is allocated; the
  // 64-bit product keeps a 70000 by 70000 image from overflowing.
  if (uint64_t{cinfo->image_width} * cinfo->image_height > info_.limits.max_pixels) {
    Abort(job, "PXIMAGE_MAX_MEMORY exceeded");
  }

  const int32_t option = info_.codec_option;
  if ((option & kReadGrey) != 0) cinfo->out_color_space = JCS_GRAYSCALE;
  if ((option & kQuantise) != 0) {
    cinfo->quantize_colors = TRUE;
    // The quality setting serves as the number of colours when quantising.
    cinfo->desired_number_of_colors = info_.quality;
  }
  if ((option & kDither) != 0) cinfo->dither_mode = static_cast<J_DITHER_MODE>(dither_mode_);
  if ((option & kOnePassQuantise) != 0) cinfo->two_pass_quantize = FALSE;
  if ((option & kNoFancyUpsampling) != 0) cinfo->do_fancy_upsampling = FALSE;
#ifdef JCS_EXTENSIONS
  // Colour straight into the rows' blue, green, red order.
  const bool bgr = cinfo->out_color_space == JCS_RGB && cinfo->quantize_colors == FALSE;
  if (bgr) cinfo->out_color_space = JCS_EXT_BGR;
#else
  const bool bgr = false;
#endif
  // A scale of 0 means full size, as 1 does.
  cinfo->scale_num = 1;
  // A scale of 4 asks libjpeg for a quarter-size output.
  cinfo->scale_denom = info_.jpeg_scale == 0 ? 1 : info_.jpeg_scale;

  // An escape of -1 asks only for the output dimensions, which account for the scale.
  if (info_.escape == -1) {
    jpeg_calc_output_dimensions(cinfo);
    header_.width = static_cast<int32_t>(cinfo->output_width);
    header_.height = static_cast<int32_t>(cinfo->output_height);
    SetLastError("output dimensions returned");
    jpeg_destroy_decompress(cinfo);
    return true;
  }

  jpeg_start_decompress(cinfo);
  const int components = cinfo->output_components;
  if (components != 1 && components != 3 && components != 4) {
    Abort(job, "Unsupported JPEG colour space");
  }
  const auto width = static_cast<int32_t>(cinfo->output_width);
  const auto height = static_cast<int32_t>(cinfo->output_height);
  // One, three or four components give 8-, 24- or 32-bit images.
  if (Create(width, height, 8 * components, ImageFormat::kJpg) == nullptr) Abort(job, nullptr);
  // Called before any scan line is read, while the header's density fields are already known.
  SetDecodedResolution(have_exif, cinfo->density_unit, cinfo->X_density, cinfo->Y_density);

  const bool quantised = cinfo->quantize_colors != 0;
  if (quantised) {
    JSAMPARRAY map = cinfo->colormap;
    const bool colour = cinfo->out_color_components >= 3;
    // Grey quantised output has a single colour map, passed for red only.
    LoadPalette(map[0], colour ? map[1] : nullptr, colour ? map[2] : nullptr,
                cinfo->actual_number_of_colors);
  } else if (components == 1) {
    MakeGreyPalette();
  }

  // CMYK arrives four bytes a pixel: read into a row of the library's own.
  JSAMPARRAY cmyk = components == 4
                        ? (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo),
                                                      JPOOL_IMAGE, cinfo->output_width * 4, 1)
                        : nullptr;
  while (cinfo->output_scanline < cinfo->output_height) {
    // The escape is checked before each scan line so a long decode can be cancelled.
    if (info_.escape != 0) Abort(job, "Cancelled");
    // libjpeg delivers the top line first, while row 0 of the image is the bottom one.
    uint8_t* row = RowPointer(height - 1 - static_cast<int32_t>(cinfo->output_scanline));
    JSAMPROW target = cmyk != nullptr ? cmyk[0] : row;
    if (jpeg_read_scanlines(cinfo, &target, 1) != 1) Abort(job, "Corrupted JPEG file");
    if (cmyk != nullptr) {
      const uint8_t* in = cmyk[0];
      for (int32_t x = 0; x < width; ++x, in += 4) {
        const unsigned k = in[3];
        // Each channel is multiplied by the fourth with rounding: 200 and 128 give (25600 + 127) /
        // 255 = 100.
        row[3 * x] = static_cast<uint8_t>((in[2] * k + 127) / 255);
        row[3 * x + 1] = static_cast<uint8_t>((in[1] * k + 127) / 255);
        row[3 * x + 2] = static_cast<uint8_t>((in[0] * k + 127) / 255);
      }
    } else if (components == 3 && !bgr) {
      // libjpeg's red, green, blue order becomes the image's blue, green, red.
      SwapRedBlue(row, static_cast<uint32_t>(width) * 3);
    }
  }
  jpeg_finish_decompress(cinfo);
  jpeg_destroy_decompress(cinfo);
  return true;
}

void PxImageJPG::SetDecodedResolution(bool have_exif, int density_unit, int x_density,
                                      int y_density) {
  // JFIF: unit 1 dots per inch, 2 dots per centimetre; unit 0 gives only the aspect ratio,
  // so the resolution is unknown (0).
  auto jfif = [&](int density) {
    // Dots per centimetre become dots per inch, rounded: 40 gives floor(101.6 + 0.5) = 102.
    if (density_unit == 2) return static_cast<int32_t>(std::floor(density * 2.54 + 0.5));
    return density_unit == 1 ? density : 0;
  };
  int32_t x = jfif(x_density);
  int32_t y = jfif(y_density);
  const double unit = exif_.resolution_unit;
  // When Exif was read and has a resolution unit, its resolutions replace the JFIF ones for each
  // axis that is nonzero.
  if (have_exif && unit != 0) {
    if (exif_.x_resolution != 0) x = ClampDpi(exif_.x_resolution / unit);
    if (exif_.y_resolution != 0) y = ClampDpi(exif_.y_resolution / unit);
  }
  SetResolutionX(x);
  SetResolutionY(y);
}

bool PxImageJPG::Encode(PxStream* stream) {
  if (!CheckEncodeArgs(stream)) return false;
  const bool grey = header_.bit_count <= 8;
  if (grey && !HasGreyRamp()) {
    SetLastError("JPEG can save only RGB or GreyScale images");
    return false;
  }
  PxJpegStreamManager manager(stream);
  // The row buffer is allocated before the manager's readiness is checked, and is passed down to
  // EncodeFrame.
  std::vector<uint8_t> row(std::max<size_t>(effective_width_, static_cast<size_t>(Width())) + 8);
  if (!manager.Ready()) {
    SetLastError(kNotEnoughMemory);
    return false;
  }
  PxJpegJob job{};
  return EncodeFrame(&job, &manager, row.data(), grey);
}

bool PxImageJPG::EncodeFrame(PxJpegJob* job, PxJpegStreamManager* manager, uint8_t* row,
                             bool grey) {
  jpeg_compress_struct* cinfo = &job->compress;
  InstallErrorManager(job, this, &cinfo->err);
  if (setjmp(job->jump) != 0) {
    jpeg_destroy_compress(cinfo);
    return false;
  }
  jpeg_create_compress(cinfo);
  manager->AttachDestination(cinfo);
  cinfo->image_width = static_cast<JDIMENSION>(Width());
  cinfo->image_height = static_cast<JDIMENSION>(Height());
  // Palette images reach here only as grey ramps, and are written with one component.
  cinfo->input_components = grey ? 1 : 3;
#ifdef JCS_EXTENSIONS
  // The rows go in as they stand, blue first.
  const bool bgr = !grey;
  cinfo->in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
#else
  const bool bgr = false;
  cinfo->in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
#endif
  // jpeg_set_defaults depends on in_color_space, so that field is set first.
  jpeg_set_defaults(cinfo);
  const int32_t option = info_.codec_option;
  if ((option & kWriteGrey) != 0) jpeg_set_colorspace(cinfo, JCS_GRAYSCALE);
  if ((option & kSmoothing) != 0) cinfo->smoothing_factor = smoothing_;
  // The baseline flag makes libjpeg limit quantisation tables to 8-bit values.
  jpeg_set_quality(cinfo, info_.quality, (option & kForceBaseline) != 0 ? TRUE : FALSE);
  if (info_.x_dpi > 0 && info_.y_dpi > 0) {
    cinfo->density_unit = 1;
    // The JFIF density fields are 16-bit, so larger resolutions are capped at 65535.
    cinfo->X_density = static_cast<UINT16>(std::min(info_.x_dpi, 65535));
    cinfo->Y_density = static_cast<UINT16>(std::min(info_.y_dpi, 65535));
  }  // else: unknown, the defaults say only that pixels are square
  jpeg_start_compress(cinfo, TRUE);
  const int32_t width = Width();
  // The image is stored bottom-up, so the last row goes first to give libjpeg the top line.
  for (int32_t y = Height() - 1; y >= 0; --y) {
    uint8_t* source = RowPointer(y);
    JSAMPROW line = row;
    if (bgr) {
      line = source;  // libjpeg only reads it
    } else if (!grey) {
      std::memcpy(row, source, static_cast<size_t>(width) * 3);
      SwapRedBlue(row, static_cast<uint32_t>(width) * 3);
    } else if (header_.bit_count == 8) {
      std::memcpy(row, source, static_cast<size_t>(width));
    } else {
      // 1- and 4-bit grey ramps: one byte a pixel, the index being the grey level.
      for (int32_t x = 0; x < width; ++x) row[x] = IndexAt(x, y);
    }
    // Every path leaves the current line in line, either the source row itself or the converted
    // buffer.
    jpeg_write_scanlines(cinfo, &line, 1);
  }
  jpeg_finish_compress(cinfo);
  jpeg_destroy_compress(cinfo);
  return true;
}

}  // namespace vellumora::imagelib
