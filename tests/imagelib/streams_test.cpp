/*
 * Unit tests for the two stream types. PxMemStream reads a caller's bytes or grows a buffer of its
 * own, and PxStdioStream wraps a FILE* that the caller opens and closes. The memory tests check
 * reads that count only whole items, the limits on seeking, how the buffer grows, zero-filled
 * gaps, that writes never reach borrowed bytes, what a closed stream answers and requests whose
 * sizes overflow. The stdio tests check that Size leaves the position alone, that the handle
 * outlives Close, what a null handle does and that buffered write errors show up.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "imagelib/PxMemStream.h"
#include "imagelib/PxStdioStream.h"
#include "support/TempDir.h"

namespace vellumora::imagelib {
namespace {

const char kTen[] = "0123456789";

TEST(PxMemStream, ReadsWholeItemsAndStopsAtTheEnd) {
  PxMemStream stream(kTen, 10);
  char buffer[8] = {};
  ASSERT_TRUE(stream.Seek(8, kSeekSet));
  EXPECT_EQ(stream.Read(buffer, 1, 4), 2u);  // four 1-byte items, two there
  EXPECT_EQ(std::string(buffer, 2), "89");
  ASSERT_TRUE(stream.Seek(8, kSeekSet));
  EXPECT_EQ(stream.Read(buffer, 4, 1), 0u);  // one 4-byte item: 2 bytes copied, no whole item
  // The partial item still moves the position: 8 plus the 2 bytes copied gives 10.
  EXPECT_EQ(stream.Tell(), 10);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(stream.GetByte(), -1);
}

TEST(PxMemStream, SeekPastTheEndIsAnErrorStateAndNegativeSeeksAreRefused) {
  PxMemStream stream(kTen, 10);
  // Seeking to 5 past the end of 10 bytes succeeds and lands at 15, but the stream then reports
  // end and error, and no byte can be read there.
  ASSERT_TRUE(stream.Seek(5, kSeekEnd));
  EXPECT_EQ(stream.Tell(), 15);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_NE(stream.HasError(), 0);
  EXPECT_EQ(stream.GetByte(), -1);
  char c;
  EXPECT_EQ(stream.Read(&c, 1, 1), 0u);

  ASSERT_TRUE(stream.Seek(3, kSeekSet));
  // From position 3, an offset of -4 would give -1, so the seek is refused. The bad origin 7 is
  // refused too, and the position stays at 3.
  EXPECT_FALSE(stream.Seek(-4, kSeekCur));
  EXPECT_FALSE(stream.Seek(0, 7));
  EXPECT_EQ(stream.Tell(), 3);
  EXPECT_EQ(stream.GetByte(), '3');
}

TEST(PxMemStream, OwnedBufferGrowsInWholeStepsAndAtLeastDoubles) {
  PxMemStream stream;
  EXPECT_EQ(stream.Capacity(), 0);
  // The first byte allocates a whole step of 4096.
  ASSERT_TRUE(stream.PutByte(7));
  EXPECT_EQ(stream.Capacity(), 4096);

  PxMemStream other;
  std::string block(4097, 'x');
  // 4097 bytes are one more than a step, so the capacity rounds up to two whole steps, 8192, not
  // to the exact size.
  ASSERT_EQ(other.Write(block.data(), 1, block.size()), block.size());
  EXPECT_EQ(other.Capacity(), 8192);

  // Byte by byte a large buffer stays linear: the capacity doubles rather than creeping.
  PxMemStream big;
  for (int i = 0; i < 100000; ++i) ASSERT_TRUE(big.PutByte(i));
  EXPECT_EQ(big.Size(), 100000);
  // With doubling, the capacity never passes twice the size plus one step, while growing by a
  // fixed step would copy the buffer about 25 times.
  EXPECT_LE(big.Capacity(), 2 * 100000 + 4096);
  // PutByte stores only the low byte of its int, so 99999 is expected back as
  // static_cast<uint8_t>(99999).
  EXPECT_EQ(big.Data()[99999], static_cast<uint8_t>(99999));
}

TEST(PxMemStream, WriteAfterSeekingPastTheEndZeroFillsTheGap) {
  PxMemStream fresh;
  ASSERT_EQ(fresh.Write("ab", 1, 2), 2u);
  // Position 10 is past size 2. The byte written there makes the size 11, and positions 2 to 9
  // read back as zero.
  ASSERT_TRUE(fresh.Seek(10, kSeekSet));
  ASSERT_TRUE(fresh.PutByte('z'));
  EXPECT_EQ(fresh.Size(), 11);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(fresh.Data()), 11),
            std::string("ab\0\0\0\0\0\0\0\0z", 11));
}

TEST(PxMemStream, NeverWritesIntoTheCallersBytes) {
  char bytes[4] = {'a', 'b', 'c', 'd'};
  {
    // The stream reads the caller's array, yet its writes go to a copy: Data shows aXYd, and the
    // array still holds abcd after the stream is gone.
    PxMemStream stream(bytes, 4);
    ASSERT_TRUE(stream.Seek(1, kSeekSet));
    ASSERT_EQ(stream.Write("XY", 1, 2), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.Data()), 4), "aXYd");
  }
  EXPECT_EQ(std::string(bytes, 4), "abcd");
}

TEST(PxMemStream, ClosedStreamAnswersAsOneWithoutBuffer) {
  PxMemStream stream;
  ASSERT_TRUE(stream.PutByte(1));
  ASSERT_TRUE(stream.Close());
  // After Close, each query answers -1 or end-of-stream, and the writes, seek and flush tried here
  // all fail.
  EXPECT_EQ(stream.Tell(), -1);
  EXPECT_EQ(stream.Size(), -1);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(stream.HasError(), -1);
  EXPECT_FALSE(stream.Flush());
  EXPECT_FALSE(stream.Seek(0, kSeekSet));
  EXPECT_EQ(stream.Write("a", 1, 1), 0u);
  EXPECT_FALSE(stream.PutByte(1));
}

TEST(PxMemStream, OversizedRequestsFailWithoutOverflowing) {
  PxMemStream stream(kTen, 10);
  char c;
  // SIZE_MAX times 2 overflows size_t. Both calls are expected to return 0 rather than a count
  // that has wrapped round to a small number.
  EXPECT_EQ(stream.Read(&c, SIZE_MAX, 2), 0u);
  EXPECT_EQ(stream.Write(&c, SIZE_MAX, 2), 0u);
  // INT64_MAX past an end of 10 would overflow int64_t, so the seek fails and the position stays
  // at 0.
  EXPECT_FALSE(stream.Seek(INT64_MAX, kSeekEnd));
  EXPECT_EQ(stream.Tell(), 0);
}

TEST(PxStdioStream, SizeKeepsThePositionAndTheCallersHandleStaysOpen) {
  testing::TempDir dir;
  const std::string path = dir.File("f.bin");
  FILE* file = std::fopen(path.c_str(), "w+b");
  ASSERT_NE(file, nullptr);
  {
    // The stream wraps a handle it does not own. Close is expected to succeed and leave the handle
    // open.
    PxStdioStream stream(file);
    ASSERT_EQ(stream.Write(kTen, 1, 10), 10u);
    ASSERT_TRUE(stream.Seek(3, kSeekSet));
    // Size measures the whole 10-byte file and then puts the position back at 3, so the following
    // GetByte reads '3'.
    EXPECT_EQ(stream.Size(), 10);
    EXPECT_EQ(stream.Tell(), 3);
    EXPECT_EQ(stream.GetByte(), '3');
    // The write lands at position 4, just after the byte read, as the read-back 0123Z56789 shows.
    ASSERT_TRUE(stream.PutByte('Z'));
    EXPECT_TRUE(stream.Close());  // not ours to close
  }
  // Still open: the caller closes it.
  EXPECT_EQ(std::fseek(file, 0, SEEK_SET), 0);
  char buffer[10];
  EXPECT_EQ(std::fread(buffer, 1, 10, file), 10u);
  EXPECT_EQ(std::string(buffer, 10), "0123Z56789");
  EXPECT_EQ(std::fclose(file), 0);
}

TEST(PxStdioStream, WithoutHandleEveryOperationFails) {
  // A null handle: each read, write and seek fails, and the queries report end, error or -1.
  PxStdioStream stream(nullptr);
  char c;
  EXPECT_EQ(stream.Read(&c, 1, 1), 0u);
  EXPECT_EQ(stream.Write(&c, 1, 1), 0u);
  EXPECT_FALSE(stream.Seek(0, kSeekSet));
  EXPECT_EQ(stream.Size(), -1);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_NE(stream.HasError(), 0);
  EXPECT_FALSE(stream.PutByte(1));
  EXPECT_EQ(stream.GetByte(), -1);
  EXPECT_TRUE(stream.Close());
}

TEST(PxStdioStream, WriteErrorsShowInTheErrorIndicator) {
  // /dev/full accepts writes into the stdio buffer but fails when the buffer is flushed. The test
  // is skipped where the device does not exist.
  FILE* full = std::fopen("/dev/full", "wb");
  if (full == nullptr) GTEST_SKIP() << "/dev/full is not available";
  PxStdioStream stream(full);
  EXPECT_EQ(stream.Write(kTen, 1, 10), 10u);  // buffered so far
  // Only the flush reaches the device. Its failure sets the FILE error indicator, which HasError
  // reports.
  EXPECT_FALSE(stream.Flush());
  EXPECT_NE(stream.HasError(), 0);
  std::fclose(full);
}

}  // namespace
}  // namespace vellumora::imagelib
