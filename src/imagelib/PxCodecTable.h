#pragma once

#include <span>

#include "imagelib/ImageFormat.h"
#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

class PxStream;

// How the dispatcher reaches the codec of one type code. A type whose codec is not built has
// null operations and fails with a plain text.
struct PxCodecEntry {
  ImageFormat type;
  // Decodes into `target`; `asked` is the type code the decoder is told (kNone when a codec
  // that recognises several formats is to detect them itself).
  bool (*decode)(PxImage& target, PxStream* stream, ImageFormat asked);
  bool (*encode)(PxImage& source, PxStream* stream, ImageFormat asked);
  // A failed decode still reports how many frames the file holds.
  bool reports_frame_count;
};

// The entry for codes 1 to 15, null for any other code.
const PxCodecEntry* FindCodec(ImageFormat type);

struct PxDetectionStep {
  ImageFormat codec;
  ImageFormat asked;
};
// The order in which type detection offers a stream to the decoders.
std::span<const PxDetectionStep> DetectionOrder();

// Runs a codec class's Decode(stream) for `target`: the codec object sees the target's settings
// (escape, frame, limits...) and on success its image moves into the target.
template <class Codec>
bool DecodeWithCodec(PxImage& target, PxStream* stream, ImageFormat asked, bool reports_frames) {
  Codec codec(asked);
  codec.CopyInfoFrom(target);
  codec.Info().type = asked;
  // Nothing a codec raises or runs out of on the way escapes the library.
  const bool ok = codec.Guarded([&] {
    if constexpr (requires { codec.Decode(stream, asked); }) {
      return codec.Decode(stream, asked);  // a codec of several formats is told which
    } else {
      return codec.Decode(stream);
    }
  });
  if (ok) return target.TakeOver(codec);
  target.SetLastError(codec.LastError());
  if (reports_frames) target.Info().frame_count = codec.Info().frame_count;
  return false;
}

// Runs a codec class's Encode(stream) on a borrower of `source`. A failure of any kind (a
// write, memory, a raised text) is false with the reason in the source's last-error text.
template <class Codec>
bool EncodeWithCodec(PxImage& source, PxStream* stream, ImageFormat asked) {
  Codec codec(asked);
  codec.BorrowFrom(source);
  // A TIFF image's codec option is the compression it was read with; to another encoder it
  // would mean something else (the JPEG encoder would read 5, LZW, as "write grey").
  if (source.Type() == ImageFormat::kTif && asked != ImageFormat::kTif) {
    codec.Info().codec_option = 0;
  }
  const bool ok = codec.Guarded([&] {
    if constexpr (requires { codec.Encode(stream, asked); }) {
      return codec.Encode(stream, asked);
    } else {
      return codec.Encode(stream);
    }
  });
  if (!ok) source.SetLastError(codec.LastError());
  return ok;
}

}  // namespace vellumora::imagelib
