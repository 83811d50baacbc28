/*
 * Covers the GIF codec using hand-assembled files. Codes packs a list of LZW codes into sub-blocks
 * the way a decoder reads them back. Screen, Control and Frame write the logical screen with its
 * grey table, the graphic control extension and the image descriptor. Decode sets Info().frame
 * before decoding, so tests can pick a frame. The decode tests cover interlacing, LZW edge cases,
 * broken files, frame counting, disposal, tables and extensions. The encode tests round-trip
 * through the decoder and check the written bytes; two comparisons run against gifbuild and
 * ImageMagick when those are installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxImageGIF.h"
#include "imagelib/PxMemStream.h"

namespace vellumora::imagelib {
namespace {

using testkit::ByteWriter;

// LZW codes packed as a standard decoder reads them: the width starts at minimum + 1 and grows
// when the decoder's table reaches the next power of two. Returns the code size byte, the data
// sub-blocks and their terminator.
std::string Codes(int minimum, const std::vector<int>& codes) {
  // With minimum m, clear is 2^m, end is clear + 1, and slot is the next free table entry the
  // decoder will fill.
  const int clear = 1 << minimum;
  int width = minimum + 1, slot = clear + 2;
  bool first = true;
  std::string data;
  uint32_t bits = 0;
  int held = 0;
  // Each code is added above the bits already held, least significant bit first, at the width in
  // force before this code; complete bytes are then moved out.
  for (int code : codes) {
    bits |= static_cast<uint32_t>(code) << held;
    held += width;
    while (held >= 8) {
      data += static_cast<char>(bits & 0xFF);
      bits >>= 8;
      held -= 8;
    }
    // A clear code resets width and slot to match the decoder's reset table.
    if (code == clear) {
      width = minimum + 1;
      slot = clear + 2;
      first = true;
    } else if (first) {
      first = false;
    } else if (slot < 4096 && ++slot == (1 << width) && width < 12) {
      ++width;
    }
  }
  // Leftover bits are padded into a final byte.
  if (held > 0) data += static_cast<char>(bits & 0xFF);
  std::string out(1, static_cast<char>(minimum));
  // Data sub-blocks hold at most 255 bytes, each preceded by its length.
  for (size_t i = 0; i < data.size(); i += 255) {
    const std::string block = data.substr(i, 255);
    out += static_cast<char>(block.size());
    out += block;
  }
  // A zero-length sub-block ends the image data.
  return out + std::string(1, '\0');
}

// Logical screen with a grey global table of `colours` entries (index i is grey i x 10), or
// none.
std::string Screen(int width, int height, int colours) {
  ByteWriter w;
  w.Raw("GIF89a").U16(width).U16(height);
  int size = 0;
  while ((2 << size) < colours) ++size;
  // Global-table flag with the size, then background index 0 and aspect byte 0.
  w.U8(colours > 0 ? 0x80 | size : 0).U8(0).U8(0);
  for (int i = 0; i < (colours > 0 ? 2 << size : 0); ++i) w.Bytes({i * 10, i * 10, i * 10});
  return w.bytes;
}

std::string Control(int disposal, int transparent, int delay = 0) {
  ByteWriter w;
  // Graphic control extension with block size 4; disposal sits in bits 2-4 of the packed byte, and
  // bit 0 is set only when a transparent index is given (-1 means none).
  w.Bytes({0x21, 0xF9, 4, (disposal << 2) | (transparent >= 0 ? 1 : 0)}).U16(delay);
  w.Bytes({transparent >= 0 ? transparent : 0, 0});
  return w.bytes;
}

std::string Frame(int left, int top, int width, int height, uint8_t packed,
                  const std::string& codes, const std::string& local_table = "") {
  ByteWriter w;
  // Packed byte: 0x80 means a local table follows the descriptor, and 0x40 means the frame is
  // interlaced.
  w.U8(0x2C).U16(left).U16(top).U16(width).U16(height).U8(packed);
  return w.bytes + local_table + codes;
}

std::vector<std::vector<int>> Indices(const PxImage& image) {
  std::vector<std::vector<int>> rows;  // from the top
  // Image row Height() - 1 is the top row, so walking y downward lists rows from the top as the
  // file stores them.
  for (int y = image.Height() - 1; y >= 0; --y) {
    rows.emplace_back();
    for (int x = 0; x < image.Width(); ++x) rows.back().push_back(image.IndexAt(x, y));
  }
  return rows;
}

bool Decode(const std::string& bytes, PxImage* image, int frame = 0) {
  // Frames are numbered from 0; frame must be set before the decode because the codec reads it
  // from Info().
  image->Info().frame = frame;
  return testkit::DecodeBytes(bytes, ImageFormat::kGif, image);
}

TEST(GifDecode, InterlacedRowsArriveInPassOrder) {
  // Minimum 4: clear is 16, end is 17, and the ten literal codes give one index per row.
  std::vector<int> codes = {16};
  for (int i = 0; i < 10; ++i) codes.push_back(i);
  codes.push_back(17);
  const std::string file =
      Screen(1, 10, 16) + Frame(0, 0, 1, 10, 0x40, Codes(4, codes)) + std::string(1, 0x3B);
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(Decode(file, &image)) << image.LastError();
  // File lines 0..9 land on rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9 from the top.
  EXPECT_EQ(Indices(image),
            (std::vector<std::vector<int>>{{0}, {5}, {3}, {6}, {2}, {7}, {4}, {8}, {1}, {9}}));
}

TEST(GifDecode, LzwEdgeCases) {
  struct Case {
    const char* name;
    std::vector<int> codes;
    std::vector<int> pixels;  // 4 x 2, from the top
  } cases[] = {
      {"literals", {4, 0, 1, 2, 3, 0, 1, 2, 3, 5}, {0, 1, 2, 3, 0, 1, 2, 3}},
      {"codes not yet in the table", {4, 1, 6, 7, 0, 0, 5}, {1, 1, 1, 1, 1, 1, 0, 0}},
      {"clears at the start and in the middle",
       {4, 4, 4, 2, 6, 4, 3, 3, 6, 3, 5},
       {2, 2, 2, 3, 3, 3, 3, 3}},
      {"first code after a clear beyond the table",
       {4, 7, 1, 1, 1, 1, 1, 1, 1, 5},
       {0, 1, 1, 1, 1, 1, 1, 1}},
      {"code far beyond the table", {4, 2, 7, 1, 1, 1, 1, 1, 5}, {2, 2, 2, 1, 1, 1, 1, 1}},
      {"data ends without an end code", {4, 3, 3, 3, 3, 3}, {3, 3, 3, 3, 3, 0, 0, 0}},
      {"no clear at the start", {2, 2, 2, 2, 2, 2, 2, 2, 5}, {2, 2, 2, 2, 2, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file =
        Screen(4, 2, 4) + Frame(0, 0, 4, 2, 0, Codes(2, c.codes)) + std::string(1, 0x3B);
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(Decode(file, &image)) << image.LastError();
    std::vector<int> pixels;
    for (const auto& row : Indices(image)) pixels.insert(pixels.end(), row.begin(), row.end());
    EXPECT_EQ(pixels, c.pixels);
  }
}

TEST(GifDecode, DataAfterTheEndCodeIsSkippedAndTheNextFrameFollows) {
  // Codes 2, 2, 2 come after the end code inside the same data.
  std::string first = Codes(2, {4, 1, 1, 1, 1, 5, 2, 2, 2});  // codes after the end
  // The extra sub-block goes in before the zero terminator, so the decoder must skip whole
  // sub-blocks to reach the second frame.
  first.insert(first.size() - 1, std::string("\x03xyz", 4));  // and one more sub-block
  const std::string file = Screen(2, 2, 4) + Frame(0, 0, 2, 2, 0, first) +
                           Frame(0, 0, 2, 2, 0, Codes(2, {4, 3, 3, 3, 3, 5})) +
                           std::string(1, 0x3B);
  PxImage image(ImageFormat::kNone);
  // Frame 1 is the second frame, which is all index 3.
  ASSERT_TRUE(Decode(file, &image, 1)) << image.LastError();
  EXPECT_EQ(image.Info().frame_count, 2);
  EXPECT_EQ(Indices(image), (std::vector<std::vector<int>>{{3, 3}, {3, 3}}));
}

// Case notes: a code size of 1 or 10 is refused as corrupt data. Packed byte 0x87 announces a
// 256-entry global table (768 bytes), but only "abc" follows. A 2 x 2 frame at (1, 1) overruns the
// 2 x 2 screen, and a zero-width frame counts as outside it too.
TEST(GifDecode, BrokenFiles) {
  const std::string screen = Screen(2, 2, 4);
  struct Case {
    const char* name;
    std::string file;
    const char* message;  // "" when the decoder gives no text
  } cases[] = {
      {"not a GIF", "GIF7xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", ""},
      {"short", "GIF89a", ""},
      {"no frames", screen + ";", ""},
      {"code size 1", screen + Frame(0, 0, 2, 2, 0, Codes(1, {2, 1, 1, 1, 1, 3})) + ";",
       "Corrupted GIF data"},
      {"code size 10", screen + Frame(0, 0, 2, 2, 0, std::string("\x0A\x01\x00\x00", 4)) + ";",
       "Corrupted GIF data"},
      {"truncated table", std::string("GIF89a\x02\0\x02\0\x87\0\0", 13) + "abc",
       "Corrupted GIF file"},
      {"frame outside the screen", screen + Frame(1, 1, 2, 2, 0, Codes(2, {4, 1, 5})) + ";",
       "GIF frame outside the screen"},
      {"empty frame", screen + Frame(0, 0, 0, 2, 0, Codes(2, {4, 5})) + ";",
       "GIF frame outside the screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage image(ImageFormat::kNone);
    EXPECT_FALSE(Decode(c.file, &image));
    EXPECT_STREQ(image.LastError(), c.message);
    // Every failure leaves the image invalid, including the three cases that give no text.
    EXPECT_FALSE(image.IsValid());
  }
}

TEST(GifDecode, FramesAreCountedAndAFrameBeyondTheLastFails) {
  std::string file = Screen(2, 1, 4);
  // Frame i holds indices i and i + 1, so frame 1 reads {1, 2}.
  for (int i = 0; i < 3; ++i) file += Frame(0, 0, 2, 1, 0, Codes(2, {4, i, i + 1, 5}));
  file += ";";
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(Decode(file, &image, 1)) << image.LastError();
  EXPECT_EQ(Indices(image), (std::vector<std::vector<int>>{{1, 2}}));
  EXPECT_EQ(image.Info().frame_count, 3);

  PxImage beyond(ImageFormat::kNone);
  // Asking for frame 5 fails, but the frames are still counted, giving 3; frame -1 fails as well.
  EXPECT_FALSE(Decode(file, &beyond, 5));
  EXPECT_EQ(beyond.Info().frame_count, 3);
  EXPECT_FALSE(Decode(file, &beyond, -1));
}

TEST(GifDecode, DisposalDecidesWhetherAFrameBuildsOnThePreviousOne) {
  // 1, then 6 = [1,1], 7 = [1,1,1], 8 = [1,1,1,1], then 1 and 1: 12 pixels, all of index 1.
  const std::string base = Frame(0, 0, 4, 3, 0, Codes(2, {4, 1, 6, 7, 8, 1, 1, 5}));  // all 1
  // A 2 x 2 patch at (1, 1) holding 2, 3 / 3, 2; with transparent index 3 only the two 2s are
  // drawn over the base.
  const std::string patch = Frame(1, 1, 2, 2, 0, Codes(2, {4, 2, 3, 3, 2, 5}));
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::vector<int>> expected;
    // When the patch is drawn over the base, background_index is what the first frame gave (-1
    // with no control block, 1 with transparent index 1). When the patch stands alone, it is the
    // patch's own transparent index 3.
    int background;
  } cases[] = {
      {"restore to background: drawn over the previous frame, transparent index skipped",
       Screen(4, 3, 4) + base + Control(2, 3) + patch + ";",
       {{1, 1, 1, 1}, {1, 2, 1, 1}, {1, 1, 2, 1}},
       -1},
      {"do not dispose: the same",
       Screen(4, 3, 4) + Control(0, 1) + base + Control(1, 3) + patch + ";",
       {{1, 1, 1, 1}, {1, 2, 1, 1}, {1, 1, 2, 1}},
       1},
      {"no disposal given: the frame alone",
       Screen(4, 3, 4) + base + Control(0, 3) + patch + ";",
       {{2, 3}, {3, 2}},
       3},
      {"own colour table: the frame alone",
       Screen(4, 3, 4) + base + Control(1, 3) +
           Frame(1, 1, 2, 2, 0x81, Codes(2, {4, 2, 3, 3, 2, 5}), std::string(12, '\x40')) + ";",
       {{2, 3}, {3, 2}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage image(ImageFormat::kNone);
    ASSERT_TRUE(Decode(c.file, &image, 1)) << image.LastError();
    EXPECT_EQ(Indices(image), c.expected);
    EXPECT_EQ(image.Info().background_index, c.background);
  }
}

TEST(GifDecode, PiecesWithoutAGlobalTableMakeOneTrueColourPicture) {
  // Two frames, each with its own table, covering a 4 x 1 screen only together.
  const std::string red_table("\xFF\0\0\xFF\0\0", 6), blue_table("\0\0\xFF\0\0\xFF", 6);
  // The screen has no global table; each 2 x 1 frame has a 2-entry local table (packed 0x80, size
  // 0, 6 bytes) and only covers half of the 4 x 1 screen.
  const std::string file = Screen(4, 1, 0) +
                           Frame(0, 0, 2, 1, 0x80, Codes(2, {4, 0, 0, 5}), red_table) +
                           Frame(2, 0, 2, 1, 0x80, Codes(2, {4, 0, 0, 5}), blue_table) + ";";
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(Decode(file, &image)) << image.LastError();
  EXPECT_EQ(image.BitsPerPixel(), 24);
  EXPECT_EQ(image.Width(), 4);
  // x = 1 lies in the red frame and reads {0, 0, 255, 0}, so PxRgbQuad holds red in its third
  // field; x = 2 lies in the blue frame.
  EXPECT_EQ(image.ColourAt(1, 0), (PxRgbQuad{0, 0, 255, 0}));
  EXPECT_EQ(image.ColourAt(2, 0), (PxRgbQuad{255, 0, 0, 0}));
}

TEST(GifDecode, ExtensionsAndDimensionsOnly) {
  ByteWriter loop;
  // Application extension with an 11-byte identifier, then a 3-byte sub-block: 1, loop count 7
  // (little-endian), and the zero terminator.
  loop.Bytes({0x21, 0xFF, 11}).Raw("NETSCAPE2.0").Bytes({3, 1, 7, 0, 0});
  // A control block with delay 25 and transparent index 2, and a comment in two sub-blocks, of
  // which only the first, "hello", is kept.
  const std::string file = Screen(3, 2, 4) + loop.bytes + Control(0, 2, 25) +
                           std::string("\x21\xFE\x05hello\x03xyz\x00", 13) +
                           Frame(0, 0, 3, 2, 0, Codes(2, {4, 1, 1, 1, 1, 1, 1, 5})) + ";";
  PxImageGIF codec;
  PxMemStream stream(file.data(), static_cast<int64_t>(file.size()));
  ASSERT_TRUE(codec.Decode(&stream)) << codec.LastError();
  EXPECT_EQ(codec.Comment(), "hello");
  EXPECT_EQ(codec.LoopCount(), 7);
  EXPECT_EQ(codec.Info().frame_delay, 25);
  EXPECT_EQ(codec.Info().background_index, 2);

  PxImage dimensions(ImageFormat::kNone);
  // Escape -1 makes the decode read only the size: it succeeds, and the image has width and height
  // but no valid pixels.
  dimensions.Info().escape = -1;
  ASSERT_TRUE(Decode(file, &dimensions));
  EXPECT_FALSE(dimensions.IsValid());
  EXPECT_EQ(dimensions.Width(), 3);
  EXPECT_EQ(dimensions.Height(), 2);
}

TEST(GifDecode, AnimationMadeByGifbuildMatchesImageMagicksFrame) {
  REQUIRE_PROGRAM("gifbuild");
  const std::string im = testkit::ImageMagick();
  if (im.empty()) GTEST_SKIP() << "ImageMagick is not installed";
  const std::string description = R"(screen width 6
screen height 5
screen colors 4
screen map
	rgb 255 000 000 is a
	rgb 000 255 000 is b
	rgb 000 000 255 is c
	rgb 255 255 255 is d
end
netscape loop 3
graphics control
	disposal mode 1
	delay 7
	transparent index -1
end
image
image left 0
image top 0
image bits 6 by 5
aaaaab
abbbbb
accccb
aaaaaa
dddddd
graphics control
	disposal mode 1
	delay 9
	transparent index 3
end
image
image interlaced
image left 1
image top 1
image bits 3 by 3
cdc
ddc
bbd
)";
  std::string error;
  const std::string file = testkit::Pipe({"gifbuild"}, description, &error);
  ASSERT_FALSE(file.empty()) << error;
  // ImageMagick coalesces the animation, drops frame 0 and writes the composed second frame as
  // 8-bit PPM, which serves as the expected picture.
  const std::string oracle = testkit::Pipe(
      {im, "gif:-", "-coalesce", "-delete", "0", "-depth", "8", "ppm:-"}, file, &error);
  ASSERT_FALSE(oracle.empty()) << error;
  PxImage image(ImageFormat::kNone);
  // Frame 1 is the interlaced 3 x 3 patch at (1, 1) with transparent index 3, drawn over the first
  // frame under disposal 1.
  ASSERT_TRUE(Decode(file, &image, 1)) << image.LastError();
  const testkit::Pixels expected = testkit::ReadPnm(oracle);
  EXPECT_EQ(testkit::PixelsOf(image), expected);
  EXPECT_EQ(image.Info().frame_count, 2);
  EXPECT_EQ(image.Info().frame_delay, 9);
}

// --- Encoding ---

std::string Encode(PxImage& image, int codec_option = 0) {
  // codec_option picks the encoder's coder; 0, 1 and 2 are the values these tests use.
  image.Info().codec_option = codec_option;
  return testkit::EncodeToBytes(image, ImageFormat::kGif);
}

TEST(GifEncode, HeaderTableAndGraphicControlFollowTheImage) {
  struct Case {
    int bits;
    uint8_t packed;
  } cases[] = {{1, 0x80}, {4, 0xE3}, {8, 0xE7}};
  for (const Case& c : cases) {
    PxImage image(5, 3, c.bits, ImageFormat::kGif);
    testkit::FillPaletteImage(&image);
    image.Info().background_index = 1;
    image.Info().frame_delay = 300;
    const std::string file = Encode(image);
    // Screen 5 x 3 with background byte 0, so the background_index of 1 does not appear in the
    // screen descriptor.
    EXPECT_EQ(file.substr(0, 13), std::string("GIF89a\x05\0\x03\0", 10) +
                                      static_cast<char>(c.packed) + std::string(2, '\0'));
    // The control block follows the 13-byte header and the 3 x 2^bits byte table. Its bytes show
    // the transparent flag, delay 0x012C = 300, and background_index 1 written as the transparent
    // index.
    const size_t control = 13 + 3 * (size_t{1} << c.bits);
    EXPECT_EQ(file.substr(control, 8), std::string("\x21\xF9\x04\x01\x2C\x01\x01\x00", 8));
    EXPECT_EQ(file.back(), ';');
  }
}

TEST(GifEncode, EveryCoderRoundTripsRunsAndNoise) {
  for (int option : {0, 1, 2}) {
    for (int bits : {1, 4, 8}) {
      SCOPED_TRACE(::testing::Message() << "option " << option << ", " << bits << " bits");
      // 613 columns is not a multiple of any byte or tile width.
      PxImage image(613, 41, bits, ImageFormat::kGif);
      testkit::FillPaletteImage(&image, bits);
      // Long runs of one index, runs that alternate, and noise.
      for (int x = 0; x < 613; ++x) {
        for (int y = 0; y < 10; ++y) image.SetIndexAt(x, y, 1);
        image.SetIndexAt(x, 12, static_cast<uint8_t>(x / 7 % 2));
        image.SetIndexAt(x, 20, static_cast<uint8_t>((x * 2654435761u) >> 24));
      }
      const std::string file = Encode(image, option);
      PxImage back(ImageFormat::kNone);
      ASSERT_TRUE(Decode(file, &back)) << back.LastError();
      EXPECT_EQ(Indices(back), Indices(image));
    }
  }
}

TEST(GifEncode, RunLengthCodesKeepUniformPicturesSmall) {
  PxImage image(500, 500, 8, ImageFormat::kGif);
  image.FillBytes(9);
  // 250000 pixels of one index must stay under 6000 bytes for coders 0 and 2; coder 1 is not held
  // to this.
  EXPECT_LT(Encode(image, 0).size(), 6000u);
  EXPECT_LT(Encode(image, 2).size(), 6000u);
}

TEST(GifEncode, CommentIsCutTo255Bytes) {
  PxImageGIF codec;
  ASSERT_NE(codec.Create(2, 2, 1, ImageFormat::kGif), nullptr);
  codec.SetComment(std::string(300, 'c'));
  PxMemStream out;
  ASSERT_TRUE(codec.Encode(&out));
  const std::string file(reinterpret_cast<const char*>(out.Data()),
                         static_cast<size_t>(out.Size()));
  // The comment extension is found by its 21 FE introducer.
  const size_t at = file.find("\x21\xFE");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(static_cast<uint8_t>(file[at + 2]), 255);
  // One 255-byte sub-block followed by the terminator; the remaining 45 bytes of the 300-byte
  // comment are dropped.
  EXPECT_EQ(file.substr(at + 3, 256), std::string(255, 'c') + std::string(1, '\0'));

  PxImageGIF reader;
  PxMemStream in(file.data(), static_cast<int64_t>(file.size()));
  ASSERT_TRUE(reader.Decode(&in));
  EXPECT_EQ(reader.Comment(), std::string(255, 'c'));
}

TEST(GifEncode, TrueColourIsWrittenAsAMosaicOfSmallFrames) {
  PxImage image(ImageFormat::kBmp);
  testkit::FillRgbImage(&image, testkit::TestPicture(34, 30));
  const std::string file = Encode(image);
  EXPECT_EQ(static_cast<uint8_t>(file[10]), 0x11);  // no global table
  // Four 17 x 15 frames, each with its own 256-entry table (packed byte 0x87).
  for (auto [x, y] : {std::pair{0, 0}, {17, 0}, {0, 15}, {17, 15}}) {
    // 17 x 15 is 255 pixels, so a tile never has more colours than its 256-entry table can hold,
    // and the mosaic can keep every pixel exactly.
    const std::string descriptor =
        ByteWriter().U8(0x2C).U16(x).U16(y).U16(17).U16(15).U8(0x87).bytes;
    EXPECT_NE(file.find(descriptor), std::string::npos) << x << ", " << y;
  }
  PxImageGIF reader;
  PxMemStream in(file.data(), static_cast<int64_t>(file.size()));
  ASSERT_TRUE(reader.Decode(&in)) << reader.LastError();
  EXPECT_EQ(reader.Info().frame_count, 4);
  // The four tiles, decoded as separate frames and composed, must give back the 34 x 30 picture.
  EXPECT_EQ(testkit::PixelsOf(reader), testkit::PixelsOf(image));
}

TEST(GifEncode, MosaicsOfEveryShapeDecodeWhole) {
  // One tile column or one tile row used to be read as a single piece.
  for (auto [w, h] : {std::pair{10, 40}, {40, 10}, {17, 15}, {18, 16}, {1, 1}}) {
    SCOPED_TRACE(::testing::Message() << w << " x " << h);
    PxImage image(ImageFormat::kBmp);
    testkit::FillRgbImage(&image, testkit::TestPicture(w, h, 5));
    PxImage back(ImageFormat::kNone);
    ASSERT_TRUE(Decode(Encode(image), &back)) << back.LastError();
    EXPECT_EQ(testkit::PixelsOf(back), testkit::PixelsOf(image));
  }
}

TEST(GifEncode, MosaicKeepsTheTransparentColour) {
  PxImage image(ImageFormat::kBmp);
  testkit::FillRgbImage(&image, testkit::TestPicture(20, 5, 4));
  // background_index together with background_colour marks the colour written as transparent; one
  // pixel at (3, 3) has that colour.
  image.Info().background_index = 0;
  image.Info().background_colour = PxRgbQuad{10, 20, 30, 0};
  image.SetColourAt(3, 3, PxRgbQuad{10, 20, 30, 0});
  const std::string file = Encode(image);
  // A control block with the transparent flag, delay 0 and index 0 must appear in the mosaic.
  EXPECT_NE(file.find(std::string("\x21\xF9\x04\x01\0\0\0\0", 8)), std::string::npos);
  PxImage back(ImageFormat::kNone);
  ASSERT_TRUE(Decode(file, &back));
  EXPECT_EQ(back.Info().background_index, 0);
  EXPECT_EQ(back.TransparentColour(), (PxRgbQuad{10, 20, 30, 0}));
  EXPECT_EQ(testkit::PixelsOf(back), testkit::PixelsOf(image));
}

TEST(GifEncode, OffsetsWidenTheScreenAndSizesAreCapped) {
  PxImage image(3, 2, 8, ImageFormat::kGif);
  testkit::FillPaletteImage(&image);
  image.Info().x_offset = 5;
  image.Info().y_offset = 1;
  const std::string file = Encode(image);
  // The screen is widened to 3 + 5 = 8 by 2 + 1 = 3 so the frame fits at its offset.
  EXPECT_EQ(file.substr(6, 4), std::string("\x08\0\x03\0", 4));
  PxImage back(ImageFormat::kNone);
  ASSERT_TRUE(Decode(file, &back)) << back.LastError();
  EXPECT_EQ(back.Info().x_offset, 5);
  EXPECT_EQ(Indices(back), Indices(image));

  // 65536 does not fit in GIF's 16-bit width field, so the encode writes nothing and sets a text.
  PxImage wide(65536, 1, 1, ImageFormat::kGif);
  EXPECT_TRUE(Encode(wide).empty());
  EXPECT_STREQ(wide.LastError(), "Image too large for GIF");
}

}  // namespace
}  // namespace vellumora::imagelib
