#pragma once

#include <cstddef>
#include <cstdint>

#include "util/Win32File.h"

namespace vellumora::util {

// One little-endian field moved between memory and a file in either direction. Each encodes or
// decodes the bytes explicitly, so the file layout never depends on the compiler's struct
// layout. A read that comes back short fails and leaves the value unchanged.
bool TransferUint8(Win32File& file, uint8_t& value, TransferDirection direction);
bool TransferInt16(Win32File& file, int16_t& value, TransferDirection direction);
bool TransferUint16(Win32File& file, uint16_t& value, TransferDirection direction);
bool TransferInt32(Win32File& file, int32_t& value, TransferDirection direction);
bool TransferUint32(Win32File& file, uint32_t& value, TransferDirection direction);
bool TransferDouble(Win32File& file, double& value, TransferDirection direction);
// Raw bytes (texts, reserved space) as they stand.
bool TransferBytes(Win32File& file, void* bytes, int32_t count, TransferDirection direction);

// Arrays of one element type, moved as one block.
bool TransferInt16Array(Win32File& file, int16_t* values, int32_t count,
                        TransferDirection direction);
bool TransferUint16Array(Win32File& file, uint16_t* values, int32_t count,
                         TransferDirection direction);
bool TransferUint32Array(Win32File& file, uint32_t* values, int32_t count,
                         TransferDirection direction);
bool TransferDoubleArray(Win32File& file, double* values, int32_t count,
                         TransferDirection direction);

// Moves a record's fields in order and remembers the first failure: after it, every further
// field is skipped, so a record transfer reads as a plain list of its fields.
class FieldSequence {
 public:
  FieldSequence(Win32File& file, TransferDirection direction)
      : file_(file), direction_(direction) {}

  FieldSequence& U8(uint8_t& value) { return Step(TransferUint8, value); }
  FieldSequence& I16(int16_t& value) { return Step(TransferInt16, value); }
  FieldSequence& U16(uint16_t& value) { return Step(TransferUint16, value); }
  FieldSequence& I32(int32_t& value) { return Step(TransferInt32, value); }
  FieldSequence& U32(uint32_t& value) { return Step(TransferUint32, value); }
  FieldSequence& F64(double& value) { return Step(TransferDouble, value); }
  FieldSequence& Bytes(void* bytes, int32_t count) {
    if (ok_) ok_ = TransferBytes(file_, bytes, count, direction_);
    return *this;
  }
  template <size_t N>
  FieldSequence& Bytes(char (&text)[N]) {
    return Bytes(text, static_cast<int32_t>(N));
  }
  template <size_t N>
  FieldSequence& Bytes(uint8_t (&bytes)[N]) {
    return Bytes(bytes, static_cast<int32_t>(N));
  }
  template <size_t N>
  FieldSequence& I16Array(int16_t (&values)[N]) {
    return StepArray(TransferInt16Array, values, N);
  }
  template <size_t N>
  FieldSequence& U32Array(uint32_t (&values)[N]) {
    return StepArray(TransferUint32Array, values, N);
  }
  template <size_t N>
  FieldSequence& F64Array(double (&values)[N]) {
    return StepArray(TransferDoubleArray, values, N);
  }

  bool ok() const { return ok_; }
  Win32File& file() { return file_; }
  TransferDirection direction() const { return direction_; }
  bool reading() const { return direction_ == TransferDirection::kRead; }
  // Lets a record add a step of its own (a converted block, say) to the sequence.
  void Fail() { ok_ = false; }

 private:
  template <typename T>
  FieldSequence& Step(bool (*move)(Win32File&, T&, TransferDirection), T& value) {
    if (ok_) ok_ = move(file_, value, direction_);
    return *this;
  }
  template <typename T>
  FieldSequence& StepArray(bool (*move)(Win32File&, T*, int32_t, TransferDirection), T* values,
                           size_t count) {
    if (ok_) ok_ = move(file_, values, static_cast<int32_t>(count), direction_);
    return *this;
  }

  Win32File& file_;
  TransferDirection direction_;
  bool ok_ = true;
};

}  // namespace vellumora::util
