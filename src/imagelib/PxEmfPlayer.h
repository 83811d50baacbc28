#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imagelib/PxLimits.h"
#include "imagelib/PxMetaObject.h"

namespace vellumora::imagelib {

class PxMetaRecord;
class PxMetafileDc;

// Plays the records of an enhanced metafile through a PxMetafileDc: mapping, objects, lines,
// shapes, curves, paths, text, clipping and bitmaps.
class PxEmfPlayer {
 public:
  // `handles` is the header's object count; `escape` is watched for a cancel.
  PxEmfPlayer(PxMetafileDc* dc, uint32_t handles, const PxLimits& limits, const int32_t* escape);

  // Plays the records that follow the header (at `first`). Every record is checked first:
  // at least 8 bytes, a multiple of 4, inside the data; playing stops at one that is not and
  // the result is false. A record too short for its own fields is left out. Playing also
  // stops, with true, once the canvas's work budget is spent (the decoder then refuses the
  // picture).
  bool Play(const uint8_t* data, size_t size, size_t first);

 private:
  void Record(uint32_t type, const PxMetaRecord& r);
  void Select(uint32_t handle);
  void Store(uint32_t handle, PxMetaObject object);
  void Bitmap(uint32_t type, const PxMetaRecord& r);
  void Text(uint32_t type, const PxMetaRecord& r);
  static PxMetaObject FontObject(const PxMetaRecord& r);
  void PatternBrush(const PxMetaRecord& r);
  void Region(uint32_t type, const PxMetaRecord& r);
  std::vector<std::array<double, 4>> RegionRects(const PxMetaRecord& r, uint64_t offset,
                                                 uint64_t size) const;

  PxMetafileDc* dc_;
  std::vector<PxMetaObject> objects_;
  PxLimits limits_;
  const int32_t* escape_;
};

}  // namespace vellumora::imagelib
