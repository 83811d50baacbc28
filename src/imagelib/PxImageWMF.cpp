/*
 * Decodes a placeable Windows metafile, or an enhanced one when that header does not match at the
 * same start, by playing it onto a raster canvas and copying the result into a 24-bit image.
 * ReadPlaceable or ReadEnhanced fills a Picture with the metafile bytes and its size in pixels.
 * DecodeBody then takes the caller's sizes, limits each side to kMaxSide, and checks the pixel
 * count. It plays the records under a work budget and refuses the image when cancelled or when the
 * budget runs out.
 */
#include "imagelib/PxImageWMF.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "imagelib/PxBytes.h"
#include "imagelib/PxEmfPlayer.h"
#include "imagelib/PxMetafileDc.h"
#include "imagelib/PxRasterCanvas.h"
#include "imagelib/PxStream.h"
#include "imagelib/PxWmfPlayer.h"

namespace vellumora::imagelib {

// Only one reader fills this, so the other kind's fields stay zero.
struct PxImageWMF::Picture {
  bool enhanced = false;
  std::vector<uint8_t> data;  // the metafile: after the placeable header, or the whole EMF
  int64_t width = 0;          // pixels
  int64_t height = 0;
  // Placeable: the box in metafile units.
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  uint16_t objects = 0;
  // Enhanced: bounds (reference-device pixels), frame (0.01 mm), reference device size in
  // pixels and millimetres, object count, header size.
  int32_t bounds[4] = {};
  int32_t frame[4] = {};
  int32_t device[2] = {};
  int32_t millimetres[2] = {};
  // Filled from a 16-bit field, then handed to the EMF player as its object count.
  uint32_t handles = 0;
  // The EMF player starts reading records at this offset into data.
  uint32_t header_size = 0;
};

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
// Fills the canvas before any record is drawn.
constexpr uint32_t kWindowColour = 0xFFFFFF;

// Reads n bytes into a buffer when that many remain.
bool ReadBlock(PxStream* stream, uint64_t n, std::vector<uint8_t>* out) {
  // The length is checked before resize, so a size field larger than the stream never allocates.
  if (n > RemainingBytes(stream)) return false;
  out->resize(static_cast<size_t>(n));
  return ReadExact(stream, out->data(), out->size());
}

}  // namespace

bool PxImageWMF::Encode(PxStream* stream) {
  if (stream != nullptr) SetLastError("Save WMF not supported");
  return false;
}

bool PxImageWMF::Decode(PxStream* stream, int32_t width, int32_t height) {
  if (stream == nullptr) return false;
  return Guarded([&] { return DecodeBody(stream, width, height); });
}

bool PxImageWMF::ReadPlaceable(PxStream* stream, Picture* picture) {
  uint8_t h[22];
  if (!ReadExact(stream, h, sizeof h) || LoadU32(h) != kPlaceableKey) return false;
  uint16_t checksum = 0;
  // The checksum is the XOR of the first ten 16-bit words, compared with the word at byte 20;
  // units (per inch) must lie in 1..2540.
  for (int i = 0; i < 10; ++i) checksum ^= LoadU16(h + 2 * i);
  const uint16_t units = LoadU16(h + 14);
  if (checksum != LoadU16(h + 20) || units < 1 || units > 2540) return false;
  uint8_t m[18];
  if (!ReadExact(stream, m, sizeof m)) return false;
  const uint16_t type = LoadU16(m);
  const uint16_t header_words = LoadU16(m + 2);
  const uint64_t bytes = uint64_t{LoadU32(m + 6)} * 2;
  // The metafile header must be type 1 or 2 and 9 words long; its size field counts 16-bit words,
  // doubled here to bytes, and can't be below the 18-byte header.
  if ((type != 1 && type != 2) || header_words != 9 || bytes < 18) return false;
  // The size is checked against the whole stream: some writers count the placeable header in
  // it, so what follows that header may be a little shorter.
  const int64_t stream_size = stream->Size();
  if (stream_size < 0 || bytes > static_cast<uint64_t>(stream_size)) return false;
  // The stream goes back over the 18 header bytes so data starts with that header; the WMF player
  // later skips it with offset 18.
  if (!stream->Seek(-18, kSeekCur)) return false;
  const uint64_t available = std::min<uint64_t>(bytes, RemainingBytes(stream));
  if (available < 18 || !ReadBlock(stream, available, &picture->data)) return false;
  picture->left = static_cast<int16_t>(LoadU16(h + 6));
  picture->top = static_cast<int16_t>(LoadU16(h + 8));
  picture->right = static_cast<int16_t>(LoadU16(h + 10));
  picture->bottom = static_cast<int16_t>(LoadU16(h + 12));
  picture->objects = LoadU16(m + 10);
  // The box in screen pixels; its sides are sizes whichever way the box runs.
  picture->width = std::abs(int64_t{picture->right} - picture->left) * kScreenDpi / units;
  picture->height = std::abs(int64_t{picture->bottom} - picture->top) * kScreenDpi / units;
  // A box 10 units wide at 1440 units per inch gives 960 / 1440 = 0, raised to 1, so only a truly
  // empty box reaches "empty WMF".
  if (picture->width == 0 && picture->right != picture->left) picture->width = 1;
  if (picture->height == 0 && picture->bottom != picture->top) picture->height = 1;
  return true;
}

