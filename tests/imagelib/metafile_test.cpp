// The metafile player on hand-built placeable Windows metafiles and enhanced metafiles,
// checked by pixel probes: inside a shape the brush, outside the window colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CraftedMetafiles.h"
#include "ImageTestKit.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxImageWMF.h"
#include "imagelib/PxMemStream.h"
#include "support/TempDir.h"

namespace vellumora::imagelib {
namespace {

using testkit::ByteWriter;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlack = 0x000000;

using crafted::Emf;
using crafted::Wmf;

uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

// The colour at (x, y counted from the top) as 0x00BBGGRR.
uint32_t Probe(const PxImage& image, int x, int y) {
  const PxRgbQuad c = image.ColourAt(x, image.Height() - 1 - y);
  return c.red | (uint32_t{c.green} << 8) | (uint32_t{c.blue} << 16);
}

std::unique_ptr<PxImage> Play(const std::string& bytes) {
  auto image = std::make_unique<PxImage>(ImageFormat::kNone);
  EXPECT_TRUE(testkit::DecodeBytes(bytes, ImageFormat::kWmf, image.get())) << image->LastError();
  return image;
}

// Records shared by the Windows metafile tests.
enum : uint16_t {
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kSetPolyFillMode = 0x0106,
  kCreateBrush = 0x02FC,
  kCreatePen = 0x02FA,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kRectangle = 0x041B,
  kEllipse = 0x0418,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kMoveTo = 0x0214,
  kLineTo = 0x0213,
  kIntersectClipRect = 0x0416,
  kExcludeClipRect = 0x0415,
  kSaveDc = 0x001E,
  kRestoreDc = 0x0127,
  kStretchDib = 0x0F43,
  kPatBlt = 0x061D,
};

// Selects a solid brush of the colour and a pen (style 5: none) into slots 0 and 1.
Wmf& BrushAndPen(Wmf& wmf, uint32_t brush, int pen_style = 5, int pen_width = 0,
                 uint32_t pen = kBlack) {
  std::vector<int> b = {0};
  for (int w : Wmf::Colour(brush)) b.push_back(w);
  b.push_back(0);
  std::vector<int> p = {pen_style, pen_width, 0};
  for (int w : Wmf::Colour(pen)) p.push_back(w);
  return wmf.Record(kCreateBrush, b)
      .Record(kSelectObject, {0})
      .Record(kCreatePen, p)
      .Record(kSelectObject, {1});
}

TEST(WmfPlayer, ShapesFillModesAndTheWindow) {
  // A box of 200 x 100 units at 192 units an inch: 100 x 50 pixels. The window maps
  // (-100, -50)-(100, 50) onto it.
  Wmf wmf(-100, -50, 100, 50, 192);
  wmf.Record(kSetWindowOrg, {-50, -100}).Record(kSetWindowExt, {100, 200});
  BrushAndPen(wmf, kRed);
  wmf.Record(kRectangle, {0, 0, -50, -100});  // the top-left quarter
  wmf.Record(kEllipse, {50, 100, 0, 0});      // the bottom-right quarter's ellipse
  const auto image = Play(wmf.Bytes());
  ASSERT_EQ(image->Width(), 100);
  ASSERT_EQ(image->Height(), 50);
  EXPECT_EQ(image->BitsPerPixel(), 24);
  EXPECT_EQ(Probe(*image, 10, 10), kRed);
  EXPECT_EQ(Probe(*image, 49, 24), kRed);
  EXPECT_EQ(Probe(*image, 51, 10), kWhite);
  EXPECT_EQ(Probe(*image, 75, 37), kRed);    // the ellipse's centre
  EXPECT_EQ(Probe(*image, 51, 26), kWhite);  // its box's corner

  // A pentagram: the even-odd rule leaves its centre empty, the winding rule fills it.
  for (int mode : {1, 2}) {
    Wmf star(0, 0, 100, 100);
    star.Record(kSetPolyFillMode, {mode});
    BrushAndPen(star, kBlue);
    star.Record(kPolygon, {5, 50, 0, 79, 90, 2, 35, 98, 35, 21, 90});
    const auto filled = Play(star.Bytes());
    EXPECT_EQ(Probe(*filled, 50, 50), mode == 1 ? kWhite : kBlue) << mode;
    EXPECT_EQ(Probe(*filled, 50, 10), kBlue) << mode;  // a point of the star
    EXPECT_EQ(Probe(*filled, 5, 95), kWhite) << mode;
  }
}

TEST(WmfPlayer, PensClipRectanglesAndSavedStates) {
  Wmf wmf(0, 0, 100, 100);
  BrushAndPen(wmf, kRed, 0, 10, kBlue);                     // a pen 10 units wide
  wmf.Record(kMoveTo, {10, 10}).Record(kLineTo, {10, 90});  // across at y = 10
  wmf.Record(kSaveDc, {});
  wmf.Record(kIntersectClipRect, {80, 80, 20, 20});
  wmf.Record(kExcludeClipRect, {60, 60, 40, 40});
  wmf.Record(kPatBlt, {0x0021, 0x00F0, 100, 100, 0, 0});  // PATCOPY over everything
  wmf.Record(kRestoreDc, {-1});
  wmf.Record(kRectangle, {100, 100, 70, 70});  // after the restore: no clip
  const auto image = Play(wmf.Bytes());
  EXPECT_EQ(Probe(*image, 50, 8), kBlue);  // inside the wide line
  EXPECT_EQ(Probe(*image, 50, 13), kBlue);
  EXPECT_EQ(Probe(*image, 50, 17), kWhite);
  EXPECT_EQ(Probe(*image, 3, 10), kWhite);   // before its start and round end
  EXPECT_EQ(Probe(*image, 25, 25), kRed);    // inside the clip
  EXPECT_EQ(Probe(*image, 50, 50), kWhite);  // in the excluded hole
  EXPECT_EQ(Probe(*image, 85, 50), kWhite);  // outside the clip
  EXPECT_EQ(Probe(*image, 85, 85), kRed);    // drawn after the restore
}

TEST(WmfPlayer, DashedPensLeaveGaps) {
  Wmf wmf(0, 0, 100, 20);
  BrushAndPen(wmf, kRed, 1, 0, kBlack);  // a dashed one-pixel pen
  wmf.Record(0x0102, {1});               // transparent background: gaps stay white
  wmf.Record(kPolyline, {2, 0, 10, 100, 10});
  const auto image = Play(wmf.Bytes());
  int ink = 0;
  for (int x = 0; x < 100; ++x) ink += Probe(*image, x, 10) == kBlack;
  EXPECT_GT(ink, 50);
  EXPECT_LT(ink, 90);
}

// A packed 24-bit bitmap of 2 x 2 pixels, bottom-up: bottom row blue, green; top row red, white.
std::string TwoByTwo() {
  ByteWriter b;
  b.U32(40).U32(2).U32(2).U16(1).U16(24).U32(0).U32(16).U32(0).U32(0).U32(0).U32(0);
  b.Bytes({0xFF, 0, 0, 0, 0xFF, 0, 0, 0});        // blue, green (blue, green, red order)
  b.Bytes({0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0});  // red, white
  return b.bytes;
}

TEST(WmfPlayer, BitmapsAreStretchedTheRightWayUp) {
  Wmf wmf(0, 0, 40, 40);
  ByteWriter record;
  const std::string dib = TwoByTwo();
  record.U32(static_cast<uint32_t>(3 + 11 + dib.size() / 2)).U16(kStretchDib);
  record.U32(0x00CC0020).U16(0);         // SRCCOPY, RGB colours
  record.U16(2).U16(2).U16(0).U16(0);    // source height, width, y, x
  record.U16(40).U16(40).U16(0).U16(0);  // destination height, width, y, x
  wmf.Raw(record.bytes + dib);
  const auto image = Play(wmf.Bytes());
  EXPECT_EQ(Probe(*image, 10, 10), kRed);
  EXPECT_EQ(Probe(*image, 30, 10), kWhite);
  EXPECT_EQ(Probe(*image, 10, 30), kBlue);
  EXPECT_EQ(Probe(*image, 30, 30), kGreen);
}

TEST(WmfPlayer, HeaderChecksSizesAndRefusals) {
  // Off by one in the checksum: not placeable, and not an enhanced metafile either.
  Wmf wmf(0, 0, 100, 100);
  BrushAndPen(wmf, kRed).Record(kRectangle, {100, 100, 0, 0});
  PxImage image(ImageFormat::kNone);
  EXPECT_FALSE(testkit::DecodeBytes(wmf.Bytes(1), ImageFormat::kWmf, &image));
  EXPECT_STREQ(image.LastError(), "corrupted WMF");

  struct Case {
    const char* name;
    Wmf wmf;
    int width;
    int height;
  } cases[] = {
      {"8000 x 2000 pixels", Wmf(0, 0, 8000, 2000), 4000, 1000},
      {"2000 x 8000 pixels", Wmf(0, 0, 2000, 8000), 1000, 4000},
      {"a box running backwards", Wmf(100, 50, 0, 0), 100, 50},
      {"smaller than a pixel", Wmf(0, 0, 1, 1, 1440), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage dimensions(ImageFormat::kNone);
    dimensions.Info().escape = -1;
    ASSERT_TRUE(testkit::DecodeBytes(c.wmf.Bytes(), ImageFormat::kWmf, &dimensions))
        << dimensions.LastError();
    EXPECT_EQ(dimensions.Width(), c.width);
    EXPECT_EQ(dimensions.Height(), c.height);
  }
  PxImage empty(ImageFormat::kNone);
  EXPECT_FALSE(testkit::DecodeBytes(Wmf(0, 0, 0, 100).Bytes(), ImageFormat::kWmf, &empty));
  EXPECT_STREQ(empty.LastError(), "empty WMF");

  // The caller's size replaces the metafile's.
  PxImageWMF codec;
  const std::string bytes = wmf.Bytes();
  PxMemStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
  ASSERT_TRUE(codec.Decode(&stream, 30, 0)) << codec.LastError();
  EXPECT_EQ(codec.Width(), 30);
  EXPECT_EQ(codec.Height(), 100);
  EXPECT_EQ(Probe(codec, 15, 50), kRed);

  PxImage cancelled(ImageFormat::kNone);
  cancelled.Info().escape = 1;
  EXPECT_FALSE(testkit::DecodeBytes(bytes, ImageFormat::kWmf, &cancelled));
  EXPECT_STREQ(cancelled.LastError(), "Cancelled");

  PxImage picture(4, 4, 24, ImageFormat::kBmp);
  PxMemStream out;
  EXPECT_FALSE(picture.EncodeStream(&out, ImageFormat::kWmf));
  EXPECT_STREQ(picture.LastError(), "Save WMF not supported");
  PxImageWMF encoder;
  EXPECT_FALSE(encoder.Encode(nullptr));
  EXPECT_STREQ(encoder.LastError(), "");
}

TEST(WmfPlayer, DamagedRecordsAreLeftOutOrEndThePlay) {
  // A rectangle record too short for its fields is left out; the next one is drawn.
  Wmf short_record(0, 0, 100, 100);
  BrushAndPen(short_record, kRed).Record(kRectangle, {50, 50});
  short_record.Record(kRectangle, {100, 100, 60, 60});
  const auto image = Play(short_record.Bytes());
  EXPECT_EQ(Probe(*image, 20, 20), kWhite);
  EXPECT_EQ(Probe(*image, 80, 80), kRed);

  // A record claiming more words than the file holds ends the play; what came before stays.
  Wmf runaway(0, 0, 100, 100);
  BrushAndPen(runaway, kRed).Record(kRectangle, {50, 50, 0, 0});
  runaway.Raw(ByteWriter().U32(100000).U16(kRectangle).U16(100).U16(100).U16(60).U16(60).bytes);
  const auto cut = Play(runaway.Bytes());
  EXPECT_EQ(Probe(*cut, 20, 20), kRed);
  EXPECT_EQ(Probe(*cut, 80, 80), kWhite);

  // Selecting objects that were never made or were deleted changes nothing.
  Wmf objects(0, 0, 100, 100);
  BrushAndPen(objects, kRed).Record(kDeleteObject, {0}).Record(kSelectObject, {0});
  objects.Record(kSelectObject, {500}).Record(kRectangle, {100, 100, 0, 0});
  EXPECT_EQ(Probe(*Play(objects.Bytes()), 50, 50), kRed);

  // A new object takes the lowest free slot: red, blue and green brushes in slots 0 to 2;
  // slots 2 and 0 freed; the next brush lands in 0, the one after in 2, then 3.
  Wmf slots(0, 0, 100, 100);
  auto brush = [&](uint32_t colour) {
    std::vector<int> words = {0};
    for (int w : Wmf::Colour(colour)) words.push_back(w);
    words.push_back(0);
    slots.Record(kCreateBrush, words);
  };
  for (uint32_t colour : {kRed, kBlue, kGreen}) brush(colour);
  slots.Record(kDeleteObject, {2}).Record(kDeleteObject, {0});
  for (uint32_t colour : {kBlack, kGreen, kBlue}) brush(colour);
  slots.Record(kCreatePen, {5, 0, 0, 0, 0}).Record(kSelectObject, {4});
  const std::pair<int, int> boxes[] = {{0, 0}, {2, 30}, {3, 60}};
  for (auto [slot, x] : boxes) {
    slots.Record(kSelectObject, {slot}).Record(kRectangle, {100, x + 20, 0, x});
  }
  const auto played = Play(slots.Bytes());
  EXPECT_EQ(Probe(*played, 10, 50), kBlack);
  EXPECT_EQ(Probe(*played, 40, 50), kGreen);
  EXPECT_EQ(Probe(*played, 70, 50), kBlue);
}

// Enhanced metafile records: the names of CraftedMetafiles.h.
using namespace crafted::records;

Emf& EmfBrush(Emf& emf, uint32_t colour, uint32_t handle = 1) {
  return emf.Record(kEmrCreateBrush, {handle, 0, colour, 0})
      .Record(kEmrSelectObject, {handle})
      .Record(kEmrSelectObject, {0x80000008});  // the stock null pen
}

TEST(EmfPlayer, MappingModesAndTheWorldTransform) {
  // Bounds of 100 x 100 pixels; the frame lays the reference device's pixels one to one.
  Emf emf(100, 100);
  EmfBrush(emf, kRed);
  emf.Record(kEmrRectangle, {10, 10, 30, 30});
  // Anisotropic: a window of 1000 x 1000 over a viewport of 100 x 100.
  emf.Record(kEmrSetMapMode, {8}).Record(kEmrSetWindowExt, {1000, 1000});
  emf.Record(kEmrSetViewportExt, {100, 100});
  EmfBrush(emf, kBlue, 2);
  emf.Record(kEmrRectangle, {600, 100, 900, 300});  // 60..90, 10..30
  // Back to pixels, then a world transform moving things 50 down.
  emf.Record(kEmrSetMapMode, {1});
  const float move[6] = {1, 0, 0, 1, 0, 50};
  std::vector<uint32_t> xform;
  for (float f : move) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    xform.push_back(bits);
  }
  emf.Record(kEmrSetWorldTransform, xform);
  EmfBrush(emf, kGreen, 3);
  emf.Record(kEmrEllipse, {10, 10, 40, 40});  // centre 25, 75
  const auto image = Play(emf.Bytes());
  ASSERT_EQ(image->Width(), 100);
  EXPECT_EQ(Probe(*image, 20, 20), kRed);
  EXPECT_EQ(Probe(*image, 75, 20), kBlue);
  EXPECT_EQ(Probe(*image, 75, 50), kWhite);
  EXPECT_EQ(Probe(*image, 25, 75), kGreen);
  EXPECT_EQ(Probe(*image, 25, 25), kRed);  // the ellipse moved away from here

  // Low metric: tenths of a millimetre with y running up; 25 mm are 100 pixels here.
  Emf metric(100, 100);
  EmfBrush(metric, kRed);
  metric.Record(kEmrSetMapMode, {2}).Record(kEmrSetWindowOrg, {0, 250});
  metric.Record(kEmrRectangle, {0, 50, 50, 100});  // 50..100 tenths above the bottom
  const auto up = Play(metric.Bytes());
  EXPECT_EQ(Probe(*up, 10, 20), kWhite);
  EXPECT_EQ(Probe(*up, 10, 70), kRed);  // (250 - 75) tenths down: 70 pixels
}

TEST(EmfPlayer, PathsCurvesAndClipping) {
  Emf emf(100, 100);
  EmfBrush(emf, kRed);
  // A triangle path filled.
  emf.Record(kEmrBeginPath, {}).Record(kEmrMoveTo, {10, 10}).Record(kEmrLineTo, {90, 10});
  emf.Record(kEmrLineTo, {10, 90}).Record(kEmrCloseFigure, {}).Record(kEmrEndPath, {});
  emf.Record(kEmrFillPath, {0, 0, 100, 100});
  const auto triangle = Play(emf.Bytes());
  EXPECT_EQ(Probe(*triangle, 20, 20), kRed);
  EXPECT_EQ(Probe(*triangle, 80, 80), kWhite);

  // A clip path (a square) limits a rectangle covering everything.
  Emf clipped(100, 100);
  EmfBrush(clipped, kBlue);
  clipped.Record(kEmrBeginPath, {}).Record(kEmrRectangle, {40, 40, 60, 60});
  clipped.Record(kEmrEndPath, {}).Record(kEmrSelectClipPath, {5});
  clipped.Record(kEmrSaveDc, {});
  // A region of one rectangle cuts the clip further (and).
  ByteWriter region;
  region.U32(32).U32(1).U32(1).U32(16).U32(0).U32(0).U32(100).U32(50);
  region.U32(0).U32(0).U32(100).U32(50);
  ByteWriter select;
  select.U32(kEmrExtSelectClipRgn).U32(16 + 48).U32(48).U32(1);
  clipped.Raw(select.bytes + region.bytes);
  clipped.Record(kEmrRectangle, {0, 0, 100, 100});
  clipped.Record(kEmrRestoreDc, {U(-1)});
  EmfBrush(clipped, kGreen, 2);
  clipped.Record(kEmrEllipse, {45, 45, 75, 75});  // after the restore: the square clip only
  const auto image = Play(clipped.Bytes());
  EXPECT_EQ(Probe(*image, 50, 45), kBlue);
  EXPECT_EQ(Probe(*image, 50, 30), kWhite);
  EXPECT_EQ(Probe(*image, 55, 55), kGreen);
  EXPECT_EQ(Probe(*image, 65, 65), kWhite);  // the ellipse outside the square clip

  // A closed curve of 16-bit points and a polygon of two rings (a frame with a hole).
  Emf curves(100, 100);
  EmfBrush(curves, kRed);
  curves.Record(kEmrPolyBezier16, {0, 0, 100, 100, 4, 10 | (50u << 16), 10 | (0u << 16),
                                   90 | (0u << 16), 90 | (50u << 16)});
  curves.Record(kEmrSelectObject, {0x80000007});  // a black pen for the curve
  curves.Record(kEmrPolyBezier16, {0, 0, 100, 100, 4, 10 | (50u << 16), 10 | (0u << 16),
                                   90 | (0u << 16), 90 | (50u << 16)});
  curves.Record(kEmrPolyPolygon16, {0, 0, 100, 100, 2, 8, 4, 4, 60 | (60u << 16), 95 | (60u << 16),
                                    95 | (95u << 16), 60 | (95u << 16), 70 | (70u << 16),
                                    85 | (70u << 16), 85 | (85u << 16), 70 | (85u << 16)});
  const auto drawn = Play(curves.Bytes());
  int ink = 0;
  for (int y = 0; y < 50; ++y) ink += Probe(*drawn, 50, y) == kBlack;
  EXPECT_GE(ink, 1);  // the curve crosses the middle column
  EXPECT_EQ(Probe(*drawn, 62, 62), kRed);
  EXPECT_EQ(Probe(*drawn, 77, 77), kWhite);  // the hole
}

TEST(EmfPlayer, BitmapsAndAlphaBlending) {
  const std::string dib = TwoByTwo();
  auto stretch = [&](uint32_t x, uint32_t y, uint32_t size) {
    ByteWriter r;
    r.U32(kEmrStretchDiBits).U32(static_cast<uint32_t>(80 + dib.size()));
    r.U32(0).U32(0).U32(100).U32(100);  // bounds
    r.U32(x).U32(y).U32(0).U32(0).U32(2).U32(2);
    r.U32(80).U32(40).U32(120).U32(static_cast<uint32_t>(dib.size() - 40));
    r.U32(0).U32(0x00CC0020).U32(size).U32(size);
    return r.bytes + dib;
  };
  Emf emf(100, 100);
  emf.Raw(stretch(0, 0, 100));
  const auto image = Play(emf.Bytes());
  EXPECT_EQ(Probe(*image, 25, 25), kRed);
  EXPECT_EQ(Probe(*image, 75, 75), kGreen);

  // A half-transparent premultiplied 32-bit pixel over a black rectangle.
  ByteWriter pixel;
  pixel.U32(40).U32(1).U32(1).U16(1).U16(32).U32(0).U32(4).U32(0).U32(0).U32(0).U32(0);
  pixel.Bytes({0, 0, 0x80, 0x80});  // red 128 premultiplied by alpha 128
  Emf blend(10, 10);
  EmfBrush(blend, kBlack).Record(kEmrRectangle, {0, 0, 10, 10});
  ByteWriter r;
  r.U32(kEmrAlphaBlend).U32(static_cast<uint32_t>(108 + pixel.bytes.size()));
  r.U32(0).U32(0).U32(10).U32(10);
  r.U32(0).U32(0).U32(10).U32(10);
  r.Bytes({0, 0, 255, 1});                           // source alpha per pixel
  r.U32(0).U32(0).Zeros(24).U32(0).U32(0);           // source origin, transform, colour, usage
  r.U32(108).U32(40).U32(148).U32(4).U32(1).U32(1);  // bitmap, source size
  blend.Raw(r.bytes + pixel.bytes);
  const auto blended = Play(blend.Bytes());
  EXPECT_NEAR(static_cast<int>(Probe(*blended, 5, 5) & 0xFF), 128, 1);
}

TEST(EmfPlayer, DamagedFilesAndRecords) {
  Emf emf(100, 100);
  EmfBrush(emf, kRed).Record(kEmrRectangle, {0, 0, 50, 50});
  // A record whose size is not a multiple of 4 ends the play.
  emf.Raw(ByteWriter().U32(kEmrRectangle).U32(22).U32(60).U32(60).U32(100).U32(100).bytes);
  const auto image = Play(emf.Bytes());
  EXPECT_EQ(Probe(*image, 20, 20), kRed);
  EXPECT_EQ(Probe(*image, 80, 80), kWhite);

  const std::string good = Emf(100, 100).Bytes();
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"no signature", std::string(good).replace(40, 4, "XEMF"), "corrupted WMF"},
      {"shorter than its size", good.substr(0, good.size() - 4), "corrupted WMF"},
      {"a header of 80 bytes", std::string(good).replace(4, 1, "\x50"), "corrupted WMF"},
      {"no bounds", Emf(0, 100).Bytes(), "empty WMF"},
      {"nothing", "", "corrupted WMF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PxImage broken(ImageFormat::kNone);
    EXPECT_FALSE(testkit::DecodeBytes(c.bytes, ImageFormat::kWmf, &broken));
    EXPECT_STREQ(broken.LastError(), c.error);
  }
  // Detection reaches the metafile codec.
  PxImage detected(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(emf.Bytes(), ImageFormat::kNone, &detected));
  EXPECT_EQ(detected.Type(), ImageFormat::kWmf);
}

// A drawing of filled and outlined shapes, curves and a dashed line, without text.
constexpr const char* kDrawing =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120"
    viewBox="0 0 200 120">
  <rect x="0" y="0" width="200" height="120" fill="#ffffff"/>
  <rect x="10" y="10" width="60" height="40" fill="#ff0000" stroke="#000000" stroke-width="4"/>
  <circle cx="130" cy="40" r="30" fill="#0000ff"/>
  <ellipse cx="180" cy="15" rx="15" ry="8" fill="#ffcc00" transform="rotate(20 180 15)"/>
  <path d="M 20 110 C 60 60, 100 140, 180 70 L 190 110 Z" fill="#00aa00"/>
  <polyline points="90,100 120,80 150,100" fill="none" stroke="#ff00ff" stroke-width="6"/>
  <line x1="10" y1="60" x2="90" y2="60" stroke="#000000" stroke-width="2"
      stroke-dasharray="8,4"/>
</svg>)svg";

