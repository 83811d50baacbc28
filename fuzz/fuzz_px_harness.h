// The body shared by the image decoder harnesses: decode the input with small limits, every
// frame the file says it has (up to four), and run each decoded frame through the encoder and
// the transforms as well. The frames come from the file itself, not from a byte of the input,
// so a committed seed decodes as the picture it is and a mutation keeps its frames.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "imagelib/ImageFormat.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"

namespace vellumora::imagelib {

// What the last FuzzDecode call reached, for the check that every seed decodes.
struct FuzzDecodeOutcome {
  int frames = 0;   // frames asked for: the file's frame count, 1 to kFuzzMaxFrames
  int decoded = 0;  // frames that decoded
  std::string first_error;
};

inline constexpr int kFuzzMaxFrames = 4;

inline FuzzDecodeOutcome& LastFuzzDecode() {
  static FuzzDecodeOutcome outcome;
  return outcome;
}

inline void FuzzUseDecoded(PxImage& image) {
  // Encoding and turning large pictures only slows the search down.
  if (uint64_t{static_cast<uint32_t>(image.Width())} * static_cast<uint32_t>(image.Height()) >
      (1 << 16)) {
    return;
  }
  PxMemStream out;
  if (image.EncodeStream(&out, image.Type())) {
    PxImage again(ImageFormat::kNone);
    PxMemStream back(out.Data(), out.Size());
    again.DecodeStream(&back, image.Type());
  }
  image.TurnLeft();
  image.MirrorColumns();
  image.Invert();
}

inline int FuzzDecode(ImageFormat type, const uint8_t* data, size_t size) {
  FuzzDecodeOutcome& outcome = LastFuzzDecode();
  outcome = FuzzDecodeOutcome{};
  int frames = 1;
  for (int frame = 0; frame < frames; ++frame) {
    PxImage image(ImageFormat::kNone);
    image.Info().limits.max_pixels = uint64_t{1} << 18;
    image.Info().limits.max_bytes = uint64_t{4} << 20;
    image.Info().frame = frame;
    PxMemStream in(data, static_cast<int64_t>(size));
    const bool decoded = image.DecodeStream(&in, type) && image.IsValid();
    // Multi-frame decoders report their frame count even when the first frame fails.
    if (frame == 0) frames = std::clamp(image.Info().frame_count, 1, kFuzzMaxFrames);
    if (!decoded) {
      if (outcome.first_error.empty()) outcome.first_error = image.LastError();
      continue;
    }
    ++outcome.decoded;
    FuzzUseDecoded(image);
  }
  outcome.frames = frames;
  return 0;
}

}  // namespace vellumora::imagelib
