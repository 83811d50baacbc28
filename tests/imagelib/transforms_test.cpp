/*
 * Tests the flip, mirror, quarter-turn and negative transforms of PxImage at 1, 4, 8 and 24 bits.
 * Fill gives each image pixels that differ from their neighbours. Each test then copies the image
 * before transforming it, or reads it back after a reverse transform. The results are compared
 * pixel by pixel, through testkit::PixelsOf, or byte by byte. Alpha values are checked to travel
 * with their pixels, and inversion is checked separately for colour palettes, grey ramps and true
 * colour.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ImageTestKit.h"
#include "imagelib/PxImage.h"

namespace vellumora::imagelib {
namespace {

// An image of the given depth whose every pixel differs from its neighbours.
void Fill(PxImage* image) {
  // Only 24-bit images go through the RGB filler; the other depths used here (1, 4 and 8) take the
  // palette filler.
  if (image->BitsPerPixel() == 24) {
    testkit::FillRgbImage(image, testkit::TestPicture(image->Width(), image->Height(), 3));
  } else {
    testkit::FillPaletteImage(image, 2);
  }
}

// An image built from a format alone has no pixels, so every transform must report false.
TEST(Transforms, EveryOneFailsOnAnEmptyImage) {
  PxImage empty(ImageFormat::kBmp);
  EXPECT_FALSE(empty.FlipRows());
  EXPECT_FALSE(empty.MirrorColumns());
  EXPECT_FALSE(empty.TurnLeft());
  EXPECT_FALSE(empty.TurnRight());
  EXPECT_FALSE(empty.Invert());
}

TEST(Transforms, FlipAndMirrorMovePixelsAndAlphaForEveryDepth) {
  // Width 13 gives rows of 2, 7, 13 and 39 bytes at these depths, none a multiple of four, so
  // every depth carries row padding.
  for (int bits : {1, 4, 8, 24}) {
    SCOPED_TRACE(bits);
    PxImage original(13, 3, bits, ImageFormat::kBmp);
    Fill(&original);
    original.AlphaMake();
    // One marked alpha shows where alpha goes: row 0 flips to row 2, and column 1 mirrors to
    // column 11 (12 - 1).
    original.AlphaPut(1, 0, 5);

    PxImage flipped(original, true, false, true);
    ASSERT_TRUE(flipped.FlipRows());
    PxImage mirrored(original, true, false, true);
    ASSERT_TRUE(mirrored.MirrorColumns());
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 13; ++x) {
        ASSERT_EQ(flipped.ColourAt(x, 2 - y), original.ColourAt(x, y));
        ASSERT_EQ(mirrored.ColourAt(12 - x, y), original.ColourAt(x, y));
      }
    }
    EXPECT_EQ(flipped.AlphaAt(1, 2), 5);
    EXPECT_EQ(mirrored.AlphaAt(11, 0), 5);

    // Flipping twice gives back every byte, row padding included.
    ASSERT_TRUE(flipped.FlipRows());
    // The comparison covers the whole DIB, header and padding bytes as well as pixels.
    EXPECT_EQ(std::memcmp(flipped.DibData(), original.DibData(), original.DibSize()), 0);
  }
}

TEST(Transforms, QuarterTurnsPlaceTheCornersAsTheirNamesSay) {
  PxImage image(3, 2, 24, ImageFormat::kBmp);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Blue records the position as 10 * x + y, so blue 20 marks old (2, 0) and blue 1 marks old
      // (0, 1).
      image.SetColourAt(x, y, PxRgbQuad{static_cast<uint8_t>(10 * x + y), 0, 0, 0});
    }
  }
  PxImage left(ImageFormat::kBmp);
  ASSERT_TRUE(image.TurnLeft(&left));
  EXPECT_EQ(image.Width(), 3);  // unchanged when a target is given
  ASSERT_EQ(left.Width(), 2);
  ASSERT_EQ(left.Height(), 3);
  EXPECT_EQ(left.ColourAt(0, 0).blue, 1);   // old top-left (0, 1)
  EXPECT_EQ(left.ColourAt(1, 2).blue, 20);  // old bottom-right (2, 0)

  PxImage right(ImageFormat::kBmp);
  ASSERT_TRUE(image.TurnRight(&right));
  EXPECT_EQ(right.ColourAt(0, 0).blue, 20);  // old bottom-right (2, 0)
  EXPECT_EQ(right.ColourAt(1, 2).blue, 1);   // old top-left (0, 1)
}

TEST(Transforms, LeftThenRightGivesBackThePixelsAndAlphaForEveryDepth) {
  for (int bits : {1, 4, 8, 24}) {
    for (int width : {10, 17, 32}) {
      SCOPED_TRACE(::testing::Message() << bits << " bits, width " << width);
      // Widths 10, 17 and 32 give row lengths that differ in how they fall on byte and padding
      // boundaries once the image is turned.
      PxImage original(width, 7, bits, ImageFormat::kBmp);
      Fill(&original);
      original.AlphaMake();
      // Alpha 0 is set at (width - 1, 6), and the left turn must move it to (0, width - 1).
      original.AlphaPut(width - 1, 6, 0);
      PxImage turned(original, true, false, true);
      ASSERT_TRUE(turned.TurnLeft());
      EXPECT_EQ(turned.Width(), 7);
      EXPECT_EQ(turned.Height(), width);
      EXPECT_EQ(turned.AlphaAt(0, width - 1), 0);  // old top-right is the new top-left
      // The expected progress is integer arithmetic, 100 * 6 / 7 = 85, the same for every width.
      EXPECT_EQ(turned.Info().progress, 100 * 6 / 7);
      ASSERT_TRUE(turned.TurnRight());
      EXPECT_EQ(testkit::PixelsOf(turned, true), testkit::PixelsOf(original, true));
      // Four left turns make a full circle.
      for (int i = 0; i < 4; ++i) ASSERT_TRUE(turned.TurnLeft());
      EXPECT_EQ(testkit::PixelsOf(turned), testkit::PixelsOf(original));
    }
  }
}

TEST(Transforms, NegativeOfAColourPaletteChangesOnlyThePalette) {
  PxImage image(5, 5, 8, ImageFormat::kBmp);
  Fill(&image);
  const PxImage before(image, true, false, false);
  ASSERT_TRUE(image.Invert());
  // Inverting an 8-bit colour image must leave the size_image bytes of index data exactly as they
  // were.
  EXPECT_EQ(std::memcmp(image.RowPointer(0), before.RowPointer(0), image.Header().size_image), 0);
  const PxRgbQuad entry = before.PaletteEntry(3);
  // Each palette channel becomes 255 minus its old value, and the reserved byte is expected to be
  // 0.
  EXPECT_EQ(image.PaletteEntry(3), (PxRgbQuad{static_cast<uint8_t>(255 - entry.blue),
                                              static_cast<uint8_t>(255 - entry.green),
                                              static_cast<uint8_t>(255 - entry.red), 0}));
}

TEST(Transforms, NegativeOfAGreyRampChangesOnlyTheIndices) {
  for (int bits : {1, 4, 8}) {
    PxImage image(9, 4, bits, ImageFormat::kBmp);
    Fill(&image);
    // Entry i is set to grey level i, for example 0 and 1 at 1 bit. Inversion must keep the ramp
    // and map index i to 2^bits - 1 - i, so index 3 becomes 12 at 4 bits.
    for (int i = 0; i < (1 << bits); ++i) {
      image.SetPaletteEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(i),
                            static_cast<uint8_t>(i));
    }
    const PxImage before(image, true, false, false);
    ASSERT_TRUE(image.Invert());
    EXPECT_TRUE(image.HasGreyRamp());
    for (int x = 0; x < 9; ++x) {
      EXPECT_EQ(image.IndexAt(x, 2), (1 << bits) - 1 - before.IndexAt(x, 2)) << bits;
    }
  }
}

TEST(Transforms, NegativeOfTrueColourComplementsPixelsAndBackground) {
  PxImage image(3, 2, 24, ImageFormat::kBmp);
  image.SetColourAt(0, 0, PxRgbQuad{1, 2, 3, 0});
  // Only blue, green and red are complemented (10 becomes 245); the fourth byte, 40, must survive.
  image.Info().background_colour = PxRgbQuad{10, 20, 30, 40};
  ASSERT_TRUE(image.Invert());
  EXPECT_EQ(image.ColourAt(0, 0).blue, 254);
  // Pixel (2, 1) was never set, so reading 255 relies on a new image starting at zero.
  EXPECT_EQ(image.ColourAt(2, 1).red, 255);
  EXPECT_EQ(image.Info().background_colour, (PxRgbQuad{245, 235, 225, 40}));
}

}  // namespace
}  // namespace vellumora::imagelib