TEST(MetafilePlayer, InkscapesExportsLookLikeItsOwnPicture) {
  REQUIRE_PROGRAM("inkscape");
  testing::TempDir dir;
  testing::WriteFileBytes(dir.File("drawing.svg"), kDrawing);
  std::string error;
  for (const char* type : {"png", "emf", "wmf"}) {
    testkit::Pipe(
        {"/usr/bin/env", "HOME=" + dir.File("home"), "XDG_CONFIG_HOME=" + dir.File("home"),
         "inkscape", dir.File("drawing.svg"), std::string("--export-type=") + type,
         "--export-filename=" + dir.File(std::string("drawing.") + type)},
        "", &error);
    ASSERT_EQ(error, "") << type;
  }
  PxImage reference(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(testing::ReadFileBytes(dir.File("drawing.png")),
                                   ImageFormat::kPng, &reference))
      << reference.LastError();
  for (const char* type : {"emf", "wmf"}) {
    SCOPED_TRACE(type);
    const std::string bytes = testing::ReadFileBytes(dir.File(std::string("drawing.") + type));
    PxImageWMF ours;
    PxMemStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    ASSERT_TRUE(ours.Decode(&stream, reference.Width(), reference.Height())) << ours.LastError();
    // Edges differ (Inkscape smooths them); inside the shapes the colours are the same.
    int far = 0;
    for (int y = 0; y < reference.Height(); ++y) {
      for (int x = 0; x < reference.Width(); ++x) {
        const PxRgbQuad a = ours.ColourAt(x, y);
        const PxRgbQuad b = reference.ColourAt(x, y);
        const int difference = std::max(
            {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
        far += difference > 64;
      }
    }
    EXPECT_LT(far, reference.Width() * reference.Height() * 4 / 100);
    for (const auto& [x, y] : {std::pair{40, 30}, {130, 40}, {60, 100}, {100, 20}, {180, 15}}) {
      EXPECT_EQ(Probe(ours, x, y), Probe(reference, x, y)) << x << "," << y;
    }
  }
}

// --- Text ---

struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// Where pixels near the colour are (Inkscape's edges are smoothed: each channel within 96).
InkBox FindInk(const PxImage& image, uint32_t colour, int tolerance = 0) {
  InkBox box;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const uint32_t c = Probe(image, x, y);
      bool near = true;
      for (int shift : {0, 8, 16}) {
        near = near && std::abs(static_cast<int>((c >> shift) & 0xFF) -
                                static_cast<int>((colour >> shift) & 0xFF)) <= tolerance;
      }
      if (!near) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
      ++box.count;
    }
  }
  return box;
}

