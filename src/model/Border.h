#pragma once

#include <cstdint>

#include "model/RecordTag.h"
#include "util/ColorRef.h"
#include "util/Win32File.h"

namespace vellumora::model {

// One user-polygon point: fractions of the border rectangle's width and height on the scale
// 0..0xFE00, x to the right and y downwards.
struct BorderPoint {
  uint16_t x = 0;
  uint16_t y = 0;
  bool operator==(const BorderPoint&) const = default;
};

// The label's border, drawn as one or more concentric rings.
struct Border {
  static constexpr const char* kName = "BORDER";
  static constexpr int32_t kFileBytes = 4365;
  static constexpr int32_t kFileBytesVersion3 = 2317;
  static constexpr int32_t kMaxPoints = 1024;

  static constexpr int32_t kShapeRectangle = 0;
  static constexpr int32_t kShapeEllipse = 1;
  static constexpr int32_t kShapeDiamond = 2;
  static constexpr int32_t kShapeCornerEllipse = 3;
  static constexpr int32_t kShapeCornerSlash = 4;
  static constexpr int32_t kShapeUserPolygon = 0x10000;

  // Index of each corner in slash[].
  static constexpr int32_t kTopLeft = 0;
  static constexpr int32_t kTopRight = 1;
  static constexpr int32_t kBottomLeft = 2;
  static constexpr int32_t kBottomRight = 3;

  char tag[kTagBytes] = "BORDER";
  uint8_t used = 0;
  int32_t shape = kShapeRectangle;
  int16_t thickness = 1;  // drawing units, one ring
  int16_t gap = 1;        // between rings
  int16_t count = 1;      // rings
  util::ColorRef color = 0;
  double corner_width = 3.0;  // mm, shapes 3 and 4
  double corner_height = 3.0;
  int16_t reserved_shorts[4] = {};
  double reserved_doubles[4] = {};
  // Moves the border rectangle inwards from the label's edges, drawing units.
  int16_t adjust_left = 0;
  int16_t adjust_top = 0;
  int16_t adjust_right = 0;
  int16_t adjust_bottom = 0;
  uint8_t adjust_background = 1;  // the background fills only the adjusted rectangle
  uint8_t adjust_images = 1;      // images are placed in the adjusted rectangle
  uint8_t reserved_flags[2] = {1, 1};
  uint8_t slash[4] = {};     // corners cut when the shape is a corner slash
  uint16_t point_count = 0;  // user-polygon points in use
  BorderPoint points[kMaxPoints] = {};
  char reserved[160] = {};

  // Reading version 3 takes the one-byte points and widens them; writing always writes
  // two-byte points.
  bool Transfer(util::Win32File& file, util::TransferDirection direction, int32_t version);
  // Every byte of the record is the same.
  bool Equals(const Border& other) const;
  // Widens version-3 points (x byte, y byte, 1024 pairs) to the current scale (value << 8).
  static void PointsFromVersion3(const uint8_t* bytes, BorderPoint* points);

  bool operator==(const Border&) const = default;
};

}  // namespace vellumora::model
