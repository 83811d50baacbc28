/*
 * Moves little-endian numbers and arrays between memory and a Win32File. Each public function
 * picks an element width and a store/load pair and hands them to MoveScalar or MoveArray. These
 * encode into a local buffer before a single write, or read the whole buffer first and decode only
 * after the read succeeds. TransferBytes skips encoding and passes the bytes straight to the file.
 */
#include "util/FieldTransfer.h"

#include <vector>

#include "util/LittleEndian.h"

namespace vellumora::util {
namespace {

// Encodes or decodes one fixed-size value through a small buffer.
template <typename T, size_t N, typename Store, typename Load>
bool MoveScalar(Win32File& file, T& value, TransferDirection direction, Store store, Load load) {
  uint8_t bytes[N];
  if (direction == TransferDirection::kWrite) {
    store(bytes, value);
    return file.Write(bytes, static_cast<int32_t>(N));
  }
  if (!file.Transfer(bytes, static_cast<int32_t>(N), TransferDirection::kRead)) return false;
  // Decoding only after a successful read leaves the caller's value as it was when the file comes
  // back short.
  value = load(bytes);
  return true;
}

template <typename T, size_t N, typename Store, typename Load>
bool MoveArray(Win32File& file, T* values, int32_t count, TransferDirection direction, Store store,
               Load load) {
  // A zero or negative count moves nothing and succeeds, so an empty array never touches the file
  // or sizes a vector from a negative number.
  if (count <= 0) return true;
  // Element i takes bytes i*N to i*N+N-1: three uint32 values sit at offsets 0, 4 and 8 of a
  // 12-byte buffer that moves in one call.
  std::vector<uint8_t> bytes(static_cast<size_t>(count) * N);
  if (direction == TransferDirection::kWrite) {
    for (int32_t i = 0; i < count; ++i) store(bytes.data() + i * N, values[i]);
    return file.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  if (!file.Transfer(bytes.data(), static_cast<int32_t>(bytes.size()), TransferDirection::kRead)) {
    return false;
  }
  // As with a scalar, the values are overwritten only once the whole block has been read.
  for (int32_t i = 0; i < count; ++i) values[i] = load(bytes.data() + i * N);
  return true;
}

// A one-byte store and load let the 8-bit transfer use the same MoveScalar shape as the wider
// types.
void StoreU8(uint8_t* p, uint8_t v) { p[0] = v; }
uint8_t LoadU8(const uint8_t* p) { return p[0]; }

}  // namespace

bool TransferUint8(Win32File& file, uint8_t& value, TransferDirection direction) {
  return MoveScalar<uint8_t, 1>(file, value, direction, StoreU8, LoadU8);
}
bool TransferInt16(Win32File& file, int16_t& value, TransferDirection direction) {
  return MoveScalar<int16_t, 2>(file, value, direction, StoreI16, LoadI16);
}
bool TransferUint16(Win32File& file, uint16_t& value, TransferDirection direction) {
  return MoveScalar<uint16_t, 2>(file, value, direction, StoreU16, LoadU16);
}
bool TransferInt32(Win32File& file, int32_t& value, TransferDirection direction) {
  return MoveScalar<int32_t, 4>(file, value, direction, StoreI32, LoadI32);
}
bool TransferUint32(Win32File& file, uint32_t& value, TransferDirection direction) {
  return MoveScalar<uint32_t, 4>(file, value, direction, StoreU32, LoadU32);
}
bool TransferDouble(Win32File& file, double& value, TransferDirection direction) {
  return MoveScalar<double, 8>(file, value, direction, StoreF64, LoadF64);
}

bool TransferBytes(Win32File& file, void* bytes, int32_t count, TransferDirection direction) {
  return file.Transfer(bytes, count, direction);
}

bool TransferInt16Array(Win32File& file, int16_t* values, int32_t count,
                        TransferDirection direction) {
  return MoveArray<int16_t, 2>(file, values, count, direction, StoreI16, LoadI16);
}
bool TransferUint16Array(Win32File& file, uint16_t* values, int32_t count,
                         TransferDirection direction) {
  return MoveArray<uint16_t, 2>(file, values, count, direction, StoreU16, LoadU16);
}
bool TransferUint32Array(Win32File& file, uint32_t* values, int32_t count,
                         TransferDirection direction) {
  return MoveArray<uint32_t, 4>(file, values, count, direction, StoreU32, LoadU32);
}
bool TransferDoubleArray(Win32File& file, double* values, int32_t count,
                         TransferDirection direction) {
  return MoveArray<double, 8>(file, values, count, direction, StoreF64, LoadF64);
}

}  // namespace vellumora::util
