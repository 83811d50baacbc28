#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "imagelib/PxLimits.h"
#include "imagelib/PxMetaObject.h"

namespace vellumora::imagelib {

class PxMetaRecord;
class PxMetafileDc;

// Plays the records of a Windows metafile through a PxMetafileDc whose window is laid over the
// raster: window origin and extent, objects, lines, shapes, text, clipping and bitmaps.
class PxWmfPlayer {
 public:
  // `objects` is the header's object count; `escape` is watched for a cancel.
  PxWmfPlayer(PxMetafileDc* dc, uint16_t objects, const PxLimits& limits, const int32_t* escape);

  // Plays the records that follow the 18-byte header (at `first`). Every record is checked
  // first: at least 3 words, inside the data; playing stops at one that is not and the result
  // is false. A record too short for its own fields is left out. Playing also stops, with
  // true, once the canvas's work budget is spent (the decoder then refuses the picture).
  bool Play(const uint8_t* data, size_t size, size_t first);

 private:
  void Record(uint16_t function, const PxMetaRecord& r);
  void Create(PxMetaObject object);
  void Select(uint16_t index);
  void Bitmap(uint16_t function, const PxMetaRecord& r);
  void Text(uint16_t function, const PxMetaRecord& r);
  static PxMetaObject FontObject(const PxMetaRecord& r);
  PxMetaObject RegionObject(const PxMetaRecord& r) const;

  PxMetafileDc* dc_;
  std::vector<PxMetaObject> objects_;
  // Slots freed or never used, lowest on top (a slot taken since is dropped when it comes up).
  std::priority_queue<uint16_t, std::vector<uint16_t>, std::greater<>> free_;
  PxLimits limits_;
  const int32_t* escape_;
};

}  // namespace vellumora::imagelib
