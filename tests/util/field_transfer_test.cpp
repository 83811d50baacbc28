/*
 * Checks FieldSequence, which moves each field between a variable and a Win32File in the direction
 * it is given, so one chain of calls both writes and reads a layout. Each test writes inside a
 * block that ends the file before its bytes are checked, then reopens the file to read the fields
 * back. ok() tells whether every field in the chain moved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/TempDir.h"
#include "util/FieldTransfer.h"

namespace vellumora::util {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

constexpr TransferDirection kRead = TransferDirection::kRead;
constexpr TransferDirection kWrite = TransferDirection::kWrite;

// Every field type written as its exact little-endian bytes, and read back from them.
TEST(FieldTransfer, GoldenBytesBothWays) {
  TempDir dir;
  std::string path = dir.File("fields.bin");
  uint8_t u8 = 0xAB;
  int16_t i16 = -2;
  uint16_t u16 = 0x1234;
  int32_t i32 = -100000;
  uint32_t u32 = 0xDEADBEEF;
  double f64 = 1.5;
  char text[5] = {'a', 'b', 0, 'x', 0};
  {
    Win32File file;
    ASSERT_TRUE(file.Create(path));
    FieldSequence fields(file, kWrite);
    fields.U8(u8).I16(i16).U16(u16).I32(i32).U32(u32).F64(f64).Bytes(text);
    ASSERT_TRUE(fields.ok());
  }
  // Each field in little-endian order: -2 is FE FF, -100000 is 0xFFFE7960 and so 60 79 FE FF, and
  // 1.5 is 0x3FF8000000000000 with its top bytes last. The length is given because the text holds
  // NULs.
  const std::string expected(
      "\xAB"
      "\xFE\xFF"
      "\x34\x12"
      "\x60\x79\xFE\xFF"
      "\xEF\xBE\xAD\xDE"
      "\x00\x00\x00\x00\x00\x00\xF8\x3F"
      "ab\0x\0",
      1 + 2 + 2 + 4 + 4 + 8 + 5);
  ASSERT_EQ(ReadFileBytes(path), expected);

  uint8_t r8 = 0;
  int16_t r16 = 0;
  uint16_t ru16 = 0;
  int32_t r32 = 0;
  uint32_t ru32 = 0;
  double rf = 0;
  char rtext[5] = {};
  Win32File file;
  ASSERT_TRUE(file.Open(path, false));
  FieldSequence fields(file, kRead);
  fields.U8(r8).I16(r16).U16(ru16).I32(r32).U32(ru32).F64(rf).Bytes(rtext);
  ASSERT_TRUE(fields.ok());
  EXPECT_EQ(r8, u8);
  EXPECT_EQ(r16, i16);
  EXPECT_EQ(ru16, u16);
  EXPECT_EQ(r32, i32);
  EXPECT_EQ(ru32, u32);
  EXPECT_EQ(rf, f64);
  EXPECT_EQ(std::string(rtext, 5), std::string(text, 5));
}

TEST(FieldTransfer, ArraysAndSpecialDoubles) {
  TempDir dir;
  std::string path = dir.File("arrays.bin");
  int16_t shorts[3] = {1, -1, 300};
  double doubles[3] = {-0.0, NAN, 1e300};
  {
    Win32File file;
    ASSERT_TRUE(file.Create(path));
    FieldSequence fields(file, kWrite);
    fields.I16Array(shorts).F64Array(doubles);
    ASSERT_TRUE(fields.ok());
  }
  // Only the three shorts are compared: 300 is 0x012C, written as 2C 01.
  EXPECT_EQ(ReadFileBytes(path).substr(0, 6), std::string("\x01\0\xFF\xFF\x2C\x01", 6));
  int16_t rshorts[3] = {};
  double rdoubles[3] = {};
  Win32File file;
  ASSERT_TRUE(file.Open(path, false));
  FieldSequence fields(file, kRead);
  fields.I16Array(rshorts).F64Array(rdoubles);
  ASSERT_TRUE(fields.ok());
  EXPECT_EQ(rshorts[2], 300);
  // -0.0 compares equal to 0.0, so only its sign bit shows that it came back unchanged.
  EXPECT_TRUE(std::signbit(rdoubles[0]));
  EXPECT_TRUE(std::isnan(rdoubles[1]));
  EXPECT_EQ(rdoubles[2], 1e300);
}

// After the first field that cannot be moved, nothing further is read or changed.
TEST(FieldTransfer, SequenceStopsAtTheFirstFailure) {
  TempDir dir;
  std::string path = dir.File("short.bin");
  // A 7 in four bytes, then only two bytes where the second int32 needs four.
  WriteFileBytes(path, std::string("\x07\0\0\0\x01\0", 6));
  Win32File file;
  ASSERT_TRUE(file.Open(path, false));
  int32_t first = 0, second = 99;
  int16_t third = 99;
  FieldSequence fields(file, kRead);
  fields.I32(first).I32(second).I16(third);
  EXPECT_FALSE(fields.ok());
  EXPECT_EQ(first, 7);
  EXPECT_EQ(second, 99);  // short read leaves the value alone
  EXPECT_EQ(third, 99);   // skipped, although two bytes remain
  // 4 bytes for the first field plus the 2 that the short read took.
  EXPECT_EQ(file.Position(), 6);
}

}  // namespace
}  // namespace vellumora::util
