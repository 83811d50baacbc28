/*
 * Moves the border record to or from a file. The polygon points are handled apart from the other
 * fields because their width depends on the file version: version 3 stores each coordinate in one
 * byte, later versions in a 16-bit value. Reading version 3 widens the bytes; writing always uses
 * the two-byte form. Equals compares every field, the reserved ones included, through SameBits and
 * SameArray.
 */
#include "model/Border.h"

#include "model/FileVersion.h"
#include "util/FieldTransfer.h"
#include "util/LittleEndian.h"

namespace vellumora::model {
namespace {

// Current form: 4 bytes per point, x then y as 16-bit values, so 1024 points take 4096 bytes.
constexpr int32_t kPointBytes = Border::kMaxPoints * 4;
// Version 3: one byte for x and one for y, 2048 bytes, which is the gap between kFileBytes and
// kFileBytesVersion3.
constexpr int32_t kPointBytesVersion3 = Border::kMaxPoints * 2;

bool TransferPoints(util::Win32File& file, BorderPoint* points, util::TransferDirection direction,
                    int32_t version) {
  // Only reading takes the narrow form; a write with version 3 still writes two-byte points.
  if (direction == util::TransferDirection::kRead && version == kFileVersion3) {
    uint8_t bytes[kPointBytesVersion3];
    if (!file.Transfer(bytes, kPointBytesVersion3, direction)) return false;
    Border::PointsFromVersion3(bytes, points);
    return true;
  }
  // All 1024 points move whatever point_count says, so the record keeps its fixed size.
  uint8_t bytes[kPointBytes];
  // The points are packed into the buffer first and written in one call.
  if (direction == util::TransferDirection::kWrite) {
    for (int32_t i = 0; i < Border::kMaxPoints; ++i) {
      util::StoreU16(bytes + 4 * i, points[i].x);
      util::StoreU16(bytes + 4 * i + 2, points[i].y);
    }
    return file.Write(bytes, kPointBytes);
  }
  if (!file.Transfer(bytes, kPointBytes, direction)) return false;
  for (int32_t i = 0; i < Border::kMaxPoints; ++i) {
    points[i].x = util::LoadU16(bytes + 4 * i);
    points[i].y = util::LoadU16(bytes + 4 * i + 2);
  }
  return true;
}

}  // namespace

void Border::PointsFromVersion3(const uint8_t* bytes, BorderPoint* points) {
  for (int32_t i = 0; i < kMaxPoints; ++i) {
    // E.g. a stored byte 0x80 (half way) becomes 0x8000, and 0xFE becomes 0xFE00, the top of the
    // scale.
    points[i].x = static_cast<uint16_t>(bytes[2 * i] << 8);
    points[i].y = static_cast<uint16_t>(bytes[2 * i + 1] << 8);
  }
}

bool Border::Transfer(util::Win32File& file, util::TransferDirection direction, int32_t version) {
  util::FieldSequence fields(file, direction);
  fields.Bytes(tag)
      .U8(used)
      .I32(shape)
      .I16(thickness)
      .I16(gap)
      .I16(count)
      .U32(color)
      .F64(corner_width)
      .F64(corner_height)
      .I16Array(reserved_shorts)
      .F64Array(reserved_doubles)
      .I16(adjust_left)
      .I16(adjust_top)
      .I16(adjust_right)
      .I16(adjust_bottom)
      .U8(adjust_background)
      .U8(adjust_images)
      .Bytes(reserved_flags)
      .Bytes(slash)
      .U16(point_count);
  // The points move outside the field sequence, so a failure there is reported into it with Fail;
  // they are skipped when an earlier field already failed.
  if (fields.ok() && !TransferPoints(file, points, direction, version)) fields.Fail();
  fields.Bytes(reserved);
  return fields.ok() && TagIs(tag, kName);
}

bool Border::Equals(const Border& other) const {
  return SameArray(tag, other.tag) && used == other.used && shape == other.shape &&
         thickness == other.thickness && gap == other.gap && count == other.count &&
         color == other.color && SameBits(corner_width, other.corner_width) &&
         SameBits(corner_height, other.corner_height) &&
         SameArray(reserved_shorts, other.reserved_shorts) &&
         SameArray(reserved_doubles, other.reserved_doubles) && adjust_left == other.adjust_left &&
         adjust_top == other.adjust_top && adjust_right == other.adjust_right &&
         adjust_bottom == other.adjust_bottom && adjust_background == other.adjust_background &&
         adjust_images == other.adjust_images && SameArray(reserved_flags, other.reserved_flags) &&
         SameArray(slash, other.slash) && point_count == other.point_count &&
         SameArray(points, other.points) && SameArray(reserved, other.reserved);
}

}  // namespace vellumora::model