bool PxImageWMF::ReadEnhanced(PxStream* stream, Picture* picture) {
  uint8_t h[88];
  if (!ReadExact(stream, h, sizeof h) || LoadU32(h) != 1 || LoadU32(h + 40) != kEmfSignature) {
    return false;
  }
  const uint32_t header_size = LoadU32(h + 4);
  const uint32_t bytes = LoadU32(h + 48);
  // The header must be at least 88 bytes and a multiple of 4, and the total size at byte 48 can't
  // be smaller than it.
  if (header_size < 88 || header_size % 4 != 0 || bytes < header_size) return false;
  // The whole file, header included, is read from the start; ReadBlock refuses a size larger than
  // what remains.
  if (!stream->Seek(-88, kSeekCur) || !ReadBlock(stream, bytes, &picture->data)) return false;
  picture->enhanced = true;
  for (int i = 0; i < 4; ++i) {
    picture->bounds[i] = LoadI32(h + 8 + 4 * i);
    picture->frame[i] = LoadI32(h + 24 + 4 * i);
  }
  picture->handles = LoadU16(h + 56);
  picture->device[0] = LoadI32(h + 72);
  picture->device[1] = LoadI32(h + 76);
  picture->millimetres[0] = LoadI32(h + 80);
  picture->millimetres[1] = LoadI32(h + 84);
  picture->header_size = header_size;
  picture->width = std::abs(int64_t{picture->bounds[2]} - picture->bounds[0]);
  picture->height = std::abs(int64_t{picture->bounds[3]} - picture->bounds[1]);
  return true;
}

