// The label images of a page or a run read from their files: each file once, however many
// image records name it, with the pictures the drawing has always had; what cannot be read or
// held (a bitmap too large to draw, no memory) is answered as unreadable, and nothing ends the
// program.

#include <gtest/gtest.h>
#include <malloc.h>

#include <QImage>
#include <array>
#include <string>
#include <vector>

#include "model/Image.h"
#include "render/DcTestSupport.h"
#include "render/drawing/LabelImageSet.h"
#include "support/AddressSpaceCeiling.h"
#include "support/BmpFixture.h"
#include "support/ImageMagickBmp.h"
#include "support/TempDir.h"
#include "util/Dib.h"

namespace vellumora::render {
namespace {

using testing::BitFieldFixture;
using testing::BuildBmpFile;
using testing::DibFixture;
using testing::Fixture;
using vellumora::testing::WriteFileBytes;

using Records = std::array<model::Image, LabelImageSet::kCount>;

constexpr ColorRef kWhiteRef = 0xFFFFFF;
constexpr ColorRef kRedRef = 0x0000FF;
constexpr ColorRef kAbsentRef = 0x030201;  // in no picture below

// 24 bits, a white frame around red: the records' default transparent colour occurs.
std::vector<uint8_t> FramedPicture(int width, int height, uint32_t inside = 0xFF0000) {
  return BuildBmpFile(Fixture(24, width, height), [=](int x, int y) {
    const bool frame = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
    return frame ? 0xFFFFFFu : inside;
  });
}

// A record showing that file, without transparent colours, or with these.
model::Image Showing(const std::string& path, std::vector<ColorRef> transparent = {}) {
  model::Image image;
  image.used = 1;
  EXPECT_TRUE(image.SetFilePath(path));
  image.transparent = transparent.empty() ? 0 : 1;
  for (size_t i = 0; i < static_cast<size_t>(model::Image::kMaxTransparentColors); ++i)
    image.transparent_colors[i] = i < transparent.size() ? transparent[i] : model::Image::kNoColor;
  return image;
}

bool SharePixels(const DeviceImage& a, const DeviceImage& b) {
  return !a.IsNull() && a.Image().constBits() == b.Image().constBits() &&
         a.Image().cacheKey() == b.Image().cacheKey();
}

class LabelImageFiles : public ::testing::Test {
 protected:
  // Large blocks mapped apart and given back as they are freed (no dynamic threshold that
  // would keep them in the heap), so that the address space measures what is held.
  static void SetUpTestSuite() { mallopt(M_MMAP_THRESHOLD, 128 * 1024); }

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = dir_.File(name);
    WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
  }

