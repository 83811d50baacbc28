/*
 * Decodes and encodes JPEG 2000 through OpenJPEG, with PxStream behind the library's stream
 * callbacks. A StreamContext holds the PxStream and the position OpenJPEG treats as offset 0. Read
 * checks the header with PxJpeg2000Header first, then OpenJPEG's header, and refuses sizes beyond
 * the limits before anything is decoded. It copies each component into a PxComponentImage plane
 * and turns luma and chroma into red, green and blue when the colour space calls for it. Write
 * fills an OpenJPEG image from a PxImage, one grey or three colour planes, and encodes it at a
 * rate chosen from the quality. Failures go through Raise.
 */
#include "imagelib/PxJpeg2000Codec.h"

#include <openjpeg.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "imagelib/PxBytes.h"
#include "imagelib/PxFailure.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxJpeg2000Header.h"
#include "imagelib/PxStream.h"

namespace vellumora::imagelib {
namespace {

constexpr const char* kBad = "error: cannot load image data";
// Recognise compares this with the start of the data to spot a JP2 file.
constexpr uint8_t kJp2Signature[12] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50,
                                       0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
// The start of a raw code stream, as Recognise tests it.
constexpr uint8_t kCodeStreamStart[4] = {0xFF, 0x4F, 0xFF, 0x51};
// Read refuses more components than this before decoding.
constexpr uint32_t kMaxComponents = 64;
// The buffer size given to opj_stream_create.
constexpr size_t kChunk = 64 * 1024;

struct StreamContext {
  PxStream* stream;
  // SeekFn adds this to every offset, so data before the image in the PxStream does not disturb
  // the library's positions.
  int64_t start;  // OpenJPEG's offset 0
};

OPJ_SIZE_T ReadFn(void* buffer, OPJ_SIZE_T n, void* user) {
  auto* context = static_cast<StreamContext*>(user);
  const size_t got = context->stream->Read(buffer, 1, n);
  // 0 would make the library ask again for ever: the end is -1.
  return got == 0 ? static_cast<OPJ_SIZE_T>(-1) : got;
}

OPJ_SIZE_T WriteFn(void* buffer, OPJ_SIZE_T n, void* user) {
  auto* context = static_cast<StreamContext*>(user);
  const size_t put = context->stream->Write(buffer, 1, n);
  // A short write counts as failure for the library.
  return put == n ? put : static_cast<OPJ_SIZE_T>(-1);
}

OPJ_OFF_T SkipFn(OPJ_OFF_T n, void* user) {
  auto* context = static_cast<StreamContext*>(user);
  // A successful skip reports the full n; a failed seek reports -1.
  return context->stream->Seek(n, kSeekCur) ? n : -1;
}

OPJ_BOOL SeekFn(OPJ_OFF_T offset, void* user) {
  auto* context = static_cast<StreamContext*>(user);
  return context->stream->Seek(context->start + offset, kSeekSet) ? OPJ_TRUE : OPJ_FALSE;
}

void Quiet(const char*, void*) {}

// Deleters so unique_ptr frees each OpenJPEG object with its own destroy call, even when Raise
// leaves early.
struct CodecCloser {
  void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamCloser {
  void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct ImageCloser {
  void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};
using Codec = std::unique_ptr<opj_codec_t, CodecCloser>;
using Stream = std::unique_ptr<opj_stream_t, StreamCloser>;
using Image = std::unique_ptr<opj_image_t, ImageCloser>;

// The context is not handed to the stream for freeing: the caller owns it and must keep it alive
// while the stream exists. In Read and Write it is declared before the stream, and in Write output
// is reset explicitly first.
Stream MakeStream(StreamContext* context, bool input, uint64_t length) {
  Stream stream(opj_stream_create(kChunk, input ? OPJ_TRUE : OPJ_FALSE));
  if (stream == nullptr) return stream;
  opj_stream_set_user_data(stream.get(), context, nullptr);
  if (input) {
    // An input stream is told how many bytes remain so the library knows where the data ends.
    opj_stream_set_user_data_length(stream.get(), length);
    opj_stream_set_read_function(stream.get(), ReadFn);
  } else {
    opj_stream_set_write_function(stream.get(), WriteFn);
  }
  opj_stream_set_skip_function(stream.get(), SkipFn);
  opj_stream_set_seek_function(stream.get(), SeekFn);
  return stream;
}

// All library messages are dropped; failures surface as return values turned into kBad or
// kNotEnoughMemory.
void Silence(opj_codec_t* codec) {
  opj_set_error_handler(codec, Quiet, nullptr);
  opj_set_warning_handler(codec, Quiet, nullptr);
  opj_set_info_handler(codec, Quiet, nullptr);
}

// Luma and two chroma planes (maybe sub-sampled) to red, green and blue at the luma's size.
void YccToRgb(PxComponentImage* image) {
  PxComponentPlane& y = image->planes[0];
  // The chroma planes are copied because planes 1 and 2 are overwritten as green and blue, and
  // plane 0 as red, while they are still being read.
  const PxComponentPlane cb = image->planes[1];
  const PxComponentPlane cr = image->planes[2];
  PxComponentPlane& g = image->planes[1];
  PxComponentPlane& b = image->planes[2];
  const int32_t top = static_cast<int32_t>(y.max_value);
  // Chroma is centred on half its range: precision 8 gives 128.
  const int32_t offset = 1 << (cb.precision - 1);
  g.width = b.width = y.width;
  g.height = b.height = y.height;
  g.precision = b.precision = y.precision;
  g.max_value = b.max_value = y.max_value;
  g.is_signed = b.is_signed = false;
  g.samples.assign(y.samples.size(), 0);
  b.samples.assign(y.samples.size(), 0);
  for (uint32_t row = 0; row < y.height; ++row) {
    for (uint32_t x = 0; x < y.width; ++x) {
      const size_t at = size_t{row} * y.width + x;
      const double luma = y.samples[at];
      // Chroma is sampled at the matching scaled position: with luma 100 wide and chroma 50 wide,
      // x 99 reads chroma 49; cr is clamped to its own size in case it differs from cb.
      const uint32_t cx = static_cast<uint32_t>(uint64_t{x} * cb.width / y.width);
      const uint32_t cy = static_cast<uint32_t>(uint64_t{row} * cb.height / y.height);
      const double u = cb.At(cx, cy) - offset;
      const double v = cr.At(std::min(cx, cr.width - 1), std::min(cy, cr.height - 1)) - offset;
      auto clamp = [&](double c) { return std::clamp(static_cast<int32_t>(c + 0.5), 0, top); };
      // Example: luma 100, u 0, v 20 gives red 128, green 86 (100 - 14.28 rounded) and blue 100,
      // each clamped to 0..max_value.
      y.samples[at] = clamp(luma + 1.402 * v);
      g.samples[at] = clamp(luma - 0.344136 * u - 0.714136 * v);
      b.samples[at] = clamp(luma + 1.772 * u);
    }
  }
}

}  // namespace

// kind is written only when true is returned.
bool PxJpeg2000Codec::Recognise(const uint8_t* head, size_t n, Kind* kind) {
  if (n >= sizeof kJp2Signature && std::memcmp(head, kJp2Signature, sizeof kJp2Signature) == 0) {
    *kind = Kind::kJp2;
    return true;
  }
  if (n >= sizeof kCodeStreamStart &&
      std::memcmp(head, kCodeStreamStart, sizeof kCodeStreamStart) == 0) {
    *kind = Kind::kCodeStream;
    return true;
  }
  return false;
}

void PxJpeg2000Codec::Read(PxStream* stream, Kind kind, const PxLimits& limits,
                           PxComponentImage* out) {
  PxJpeg2000Header::Check(stream, kind == Kind::kJp2, limits);
  // The current position is OpenJPEG's offset 0, and the input length is what remains from there.
  StreamContext context{stream, stream->Tell()};
  Stream input = MakeStream(&context, true, RemainingBytes(stream));
  Codec codec(opj_create_decompress(kind == Kind::kJp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
  if (input == nullptr || codec == nullptr) Raise(kNotEnoughMemory);
  Silence(codec.get());
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (opj_setup_decoder(codec.get(), &parameters) == OPJ_FALSE) Raise(kBad);
  opj_image_t* raw = nullptr;
  // OpenJPEG allocates on its own: errno tells when its failure was for want of memory.
  errno = 0;
  const bool header = opj_read_header(input.get(), codec.get(), &raw) != OPJ_FALSE;
  // The image is owned straight away, so it is freed even when the header read failed.
  Image image(raw);
  if (!header || image == nullptr) RaiseLibraryFailure(kBad);

  // Nothing is decoded before the sizes are known to fit.
  if (image->numcomps == 0 || image->numcomps > kMaxComponents) Raise("error: too much components");
  uint64_t samples = 0;
  for (uint32_t c = 0; c < image->numcomps; ++c) {
    const opj_image_comp_t& comp = image->comps[c];
    // Each component must have a non-zero size and 1..16 bits, which also keeps YccToRgb's offset
    // shift valid.
    if (comp.w == 0 || comp.h == 0 || comp.prec < 1 || comp.prec > 16) Raise(kBad);
    if (uint64_t{comp.w} * comp.h > limits.max_pixels) Raise("PXIMAGE_MAX_MEMORY exceeded");
    samples += uint64_t{comp.w} * comp.h;
  }
  // All planes together are checked as 4-byte samples: three 4000 x 4000 planes are 48M samples,
  // 192 MB.
  if (samples * sizeof(int32_t) > limits.max_bytes) Raise("PXIMAGE_MAX_MEMORY exceeded");
  errno = 0;
  if (opj_decode(codec.get(), input.get(), image.get()) == OPJ_FALSE ||
      opj_end_decompress(codec.get(), input.get()) == OPJ_FALSE) {
    RaiseLibraryFailure(kBad);
  }
  for (uint32_t c = 0; c < image->numcomps; ++c) {
    const opj_image_comp_t& comp = image->comps[c];
    if (comp.data == nullptr) Raise(kBad);
    // AddPlane sizes the plane; the copy takes exactly as many samples as the plane holds.
    PxComponentPlane& plane =
        AddPlane(out, comp.w, comp.h, static_cast<int>(comp.prec), comp.sgnd != 0, limits);
    std::memcpy(plane.samples.data(), comp.data, plane.samples.size() * sizeof(int32_t));
  }
  // The chroma planes count as sub-sampled when luma is full width and both chroma planes are
  // horizontally reduced.
  const bool chroma_subsampled = image->numcomps >= 3 && image->comps[0].dx == 1 &&
                                 image->comps[1].dx > 1 && image->comps[2].dx > 1;
  const bool ycc = image->color_space == OPJ_CLRSPC_SYCC || image->color_space == OPJ_CLRSPC_EYCC ||
                   (image->color_space == OPJ_CLRSPC_UNSPECIFIED && chroma_subsampled);
  // Conversion needs at least three planes and unsigned luma; otherwise planes pass through
  // unchanged.
  if (ycc && out->planes.size() >= 3 && !out->planes[0].is_signed) YccToRgb(out);
}

// Writes one 8-bit grey plane or three 8-bit colour planes at the source's size; returns false
// when the encoder refuses its settings or the output fails, and raises when memory runs out.
bool PxJpeg2000Codec::Write(PxStream* stream, Kind kind, const PxImage& source, bool grey,
                            int quality) {
  const auto width = static_cast<uint32_t>(source.Width());
  const auto height = static_cast<uint32_t>(source.Height());
  const uint32_t components = grey ? 1 : 3;
  // Three entries are filled even for grey; opj_image_create reads only the first components of
  // them.
  opj_image_cmptparm_t parameters[3] = {};
  for (opj_image_cmptparm_t& p : parameters) {
    p.dx = p.dy = 1;
    p.w = width;
    p.h = height;
    p.prec = 8;
  }
  Image image(opj_image_create(components, parameters, grey ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB));
  if (image == nullptr) Raise(kNotEnoughMemory);
  image->x0 = image->y0 = 0;
  image->x1 = width;
  image->y1 = height;
  for (uint32_t row = 0; row < height; ++row) {
    // Rows are taken in reverse order: with height 3, OpenJPEG row 0 is filled from source row 2.
    const auto y = static_cast<int32_t>(height - 1 - row);
    const size_t base = size_t{row} * width;
    for (uint32_t x = 0; x < width; ++x) {
      if (grey) {
        // For grey the palette index itself is written as the sample.
        image->comps[0].data[base + x] = source.IndexAt(x, y);
        continue;
      }
      const PxRgbQuad c =
          source.BitsPerPixel() == 24
              ? PxRgbQuad{source.RowPointer(y)[3 * x], source.RowPointer(y)[3 * x + 1],
                          source.RowPointer(y)[3 * x + 2], 0}
              : source.ColourAt(x, y);
      image->comps[0].data[base + x] = c.red;
      image->comps[1].data[base + x] = c.green;
      image->comps[2].data[base + x] = c.blue;
    }
  }
  opj_cparameters_t settings;
  opj_set_default_encoder_parameters(&settings);
  settings.tcp_numlayers = 1;
  // Quality 100 gives rate 1, quality 10 gives 10, and quality 1 gives 100; values outside 1..100
  // are clamped first.
  settings.tcp_rates[0] = 100.0f / static_cast<float>(std::clamp(quality, 1, 100));
  settings.cp_disto_alloc = 1;
  // Every resolution level halves the picture; a small picture has fewer of them.
  while (settings.numresolution > 1 &&
         (uint32_t{1} << (settings.numresolution - 1)) > std::min(width, height)) {
    --settings.numresolution;
  }
  Codec codec(opj_create_compress(kind == Kind::kJp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
  if (codec == nullptr) Raise(kNotEnoughMemory);
  Silence(codec.get());
  // A refused setup returns false without raising.
  if (opj_setup_encoder(codec.get(), &settings, image.get()) == OPJ_FALSE) return false;
  StreamContext context{stream, stream->Tell()};
  Stream output = MakeStream(&context, false, 0);
  if (output == nullptr) Raise(kNotEnoughMemory);
  // OpenJPEG allocates on its own: errno tells when its failure was for want of memory (a
  // failed write leaves the stream's own reason).
  errno = 0;
  const bool ok = opj_start_compress(codec.get(), image.get(), output.get()) != OPJ_FALSE &&
                  opj_encode(codec.get(), output.get()) != OPJ_FALSE &&
                  opj_end_compress(codec.get(), output.get()) != OPJ_FALSE;
  // Only a failure for want of memory raises; any other failure returns false.
  if (!ok && errno == ENOMEM) Raise(kNotEnoughMemory);
  // The OpenJPEG stream is destroyed before the PxStream is flushed and checked.
  output.reset();
  return ok && stream->Flush() && stream->HasError() == 0;
}

}  // namespace vellumora::imagelib
