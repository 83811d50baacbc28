#include "util/Dib.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/BmpFixture.h"
#include "support/ChildProcess.h"
#include "support/StuckFifo.h"
#include "support/TempDir.h"
#include "util/Win32File.h"

namespace vellumora::util {
namespace {

using testing::BmpFields;
using testing::MakeBmp;
using testing::PutLe;

bool Accepts(const std::string& bytes, BmpLayout* layout = nullptr) {
  return CheckBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), layout);
}

TEST(BmpCheck, RowStrideAndColourTableEntries) {
  EXPECT_EQ(BmpRowStride(3, 4), 4);
  EXPECT_EQ(BmpRowStride(5, 24), 16);
  EXPECT_EQ(BmpRowStride(32, 1), 4);
  EXPECT_EQ(BmpRowStride(33, 1), 8);
  EXPECT_EQ(BmpRowStride(3, 16), 8);
  BmpInfoHeader info;
  info.bit_count = 8;
  EXPECT_EQ(BmpColorTableEntries(info), 256);
  info.clr_used = 20;
  EXPECT_EQ(BmpColorTableEntries(info), 20);
  info.clr_used = 0;
  info.bit_count = 24;
  EXPECT_EQ(BmpColorTableEntries(info), 0);
  info.bit_count = 1;
  EXPECT_EQ(BmpColorTableEntries(info), 2);
}

TEST(BmpCheck, AcceptsEveryDepthAndBothRowOrders) {
  for (uint16_t bits : {1, 4, 8, 16, 24, 32}) {
    for (int32_t height : {3, -3}) {
      BmpFields fields;
      fields.width = 5;
      fields.height = height;
      fields.bit_count = bits;
      BmpLayout layout;
      ASSERT_TRUE(Accepts(MakeBmp(fields), &layout)) << bits << " bits, height " << height;
      EXPECT_EQ(layout.row_stride, testing::FieldsStride(fields));
      EXPECT_EQ(layout.abs_height, 3);
    }
  }
  BmpFields masks;
  masks.bit_count = 16;
  masks.compression = kBmpCompressionBitfields;
  masks.masks = true;
  BmpLayout layout;
  ASSERT_TRUE(Accepts(MakeBmp(masks), &layout));
  EXPECT_TRUE(layout.has_masks);
  EXPECT_EQ(layout.masks[0], 0xF800u);
  EXPECT_EQ(layout.bits_offset, 66);
}

// The pixel rows start where the file header says, not merely after the colour table.
TEST(BmpCheck, PixelsStartAtTheBitsOffset) {
  BmpFields fields;
  fields.bit_count = 8;
  fields.clr_used = 2;
  fields.bits_offset = 100;
  std::string bytes = MakeBmp(fields, [](int line, int) { return uint8_t(0x40 + line); });
  Dib dib;
  ASSERT_TRUE(dib.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_EQ(dib.ColorTableEntries(), 2);
  EXPECT_EQ(dib.Bits() - dib.Block().Data(), 100);
  EXPECT_EQ(dib.StoredRow(2)[0], 0x42);
  EXPECT_EQ(dib.ColorTable()[4], 0xFF);  // second grey entry
}

TEST(BmpCheck, RefusesBrokenFiles) {
  auto with = [](auto change) {
    BmpFields fields;
    change(fields);
    return MakeBmp(fields);
  };
  struct Case {
    const char* why;
    std::string bytes;
  };
  std::string not_bm = with([](BmpFields&) {});
  not_bm[0] = 'X';
  std::string short_pixels = with([](BmpFields&) {});
  short_pixels.pop_back();
  std::string far_offset = with([](BmpFields&) {});
  testing::PutLe(far_offset, 10, 0x7FFFFFF0, 4);
  const Case cases[] = {
      {"54 bytes", std::string(MakeBmp(BmpFields{}), 0, 54)},
      {"not BM", not_bm},
      {"core header", with([](BmpFields& s) { s.info_size = 12; })},
      {"v5 header", with([](BmpFields& s) { s.info_size = 124; })},
      {"zero width", with([](BmpFields& s) { s.width = 0; })},
      {"negative width", with([](BmpFields& s) {
         s.width = -4;
         s.pixel_bytes = 16;
       })},
      {"zero height", with([](BmpFields& s) {
         s.height = 0;
         s.pixel_bytes = 16;
       })},
      {"2 bits", with([](BmpFields& s) { s.bit_count = 2; })},
      {"0 bits", with([](BmpFields& s) {
         s.bit_count = 0;
         s.pixel_bytes = 16;
       })},
      {"RLE8", with([](BmpFields& s) { s.compression = 1; })},
      {"JPEG inside", with([](BmpFields& s) {
         s.compression = 4;
         s.bit_count = 24;
       })},
      {"bit fields at 8 bits", with([](BmpFields& s) {
         s.compression = 3;
         s.masks = true;
       })},
      {"bit fields at 24 bits", with([](BmpFields& s) {
         s.compression = 3;
         s.masks = true;
         s.bit_count = 24;
       })},
      {"300 colours at 8 bits", with([](BmpFields& s) { s.clr_used = 300; })},
      {"17 colours at 4 bits", with([](BmpFields& s) {
         s.bit_count = 4;
         s.clr_used = 17;
       })},
      {"300 colours at 24 bits", with([](BmpFields& s) {
         s.bit_count = 24;
         s.clr_used = 300;
       })},
      {"bits inside the colour table", with([](BmpFields& s) { s.bits_offset = 60; })},
      {"bits offset past the end", far_offset},
      {"pixel data one byte short", short_pixels},
      // A header whose image size is small must not excuse missing rows.
      {"trusted image size", with([](BmpFields& s) {
         s.size_image = 1;
         s.pixel_bytes = 1;
       })},
      {"rows times height overflows", with([](BmpFields& s) {
         s.width = 0x7FFFFFFF;
         s.height = -0x7FFFFFFF - 1;
         s.bit_count = 32;
         s.pixel_bytes = 64;
       })},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Accepts(c.bytes)) << c.why;
    Dib dib;
    EXPECT_FALSE(dib.LoadBytes(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()))
        << c.why;
    EXPECT_TRUE(dib.Empty()) << c.why;
  }
}

