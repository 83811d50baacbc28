/*
 * Exercises PxImage directly. Create turns a requested size and depth into one block that holds a
 * 40-byte header, the palette and rows padded to 32-bit words; pixel and byte limits kept in Info
 * guard the size. Palette setters feed NearestIndex and clear its cached answer. Index and colour
 * accessors pack pixels by depth and fall back to the background outside the image, while the
 * alpha plane sits beside the block. Further tests cover copies, take-overs and borrowed views of
 * one block, then the free helpers for extensions, Windows colour values and luminance.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ImageTestKit.h"
#include "imagelib/ImageFormat.h"
#include "imagelib/PxImage.h"

namespace vellumora::imagelib {
namespace {

// Depth rounds up to 1, 4, 8 or 24, with 0 taken as 1, and palette depths get 2 to the power of
// bits colours. Row bytes round width times bits up to whole 32-bit words. For example, 33 pixels
// at 1 bit need 2 words, which is 8 bytes; 3 pixels at 24 bits are 72 bits, which is 12 bytes.
TEST(PxImageCreate, NormalisesDepthAndLaysOutTheBlock) {
  struct Case {
    int width, asked_bits, bits, colours, row_bytes;
  } cases[] = {
      {1, 0, 1, 2, 4},   {1, 1, 1, 2, 4},   {33, 1, 1, 2, 8},  {5, 2, 4, 16, 4},
      {9, 4, 4, 16, 8},  {3, 5, 8, 256, 4}, {5, 8, 8, 256, 8}, {3, 16, 24, 0, 12},
      {2, 24, 24, 0, 8}, {2, 32, 24, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.asked_bits);
    PxImage image(c.width, 3, c.asked_bits, ImageFormat::kBmp);
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.BitsPerPixel(), c.bits);
    EXPECT_EQ(image.Header().clr_used, static_cast<uint32_t>(c.colours));
    EXPECT_EQ(image.EffectiveWidth(), static_cast<uint32_t>(c.row_bytes));
    EXPECT_EQ(image.Header().size_image, static_cast<uint32_t>(c.row_bytes * 3));
    EXPECT_EQ(image.DibSize(), 40u + c.colours * 4u + c.row_bytes * 3u);
    // The block starts with the same header, little-endian, and holds only zeros after it.
    const PxBitmapInfoHeader stored = PxBitmapInfoHeader::Load(image.DibData());
    EXPECT_EQ(stored.width, c.width);
    EXPECT_EQ(stored.bit_count, c.bits);
    EXPECT_EQ(stored.size_image, image.Header().size_image);
    for (uint64_t i = 40; i < image.DibSize(); ++i) ASSERT_EQ(image.DibData()[i], 0) << i;
    // Row 0 directly follows the palette, and rows are row_bytes apart. Any row outside 0 to 2
    // gives nullptr.
    EXPECT_EQ(image.RowPointer(0), image.DibData() + 40 + c.colours * 4);
    EXPECT_EQ(image.RowPointer(2), image.RowPointer(0) + 2 * c.row_bytes);
    EXPECT_EQ(image.RowPointer(3), nullptr);
    EXPECT_EQ(image.RowPointer(-1), nullptr);
  }
}

TEST(PxImageCreate, RefusesHugeOrEmptyImagesAndLeavesTheImageEmpty) {
  PxImage image(4, 4, 8, ImageFormat::kBmp);
  // A failed Create also drops the 4 x 4 image the object held.
  EXPECT_EQ(image.Create(100000, 100000, 8, ImageFormat::kBmp), nullptr);
  EXPECT_STREQ(image.LastError(), "PXIMAGE_MAX_MEMORY exceeded");
  EXPECT_FALSE(image.IsValid());

  // Zero or negative sides get their own message, separate from the memory limit.
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 5}, {5, -1}}) {
    EXPECT_EQ(image.Create(w, h, 8, ImageFormat::kBmp), nullptr) << w << " x " << h;
    EXPECT_STREQ(image.LastError(), "PxImage::Create invalid size");
  }
  // Products that would overflow 32 or 64 bits are caught, not wrapped.
  EXPECT_EQ(image.Create(INT32_MAX, INT32_MAX, 24, ImageFormat::kBmp), nullptr);
  EXPECT_STREQ(image.LastError(), "PXIMAGE_MAX_MEMORY exceeded");
  // A single row of INT32_MAX 24-bit pixels already needs more bytes than 32 bits can count.
  EXPECT_EQ(image.Create(INT32_MAX, 1, 24, ImageFormat::kBmp), nullptr);
  EXPECT_STREQ(image.LastError(), "PXIMAGE_MAX_MEMORY exceeded");
}

TEST(PxImageCreate, LimitsCapOneImageAndCanBeRaised) {
  PxImage image(ImageFormat::kBmp);
  // 20000 x 20000 x 24 passes the old guard (37,500,000) but not the default limits.
  EXPECT_EQ(image.Create(20000, 20000, 24, ImageFormat::kBmp), nullptr);
  EXPECT_STREQ(image.LastError(), "PXIMAGE_MAX_MEMORY exceeded");
  // With the limits raised to 2^32 pixels and 2 GiB, the image fits: 4e8 pixels in rows of 60000
  // bytes make 1.2e9 bytes. 20000 x 3 is already a multiple of 4, so the rows carry no padding.
  image.Info().limits.max_pixels = uint64_t{1} << 32;
  image.Info().limits.max_bytes = uint64_t{2} << 30;
  ASSERT_NE(image.Create(20000, 20000, 24, ImageFormat::kBmp), nullptr);
  EXPECT_EQ(image.Header().size_image, 20000u * 60000u);

  PxImage small(ImageFormat::kBmp);
  // The pixel limit includes its own value: 10 x 10 = 100 passes, while 10 x 11 = 110 does not.
  small.Info().limits.max_pixels = 100;
  EXPECT_NE(small.Create(10, 10, 1, ImageFormat::kBmp), nullptr);
  EXPECT_EQ(small.Create(10, 11, 1, ImageFormat::kBmp), nullptr);
}

TEST(PxImageInfo, ResetGivesTheDefaultsAndResolutionSetsPelsPerMetre) {
  PxImage image(ImageFormat::kGif);
  EXPECT_EQ(image.Type(), ImageFormat::kGif);
  EXPECT_EQ(image.Info().quality, 90);
  EXPECT_EQ(image.Info().alpha_max, 255);
  EXPECT_EQ(image.Info().background_index, -1);
  EXPECT_TRUE(image.Info().enabled);
  // Pels per metre are dots per inch divided by 0.0254 and rounded. So 300 gives 11811, 72 gives
  // 2834.6 and thus 2835, and the default 3780 corresponds to 96.
  EXPECT_EQ(image.Header().x_pels_per_meter, 3780);
  EXPECT_EQ(image.Header().y_pels_per_meter, 3780);
  image.SetResolutionX(300);
  image.SetResolutionY(72);
  EXPECT_EQ(image.Header().x_pels_per_meter, 11811);
  EXPECT_EQ(image.Header().y_pels_per_meter, 2835);
  // Create keeps the resolution.
  image.Create(2, 2, 8, ImageFormat::kGif);
  EXPECT_EQ(image.Header().x_pels_per_meter, 11811);
}

TEST(PxImagePalette, NearestIndexPrefersTheLowerOfEqualEntriesAndCachesTheAnswer) {
  PxImage image(2, 2, 4, ImageFormat::kBmp);
  // SetPaletteEntry takes red, green, blue, while PxRgbQuad lists blue, green, red. So wanted
  // matches both entry 3 and entry 7, and the lower index wins.
  image.SetPaletteEntry(3, 10, 20, 30);
  image.SetPaletteEntry(7, 10, 20, 30);
  image.SetPaletteEntry(9, 200, 200, 200);
  const PxRgbQuad wanted{30, 20, 10, 0};
  EXPECT_EQ(image.NearestIndex(wanted), 3);
  EXPECT_EQ(image.NearestIndex(PxRgbQuad{190, 205, 199, 0}), 9);
  // Every unset entry is black, and index 0 is the lowest of them.
  EXPECT_EQ(image.NearestIndex(PxRgbQuad{1, 1, 1, 0}), 0);  // entry 0 is black

  // Asked again without a palette change, the answer comes from the cache...
  image.NearestIndex(wanted);
  image.PaletteData()[3] = PxRgbQuad{0, 0, 255, 0};  // behind the setters' back
  // Entry 3 no longer matches wanted, yet the cached answer 3 is returned.
  EXPECT_EQ(image.NearestIndex(wanted), 3);
  // ...which every setter clears.
  image.SetPaletteEntry(3, 255, 0, 0);
  // Entry 3 is now red, so entry 7 is the only exact match left.
  EXPECT_EQ(image.NearestIndex(wanted), 7);

  PxImage rgb(2, 2, 24, ImageFormat::kBmp);
  EXPECT_EQ(rgb.NearestIndex(wanted), 0);
}

TEST(PxImagePalette, GreyRampsAndGreyPalettes) {
  PxImage mono(2, 2, 1, ImageFormat::kBmp);
  // MakeGreyPalette spreads 0 to 255 evenly, so 2 entries get 0 and 255, and 16 entries get steps
  // of 17. HasGreyRamp wants entry i to be grey i, so a default 1-bit palette fails and a default
  // 8-bit palette passes.
  mono.MakeGreyPalette();
  EXPECT_EQ(mono.PaletteEntry(1), (PxRgbQuad{255, 255, 255, 0}));
  EXPECT_FALSE(mono.HasGreyRamp());  // 0 and 255, not 0 and 1
  mono.SetPaletteEntry(1, 1, 1, 1);
  EXPECT_TRUE(mono.HasGreyRamp());

  PxImage sixteen(2, 2, 4, ImageFormat::kBmp);
  sixteen.MakeGreyPalette();
  EXPECT_EQ(sixteen.PaletteEntry(15).red, 255);
  EXPECT_EQ(sixteen.PaletteEntry(1).green, 17);

  PxImage grey(2, 2, 8, ImageFormat::kBmp);
  grey.MakeGreyPalette();
  EXPECT_TRUE(grey.HasGreyRamp());
  EXPECT_FALSE(PxImage(2, 2, 24, ImageFormat::kBmp).HasGreyRamp());
}

TEST(PxImagePalette, LoadPaletteFromArraysTriplesAndEntries) {
  PxImage image(1, 1, 1, ImageFormat::kBmp);
  const uint8_t red[] = {10, 20, 99};
  // The 1-bit image has only two entries, so the third red value is dropped and entry 2 reads as
  // zero.
  image.LoadPalette(red, nullptr, nullptr, 3);  // green and blue default to red
  EXPECT_EQ(image.PaletteEntry(1), (PxRgbQuad{20, 20, 20, 0}));
  EXPECT_EQ(image.PaletteEntry(2), PxRgbQuad{});  // beyond colours used

  const uint8_t triples[] = {1, 2, 3, 4, 5, 6};
  // Triples are given red, green, blue, so 4,5,6 is stored as the quad 6,5,4.
  image.LoadPalette(triples, 2);
  EXPECT_EQ(image.PaletteEntry(1), (PxRgbQuad{6, 5, 4, 0}));

  const PxRgbQuad entries[] = {{9, 8, 7, 1}, {6, 5, 4, 0}, {3, 3, 3, 3}};
  image.LoadPalette(entries, 3);
  EXPECT_EQ(image.PaletteEntry(0), entries[0]);
  // Entries are copied with their reserved byte, and the non-zero reserved byte of entry 0 counts
  // as palette alpha.
  EXPECT_TRUE(image.PaletteHasAlpha());
  uint8_t r, g, b;
  EXPECT_TRUE(image.PaletteEntryRGB(1, &r, &g, &b));
  EXPECT_EQ(r, 4);
  EXPECT_FALSE(PxImage(1, 1, 24, ImageFormat::kBmp).PaletteEntryRGB(0, &r, &g, &b));
}

TEST(PxImagePixels, IndexAccessPacksByDepthAndFallsBackOutside) {
  for (int bits : {1, 4, 8}) {
    SCOPED_TRACE(bits);
    PxImage image(11, 3, bits, ImageFormat::kBmp);
    const int mask = (1 << bits) - 1;
    for (int y = 0; y < 3; ++y) {
      // Values from 200 upwards overflow every depth tested, so each write keeps only the low
      // bits; at 1 bit only the lowest bit survives.
      for (int x = 0; x < 11; ++x) image.SetIndexAt(x, y, static_cast<uint8_t>(x * 3 + y + 200));
    }
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 11; ++x) {
        ASSERT_EQ(image.IndexAt(x, y), (x * 3 + y + 200) & mask) << x << "," << y;
      }
    }
    // Bit order: most significant first, high nibble first.
    const uint8_t first = image.RowPointer(0)[0];
    if (bits == 1) {
      EXPECT_EQ(first >> 7, 0);  // pixel 0 of row 0: 200 & 1
    } else if (bits == 4) {
      // Pixels 0 and 1 hold 8 and 11, so the packed byte is 0x8B.
      EXPECT_EQ(first, (200 & 15) << 4 | (203 & 15));
    }
    // Outside: the first byte of the rows, or the background index when set.
    EXPECT_EQ(image.IndexAt(-1, 0), first);
    image.Info().background_index = 1;
    EXPECT_EQ(image.IndexAt(11, 0), 1);
    // Writes right of the last column or below the last row change nothing.
    image.SetIndexAt(11, 0, 1);  // ignored
    image.SetIndexAt(0, 3, 1);
  }
}

TEST(PxImagePixels, ColourAccessForPaletteAndTrueColourImages) {
  PxImage rgb(3, 2, 24, ImageFormat::kBmp);
  rgb.SetColourAt(1, 1, 0x00332211u);  // Windows colour value: red 0x11
  EXPECT_EQ(rgb.ColourAt(1, 1), (PxRgbQuad{0x33, 0x22, 0x11, 0}));
  // Pixel 1 starts at byte 3, which holds its blue.
  EXPECT_EQ(rgb.RowPointer(1)[3], 0x33);  // stored blue, green, red
  rgb.Info().background_colour = PxRgbQuad{1, 2, 3, 4};
  // Unless alpha is requested, the reserved byte comes from background_colour.
  EXPECT_EQ(rgb.ColourAt(0, 0).reserved, 4);
  // Outside without a background index: the colour at (0, 0); with one: the background.
  EXPECT_EQ(rgb.ColourAt(5, 5), rgb.ColourAt(0, 0));
  rgb.Info().background_index = 0;
  EXPECT_EQ(rgb.ColourAt(5, 5), (PxRgbQuad{1, 2, 3, 4}));
  EXPECT_EQ(rgb.TransparentColour(), (PxRgbQuad{1, 2, 3, 4}));

  ASSERT_TRUE(rgb.AlphaMake());
  // With the alpha flag, the reserved byte is written to and read from the alpha plane. Without
  // the flag, background_colour's 4 comes back again.
  rgb.SetColourAt(2, 0, PxRgbQuad{9, 9, 9, 77}, true);
  EXPECT_EQ(rgb.ColourAt(2, 0, true).reserved, 77);
  EXPECT_EQ(rgb.ColourAt(2, 0, false).reserved, 4);
  EXPECT_EQ(rgb.ColourKind(), 4);

  PxImage palette(3, 2, 4, ImageFormat::kBmp);
  palette.SetPaletteEntry(5, 250, 0, 0);
  // The colour is matched against the palette. Red 240 is nearest to entry 5's red of 250, so
  // index 5 is stored.
  palette.SetColourAt(0, 1, PxRgbQuad{0, 0, 240, 0});  // nearest is entry 5
  EXPECT_EQ(palette.IndexAt(0, 1), 5);
  EXPECT_EQ(palette.ColourAt(0, 1).red, 250);
  palette.Info().background_index = 5;
  EXPECT_EQ(palette.TransparentColour().red, 250);
  EXPECT_EQ(palette.ColourKind(), 1);

  PxImage empty(ImageFormat::kBmp);
  empty.Info().background_colour = PxRgbQuad{7, 7, 7, 7};
  // An image without pixels answers with background_colour at every position.
  EXPECT_EQ(empty.ColourAt(0, 0), (PxRgbQuad{7, 7, 7, 7}));
}

TEST(PxImagePixels, ExchangeIndicesSwapsEntriesAndPixels) {
  PxImage image(4, 1, 4, ImageFormat::kBmp);
  image.SetPaletteEntry(2, 1, 1, 1);
  image.SetPaletteEntry(6, 9, 9, 9);
  const uint8_t indices[] = {2, 6, 3, 2};
  for (int x = 0; x < 4; ++x) image.SetIndexAt(x, 0, indices[x]);
  // Entries 2 and 6 swap, and every pixel holding either index is rewritten, so each pixel keeps
  // its colour. Index 3 is untouched.
  image.ExchangeIndices(2, 6);
  EXPECT_EQ(image.PaletteEntry(2).red, 9);
  EXPECT_EQ(image.PaletteEntry(6).red, 1);
  const uint8_t expected[] = {6, 2, 3, 6};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(image.IndexAt(x, 0), expected[x]);
}

TEST(PxImagePixels, SwapRedBlueTouchesOnlyTrueColourRows) {
  PxImage rgb(2, 1, 24, ImageFormat::kBmp);
  uint8_t row[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  rgb.SwapRedBlue(row, 100);  // clamped to the 8-byte row
  // Two 24-bit pixels use 6 of the 8 bytes. Bytes 0 and 2 swap, as do bytes 3 and 5, and the
  // padding stays as it was.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(row), 8), std::string("\3\2\1\6\5\4\7\10", 8));
  PxImage palette(2, 1, 8, ImageFormat::kBmp);
  // Palette images are left alone, so row[0] keeps the 3 from the swap above.
  palette.SwapRedBlue(row, 8);
  EXPECT_EQ(row[0], 3);
}

TEST(PxImagePixels, UnpackBitfieldsReadsMasksAndRefusesBadOnes) {
  // Two 16-bit pixels per row: white-ish and a pure green, in 5-6-5 and 5-5-5.
  struct Case {
    uint32_t r, g, b;
    uint16_t word;
    PxRgbQuad expected;
  } cases[] = {
      {0xF800, 0x07E0, 0x001F, 0x07E0, {0, 252, 0, 0}},
      {0x7C00, 0x03E0, 0x001F, 0x03E0, {0, 248, 0, 0}},
      {0x7C00, 0x03E0, 0x001F, 0x7FFF, {248, 248, 248, 0}},
      {0x001F, 0x03E0, 0x7C00, 0x001F, {0, 0, 248, 0}},  // red in the low bits
  };
  for (const Case& c : cases) {
    PxImage image(2, 2, 24, ImageFormat::kBmp);
    // A 2 x 2 16-bit image has 4-byte rows, so each row holds the word as pixel 0 and zero as
    // pixel 1.
    uint8_t source[8] = {static_cast<uint8_t>(c.word), static_cast<uint8_t>(c.word >> 8), 0, 0,
                         static_cast<uint8_t>(c.word), static_cast<uint8_t>(c.word >> 8), 0, 0};
    ASSERT_TRUE(image.UnpackBitfields(source, c.r, c.g, c.b, 16));
    // Fields are widened by shifting, not by stretching. A full 6-bit green gives 63 << 2 = 252,
    // and a full 5-bit field gives 31 << 3 = 248.
    EXPECT_EQ(image.ColourAt(0, 1), c.expected);
    EXPECT_EQ(image.ColourAt(1, 0), PxRgbQuad{});
  }
  PxImage image(1, 1, 24, ImageFormat::kBmp);
  const uint8_t word[4] = {1, 2, 3, 4};
  // These masks are refused: one has a gap, and two reach past bit 15 of the 16-bit pixel.
  for (auto [r, g, b] :
       {std::tuple{0x0F0Fu, 0x00F0u, 0u}, {0x1FF00u, 0xFFu, 0u}, {0u, 0u, 0xF0000u}}) {
    EXPECT_FALSE(image.UnpackBitfields(word, r, g, b, 16)) << std::hex << r;
  }
  // With zero masks at 32 bits, the bytes are read as blue, green, red, giving 1,2,3.
  ASSERT_TRUE(image.UnpackBitfields(word, 0, 0, 0, 32));
  EXPECT_EQ(image.ColourAt(0, 0), (PxRgbQuad{1, 2, 3, 0}));
  // The little-endian word is 0x04030201, so red takes 4, green 3 and blue 2, which gives the quad
  // 2,3,4.
  ASSERT_TRUE(image.UnpackBitfields(word, 0xFF000000u, 0xFF0000u, 0xFF00u, 32));
  EXPECT_EQ(image.ColourAt(0, 0), (PxRgbQuad{2, 3, 4, 0}));
}

TEST(PxImageAlpha, PlaneOperations) {
  PxImage image(3, 2, 8, ImageFormat::kBmp);
  // Without a plane, AlphaAt answers 0 and the flip calls report false. AlphaMake then fills the
  // new plane with 255.
  EXPECT_EQ(image.AlphaAt(0, 0), 0);
  EXPECT_FALSE(image.AlphaFlipRows());
  ASSERT_TRUE(image.AlphaMake());
  EXPECT_EQ(image.AlphaAt(2, 1), 255);
  image.AlphaPut(0, 0, 1);
  image.AlphaPut(2, 0, 3);
  image.AlphaPut(9, 9, 5);  // ignored
  // Mirroring a 3-pixel row swaps columns 0 and 2. The flip that follows moves row 0 to row 1.
  ASSERT_TRUE(image.AlphaMirrorColumns());
  EXPECT_EQ(image.AlphaAt(2, 0), 1);
  EXPECT_EQ(image.AlphaAt(0, 0), 3);
  ASSERT_TRUE(image.AlphaFlipRows());
  EXPECT_EQ(image.AlphaAt(2, 1), 1);
  ASSERT_TRUE(image.AlphaMake());  // keeps the plane
  EXPECT_EQ(image.AlphaAt(2, 1), 1);
  image.AlphaFree();
  EXPECT_EQ(image.AlphaPlane(), nullptr);
}

TEST(PxImageSelection, ClearedSelectionSelectsEverythingInside) {
  PxImage image(4, 3, 8, ImageFormat::kBmp);
  image.ClearSelection();
  // The cleared box has left 4 and bottom 3, the width and the height. A pixel inside counts as
  // selected, while one just past the right edge does not.
  EXPECT_EQ(image.Info().selection.left, 4);
  EXPECT_EQ(image.Info().selection.bottom, 3);
  EXPECT_TRUE(image.InSelection(3, 2));
  EXPECT_FALSE(image.InSelection(4, 0));
}

TEST(PxImageOwnership, CopyTakeOverBorrowAndCopyInfo) {
  PxImage source(5, 4, 8, ImageFormat::kGif);
  testkit::FillPaletteImage(&source);
  source.AlphaMake();
  source.AlphaPut(1, 1, 9);
  source.Info().frame = 2;
  source.SetResolutionX(200);

  // With these flags, the copy takes the palette, the alpha plane, info and resolution, but leaves
  // pixel (1,1) at 0.
  PxImage palette_only(source, false, false, true);
  EXPECT_EQ(palette_only.PaletteEntry(7), source.PaletteEntry(7));
  EXPECT_EQ(palette_only.IndexAt(1, 1), 0);
  EXPECT_EQ(palette_only.AlphaAt(1, 1), 9);
  EXPECT_EQ(palette_only.Info().frame, 2);
  EXPECT_EQ(palette_only.Header().x_pels_per_meter, source.Header().x_pels_per_meter);

  // These flags copy the whole block byte for byte, but not the alpha plane.
  PxImage full(source, true, false, false);
  EXPECT_EQ(std::memcmp(full.DibData(), source.DibData(), source.DibSize()), 0);
  EXPECT_EQ(full.AlphaPlane(), nullptr);

  PxImage taker(ImageFormat::kBmp);
  const uint8_t* block = full.DibData();
  // TakeOver moves the block pointer itself along with the type. The source is left empty, with
  // width 0.
  ASSERT_TRUE(taker.TakeOver(full));
  EXPECT_EQ(taker.DibData(), block);
  EXPECT_EQ(taker.Type(), ImageFormat::kGif);
  EXPECT_FALSE(full.IsValid());
  EXPECT_EQ(full.Width(), 0);

  {
    PxImage ghost(ImageFormat::kBmp);
    // A borrowed view shares the owner's block. It may not free it, recreate it, take over another
    // image or be taken over. Leaving this scope destroys the view but frees nothing.
    ghost.BorrowFrom(taker);
    EXPECT_TRUE(ghost.IsGhost());
    EXPECT_EQ(ghost.DibData(), block);
    EXPECT_FALSE(ghost.FreeImageData());
    EXPECT_EQ(ghost.Create(2, 2, 8, ImageFormat::kBmp), nullptr);
    PxImage other(2, 2, 8, ImageFormat::kBmp);
    EXPECT_FALSE(ghost.TakeOver(other));
    EXPECT_FALSE(other.TakeOver(ghost));  // a borrowed block is not given away
    ghost.AlphaFree();                    // frees nothing of the owner's
  }
  EXPECT_EQ(taker.DibData(), block);  // the borrower's end freed nothing
  EXPECT_EQ(taker.IndexAt(3, 2), source.IndexAt(3, 2));

  PxImage info_only(ImageFormat::kBmp);
  EXPECT_TRUE(info_only.CopyInfoFrom(source));
  EXPECT_EQ(info_only.Info().frame, 2);
  EXPECT_FALSE(taker.CopyInfoFrom(info_only));  // not while it has pixels
}

TEST(PxImageOwnership, LastErrorKeepsAtMost255Characters) {
  PxImage image(ImageFormat::kBmp);
  image.SetLastError(std::string(300, 'e').c_str());
  // Longer text is cut to 255 characters.
  EXPECT_EQ(std::strlen(image.LastError()), 255u);
}

TEST(ImageFormatCodes, ExtensionsMapWithoutRegardToCase) {
  const std::pair<const char*, ImageFormat> cases[] = {
      {"bmp", ImageFormat::kBmp},  {"ICO", ImageFormat::kIco},   {"Gif", ImageFormat::kGif},
      {"png", ImageFormat::kPng},  {"wbmp", ImageFormat::kWbmp}, {"tga", ImageFormat::kTga},
      {"pcx", ImageFormat::kPcx},  {"pgx", ImageFormat::kPgx},   {"ras", ImageFormat::kRas},
      {"jpg", ImageFormat::kJpg},  {"JPEG", ImageFormat::kJpg},  {"wmf", ImageFormat::kWmf},
      {"emf", ImageFormat::kWmf},  {"j2k", ImageFormat::kJp2},   {"jp2", ImageFormat::kJp2},
      {"tiff", ImageFormat::kTif}, {"tif", ImageFormat::kTif},   {"jpc", ImageFormat::kJpc},
      {"j2c", ImageFormat::kJpc},  {"pnm", ImageFormat::kPnm},   {"pgm", ImageFormat::kPnm},
      {"ppm", ImageFormat::kPnm},  {"pbm", ImageFormat::kNone},  {"", ImageFormat::kNone},
  };
  // Matching ignores case. emf shares kWmf, while pbm and the empty extension give kNone.
  for (const auto& [extension, format] : cases) {
    EXPECT_EQ(ImageFormatFromExtension(extension), format) << extension;
  }
}

TEST(ColourHelpers, WindowsColourValuesAndLuminance) {
  // A Windows colour value keeps red in the low byte, so 0x00CCBBAA gives red 0xAA and blue 0xCC
  // in the blue-first quad.
  EXPECT_EQ(ColourRefToQuad(0x00CCBBAAu), (PxRgbQuad{0xCC, 0xBB, 0xAA, 0}));
  EXPECT_GT(CompareLuminance(PxRgbQuad{255, 255, 255, 0}, PxRgbQuad{}), 0);
  // White against black gives 255, the full scale of the comparison.
  EXPECT_EQ(CompareLuminance(PxRgbQuad{255, 255, 255, 0}, PxRgbQuad{}), 255);
  // Green weighs most, blue least.
  EXPECT_GT(CompareLuminance(PxRgbQuad{0, 100, 0, 0}, PxRgbQuad{0, 0, 100, 0}), 0);
  // The quads list blue first, so this line compares red 100 with blue 100.
  EXPECT_GT(CompareLuminance(PxRgbQuad{0, 0, 100, 0}, PxRgbQuad{100, 0, 0, 0}), 0);
}

}  // namespace
}  // namespace vellumora::imagelib
