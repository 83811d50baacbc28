#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "imagelib/ImageFormat.h"
#include "imagelib/PxBitmapInfoHeader.h"
#include "imagelib/PxFailure.h"
#include "imagelib/PxLimits.h"
#include "imagelib/PxTypes.h"
#include "util/SaveReport.h"

namespace vellumora::imagelib {

class PxStream;

// The information block: the image's type, last failure and codec settings. It travels whole
// from an image to the codec object that decodes or encodes for it and back.
struct PxImageInfo {
  ImageFormat type = ImageFormat::kNone;
  char last_error[256] = {};
  int32_t progress = 0;  // 0 to 100, advanced by the rotations
  // 0 runs normally; -1 asks a decoder for the dimensions only; anything else cancels.
  int32_t escape = 0;
  int32_t background_index = -1;  // palette index reported as transparent, -1 for none
  PxRgbQuad background_colour;
  uint8_t quality = 90;
  uint8_t jpeg_scale = 0;
  int32_t frame = 0;  // the frame or page a multi-image decoder reads
  int32_t frame_count = 0;
  int32_t frame_delay = 0;  // hundredths of a second
  int32_t x_dpi = 96;
  int32_t y_dpi = 96;
  PxRect selection;
  uint8_t alpha_max = 255;
  bool alpha_palette = false;
  bool enabled = true;
  int32_t x_offset = 0;  // the frame's position inside a screen or page
  int32_t y_offset = 0;
  int32_t codec_option = 0;
  PxRgbQuad last_colour;  // nearest-colour cache
  uint8_t last_index = 0;
  bool cache_valid = false;
  int32_t layer_count = 0;
  PxLimits limits;
};

// One device-independent bitmap in memory: a packed DIB block (40-byte header, palette of up to
// 256 entries, bottom-up rows padded to 4 bytes) with an information block and optional
// selection mask and alpha plane. Every codec class derives from it: a codec object is itself an
// image that a decoder fills and an encoder reads. Coordinates are bottom-up (row 0 is the
// bottom row).
class PxImage {
 public:
  explicit PxImage(ImageFormat type = ImageFormat::kNone);
  PxImage(int32_t width, int32_t height, int bits_per_pixel, ImageFormat type);
  PxImage(const PxImage& other, bool copy_pixels, bool copy_selection, bool copy_alpha);
  // Decodes the caller's bytes (which stay the caller's); IsValid() and LastError() tell how.
  PxImage(const void* bytes, size_t size, ImageFormat type);
  virtual ~PxImage();
  PxImage(const PxImage&) = delete;
  PxImage& operator=(const PxImage&) = delete;

  // --- Lifetime and ownership ---
  void ResetInfo(ImageFormat type);
  bool FreeImageData();
  // The pixel block, zeroed, or null with the reason in the last-error text.
  uint8_t* Create(int32_t width, int32_t height, int bits_per_pixel, ImageFormat type);
  bool CopyFrom(const PxImage& source, bool copy_pixels, bool copy_selection, bool copy_alpha);
  bool TakeOver(PxImage& source);
  void BorrowFrom(PxImage& source);
  bool CopyInfoFrom(const PxImage& source);

  // --- Decode and encode by type code ---
  bool DecodeStream(PxStream* stream, ImageFormat type);
  bool EncodeStream(PxStream* stream, ImageFormat type);
  // Saves as every file of the program is saved (util::ReplacingFile): beside the path and
  // renamed over it, so a failure leaves no partial file; through a link into its target (when
  // the link may be followed); never over what is not a regular file or over a read-only file;
  // keeping the replaced file's permissions, owner and group. A file that cannot be written
  // there fails with the last-error text unchanged; a replacement that cannot be put in place
  // says why. The report, when given, follows the temporary file and tells every failure's
  // reason. Whatever fails (the encoder, a write, memory), the old file stays as it was.
  bool SaveFile(const std::string& path, ImageFormat type, util::SaveReport* report = nullptr);
  bool CheckEncodeArgs(PxStream* stream);

  // --- Queries ---
  int32_t Width() const { return header_.width; }
  int32_t Height() const { return header_.height; }
  int BitsPerPixel() const { return header_.bit_count; }
  ImageFormat Type() const { return info_.type; }
  uint32_t EffectiveWidth() const { return effective_width_; }
  bool IsValid() const { return block_ != nullptr; }
  uint8_t* RowPointer(int32_t row) const;
  uint64_t DibSize() const;
  uint32_t PaletteBytes() const { return header_.clr_used * 4; }
  bool Contains(int64_t x, int64_t y) const;
  int ColourKind() const;
  PxRgbQuad TransparentColour() const;
  const PxBitmapInfoHeader& Header() const { return header_; }
  // The packed DIB: header, palette, rows.
  const uint8_t* DibData() const { return block_; }
  uint8_t* AlphaPlane() const { return alpha_; }
  uint8_t* SelectionMask() const { return selection_; }
  bool IsGhost() const { return ghost_ != nullptr; }

