/*
 * Owns a packed DIB kept in one calloc'd block (header, palette, bottom-up rows), with pixels_
 * pointing inside it, plus optional selection and alpha planes. header_ is the working copy of the
 * header; every change is written into the block by WriteHeaderToBlock so DibData stays whole. An
 * image can copy another image, take over its memory, or borrow it as a ghost that shares the
 * pointers and never frees them. Create is the single allocation path: it checks the size limits
 * and records the reason for any failure in the last-error text, and the Raise variants turn that
 * text into a failure.
 */
#include "imagelib/PxImage.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "imagelib/PxMemStream.h"

namespace vellumora::imagelib {
namespace {

// Compared with width * height * bits shifted right by 8: 100000 x 100000 at 24 bits gives
// 9.375e8, which is above it.
constexpr int64_t kMaxMemoryGuard = 256000000;

// Rounds a depth up to 1, 4, 8 or 24: 2 becomes 4, 16 becomes 24, and zero or negative becomes 1.
int NormaliseBits(int bits) {
  if (bits <= 1) return 1;
  if (bits <= 4) return 4;
  if (bits <= 8) return 8;
  return 24;
}

}  // namespace

PxImage::PxImage(ImageFormat type) { ResetInfo(type); }

PxImage::PxImage(int32_t width, int32_t height, int bits_per_pixel, ImageFormat type) {
  ResetInfo(type);
  Create(width, height, bits_per_pixel, type);
}

PxImage::PxImage(const PxImage& other, bool copy_pixels, bool copy_selection, bool copy_alpha) {
  ResetInfo(other.Type());
  CopyFrom(other, copy_pixels, copy_selection, copy_alpha);
}

PxImage::PxImage(const void* bytes, size_t size, ImageFormat type) {
  ResetInfo(type);
  PxMemStream stream(bytes, static_cast<int64_t>(size));
  DecodeStream(&stream, type);
  stream.Close();
}

PxImage::~PxImage() { FreeImageData(); }

// Clears the limits along with the rest of the information block; 96 dpi is also stored in the
// header as 3780 pixels per metre.
void PxImage::ResetInfo(ImageFormat type) {
  header_ = PxBitmapInfoHeader{};
  info_ = PxImageInfo{};
  info_.type = type;
  SetResolutionX(96);
  SetResolutionY(96);
}

// Frees unconditionally, so only an owner may call it; pixels_ points inside block_ and is only
// cleared.
void PxImage::ReleaseAll() {
  layers_.clear();
  std::free(selection_);
  std::free(alpha_);
  std::free(block_);
  selection_ = nullptr;
  alpha_ = nullptr;
  block_ = nullptr;
  pixels_ = nullptr;
}

bool PxImage::FreeImageData() {
  // A ghost refuses, so neither the destructor nor Create frees the owner's memory.
  if (ghost_ != nullptr) return false;
  ReleaseAll();
  return true;
}

void PxImage::SetLastError(const char* text) {
  // CreateOrRaise and RaiseFrom pass this buffer itself, and copying a buffer onto itself with
  // strncpy would overlap.
  if (text == info_.last_error) return;
  // Text is cut to 255 characters, and null becomes empty.
  std::strncpy(info_.last_error, text != nullptr ? text : "", sizeof info_.last_error - 1);
  info_.last_error[sizeof info_.last_error - 1] = '\0';
}

uint8_t* PxImage::Create(int32_t width, int32_t height, int bits_per_pixel, ImageFormat type) {
  // Old data goes first, so an image whose Create fails is left empty.
  if (!FreeImageData()) return nullptr;
  const int bits = NormaliseBits(bits_per_pixel);
  // The 128-bit product cannot overflow even for 2^31 x 2^31 at 24 bits; negative sizes give a
  // negative volume and are caught by the next check.
  const __int128 bit_volume = static_cast<__int128>(width) * height * bits;
  if ((bit_volume >> 8) > kMaxMemoryGuard) {
    SetLastError("PXIMAGE_MAX_MEMORY exceeded");
    return nullptr;
  }
  if (width <= 0 || height <= 0) {
    SetLastError("PxImage::Create invalid size");
    return nullptr;
  }
  const uint32_t colours = bits == 24 ? 0 : (1u << bits);
  // Rows are padded to 32 bits: width 3 at 24 bits is 72 bits, which is 3 words, or 12 bytes.
  const uint64_t row_bytes = ((static_cast<uint64_t>(width) * bits + 31) >> 5) << 2;
  const uint64_t image_bytes = row_bytes * static_cast<uint64_t>(height);
  const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  const uint64_t total = PxBitmapInfoHeader::kSize + colours * 4 + image_bytes;
  // The header keeps the image size in 32 bits, and the limits keep a hostile header from
  // taking the machine's memory.
  if (image_bytes > 0xFFFFFFFFu - 2048 || pixels > info_.limits.max_pixels ||
      total > info_.limits.max_bytes) {
    SetLastError("PXIMAGE_MAX_MEMORY exceeded");
    return nullptr;
  }
  auto* block = static_cast<uint8_t*>(std::calloc(1, static_cast<size_t>(total)));
  if (block == nullptr) {
    SetLastError(kNotEnoughMemory);
    return nullptr;
  }
  info_.type = type;
  info_.cache_valid = false;
  effective_width_ = static_cast<uint32_t>(row_bytes);
  header_.size = PxBitmapInfoHeader::kSize;
  header_.width = width;
  header_.height = height;
  header_.planes = 1;
  header_.bit_count = static_cast<uint16_t>(bits);
  header_.compression = 0;
  header_.size_image = static_cast<uint32_t>(image_bytes);
  header_.clr_used = colours;
  header_.clr_important = 0;
  block_ = block;
  // Pixels start after the header and 4 bytes per palette entry; at 8 bits the palette takes 1024
  // bytes.
  pixels_ = block_ + PxBitmapInfoHeader::kSize + colours * 4;
  WriteHeaderToBlock();
  return block_;
}

void PxImage::CreateOrRaise(int32_t width, int32_t height, int bits_per_pixel, ImageFormat type) {
  if (Create(width, height, bits_per_pixel, type) == nullptr) Raise(info_.last_error);
}

void PxImage::AlphaMakeOrRaise() {
  if (!AlphaMake()) Raise(kNotEnoughMemory);
}

void PxImage::RaiseFrom(const PxImage& other) {
  SetLastError(other.LastError());
  Raise(info_.last_error);
}

// Compares text rather than pointers, so a message copied from another image still counts.
bool PxImage::OutOfMemory() const { return std::strcmp(info_.last_error, kNotEnoughMemory) == 0; }

bool PxImage::DecodeFailedOnItsOwnFile() const {
  return OutOfMemory() || std::strcmp(info_.last_error, kMetafileTooComplex) == 0;
}

void PxImage::WriteHeaderToBlock() {
  if (block_ != nullptr) header_.Store(block_);
}

bool PxImage::CopyFrom(const PxImage& source, bool copy_pixels, bool copy_selection,
                       bool copy_alpha) {
  if (&source == this || ghost_ != nullptr) return false;
  // The image keeps its own limits, so copying cannot raise them, and Create enforces them on the
  // source's size.
  const PxLimits limits = info_.limits;
  info_ = source.info_;
  info_.limits = limits;
  if (Create(source.Width(), source.Height(), source.BitsPerPixel(), source.Type()) == nullptr) {
    return false;
  }
  header_.x_pels_per_meter = source.header_.x_pels_per_meter;
  header_.y_pels_per_meter = source.header_.y_pels_per_meter;
  if (copy_pixels && source.block_ != nullptr) {
    std::memcpy(block_, source.block_, static_cast<size_t>(DibSize()));
  } else if (source.block_ != nullptr && PaletteBytes() != 0) {
    std::memcpy(PaletteData(), source.PaletteData(), PaletteBytes());
  }
  // The full-block copy overwrote the block's header, so header_ is written back.
  WriteHeaderToBlock();
  const size_t plane = static_cast<size_t>(Width()) * static_cast<size_t>(Height());
  if (copy_selection && source.selection_ != nullptr) {
    selection_ = static_cast<uint8_t*>(std::malloc(plane));
    if (selection_ == nullptr) return false;
    std::memcpy(selection_, source.selection_, plane);
  }
  if (copy_alpha && source.alpha_ != nullptr) {
    alpha_ = static_cast<uint8_t*>(std::malloc(plane));
    if (alpha_ == nullptr) return false;
    std::memcpy(alpha_, source.alpha_, plane);
  }
  return true;
}

// Copies pointers only: nothing is owned afterwards, and layers are not shared.
void PxImage::ShareContents(const PxImage& source) {
  header_ = source.header_;
  info_ = source.info_;
  block_ = source.block_;
  pixels_ = source.pixels_;
  effective_width_ = source.effective_width_;
  selection_ = source.selection_;
  alpha_ = source.alpha_;
}

bool PxImage::TakeOver(PxImage& source) {
  // Both a ghost source and a ghost target are refused. The source ends empty, with a default
  // information block.
  if (&source == this || source.ghost_ != nullptr || !FreeImageData()) return false;
  ShareContents(source);
  layers_ = std::move(source.layers_);
  source.block_ = nullptr;
  source.pixels_ = nullptr;
  source.selection_ = nullptr;
  source.alpha_ = nullptr;
  source.layers_.clear();
  source.effective_width_ = 0;
  source.header_ = PxBitmapInfoHeader{};
  source.info_ = PxImageInfo{};
  return true;
}

void PxImage::BorrowFrom(PxImage& source) {
  // A ghost that borrows again leaves its earlier owner's memory alone; the source must outlive
  // this image.
  if (ghost_ == nullptr) ReleaseAll();
  ShareContents(source);
  ghost_ = &source;
}

bool PxImage::CopyInfoFrom(const PxImage& source) {
  // Only an image without pixels takes another's information block.
  if (block_ != nullptr) return false;
  info_ = source.info_;
  return true;
}

uint8_t* PxImage::RowPointer(int32_t row) const {
  if (block_ == nullptr || row < 0 || row >= header_.height) return nullptr;
  // Row 0 is the bottom row of the picture, since the rows are stored bottom-up.
  return pixels_ + static_cast<size_t>(row) * effective_width_;
}

uint64_t PxImage::DibSize() const {
  return PxBitmapInfoHeader::kSize + static_cast<uint64_t>(PaletteBytes()) + header_.size_image;
}

bool PxImage::Contains(int64_t x, int64_t y) const {
  return x >= 0 && x < header_.width && y >= 0 && y < header_.height;
}

int PxImage::ColourKind() const {
  // 4 when there is an alpha plane, 1 for a palette, 2 for true colour.
  if (alpha_ != nullptr) return 4;
  return header_.bit_count <= 8 ? 1 : 2;
}

PxRgbQuad PxImage::TransparentColour() const {
  // A palette image reports the palette entry at its background index.
  if (header_.bit_count < 24 && info_.background_index != -1) {
    return PaletteEntry(info_.background_index);
  }
  return info_.background_colour;
}

void PxImage::FillBytes(uint8_t value) {
  if (pixels_ != nullptr) std::memset(pixels_, value, header_.size_image);
}

void PxImage::SetResolutionX(int32_t dpi) {
  info_.x_dpi = dpi;
  // 96 dpi times 39.37 is 3779.5, which rounds to 3780 pixels per metre.
  header_.x_pels_per_meter = static_cast<int32_t>(std::floor(dpi * 39.37007874015748 + 0.5));
  WriteHeaderToBlock();
}

void PxImage::SetResolutionY(int32_t dpi) {
  info_.y_dpi = dpi;
  header_.y_pels_per_meter = static_cast<int32_t>(std::floor(dpi * 39.37007874015748 + 0.5));
  WriteHeaderToBlock();
}

}  // namespace vellumora::imagelib
