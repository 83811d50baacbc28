/*
 * Decodes JPEG-2000 files and code streams, PGX, PNM and Sun raster images into an image, and
 * encodes an image in one of those formats. DecodeBody peeks at the stream's first bytes, lets
 * each codec's Recognise choose the reader, and receives a set of component planes. Three or more
 * planes become a 24-bit colour image with an optional alpha plane from the fourth; one or two
 * planes are grey pictures, and the frame number picks which. Encode accepts 24-bit images or grey
 * ramps and hands the image to the writer of the requested type.
 */
#include "imagelib/PxImageJAS.h"

#include <cstdio>

#include "imagelib/PxBytes.h"
#include "imagelib/PxComponentImage.h"
#include "imagelib/PxJpeg2000Codec.h"
#include "imagelib/PxPgxCodec.h"
#include "imagelib/PxPnmCodec.h"
#include "imagelib/PxStream.h"
#include "imagelib/PxSunRasterCodec.h"

namespace vellumora::imagelib {
namespace {

constexpr const char* kCannotLoad = "error: cannot load image data";
constexpr const char* kCannotEncode = "error: cannot encode image\n";
// Streams with no planes or with more than this many planes are rejected.
constexpr size_t kMaxComponents = 64;

// Plane c's sample for pixel (x, y) of plane 0's grid (a smaller plane is stretched over it).
uint8_t SampleOver(const PxComponentPlane& plane, const PxComponentPlane& grid, uint32_t x,
                   uint32_t y) {
  // The plane's coordinate is scaled down proportionally: a 320-wide plane over a 640-wide grid
  // reads sample 50 for x = 101.
  if (plane.width != grid.width) x = static_cast<uint32_t>(uint64_t{x} * plane.width / grid.width);
  if (plane.height != grid.height) {
    y = static_cast<uint32_t>(uint64_t{y} * plane.height / grid.height);
  }
  // The 255 passed here is the top of the output range, the same way ToGreyFrame passes its own
  // maximum.
  return plane.Scaled(x, y, 255);
}

}  // namespace

bool PxImageJAS::Decode(PxStream* stream, ImageFormat type) {
  if (stream == nullptr) return false;
  info_.type = type;
  return Guarded([&] { return DecodeBody(stream); });
}

bool PxImageJAS::DecodeBody(PxStream* stream) {
  uint8_t head[12] = {};
  const int64_t start = stream->Tell();
  // Up to 12 bytes are read for recognition; a short stream passes the smaller count on to the
  // recognisers.
  const size_t n = stream->Read(head, 1, sizeof head);
  // The stream is rewound so that the chosen codec reads from the first byte of the image.
  if (!stream->Seek(start, kSeekSet)) Raise(kCannotLoad);
  PxComponentImage components;
  PxJpeg2000Codec::Kind kind;
  if (PxJpeg2000Codec::Recognise(head, n, &kind)) {
    PxJpeg2000Codec::Read(stream, kind, info_.limits, &components);
  } else if (PxPgxCodec::Recognise(head, n)) {
    PxPgxCodec::Read(stream, info_.limits, &components);
  } else if (PxPnmCodec::Recognise(head, n)) {
    PxPnmCodec::Read(stream, info_.limits, &components);
  } else if (PxSunRasterCodec::Recognise(head, n)) {
    PxSunRasterCodec::Read(stream, info_.limits, &components);
  } else {
    Raise(kCannotLoad);
  }
  const size_t count = components.planes.size();
  if (count == 0 || count > kMaxComponents) Raise("error: too much components");
  // One or two components are grey pictures, each a frame.
  if (count < 3) info_.frame_count = static_cast<int32_t>(count);
  // An escape of -1 asks only for the dimensions, taken from the first plane.
  if (info_.escape == -1) {
    header_.width = static_cast<int32_t>(components.planes[0].width);
    header_.height = static_cast<int32_t>(components.planes[0].height);
    SetLastError("output dimensions returned");
    return true;
  }
  if (info_.escape != 0) Raise("Cancelled");
  // Three or more components are a colour picture (the fourth its alpha); one or two are
  // grey pictures, one a frame.
  if (count >= 3) {
    ToColourImage(components);
  } else {
    ToGreyFrame(components);
  }
  return true;
}

void PxImageJAS::ToColourImage(const PxComponentImage& components) {
  const PxComponentPlane& grid = components.planes[0];
  const ImageFormat type = info_.type;
  // The first plane sets the image size; the other planes are stretched over it by SampleOver.
  CreateOrRaise(static_cast<int32_t>(grid.width), static_cast<int32_t>(grid.height), 24, type);
  const bool alpha = components.planes.size() >= 4;
  if (alpha) AlphaMakeOrRaise();
  for (uint32_t row = 0; row < grid.height; ++row) {
    if (info_.escape != 0) Raise("Cancelled");
    // Component rows run top-down while the image rows are bottom-up, so row 0 lands in the last
    // image row.
    const auto y = static_cast<int32_t>(grid.height - 1 - row);
    uint8_t* out = RowPointer(y);
    for (uint32_t x = 0; x < grid.width; ++x) {
      // Each pixel is stored blue, green, red: planes 0, 1 and 2 go to bytes 2, 1 and 0.
      out[3 * x + 2] = SampleOver(components.planes[0], grid, x, row);
      out[3 * x + 1] = SampleOver(components.planes[1], grid, x, row);
      out[3 * x] = SampleOver(components.planes[2], grid, x, row);
      if (alpha) AlphaPut(x, y, SampleOver(components.planes[3], grid, x, row));
    }
  }
}

void PxImageJAS::ToGreyFrame(const PxComponentImage& components) {
  // Only grey pictures use the frame number, and it must name one of the one or two planes.
  if (info_.frame < 0 || info_.frame >= info_.frame_count) Raise("wrong frame!");
  const PxComponentPlane& plane = components.planes[static_cast<size_t>(info_.frame)];
  // Precision 1 gives a 1-bit image, 2 to 4 a 4-bit image, anything higher 8 bits.
  const int bits = plane.precision <= 1 ? 1 : plane.precision <= 4 ? 4 : 8;
  CreateOrRaise(static_cast<int32_t>(plane.width), static_cast<int32_t>(plane.height), bits,
                info_.type);
  MakeGreyPalette();
  // Samples are scaled to the highest index of the chosen depth, 15 for 4-bit.
  const uint32_t top = (1u << bits) - 1;
  for (uint32_t row = 0; row < plane.height; ++row) {
    if (info_.escape != 0) Raise("Cancelled");
    const auto y = static_cast<int32_t>(plane.height - 1 - row);
    if (bits == 8) {
      uint8_t* out = RowPointer(y);
      // 8-bit rows are written byte by byte; lower depths go through SetIndexAt to pack their
      // indices.
      for (uint32_t x = 0; x < plane.width; ++x) out[x] = plane.Scaled(x, row, 255);
      continue;
    }
    for (uint32_t x = 0; x < plane.width; ++x) SetIndexAt(x, y, plane.Scaled(x, row, top));
  }
}

bool PxImageJAS::Encode(PxStream* stream, ImageFormat type) {
  if (!CheckEncodeArgs(stream)) return false;
  const bool grey = header_.bit_count <= 8;
  // Palette images are accepted only when their palette is a grey ramp, in which case the index is
  // the grey level.
  if (grey && !HasGreyRamp()) {
    SetLastError("JasPer can save only RGB or GrayScale images");
    return false;
  }
  bool ok = false;
  switch (type) {
    case ImageFormat::kJp2:
    case ImageFormat::kJpc: {
      const auto kind = type == ImageFormat::kJp2 ? PxJpeg2000Codec::Kind::kJp2
                                                  : PxJpeg2000Codec::Kind::kCodeStream;
      ok = PxJpeg2000Codec::Write(stream, kind, *this, grey, info_.quality);
      break;
    }
    case ImageFormat::kPgx:
      // PGX holds a single grey component, so colour images are refused for it.
      if (!grey) {
        SetLastError("PGX can save only GrayScale images");
        return false;
      }
      ok = PxPgxCodec::Write(stream, *this);
      break;
    case ImageFormat::kPnm:
      ok = PxPnmCodec::Write(stream, *this, grey);
      break;
    case ImageFormat::kRas:
      ok = PxSunRasterCodec::Write(stream, *this, grey);
      break;
    default:
      // A type outside this family leaves ok false and ends with the encode error.
      break;
  }
  // The writers raise what memory they lack, and answer false for a write that failed.
  if (!ok) SetLastError(kCannotEncode);
  return ok;
}

}  // namespace vellumora::imagelib