  vellumora::testing::TempDir dir_;
};

// Which slots share a picture: those asking for no transparent colour share the file's own,
// those asking for the same colours (in any order, listed twice or not) share one picture
// with them made transparent, and colours that do not occur leave the file's own picture.
TEST_F(LabelImageFiles, SlotsNamingOneFileShareItsPicture) {
  const std::string path = Write("framed.bmp", FramedPicture(40, 20));
  struct Case {
    const char* what;
    std::array<std::vector<ColorRef>, 4> transparent;
    std::array<int, 4> picture;  // slots with the same number share one picture
    std::array<bool, 4> see_through;
  };
  const Case cases[] = {
      {"four opaque", {}, {0, 0, 0, 0}, {false, false, false, false}},
      {"four with white",
       {{{kWhiteRef}, {kWhiteRef}, {kWhiteRef}, {kWhiteRef}}},
       {0, 0, 0, 0},
       {true, true, true, true}},
      {"two opaque, two with white",
       {{{}, {kWhiteRef}, {}, {kWhiteRef}}},
       {0, 1, 0, 1},
       {false, true, false, true}},
      {"the same colours in another order",
       {{{kWhiteRef, kRedRef}, {kRedRef, kWhiteRef, kRedRef}, {kRedRef}, {kRedRef, kAbsentRef}}},
       {0, 0, 1, 1},
       {true, true, true, true}},
      {"a colour that does not occur",
       {{{kAbsentRef}, {}, {kWhiteRef}, {kAbsentRef, kAbsentRef}}},
       {0, 0, 1, 0},
       {false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Records records;
    for (size_t i = 0; i < records.size(); ++i) records[i] = Showing(path, c.transparent[i]);
    LabelImageSet images;
    EXPECT_TRUE(images.Load(records).empty());
    for (int i = 0; i < LabelImageSet::kCount; ++i) {
      ASSERT_FALSE(images.At(i).IsNull()) << i;
      EXPECT_EQ(images.At(i).HasTransparency(), c.see_through[i]) << i;
      for (int j = 0; j < i; ++j)
        EXPECT_EQ(SharePixels(images.At(i), images.At(j)), c.picture[i] == c.picture[j])
            << i << " and " << j;
    }
    // A copy of the set, as the close-up keeps, holds no picture of its own.
    const LabelImageSet copy = images;
    EXPECT_TRUE(SharePixels(copy.At(3), images.At(3)));
  }
}

// A picture for the four slots is held once: with room for one picture and a little more, the
// four of them load (before, each slot held its bitmap and its own converted picture). When
// the slots' transparent colours make them differ, a second picture is needed; without room
// for it, the file is answered as unreadable and no slot keeps a part of it.
TEST_F(LabelImageFiles, FourSlotsHoldOnePicture) {
  const int side = 2000;  // 16 MB as drawn
  const std::string path = Write("large.bmp", FramedPicture(side, side));
  const int64_t picture = int64_t{side} * side * 4;
  Records same;
  for (model::Image& record : same) record = Showing(path, {kWhiteRef});
  Records differing = same;
  differing[2] = differing[3] = Showing(path);
  LabelImageSet images;
  {
    vellumora::testing::ScopedAddressSpaceCeiling ceiling(picture + picture / 2);
    EXPECT_TRUE(images.Load(same).empty());
    for (int i = 0; i < LabelImageSet::kCount; ++i) EXPECT_FALSE(images.At(i).IsNull()) << i;
    images.Clear();
    EXPECT_EQ(images.Load(differing), std::vector<std::string>{path});
    for (int i = 0; i < LabelImageSet::kCount; ++i) EXPECT_TRUE(images.At(i).IsNull()) << i;
  }
  EXPECT_TRUE(images.Load(differing).empty());
  EXPECT_TRUE(SharePixels(images.At(0), images.At(1)));
  EXPECT_TRUE(SharePixels(images.At(2), images.At(3)));
  EXPECT_FALSE(SharePixels(images.At(0), images.At(2)));
}

// Every kind of bitmap a label may show gives, read straight from its file, the picture it
// gave through the loaded bitmap: every depth, palettes, bit fields, both row orders, padded
// rows, pictures read in several pieces, and transparent colours that occur or not.
TEST_F(LabelImageFiles, PicturesAreTheOnesTheLoadedBitmapsGave) {
  struct Case {
    const char* what;
    DibFixture fixture;
    std::function<uint32_t(int, int)> value;
  };
  std::vector<uint32_t> grey(256);
  for (uint32_t i = 0; i < 256; ++i) grey[i] = i * 0x010101u;
  const std::vector<uint32_t> sixteen = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0,        0x808080,
                                         0x123456, 0x654321, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0x400000,
                                         0x004000, 0x000040, 0x111111, 0xEEEEEE};
  const auto pattern = [](int x, int y) { return static_cast<uint32_t>(x * 7 + y * 13); };
  const std::vector<Case> cases = {
      {"1 bit", Fixture(1, 13, 5, {0xFFFFFF, 0x0000FF}), pattern},
      {"4 bits, top-down", Fixture(4, 13, -5, sixteen), pattern},
      {"8 bits", Fixture(8, 13, 5, grey), [](int x, int y) { return x % 3 ? 255u : x * 9u + y; }},
      {"16 bits, 5-5-5", Fixture(16, 13, 5),
       [](int x, int y) { return x % 4 ? 0x7FFFu : x * 911u + y * 37u; }},
      {"16 bits, 5-6-5 fields", BitFieldFixture(16, 13, -5, 0xF800, 0x07E0, 0x001F),
       [](int x, int y) { return x % 4 ? 0xFFFFu : x * 911u + y * 37u; }},
      {"24 bits", Fixture(24, 13, 5),
       [](int x, int y) { return x % 4 ? 0xFFFFFFu : x * 0x10203u + y * 0x30201u; }},
      {"32 bits", Fixture(32, 13, -5),
       [](int x, int y) { return x % 4 ? 0xAAFFFFFFu : x * 0x10203u + y * 0x30201u; }},
      {"32 bits, 10-bit fields", BitFieldFixture(32, 13, 5, 0x3FF00000, 0xFFC00, 0x3FF),
       [](int x, int y) { return x % 4 ? 0x3FFFFFFFu : x * 0x100403u + y * 0x3011u; }},
      {"24 bits in pieces", Fixture(24, 700, 700),
       [](int x, int y) { return (x + y) % 5 ? 0xFFFFFFu : x * 0x10203u + y * 0x30201u; }},
      {"32 bits in pieces, top-down", Fixture(32, 600, -900),
       [](int x, int y) { return (x * y) % 7 ? 0xFFFFFFu : x * 0x10203u + y * 0x30201u; }},
  };
  std::vector<std::string> paths;
  for (size_t i = 0; i < cases.size(); ++i)
    paths.push_back(
        Write("case" + std::to_string(i) + ".bmp", BuildBmpFile(cases[i].fixture, cases[i].value)));
  if (vellumora::testing::HaveProgram("convert")) {
    for (const vellumora::testing::ImageMagickBmpCase& c :
         vellumora::testing::ImageMagickDefaultBmps()) {
      const std::string path = dir_.File(std::string(c.name) + ".bmp");
      ASSERT_TRUE(vellumora::testing::WriteHalvesBmp(path, c, "white", "navy"));
      paths.push_back(path);
    }
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    Records records = {Showing(path), Showing(path, {kWhiteRef}), Showing(path, {kAbsentRef}),
                       Showing(path, {kWhiteRef, kRedRef})};
    std::array<util::Dib, LabelImageSet::kCount> dibs;
    for (util::Dib& dib : dibs) ASSERT_TRUE(dib.Load(path));
    const LabelImageSet loaded(dibs, records);
    LabelImageSet read;
    ASSERT_TRUE(read.Load(records).empty());
    for (int i = 0; i < LabelImageSet::kCount; ++i) {
      ASSERT_FALSE(read.At(i).IsNull()) << i;
      EXPECT_EQ(read.At(i).BottomUp(), loaded.At(i).BottomUp()) << i;
      EXPECT_EQ(read.At(i).Image().format(), loaded.At(i).Image().format()) << i;
      EXPECT_TRUE(read.At(i).Image() == loaded.At(i).Image()) << i;
    }
  }
}

// What cannot be read is answered once per file, in record order: a missing file, no bitmap,
// and bitmaps within the 256 MiB a label image may take that have more pixels than the
// drawing takes (2^26): an 8200 x 8200 scan at 24 bits, a 1-bit picture one row too tall.
// Their headers say so; their rows are never read (the files are sparse).
TEST_F(LabelImageFiles, WhatCannotBeDrawnIsAnsweredAsUnreadable) {
  auto sparse = [&](const std::string& name, int32_t width, int32_t height, uint16_t bits) {
    const std::string path = dir_.File(name);
    vellumora::testing::WriteSparseBmp(path, {.width = width, .height = height, .bit_count = bits});
    return path;
  };
  const std::string scan = sparse("scan.bmp", 8200, 8200, 24);
  const std::string tall = sparse("tall.bmp", 8192, 8193, 1);
  const std::string words = Write("words.bmp", {'n', 'o', ' ', 'b', 'i', 't', 'm', 'a', 'p'});
  const std::string fine = Write("fine.bmp", FramedPicture(8, 8));
  const std::string gone = dir_.File("gone.bmp");
  util::Dib dib;
  EXPECT_FALSE(dib.Load(scan));  // the image editor's own check refuses it as well
  EXPECT_FALSE(dib.Load(tall));
  EXPECT_TRUE(dib.Load(sparse("at the cap.bmp", 8192, 8192, 1)));  // 2^26 pixels

  Records records = {Showing(scan), Showing(fine), Showing(gone), Showing(scan, {kWhiteRef})};
  LabelImageSet images;
  EXPECT_EQ(images.Load(records), (std::vector<std::string>{scan, gone}));
  EXPECT_FALSE(images.At(1).IsNull());
  EXPECT_TRUE(images.At(0).IsNull() && images.At(2).IsNull() && images.At(3).IsNull());
  records = {Showing(tall), Showing(words), Showing(fine), Showing(tall)};
  EXPECT_EQ(images.Load(records), (std::vector<std::string>{tall, words}));
  EXPECT_FALSE(images.At(2).IsNull());
  // An unused record, or one naming no file, leaves its slot empty and is no failure.
  records[0].used = 0;
  records[1] = model::Image();
  records[1].used = 1;
  records[3].used = 0;
  EXPECT_TRUE(images.Load(records).empty());
  EXPECT_TRUE(images.At(0).IsNull() && images.At(1).IsNull() && images.At(3).IsNull());
}

// A picture too large for the memory left is an unreadable file, not the end of the program.
TEST_F(LabelImageFiles, NoMemoryForThePictureIsAnUnreadableFile) {
  const std::string path = Write("large.bmp", FramedPicture(2000, 2000));
  const std::string small = Write("small.bmp", FramedPicture(8, 8));
  const Records records = {Showing(path), Showing(small), Showing(path, {kWhiteRef}), {}};
  LabelImageSet images;
  {
    vellumora::testing::ScopedAddressSpaceCeiling ceiling(int64_t{8} << 20);
    EXPECT_EQ(images.Load(records), std::vector<std::string>{path});
  }
  EXPECT_FALSE(images.At(1).IsNull());
  EXPECT_TRUE(images.At(0).IsNull() && images.At(2).IsNull());
}

// The image editor changed a record: its file is read again, and with it every slot naming the
// same file, which go on sharing the new picture; the others keep theirs.
TEST_F(LabelImageFiles, ReloadReadsTheFileAgainForEverySlotNamingIt) {
  const std::string path = Write("picture.bmp", FramedPicture(8, 8, 0xFF0000));
  const std::string other = Write("other.bmp", FramedPicture(8, 8, 0x00FF00));
  Records records = {Showing(path), Showing(other), Showing(path, {kWhiteRef}), Showing(path)};
  LabelImageSet images;
  ASSERT_TRUE(images.Load(records).empty());
  const DeviceImage kept_other = images.At(1);

  Write("picture.bmp", FramedPicture(8, 8, 0x0000FF));
  records[3] = Showing(other);  // the edited record now names the other file
  records[2].transparent_colors[0] = kAbsentRef;
  ASSERT_TRUE(images.Reload(2, records));
  EXPECT_EQ(images.At(0).Image().pixel(4, 4) & 0xFFFFFF, 0x0000FFu);
  EXPECT_TRUE(SharePixels(images.At(0), images.At(2)));
  EXPECT_TRUE(SharePixels(images.At(1), kept_other));
  EXPECT_EQ(images.At(3).Image().pixel(4, 4) & 0xFFFFFF, 0xFF0000u);  // until it is reloaded
  ASSERT_TRUE(images.Reload(3, records));
  EXPECT_TRUE(SharePixels(images.At(3), images.At(1)));
  EXPECT_EQ(images.At(3).Image().pixel(4, 4) & 0xFFFFFF, 0x00FF00u);

  // A file gone: false, and no slot naming it keeps the old picture. An unused record: empty.
  std::filesystem::remove(other);
  EXPECT_FALSE(images.Reload(1, records));
  EXPECT_TRUE(images.At(1).IsNull() && images.At(3).IsNull());
  records[0].used = 0;
  EXPECT_TRUE(images.Reload(0, records));
  EXPECT_TRUE(images.At(0).IsNull());
  EXPECT_FALSE(images.At(2).IsNull());
  EXPECT_TRUE(images.Reload(7, records));
}

}  // namespace
}  // namespace vellumora::render
