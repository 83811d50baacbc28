#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/Win32File.h"

namespace vellumora::model {

// A whole old project file in memory, read field by field at byte offsets. A field that does
// not lie wholly inside the file reads as 0 and marks the reading failed, so a decoder reads
// its fields in a row and asks ok() once.
class LegacyBytes {
 public:
  // Reads up to count bytes from the file's position (fewer where the file ends first) as the
  // bytes to decode; false when the read fails.
  bool Read(util::Win32File& file, int64_t count);
  void Assign(std::vector<uint8_t> bytes) { bytes_ = std::move(bytes); }

  int64_t Size() const { return static_cast<int64_t>(bytes_.size()); }
  bool ok() const { return ok_; }
  void Fail() { ok_ = false; }
  // Whether count bytes from offset lie inside the file (without failing the reading).
  bool Holds(int64_t offset, int64_t count) const;

  uint8_t U8(int64_t offset);
  int16_t I16(int64_t offset);
  int32_t I32(int64_t offset);
  uint32_t U32(int64_t offset);
  double F64(int64_t offset);
  // The text of a field of that width: its bytes before the first NUL.
  std::string_view Text(int64_t offset, int64_t width);
  // count raw bytes.
  std::string_view Bytes(int64_t offset, int64_t count);
  // The 20-byte tag at offset holds the name as a whole text; a mismatch fails the reading.
  bool CheckTag(int64_t offset, const char* name);

 private:
  const uint8_t* At(int64_t offset, int64_t count);

  std::vector<uint8_t> bytes_;
  bool ok_ = true;
};

}  // namespace vellumora::model