struct TextRecord {
  int height = -40;
  int escapement = 0;
  bool underline = false;
  uint16_t align = 0;
  int background_mode = 1;  // transparent
  int x = 20;
  int y = 20;
  std::string text = "HH";
};

// A 200 x 100 picture with one line of red text in Liberation Sans over white.
std::string TextPicture(const TextRecord& t) {
  Wmf wmf(0, 0, 200, 100);
  std::vector<int> font = {t.height, 0, t.escapement, t.escapement, 400, t.underline ? 0x100 : 0, 0,
                           0,        0};
  std::string face = "Liberation Sans";
  face.resize(32, '\0');
  for (size_t i = 0; i < face.size(); i += 2) font.push_back(face[i] | face[i + 1] << 8);
  wmf.Record(0x02FB, font).Record(kSelectObject, {0});
  wmf.Record(0x0209, Wmf::Colour(kRed)).Record(0x012E, {t.align});
  wmf.Record(0x0201, Wmf::Colour(kGreen)).Record(0x0102, {t.background_mode});
  std::vector<int> out = {static_cast<int>(t.text.size())};
  std::string padded = t.text;
  if (padded.size() % 2 != 0) padded.push_back('\0');
  for (size_t i = 0; i < padded.size(); i += 2) out.push_back(padded[i] | padded[i + 1] << 8);
  out.push_back(t.y);
  out.push_back(t.x);
  wmf.Record(0x0521, out);
  return wmf.Bytes();
}

