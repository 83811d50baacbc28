/*
 * Tests the file helpers: Win32File opening, creating, reading and writing, where Transfer needs
 * every byte and Read accepts a short count; seeking and truncation; writes split into 1024-byte
 * pieces; multi-buffer transfers; length-prefixed strings; and ReplacingFile, which leaves the old
 * file in place until Commit. The short-write test uses POSIX file-size limits and SIGXFSZ to
 * force a partial write.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/TempDir.h"
#include "util/CountedString.h"
#include "util/ReplacingFile.h"
#include "util/Win32File.h"

namespace vellumora::util {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

constexpr TransferDirection kRead = TransferDirection::kRead;
constexpr TransferDirection kWrite = TransferDirection::kWrite;

TEST(Win32File, OpenRefusesWhatIsNotAnExistingRegularFile) {
  TempDir dir;
  Win32File file;
  // A missing path and a folder are both refused.
  EXPECT_FALSE(file.Open(dir.File("missing"), false));
  EXPECT_EQ(file.Name().View(), dir.File("missing"));   // the name is kept even on failure
  EXPECT_FALSE(file.Open(dir.path().string(), false));  // a folder
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Size(), 0u);
}

TEST(Win32File, CreateWriteReopenRead) {
  TempDir dir;
  std::string path = dir.File("data.bin");
  WriteFileBytes(path, "old contents that are longer");
  {
    Win32File file;
    // Create truncates: the longer old contents are gone afterwards.
    ASSERT_TRUE(file.Create(path));  // empties an existing file
    char bytes[] = "hello";
    ASSERT_TRUE(file.Transfer(bytes, 5, kWrite));
    EXPECT_EQ(file.Size(), 5u);
  }
  EXPECT_EQ(ReadFileBytes(path), "hello");

  Win32File file;
  ASSERT_TRUE(file.Open(path, false));
  char buffer[8] = {};
  ASSERT_TRUE(file.Transfer(buffer, 3, kRead));
  EXPECT_EQ(std::string(buffer, 3), "hel");
  EXPECT_EQ(file.Position(), 3);
  EXPECT_EQ(file.BytesRemaining(), 2);
  // Read reports a short count as success; Transfer needs every byte.
  int32_t got = -1;
  // Only 2 of the 5 bytes are left after position 3, so got is 2 and the call still succeeds.
  EXPECT_TRUE(file.Read(buffer, 8, &got));
  EXPECT_EQ(got, 2);
  ASSERT_TRUE(file.Seek(1, SeekOrigin::kBegin));
  // From position 1 only 4 bytes remain, fewer than the 8 asked for.
  EXPECT_FALSE(file.Transfer(buffer, 8, kRead));
  // A file opened for reading only refuses writes.
  ASSERT_TRUE(file.Seek(0, SeekOrigin::kBegin));
  // Open's second argument was false here; SeekAndEndOfFile passes true and may truncate.
  EXPECT_FALSE(file.Transfer(buffer, 1, kWrite));
  file.Close();
  // Close clears the name as well as the handle.
  EXPECT_TRUE(file.Name().Empty());
  EXPECT_FALSE(file.Transfer(buffer, 1, kRead));
}

TEST(Win32File, SeekAndEndOfFile) {
  TempDir dir;
  std::string path = dir.File("seek.bin");
  WriteFileBytes(path, "0123456789");
  Win32File file;
  ASSERT_TRUE(file.Open(path, true));
  int64_t position = -1;
  // In a 10-byte file, -3 from the end is 7, and -2 from there is 5.
  ASSERT_TRUE(file.Seek(-3, SeekOrigin::kEnd, &position));
  EXPECT_EQ(position, 7);
  ASSERT_TRUE(file.Seek(-2, SeekOrigin::kCurrent, &position));
  EXPECT_EQ(position, 5);
  // Seeking before the start fails and leaves the position at 5, where SetEndOfFile then cuts the
  // file.
  EXPECT_FALSE(file.Seek(-100, SeekOrigin::kCurrent));
  ASSERT_TRUE(file.SetEndOfFile());
  file.Close();
  EXPECT_EQ(ReadFileBytes(path), "01234");
}

TEST(Win32File, WritesGoOutInPiecesOf1024Bytes) {
  struct Case {
    int32_t count;
    std::vector<int32_t> pieces;
  };
  // 2500 = 1024 + 1024 + 452; zero and negative counts produce no pieces.
  const Case cases[] = {
      {2500, {1024, 1024, 452}}, {1024, {1024}}, {1025, {1024, 1}}, {0, {}}, {-4, {}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> pieces;
    std::vector<int32_t> offsets;
    ForEachWritePiece(c.count, [&](int32_t offset, int32_t length) {
      offsets.push_back(offset);
      pieces.push_back(length);
      return true;
    });
    EXPECT_EQ(pieces, c.pieces) << c.count;
    for (size_t i = 0; i < offsets.size(); ++i) EXPECT_EQ(offsets[i], 1024 * int32_t(i));
  }
  int calls = 0;
  // The callback succeeds on the first call and fails on the second, so the third piece is never
  // attempted.
  EXPECT_FALSE(ForEachWritePiece(2500, [&](int32_t, int32_t) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);  // stops at the failing piece
}

// A file-size limit makes the second piece come back short: the write must fail, not report
// success with a truncated file.
TEST(Win32File, ShortWriteFails) {
  TempDir dir;
  std::string path = dir.File("limited.bin");
  std::vector<char> data(2500, 'z');
  Win32File file;
  ASSERT_TRUE(file.Create(path));

  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = 1500;
  // Ignoring SIGXFSZ makes an over-limit write return an error instead of ending the process, per
  // POSIX.
  sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  // The first 1024-byte piece fits; the second can only write 476 bytes before reaching 1500.
  bool written = file.Transfer(data.data(), 2500, kWrite);
  // The limit and handler are restored before any expectation can stop the test.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);

  EXPECT_FALSE(written);
  file.Close();
  EXPECT_EQ(ReadFileBytes(path).size(), 1500u);
}

TEST(Win32File, MultiBufferTransfersStopAtTheFirstFailure) {
  TempDir dir;
  std::string path = dir.File("multi.bin");
  WriteFileBytes(path, "aabbc");
  Win32File file;
  ASSERT_TRUE(file.Open(path, false));
  char a[2], b[2], c[2], d[2] = {'?', '?'};
  // The 5-byte file gives a and b two bytes each but c only one.
  EXPECT_FALSE(file.Transfer4(a, b, c, d, 2, kRead));  // the third is short
  EXPECT_EQ(std::string(a, 2), "aa");
  EXPECT_EQ(std::string(b, 2), "bb");
  EXPECT_EQ(std::string(d, 2), "??");  // never reached
  ASSERT_TRUE(file.Seek(0, SeekOrigin::kBegin));
  // After rewinding, two buffers of 2 need only 4 of the 5 bytes.
  EXPECT_TRUE(file.Transfer2(a, b, 2, kRead));

  Win32File out;
  ASSERT_TRUE(out.Create(dir.File("out.bin")));
  char x[] = "xy", y[] = "zw", z[] = "uv";
  // Buffers are written in argument order.
  ASSERT_TRUE(out.Transfer3(x, y, z, 2, kWrite));
  out.Close();
  EXPECT_EQ(ReadFileBytes(dir.File("out.bin")), "xyzwuv");
}

TEST(CountedString, RoundTripAndLayout) {
  TempDir dir;
  std::string path = dir.File("strings.bin");
  constexpr int32_t kCap = 3000;
  std::string long_text(kCap, 'q');
  {
    Win32File file;
    ASSERT_TRUE(file.Create(path));
    // The layout is a 4-byte little-endian length followed by the bytes, with no terminator.
    ASSERT_TRUE(WriteCountedString("abc", file, kCap));
    ASSERT_TRUE(WriteCountedString("", file, kCap));
    // A string exactly at the cap is accepted; one byte more is refused.
    ASSERT_TRUE(WriteCountedString(long_text, file, kCap));
    EXPECT_FALSE(WriteCountedString(long_text + "q", file, kCap));  // writes nothing
  }
  std::string bytes = ReadFileBytes(path);
  // abc with its length, then the empty string's four zero length bytes.
  EXPECT_EQ(bytes.substr(0, 11), std::string("\x03\0\0\0abc\0\0\0\0", 11));
  // The size confirms that the refused string wrote nothing.
  EXPECT_EQ(bytes.size(), 11u + 4u + 3000u);

  Win32File file;
  ASSERT_TRUE(file.Open(path, false));
  std::string text = "stale";
  // Each read replaces the previous contents of text.
  ASSERT_TRUE(ReadCountedString(text, file, kCap));
  EXPECT_EQ(text, "abc");
  ASSERT_TRUE(ReadCountedString(text, file, kCap));
  EXPECT_EQ(text, "");
  ASSERT_TRUE(ReadCountedString(text, file, kCap));
  EXPECT_EQ(text, long_text);
  EXPECT_FALSE(ReadCountedString(text, file, kCap));  // end of file
}

// Lengths read from a file are checked before anything is allocated.
TEST(CountedString, BadLengthsFail) {
  constexpr int32_t kCap = 8;
  struct Case {
    std::string bytes;
    const char* why;
  };
  // Cases: -1, a length of 0x7FFFFFFF backed by 3 bytes, one byte missing, a length cut to 2
  // bytes, and 9 against a cap of 8.
  const Case cases[] = {
      {std::string("\xFF\xFF\xFF\xFF", 4), "negative"},
      {std::string("\xFF\xFF\xFF\x7F", 4) + "abc", "far beyond the file"},
      {std::string("\x05\0\0\0abcd", 8), "one byte short"},
      {std::string("\x05\0", 2), "length itself short"},
      {std::string("\x09\0\0\0", 4) + "abcdefghi", "one above the cap, though the file holds it"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string path = dir.File("bad.bin");
    WriteFileBytes(path, c.bytes);
    Win32File file;
    ASSERT_TRUE(file.Open(path, false));
    std::string text = "unchanged";
    EXPECT_FALSE(ReadCountedString(text, file, kCap)) << c.why;
    // Every failure leaves the output string untouched.
    EXPECT_EQ(text, "unchanged") << c.why;
  }
}

TEST(ReplacingFile, OldFileSurvivesUntilCommit) {
  TempDir dir;
  std::string path = dir.File("saved.bin");
  WriteFileBytes(path, "old");
  {
    ReplacingFile file(path);
    ASSERT_TRUE(file.Begin());
    ASSERT_TRUE(file.File().Write("new!", 4));
    // During writing, the target still holds its old contents.
    EXPECT_EQ(ReadFileBytes(path), "old");
    // Abandoned by leaving the scope.
  }
  EXPECT_EQ(ReadFileBytes(path), "old");
  ReplacingFile file(path);
  ASSERT_TRUE(file.Begin());
  ASSERT_TRUE(file.File().Write("new!", 4));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadFileBytes(path), "new!");
  size_t entries = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    ++entries;
  }
  // Commit leaves only the target in the folder.
  EXPECT_EQ(entries, 1u);  // no temporary file left behind
  ReplacingFile nowhere(dir.File("no/such/folder/file.bin"));
  // Begin fails when the target's folder does not exist.
  EXPECT_FALSE(nowhere.Begin());
}

}  // namespace
}  // namespace vellumora::util
