/*
 * Holds the codec table indexed by type code, plus the order used for type detection. Each entry's
 * function pointers are instantiations of small templates that forward to DecodeWithCodec and
 * EncodeWithCodec for one codec class. This lets the dispatcher call every codec through plain
 * pointers. FindCodec checks the code range before indexing, and DetectionOrder exposes the fixed
 * step list as a span.
 */
#include "imagelib/PxCodecTable.h"

#include "imagelib/PxImageBMP.h"
#include "imagelib/PxImageGIF.h"
#include "imagelib/PxImageICO.h"
#include "imagelib/PxImageJAS.h"
#include "imagelib/PxImageJPG.h"
#include "imagelib/PxImagePCX.h"
#include "imagelib/PxImagePNG.h"
#include "imagelib/PxImageTGA.h"
#include "imagelib/PxImageTIF.h"
#include "imagelib/PxImageWBMP.h"
#include "imagelib/PxImageWMF.h"

namespace vellumora::imagelib {
namespace {

// kReportsFrames is true for the GIF, ICO and TIF entries. For those codecs a failed decode still
// copies its frame count into the target.
template <class Codec, bool kReportsFrames = false>
bool Decode(PxImage& target, PxStream* stream, ImageFormat asked) {
  return DecodeWithCodec<Codec>(target, stream, asked, kReportsFrames);
}

// The encode side has no frame flag; DecodeWithCodec and EncodeWithCodec do the rest of the work.
template <class Codec>
bool Encode(PxImage& source, PxStream* stream, ImageFormat asked) {
  return EncodeWithCodec<Codec>(source, stream, asked);
}

// Indexed by type code.
constexpr PxCodecEntry kCodecs[] = {
    {ImageFormat::kNone, nullptr, nullptr, false},
    {ImageFormat::kBmp, Decode<PxImageBMP>, Encode<PxImageBMP>, false},
    {ImageFormat::kGif, Decode<PxImageGIF, true>, Encode<PxImageGIF>, true},
    {ImageFormat::kJpg, Decode<PxImageJPG>, Encode<PxImageJPG>, false},
    {ImageFormat::kPng, Decode<PxImagePNG>, Encode<PxImagePNG>, false},
    {ImageFormat::kIco, Decode<PxImageICO, true>, Encode<PxImageICO>, true},
    {ImageFormat::kTif, Decode<PxImageTIF, true>, Encode<PxImageTIF>, true},
    {ImageFormat::kTga, Decode<PxImageTGA>, Encode<PxImageTGA>, false},
    {ImageFormat::kPcx, Decode<PxImagePCX>, Encode<PxImagePCX>, false},
    {ImageFormat::kWbmp, Decode<PxImageWBMP>, Encode<PxImageWBMP>, false},
    {ImageFormat::kWmf, Decode<PxImageWMF>, Encode<PxImageWMF>, false},
    {ImageFormat::kJp2, Decode<PxImageJAS>, Encode<PxImageJAS>, false},
    {ImageFormat::kJpc, Decode<PxImageJAS>, Encode<PxImageJAS>, false},
    {ImageFormat::kPgx, Decode<PxImageJAS>, Encode<PxImageJAS>, false},
    {ImageFormat::kPnm, Decode<PxImageJAS>, Encode<PxImageJAS>, false},
    {ImageFormat::kRas, Decode<PxImageJAS>, Encode<PxImageJAS>, false},
};

// Each step gives the entry to look up and the code its decoder is told as `asked`. In every step
// but the last the two codes are the same.
constexpr PxDetectionStep kDetectionOrder[] = {
    {ImageFormat::kBmp, ImageFormat::kBmp},
    {ImageFormat::kJpg, ImageFormat::kJpg},
    {ImageFormat::kIco, ImageFormat::kIco},
    {ImageFormat::kGif, ImageFormat::kGif},
    {ImageFormat::kPng, ImageFormat::kPng},
    {ImageFormat::kTif, ImageFormat::kTif},
    {ImageFormat::kTga, ImageFormat::kTga},
    {ImageFormat::kPcx, ImageFormat::kPcx},
    {ImageFormat::kWbmp, ImageFormat::kWbmp},
    {ImageFormat::kWmf, ImageFormat::kWmf},
    // The JPEG-2000 family's codec recognises its formats itself.
    {ImageFormat::kJp2, ImageFormat::kNone},
};

}  // namespace

const PxCodecEntry* FindCodec(ImageFormat type) {
  const auto code = static_cast<int32_t>(type);
  // Code 0 is rejected here, so the null kNone slot at index 0 is never handed out. Codes 11 to 15
  // all reach PxImageJAS, which is told which of them was asked for.
  if (code < 1 || code > 15) return nullptr;
  return &kCodecs[code];
}

std::span<const PxDetectionStep> DetectionOrder() { return kDetectionOrder; }

}  // namespace vellumora::imagelib