  const PxImageInfo& Info() const { return info_; }
  PxImageInfo& Info() { return info_; }
  const char* LastError() const { return info_.last_error; }
  void SetLastError(const char* text);
  // Whether the last failure was for want of memory (kNotEnoughMemory).
  bool OutOfMemory() const;
  // Whether the last failure is one only the decoder that took the file for its own gives (for
  // want of memory, or a metafile too complex to draw): no other format need be tried.
  bool DecodeFailedOnItsOwnFile() const;

  // Runs a codec body: a raised failure or an exhausted allocation ends it with the text in
  // the last-error text and a false result; nothing escapes.
  template <class Body>
  bool Guarded(Body&& body) {
    try {
      return body();
    } catch (const PxFailure& failure) {
      SetLastError(failure.text);
    } catch (const std::bad_alloc&) {
      SetLastError(kNotEnoughMemory);
    } catch (const std::length_error&) {  // a container asked for more than it can hold
      SetLastError(kNotEnoughMemory);
    }
    return false;
  }

  // --- Setters ---
  void FillBytes(uint8_t value);
  void SetResolutionX(int32_t dpi);
  void SetResolutionY(int32_t dpi);

  // --- Palette and pixels ---
  PxRgbQuad* PaletteData() const;
  PxRgbQuad PaletteEntry(int64_t index) const;
  bool PaletteEntryRGB(int64_t index, uint8_t* red, uint8_t* green, uint8_t* blue) const;
  void SetPaletteEntry(int64_t index, uint8_t red, uint8_t green, uint8_t blue,
                       uint8_t reserved = 0);
  void SetPaletteEntry(int64_t index, const PxRgbQuad& entry);
  void LoadPalette(const PxRgbQuad* entries, int64_t count);
  void LoadPalette(const uint8_t* red, const uint8_t* green, const uint8_t* blue, int64_t count);
  void LoadPalette(const uint8_t* rgb_triples, int64_t count);
  void MakeGreyPalette();
  bool HasGreyRamp() const;
  void ExchangeIndices(uint8_t a, uint8_t b);
  bool PaletteHasAlpha() const;
  uint8_t IndexAt(int64_t x, int64_t y) const;
  void SetIndexAt(int64_t x, int64_t y, uint8_t index);
  PxRgbQuad ColourAt(int64_t x, int64_t y, bool with_alpha = false) const;
  void SetColourAt(int64_t x, int64_t y, const PxRgbQuad& colour, bool with_alpha = false);
  void SetColourAt(int64_t x, int64_t y, uint32_t colour_ref);
  uint8_t NearestIndex(const PxRgbQuad& colour);
  void SwapRedBlue(uint8_t* row, uint32_t length) const;
  // Turns 16- or 32-bit pixels (rows of `source`; for 16 bits it may be the pixel rows) into
  // this 24-bit image. Masks must be contiguous runs of at most 8 bits; false otherwise. For 32
  // bits, all-zero masks mean blue, green, red in bytes 0, 1, 2.
  bool UnpackBitfields(const uint8_t* source, uint32_t red_mask, uint32_t green_mask,
                       uint32_t blue_mask, int bits);

  // --- Alpha plane and selection ---
  bool AlphaMake();
  void AlphaFree();
  void AlphaPut(int64_t x, int64_t y, uint8_t value);
  uint8_t AlphaAt(int64_t x, int64_t y) const;
  bool AlphaFlipRows();
  bool AlphaMirrorColumns();
  void ClearSelection();
  bool InSelection(int64_t x, int64_t y) const;

  // --- Transforms ---
  bool FlipRows();
  bool MirrorColumns();
  bool TurnLeft(PxImage* target = nullptr);
  bool TurnRight(PxImage* target = nullptr);
  bool Invert();

 protected:
  // Create for a decoder: raises Create's own reason (the limits, or memory) when it fails.
  void CreateOrRaise(int32_t width, int32_t height, int bits_per_pixel, ImageFormat type);
  // AlphaMake for a decoder: raises kNotEnoughMemory when it fails.
  void AlphaMakeOrRaise();
  // Raises the last-error text of another image (one a codec made for its work), which goes
  // before the raise reaches the catch.
  [[noreturn]] void RaiseFrom(const PxImage& other);

  // Bytes for a plane of width x height (alpha or selection); null when it cannot be had.
  uint8_t* NewPlane(uint8_t fill) const;
  void WriteHeaderToBlock();
  void ReleaseAll();
  // Header, information block and the block, mask and plane pointers of `source`, owning nothing.
  void ShareContents(const PxImage& source);

  uint8_t* block_ = nullptr;
  PxBitmapInfoHeader header_;
  uint32_t effective_width_ = 0;
  uint8_t* pixels_ = nullptr;
  PxImage* ghost_ = nullptr;  // the owner whose block this image only borrows
  PxImageInfo info_;
  uint8_t* selection_ = nullptr;
  uint8_t* alpha_ = nullptr;
  std::vector<std::unique_ptr<PxImage>> layers_;

 private:
  bool Turn(bool left, PxImage* target);
  // Encodes onto the open file and writes it out; false with the reason in `error`.
  bool WriteThrough(int descriptor, ImageFormat type, std::string* error);
};

}  // namespace vellumora::imagelib
