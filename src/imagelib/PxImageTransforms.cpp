// Whole-image transforms of PxImage: flip, mirror, quarter turns and the negative.
#include <algorithm>
#include <cstring>

#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

bool PxImage::FlipRows() {
  if (block_ == nullptr) return false;
  PxImage flipped(Type());
  flipped.info_.limits = info_.limits;
  if (!flipped.CopyFrom(*this, false, false, true)) return false;
  for (int32_t y = 0; y < header_.height; ++y) {
    std::memcpy(flipped.RowPointer(header_.height - 1 - y), RowPointer(y), effective_width_);
  }
  if (flipped.alpha_ != nullptr) flipped.AlphaFlipRows();
  return TakeOver(flipped);
}

bool PxImage::MirrorColumns() {
  if (block_ == nullptr) return false;
  PxImage mirrored(Type());
  mirrored.info_.limits = info_.limits;
  if (!mirrored.CopyFrom(*this, false, false, true)) return false;
  const int32_t width = header_.width;
  for (int32_t y = 0; y < header_.height; ++y) {
    const uint8_t* in = RowPointer(y);
    uint8_t* out = mirrored.RowPointer(y);
    if (header_.bit_count == 8) {
      for (int32_t x = 0; x < width; ++x) out[width - 1 - x] = in[x];
    } else if (header_.bit_count == 24) {
      for (int32_t x = 0; x < width; ++x) std::memcpy(out + 3 * (width - 1 - x), in + 3 * x, 3);
    } else {
      for (int32_t x = 0; x < width; ++x) mirrored.SetIndexAt(width - 1 - x, y, IndexAt(x, y));
    }
  }
  if (mirrored.alpha_ != nullptr) mirrored.AlphaMirrorColumns();
  return TakeOver(mirrored);
}

bool PxImage::TurnLeft(PxImage* target) { return Turn(true, target); }

bool PxImage::TurnRight(PxImage* target) { return Turn(false, target); }

bool PxImage::Turn(bool left, PxImage* target) {
  if (block_ == nullptr) return false;
  PxImage turned(Type());
  turned.CopyInfoFrom(*this);
  const int32_t old_width = header_.width;
  const int32_t old_height = header_.height;
  if (turned.Create(old_height, old_width, header_.bit_count, Type()) == nullptr) {
    SetLastError(turned.LastError());
    return false;
  }
  turned.header_.x_pels_per_meter = header_.x_pels_per_meter;
  turned.header_.y_pels_per_meter = header_.y_pels_per_meter;
  if (PaletteBytes() != 0) std::memcpy(turned.PaletteData(), PaletteData(), PaletteBytes());
  turned.WriteHeaderToBlock();
  const int32_t new_width = old_height;
  const int32_t new_height = old_width;
  // New pixel (x, y) comes from the old pixel at these coordinates.
  auto source_x = [&](int32_t y) { return left ? y : old_width - 1 - y; };
  auto source_y = [&](int32_t x) { return left ? old_height - 1 - x : x; };
  for (int32_t x = 0; x < new_width; ++x) {
    info_.progress = static_cast<int32_t>(100LL * x / new_width);
    for (int32_t y = 0; y < new_height; ++y) {
      const int32_t sx = source_x(y);
      const int32_t sy = source_y(x);
      if (header_.bit_count == 24) {
        std::memcpy(turned.RowPointer(y) + 3 * x, RowPointer(sy) + 3 * sx, 3);
      } else {
        turned.SetIndexAt(x, y, IndexAt(sx, sy));
      }
    }
  }
  if (alpha_ != nullptr) {
    if (!turned.AlphaMake()) {
      SetLastError("Can't allocate memory");
      return false;
    }
    for (int32_t y = 0; y < new_height; ++y) {
      for (int32_t x = 0; x < new_width; ++x) {
        turned.AlphaPut(x, y, AlphaAt(source_x(y), source_y(x)));
      }
    }
  }
  turned.info_.progress = info_.progress;
  return (target != nullptr ? target : this)->TakeOver(turned);
}

bool PxImage::Invert() {
  if (block_ == nullptr) return false;
  if (header_.bit_count > 8) {
    if (selection_ != nullptr) {
      const PxRect& box = info_.selection;
      const int32_t bottom = std::max(box.bottom, 0), top = std::min(box.top, header_.height);
      const int32_t left = std::max(box.left, 0), right = std::min(box.right, header_.width);
      for (int32_t y = bottom; y < top; ++y) {
        for (int32_t x = left; x < right; ++x) {
          if (!InSelection(x, y)) continue;
          uint8_t* pixel = RowPointer(y) + 3 * x;
          for (int i = 0; i < 3; ++i) pixel[i] = static_cast<uint8_t>(~pixel[i]);
        }
      }
    } else {
      for (uint32_t i = 0; i < header_.size_image; ++i) {
        pixels_[i] = static_cast<uint8_t>(~pixels_[i]);
      }
    }
    PxRgbQuad& background = info_.background_colour;
    background.red = static_cast<uint8_t>(~background.red);
    background.green = static_cast<uint8_t>(~background.green);
    background.blue = static_cast<uint8_t>(~background.blue);
    return true;
  }
  if (!HasGreyRamp()) {
    PxRgbQuad* palette = PaletteData();
    for (uint32_t i = 0; i < header_.clr_used; ++i) {
      palette[i].red = static_cast<uint8_t>(~palette[i].red);
      palette[i].green = static_cast<uint8_t>(~palette[i].green);
      palette[i].blue = static_cast<uint8_t>(~palette[i].blue);
    }
    info_.cache_valid = false;
    return true;
  }
  const auto top_index = static_cast<uint8_t>(header_.clr_used - 1);
  for (int32_t y = 0; y < header_.height; ++y) {
    for (int32_t x = 0; x < header_.width; ++x) {
      if (selection_ != nullptr && !InSelection(x, y)) continue;
      SetIndexAt(x, y, static_cast<uint8_t>(top_index - IndexAt(x, y)));
    }
  }
  return true;
}

}  // namespace vellumora::imagelib