TEST(Dib, LoadFromFile) {
  testing::TempDir dir;
  Dib dib;
  std::string good = MakeBmp(BmpFields{});
  testing::WriteFileBytes(dir.File("good.bmp"), good);
  ASSERT_TRUE(dib.Load(dir.File("good.bmp")));
  EXPECT_EQ(dib.Block().Size(), static_cast<int32_t>(good.size()));

  testing::WriteFileBytes(dir.File("short.bmp"), good.substr(0, 54));
  EXPECT_FALSE(dib.Load(dir.File("short.bmp")));
  EXPECT_TRUE(dib.Empty());  // a failed load empties a loaded Dib
  EXPECT_FALSE(dib.Load(dir.File("missing.bmp")));
}

// The smallest bitmaps end before the head a file load reads first; followed by a few bytes,
// they must load as exactly their own bytes (the loader once copied its whole head into a block
// sized to the bitmap, writing past it).
TEST(Dib, LoadsBitmapsThatEndInsideTheFirstHead) {
  testing::TempDir dir;
  struct Case {
    int32_t width;
    uint16_t bits;
  };
  const Case cases[] = {{1, 24}, {2, 16}, {1, 32}, {1, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x 1 at " + std::to_string(c.bits));
    BmpFields fields;
    fields.width = c.width;
    fields.height = 1;
    fields.bit_count = c.bits;
    const std::string bitmap = MakeBmp(fields, [](int, int at) { return uint8_t(0xA0 + at); });
    ASSERT_LT(bitmap.size(), static_cast<size_t>(kBmpHeadBytes));
    for (size_t trailing : {size_t{0}, size_t{1}, size_t{8}, size_t{100}}) {
      const std::string path = dir.File("small.bmp");
      testing::WriteFileBytes(path, bitmap + std::string(trailing, 'z'));
      Dib dib;
      ASSERT_TRUE(dib.Load(path)) << trailing << " trailing bytes";
      ASSERT_EQ(dib.Block().Size(), static_cast<int32_t>(bitmap.size()));
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(dib.Block().Data()), bitmap.size()),
                bitmap);
      EXPECT_EQ(dib.StoredRow(0)[0], 0xA0);
    }
  }
}

// A file named by a project may be anything: only a regular file is read, and only as much of
// it as the headers describe, which must stay below the cap.
TEST(Dib, ReadsOnlyRegularFilesOfABoundedSize) {
  testing::TempDir dir;
  Dib dib;
  ASSERT_EQ(::mkfifo(dir.File("pipe.bmp").c_str(), 0600), 0);
  EXPECT_FALSE(dib.Load(dir.File("pipe.bmp")));  // returns at once, no writer needed
  EXPECT_FALSE(dib.Load(dir.path().string()));

  // Bytes after the last pixel row are not read.
  const std::string good = MakeBmp(BmpFields{});
  testing::WriteFileBytes(dir.File("tail.bmp"), good + std::string(1000, 'x'));
  ASSERT_TRUE(dib.Load(dir.File("tail.bmp")));
  EXPECT_EQ(dib.Block().Size(), static_cast<int32_t>(good.size()));

  // A sound bitmap above the cap is refused from its headers (the file is sparse, so nothing
  // large is written to disk).
  BmpFields huge;
  huge.width = 10000;
  huge.height = 8000;
  huge.bit_count = 32;
  huge.pixel_bytes = 0;
  const std::string headers = MakeBmp(huge);
  testing::WriteFileBytes(dir.File("huge.bmp"), headers);
  std::filesystem::resize_file(dir.File("huge.bmp"), headers.size() + 10000ull * 8000 * 4);
  EXPECT_FALSE(dib.Load(dir.File("huge.bmp")));
  EXPECT_TRUE(dib.Empty());
}