bool PxImageWMF::DecodeBody(PxStream* stream, int32_t width, int32_t height) {
  // The start is kept so the enhanced attempt rereads the same bytes after a failed placeable one.
  const int64_t start = stream->Tell();
  Picture picture;
  if (!ReadPlaceable(stream, &picture)) {
    // The reset drops anything the failed placeable read left behind.
    picture = Picture{};
    if (!stream->Seek(start, kSeekSet) || !ReadEnhanced(stream, &picture)) Raise("corrupted WMF");
  }
  if (info_.escape != 0 && info_.escape != -1) Raise("Cancelled");
  if (picture.width == 0 || picture.height == 0) Raise("empty WMF");

  // A requested side's sign is ignored; 0 keeps the picture's own side. Example: 8000 x 3000
  // becomes w 4000, h 3000 * 4000 / 8000 = 1500, and the second check then leaves both alone.
  int64_t w = width != 0 ? std::abs(int64_t{width}) : picture.width;
  int64_t h = height != 0 ? std::abs(int64_t{height}) : picture.height;
  if (w > kMaxSide) {
    h = std::max<int64_t>(1, h * kMaxSide / w);
    w = kMaxSide;
  }
  if (h > kMaxSide) {
    w = std::max<int64_t>(1, w * kMaxSide / h);
    h = kMaxSide;
  }
  // Escape -1 asks only for the output size: the header gets it and no pixels are allocated.
  if (info_.escape == -1) {
    header_.width = static_cast<int32_t>(w);
    header_.height = static_cast<int32_t>(h);
    SetLastError("output dimensions returned");
    return true;
  }
  // The pixel count is checked before the canvas is made, so an oversized request never allocates.
  if (uint64_t(w) * uint64_t(h) > info_.limits.max_pixels) Raise("PXIMAGE_MAX_MEMORY exceeded");

  // A non-zero metafile_work in the limits replaces the budget BudgetFor works out from the size
  // and the data length.
  work_budget_ = info_.limits.metafile_work != 0
                     ? info_.limits.metafile_work
                     : PxRasterCanvas::BudgetFor(static_cast<int32_t>(w), static_cast<int32_t>(h),
                                                 picture.data.size());
  PxRasterCanvas canvas(static_cast<int32_t>(w), static_cast<int32_t>(h), kWindowColour,
                        work_budget_);
  PxMetafileDc dc(&canvas);
  if (picture.enhanced) {
    // The picture frame (0.01 mm) is laid over the raster; the reference device gives the
    // millimetres of its pixels. Without a usable frame the bounds are laid over it instead.
    const double frame_width = static_cast<double>(picture.frame[2]) - picture.frame[0];
    const double frame_height = static_cast<double>(picture.frame[3]) - picture.frame[1];
    const bool usable = frame_width != 0 && frame_height != 0 && picture.device[0] > 0 &&
                        picture.device[1] > 0 && picture.millimetres[0] > 0 &&
                        picture.millimetres[1] > 0;
    const double per_mm_x =
        usable ? static_cast<double>(picture.device[0]) / picture.millimetres[0] : 96 / 25.4;
    const double per_mm_y =
        usable ? static_cast<double>(picture.device[1]) / picture.millimetres[1] : 96 / 25.4;
    double sx, sy, ox, oy;
    // Example: frame 0..21000 (210 mm), device 1920 pixels over 508 mm gives about 3.78 pixels per
    // mm; for w 794, sx = 100 / 3.78 * 794 / 21000, about 1 raster pixel per reference pixel.
    if (usable) {
      sx = 100.0 / per_mm_x * w / frame_width;
      sy = 100.0 / per_mm_y * h / frame_height;
      ox = -static_cast<double>(picture.frame[0]) * w / frame_width;
      oy = -static_cast<double>(picture.frame[1]) * h / frame_height;
    } else {
      // The bounds' differences are non-zero here, since an empty picture was refused above.
      sx = double(w) / (static_cast<double>(picture.bounds[2]) - picture.bounds[0]);
      sy = double(h) / (static_cast<double>(picture.bounds[3]) - picture.bounds[1]);
      ox = -static_cast<double>(picture.bounds[0]) * sx;
      oy = -static_cast<double>(picture.bounds[1]) * sy;
    }
    dc.SetOutput(sx, sy, ox, oy, per_mm_x, per_mm_y);
    PxEmfPlayer player(&dc, picture.handles, info_.limits, &info_.escape);
    player.Play(picture.data.data(), picture.data.size(), picture.header_size);
  } else {
    // The box's corners become the window, so the box covers the raster; a box that runs backwards
    // gives a negative extent.
    dc.MapWindowToRaster();
    dc.SetWindowOrg(picture.left, picture.top);
    dc.SetWindowExt(int32_t{picture.right} - picture.left, int32_t{picture.bottom} - picture.top);
    PxWmfPlayer player(&dc, picture.objects, info_.limits, &info_.escape);
    player.Play(picture.data.data(), picture.data.size(), 18);
  }
  // What was spent is stored before the checks, so WorkSpent reports it even for a refused decode.
  work_spent_ = canvas.WorkSpent();
  // The players get &info_.escape, so a cancellation during playing is seen here.
  if (info_.escape != 0) Raise("Cancelled");
  // A drawing the budget could not pay for is refused whole: part of a picture is no picture.
  if (!canvas.BudgetLeft()) Raise(kMetafileTooComplex);

  if (Create(static_cast<int32_t>(w), static_cast<int32_t>(h), 24, ImageFormat::kWmf) == nullptr) {
    return false;
  }
  // Canvas row 0 lands in the image's last row: rows are copied in reverse order.
  for (int32_t y = 0; y < canvas.Height(); ++y) {
    std::memcpy(RowPointer(canvas.Height() - 1 - y), canvas.Row(y),
                static_cast<size_t>(canvas.Width()) * 3);
  }
  return true;
}

}  // namespace vellumora::imagelib