TEST(MetafileText, AlignmentEscapementAndDecoration) {
  struct Case {
    const char* what;
    TextRecord record;
    void (*check)(const InkBox& ink, const InkBox& background);
  };
  const Case cases[] = {
      {"left, top: the cell hangs from the point",
       {.x = 20, .y = 20},
       [](const InkBox& ink, const InkBox&) {
         EXPECT_GE(ink.left, 20);
         EXPECT_LE(ink.left, 25);
         EXPECT_GT(ink.top, 20);
         EXPECT_LT(ink.top, 32);  // the capitals start below the cell's ascent gap
       }},
      {"baseline",
       {.align = 24, .x = 20, .y = 60},
       [](const InkBox& ink, const InkBox&) {
         EXPECT_NEAR(ink.bottom, 59, 1);
         EXPECT_NEAR(ink.Height(), 29, 3);  // capitals of a 40-pixel em
       }},
      {"bottom: the descent stays above the point",
       {.align = 8, .x = 20, .y = 60},
       [](const InkBox& ink, const InkBox&) { EXPECT_NEAR(ink.bottom, 60 - 9, 2); }},
      {"centre",
       {.align = 6 | 24, .x = 100, .y = 60},
       [](const InkBox& ink, const InkBox&) { EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3); }},
      {"right",
       {.align = 2 | 24, .x = 180, .y = 60},
       [](const InkBox& ink, const InkBox&) { EXPECT_NEAR(ink.right, 177, 4); }},
      {"escapement 90 degrees: the line runs up",
       {.escapement = 900, .align = 24, .x = 60, .y = 90, .text = "HHH"},
       [](const InkBox& ink, const InkBox&) {
         EXPECT_GT(ink.Height(), 2 * ink.Width());
         EXPECT_LE(ink.bottom, 90);
         EXPECT_LE(ink.right, 61);  // capitals stand on the baseline, which is now vertical
       }},
      {"underline below the baseline",
       {.underline = true, .align = 24, .x = 20, .y = 60},
       [](const InkBox& ink, const InkBox&) {
         EXPECT_GT(ink.bottom, 60);
         EXPECT_LT(ink.bottom, 66);
       }},
      {"opaque background fills the cell",
       {.background_mode = 2, .x = 20, .y = 20},
       [](const InkBox& ink, const InkBox& background) {
         EXPECT_LE(background.top, 21);
         EXPECT_NEAR(background.Height(), 46, 3);  // the cell of a 40-pixel em
         EXPECT_LE(background.left, ink.left);
         EXPECT_GE(background.right, ink.right);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto image = Play(TextPicture(c.record));
    const InkBox ink = FindInk(*image, kRed);
    ASSERT_GT(ink.count, 50) << "text is drawn in the exact colour of its record";
    c.check(ink, FindInk(*image, kGreen));
  }
}

TEST(MetafileText, InkscapesTextLandsWhereItsOwnRenderingPutsIt) {
  REQUIRE_PROGRAM("inkscape");
  testing::TempDir dir;
  testing::WriteFileBytes(
      dir.File("text.svg"),
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="120" viewBox="0 0 240 120">
<rect x="0" y="0" width="240" height="120" fill="#ffffff"/>
<text x="20" y="60" font-family="Liberation Sans" font-size="40" fill="#ff0000">Label 42</text>
<text x="30" y="105" font-family="DejaVu Sans" font-size="24" font-weight="bold"
      fill="#0000ff">Bold</text></svg>)");
  std::string error;
  for (const char* type : {"png", "emf", "wmf"}) {
    testkit::Pipe(
        {"/usr/bin/env", "HOME=" + dir.File("home"), "XDG_CONFIG_HOME=" + dir.File("home"),
         "inkscape", dir.File("text.svg"), std::string("--export-type=") + type,
         "--export-filename=" + dir.File(std::string("text.") + type)},
        "", &error);
  }
  PxImage reference(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(testing::ReadFileBytes(dir.File("text.png")), ImageFormat::kPng,
                                   &reference))
      << reference.LastError();
  for (const char* type : {"emf", "wmf"}) {
    SCOPED_TRACE(type);
    const std::string bytes = testing::ReadFileBytes(dir.File(std::string("text.") + type));
    PxImageWMF ours;
    PxMemStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    ASSERT_TRUE(ours.Decode(&stream, reference.Width(), reference.Height())) << ours.LastError();
    for (const uint32_t colour : {kRed, kBlue}) {
      SCOPED_TRACE(colour);
      const InkBox theirs = FindInk(reference, colour, 96);
      const InkBox mine = FindInk(ours, colour);
      ASSERT_GT(mine.count, theirs.count / 2);
      // Ink inside the text's box, within a few pixels of rounding and hinting.
      EXPECT_NEAR(mine.left, theirs.left, 3);
      EXPECT_NEAR(mine.right, theirs.right, 3);
      EXPECT_NEAR(mine.top, theirs.top, 3);
      EXPECT_NEAR(mine.bottom, theirs.bottom, 3);
    }
  }
}

}  // namespace
}  // namespace vellumora::imagelib