// Bitmaps written by ImageMagick, the way users' files arrive.
TEST(Dib, LoadsFilesMadeByImageMagick) {
  if (!testing::HaveProgram("convert")) GTEST_SKIP() << "ImageMagick missing";
  testing::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int32_t width, height, bits;
  };
  const Case cases[] = {
      {{"-size", "5x3", "xc:red", "-type", "TrueColor"}, 5, 3, 24},
      {{"rose:", "-resize", "7x5!", "-type", "Palette", "-colors", "40"}, 7, 5, 8},
      {{"rose:", "-resize", "6x3!", "-type", "Palette", "-colors", "12"}, 6, 3, 4},
      {{"-size", "9x4", "pattern:checkerboard", "-type", "Bilevel"}, 9, 4, 1},
  };
  for (const Case& c : cases) {
    std::string path = dir.File("made.bmp");
    std::vector<std::string> argv = {"convert"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.push_back("-compress");
    argv.push_back("None");
    argv.push_back("BMP3:" + path);
    auto result = testing::RunProcess(argv);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    Dib dib;
    ASSERT_TRUE(dib.Load(path)) << c.width << "x" << c.height;
    EXPECT_EQ(dib.Width(), c.width);
    EXPECT_EQ(dib.AbsHeight(), c.height);
    EXPECT_EQ(dib.BitCount(), c.bits);
  }
}

// Names of label images and patterns come from project and settings files: whatever they name,
// loading neither waits (a FIFO) nor reads much of a file that is no bitmap or too large a one.
TEST(Dib, RefusesOtherFilesWithoutWaitingOrReadingThem) {
  testing::TempDir dir;
  testing::StuckFifo fifo(dir.File("fifo.bmp"));
  ASSERT_TRUE(fifo.Made());
  // Sparse files: large on paper, nothing on disk.
  const auto sparse = [&](const std::string& name, const std::string& head, int64_t size) {
    const std::string path = dir.File(name);
    testing::WriteFileBytes(path, head);
    EXPECT_EQ(::truncate(path.c_str(), size), 0);
    return path;
  };
  // 12000 x 12000 at 24 bits: 432 MB of pixels.
  std::string huge_bmp = MakeBmp(BmpFields{}).substr(0, 54);
  PutLe(huge_bmp, 18, 12000, 4);
  PutLe(huge_bmp, 22, 12000, 4);
  PutLe(huge_bmp, 28, 24, 2);
  PutLe(huge_bmp, 10, 54, 4);
  struct Case {
    const char* what;
    std::string path;
  };
  const Case cases[] = {
      {"a FIFO", fifo.Path()},
      {"a folder", dir.path().string()},
      {"a device", "/dev/zero"},
      {"600 MB that are no bitmap", sparse("big.gif", "GIF89a", int64_t{600} << 20)},
      {"a bitmap larger than a label image may be", sparse("huge.bmp", huge_bmp, 54 + 432000000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t before = testing::BytesReadSoFar();
    Dib dib;
    EXPECT_FALSE(dib.Load(c.path));
    EXPECT_TRUE(dib.Empty());
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(ReadWholeFile(c.path, 1 << 20, &bytes));
    EXPECT_LT(testing::BytesReadSoFar() - before, 4096);
  }
  EXPECT_FALSE(fifo.HadToRelease()) << "an open waited on the FIFO";
}

TEST(Dib, ReadsOnlyTheBytesItsHeadersSay) {
  testing::TempDir dir;
  const std::string good = MakeBmp(BmpFields{});
  testing::WriteFileBytes(dir.File("tail.bmp"), good + std::string(100000, 'x'));
  Dib dib;
  const int64_t before = testing::BytesReadSoFar();
  ASSERT_TRUE(dib.Load(dir.File("tail.bmp")));
  EXPECT_LT(testing::BytesReadSoFar() - before, 4096);
  EXPECT_EQ(dib.Block().Size(), static_cast<int32_t>(good.size()));
  EXPECT_EQ(dib.Width(), 4);
}

}  // namespace
}  // namespace vellumora::util
