/*
 * Turns records into file bytes and back for tests, and builds the expected bytes of single
 * fields. WriteRecord and ReadRecord run a record's Transfer over a real util::Win32File inside a
 * fresh temporary folder, so the bytes are exactly those the file layer writes or reads. Le and
 * its typed wrappers, Text and Pattern build expected fields, which ExpectFields compares at given
 * offsets. FillPattern and Pattern share one formula, so a field filled by one can be checked
 * against the other.
 */
#pragma once

// Helpers for the record tests: a record written to bytes and read back from bytes through the
// real file transfer, and the expected bytes of single fields.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "support/TempDir.h"
#include "util/Win32File.h"

namespace vellumora::model::testing {

template <typename Record>
std::string WriteRecord(Record& record, int32_t version = 4) {
  vellumora::testing::TempDir dir;
  std::string path = dir.File("record.bin");
  util::Win32File file;
  EXPECT_TRUE(file.Create(path));
  EXPECT_TRUE(record.Transfer(file, util::TransferDirection::kWrite, version));
  file.Close();
  return vellumora::testing::ReadFileBytes(path);
}

// Reads the record from the bytes; also reports where the file position ended.
template <typename Record>
bool ReadRecord(const std::string& bytes, Record& record, int32_t version = 4,
                int64_t* end = nullptr) {
  vellumora::testing::TempDir dir;
  std::string path = dir.File("record.bin");
  vellumora::testing::WriteFileBytes(path, bytes);
  util::Win32File file;
  EXPECT_TRUE(file.Open(path, false));
  bool ok = record.Transfer(file, util::TransferDirection::kRead, version);
  // The end position is reported even when Transfer fails, which shows how far a read got.
  if (end != nullptr) *end = file.Position();
  return ok;
}

inline std::string Le(uint64_t value, int bytes) {
  std::string s(static_cast<size_t>(bytes), '\0');
  // Byte i takes bits 8i to 8i + 7, lowest first, so Le(0x1234, 2) gives 0x34 0x12. Bytes beyond
  // the count are dropped.
  for (int i = 0; i < bytes; ++i) s[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return s;
}
inline std::string U8(uint8_t v) { return Le(v, 1); }
// Signed values pass through their unsigned type, so -1 becomes FF FF.
inline std::string I16(int16_t v) { return Le(static_cast<uint16_t>(v), 2); }
inline std::string I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
inline std::string U32(uint32_t v) { return Le(v, 4); }
// The double's IEEE bit pattern is written as a little-endian 64-bit integer.
inline std::string F64(double v) { return Le(std::bit_cast<uint64_t>(v), 8); }
inline std::string Text(const std::string& text, size_t width) {
  std::string s = text;
  // The text is cut to width or padded with zero bytes up to it.
  s.resize(width, '\0');
  return s;
}
// The bytes FillPattern puts into a field.
inline std::string Pattern(size_t length, uint8_t seed) {
  std::string s(length, '\0');
  // Byte i is seed + 7i modulo 256; seed 250 gives 250, 1, 8.
  for (size_t i = 0; i < length; ++i) s[i] = static_cast<char>(seed + i * 7);
  return s;
}
inline void FillPattern(void* field, size_t length, uint8_t seed) {
  std::string s = Pattern(length, seed);
  // The field must have room for length bytes.
  std::copy(s.begin(), s.end(), static_cast<char*>(field));
}

struct Field {
  size_t offset;
  std::string bytes;
};

inline void ExpectFields(const std::string& file, std::initializer_list<Field> fields) {
  for (const Field& field : fields) {
    // The assert ends the check as soon as a field lies past the end of the file, so substr never
    // reads out of range.
    ASSERT_LE(field.offset + field.bytes.size(), file.size()) << "field at " << field.offset;
    EXPECT_EQ(file.substr(field.offset, field.bytes.size()), field.bytes)
        << "field at offset " << field.offset;
  }
}

}  // namespace vellumora::model::testing
