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
#include "util/DibPixels.h"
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

// The drawing takes at most 2^26 pixels: a bitmap with more is refused by its headers alone,
// whatever its size in bytes, by every loader.
TEST(BmpCheck, RefusesMorePixelsThanTheDrawingTakes) {
  struct Case {
    int32_t width;
    int32_t height;
    bool accepted;
  };
  for (const Case& c : {Case{8192, 8192, true}, Case{8192, -8193, false},
                        Case{(1 << 26) + 1, 1, false}, Case{16384, 4096, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    BmpFields fields;
    fields.width = c.width;
    fields.height = c.height;
    fields.bit_count = 1;
    const std::string bytes = MakeBmp(fields);
    EXPECT_EQ(Accepts(bytes), c.accepted);
    int64_t end = 0;
    EXPECT_EQ(CheckBmpHeaders(reinterpret_cast<const uint8_t*>(bytes.data()), kBmpHeadBytes,
                              static_cast<int64_t>(bytes.size()), nullptr, &end),
              c.accepted);
    Dib dib;
    EXPECT_EQ(dib.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              c.accepted);
  }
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
      {"v5 size over a 40-byte layout", with([](BmpFields& s) { s.info_size = 124; })},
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

std::string Bytes(const Dib& dib) {
  return std::string(reinterpret_cast<const char*>(dib.Block().Data()),
                     static_cast<size_t>(dib.Block().Size()));
}

// A file with a later header holds the same picture as one with the 40-byte header: loaded, it
// becomes exactly that file, whatever the depth, row order or masks, so everything that reads
// a Dib sees the layout it always did. The masks, colour space and any gap before the rows are
// not kept.
TEST(Dib, LaterHeadersBecomeThe40ByteLayout) {
  struct Depth {
    uint16_t bits;
    bool masks;
  };
  const Depth depths[] = {{1, false}, {4, false},  {8, false},  {16, false},
                          {16, true}, {24, false}, {32, false}, {32, true}};
  testing::TempDir dir;
  for (const Depth& depth : depths) {
    for (int32_t height : {3, -3}) {
      BmpFields fields;
      fields.width = 5;
      fields.height = height;
      fields.bit_count = depth.bits;
      fields.compression = depth.masks ? kBmpCompressionBitfields : kBmpCompressionRgb;
      fields.masks = depth.masks;
      fields.size_image = static_cast<uint32_t>(testing::FieldsStride(fields) * 3);
      const std::string plain =
          MakeBmp(fields, [](int line, int at) { return uint8_t(17 * line + 3 * at + 1); });
      for (uint32_t header : {108u, 124u}) {
        for (size_t gap : {size_t{0}, size_t{6}}) {
          SCOPED_TRACE(std::to_string(depth.bits) + (depth.masks ? " bits with masks" : " bits") +
                       ", height " + std::to_string(height) + ", header " + std::to_string(header) +
                       ", gap " + std::to_string(gap));
          const std::string later = testing::WithLaterHeader(plain, header, 0xFF000000u, gap);
          Dib dib;
          ASSERT_TRUE(dib.LoadBytes(reinterpret_cast<const uint8_t*>(later.data()), later.size()));
          EXPECT_EQ(Bytes(dib), plain);
          EXPECT_EQ(dib.Info().size, 40u);
          EXPECT_EQ(dib.Layout().has_masks, depth.masks);
          // From a file, with bytes after the rows that are not read.
          testing::WriteFileBytes(dir.File("later.bmp"), later + "trailing");
          Dib from_file;
          ASSERT_TRUE(from_file.Load(dir.File("later.bmp")));
          EXPECT_EQ(Bytes(from_file), plain);
          EXPECT_FALSE(IsPlainBmp(reinterpret_cast<const uint8_t*>(later.data()), later.size()));
        }
      }
      EXPECT_TRUE(IsPlainBmp(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()));
    }
  }
}

// Only pictures that the 40-byte layout can hold as they are: other compressions and other
// header sizes stay refused, and so does a header that the file cuts short.
TEST(Dib, LaterHeadersWithOtherContentsAreRefused) {
  BmpFields plain_fields;
  plain_fields.bit_count = 24;
  const std::string plain = MakeBmp(plain_fields);
  const auto later = [&](uint32_t header, size_t at, uint32_t value) {
    std::string bytes = testing::WithLaterHeader(plain, header);
    PutLe(bytes, at, value, 4);
    return bytes;
  };
  BmpFields eight_bits;
  eight_bits.bit_count = 8;
  struct Case {
    const char* why;
    std::string bytes;
  };
  const Case cases[] = {
      {"RLE8", later(124, 30, 1)},
      {"RLE4", later(124, 30, 2)},
      {"JPEG inside", later(124, 30, 4)},
      {"PNG inside", later(108, 30, 5)},
      {"bit fields with alpha as a compression", later(124, 30, 6)},
      {"bit fields at 24 bits", later(124, 30, 3)},
      {"RLE8 at 8 bits",
       [&] {
         std::string bytes = testing::WithLaterHeader(MakeBmp(eight_bits), 124);
         PutLe(bytes, 30, 1, 4);
         return bytes;
       }()},
      {"a 52-byte header", later(124, 14, 52)},
      {"a 56-byte header", later(124, 14, 56)},
      {"the OS/2 64-byte header", later(124, 14, 64)},
      {"a header larger than v5", later(124, 14, 128)},
      {"a v5 header cut short", testing::WithLaterHeader(plain, 124).substr(0, 100)},
      {"rows before the end of the header", later(124, 10, 100)},
  };
  testing::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(Accepts(c.bytes));
    Dib dib;
    EXPECT_FALSE(dib.LoadBytes(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()));
    testing::WriteFileBytes(dir.File("refused.bmp"), c.bytes);
    EXPECT_FALSE(dib.Load(dir.File("refused.bmp")));
    EXPECT_TRUE(dib.Empty());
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

// ImageMagick's own writer, as users run it ("convert photo.png photo.bmp"): later headers,
// with bit-field masks for 16 and 32 bits. Every pixel comes out as ImageMagick reads it back;
// a 32-bit picture's alpha is not drawn, so its colour is the stored one.
TEST(Dib, LoadsImageMagicksDefaultBitmapsWithTheirPixels) {
  if (!testing::HaveProgram("convert")) GTEST_SKIP() << "ImageMagick missing";
  testing::TempDir dir;
  constexpr int kWidth = 13, kHeight = 9;
  std::string source = "P6\n13 9\n255\n";
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      source += {static_cast<char>(x * 19), static_cast<char>(y * 28),
                 static_cast<char>((x * 7 + y * 13) % 256)};
  testing::WriteFileBytes(dir.File("source.ppm"), source);
  struct Case {
    const char* name;
    std::vector<std::string> options;
    uint32_t header;
    int32_t bits;
    int tolerance;  // 16-bit channels are widened to 8 bits by rounding here and by ImageMagick
  };
  const Case cases[] = {
      {"24", {}, 124, 24, 0},
      {"32 with alpha",
       {"-alpha", "on", "-channel", "A", "-fx", "(i+j)%3/2", "+channel"},
       124,
       32,
       0},
      {"16 as 5-6-5", {"-define", "bmp:subtype=RGB565"}, 124, 16, 1},
      {"16 as 5-5-5", {"-define", "bmp:subtype=RGB555"}, 124, 16, 1},
      {"8", {"-type", "Palette", "-colors", "200", "-compress", "None"}, 124, 8, 0},
      {"4", {"-type", "Palette", "-colors", "16"}, 124, 4, 0},
      {"1", {"-monochrome"}, 108, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bmp = dir.File("made.bmp");
    std::vector<std::string> make = {"convert", dir.File("source.ppm")};
    make.insert(make.end(), c.options.begin(), c.options.end());
    make.push_back(bmp);
    ASSERT_EQ(testing::RunProcess(make).exit_code, 0);
    const std::string made = testing::ReadFileBytes(bmp);
    ASSERT_GT(made.size(), 30u);
    ASSERT_EQ(static_cast<uint8_t>(made[14]), c.header);  // the header ImageMagick chose
    const std::string back = dir.File("back.ppm");
    ASSERT_EQ(testing::RunProcess({"convert", bmp, "-depth", "8", back}).exit_code, 0);
    const std::string reference = testing::ReadFileBytes(back);
    const size_t pixels_at = reference.size() - 3 * kWidth * kHeight;
    ASSERT_EQ(reference.substr(0, pixels_at), "P6\n13 9\n255\n");

    Dib dib;
    ASSERT_TRUE(dib.Load(bmp));
    EXPECT_EQ(dib.Info().size, 40u);
    EXPECT_EQ(dib.BitCount(), c.bits);
    ASSERT_EQ(dib.Width(), kWidth);
    ASSERT_EQ(dib.AbsHeight(), kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::optional<ColorRef> ours = PixelColorAt(dib, x, y);
        ASSERT_TRUE(ours.has_value());
        const uint8_t* theirs =
            reinterpret_cast<const uint8_t*>(reference.data()) + pixels_at + 3 * (y * kWidth + x);
        ASSERT_NEAR(ColorRefRed(*ours), theirs[0], c.tolerance) << x << "," << y;
        ASSERT_NEAR(ColorRefGreen(*ours), theirs[1], c.tolerance) << x << "," << y;
        ASSERT_NEAR(ColorRefBlue(*ours), theirs[2], c.tolerance) << x << "," << y;
      }
    }
  }
  // Its default for a picture of many colours is run-length encoded: refused, as ever.
  const std::string rle = dir.File("rle.bmp");
  ASSERT_EQ(testing::RunProcess(
                {"convert", dir.File("source.ppm"), "-type", "Palette", "-colors", "200", rle})
                .exit_code,
            0);
  Dib dib;
  EXPECT_FALSE(dib.Load(rle));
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
  BmpFields small_v5;
  small_v5.bit_count = 24;
  std::string huge_v5 = testing::WithLaterHeader(MakeBmp(small_v5), 124).substr(0, 138);
  PutLe(huge_v5, 18, 12000, 4);
  PutLe(huge_v5, 22, 12000, 4);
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
      {"the same with a v5 header", sparse("huge5.bmp", huge_v5, 138 + 432000000)},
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
  for (const std::string& file : {good, testing::WithLaterHeader(good, 124)}) {
    testing::WriteFileBytes(dir.File("tail.bmp"), file + std::string(100000, 'x'));
    Dib dib;
    const int64_t before = testing::BytesReadSoFar();
    ASSERT_TRUE(dib.Load(dir.File("tail.bmp")));
    EXPECT_LT(testing::BytesReadSoFar() - before, 4096);
    EXPECT_EQ(dib.Block().Size(), static_cast<int32_t>(good.size()));
    EXPECT_EQ(dib.Width(), 4);
  }
}

}  // namespace
}  // namespace vellumora::util
