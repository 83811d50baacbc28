// The metafile player's work budget: geometry that reaches far beyond a small picture, or more
// of it than the picture can use, costs a bounded amount of work, and a picture that runs out
// of it is refused whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../../fuzz/fuzz_px_harness.h"
#include "CraftedMetafiles.h"
#include "ImageTestKit.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"
#include "imagelib/PxMetafileDc.h"
#include "imagelib/PxRasterCanvas.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace vellumora::imagelib {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

bool Inked(const PxRasterCanvas& canvas, int x, int y) {
  const uint8_t* p = canvas.Row(y) + 3 * x;
  return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

PxMetaPen DashedPen(double width) {
  PxMetaPen pen;
  pen.style = 1;
  pen.width = width;
  pen.cap = PxStroker::Cap::kFlat;  // round caps would close the gaps of a thin pen
  return pen;
}

TEST(MetafileBudget, DashesFarOutsideThePictureAreNotCut) {
  // Two billion pixels of dashed line, forty of them inside the picture.
  PxRasterCanvas canvas(40, 30, kWhite, PxRasterCanvas::BudgetFor(40, 30, 0));
  PxMetafileDc dc(&canvas);
  dc.SelectPen(DashedPen(2));
  const uint64_t budget = canvas.WorkLeft();
  dc.Polyline({{-1e9, 15}, {1e9, 15}});
  int ink = 0;
  for (int x = 0; x < 40; ++x) ink += Inked(canvas, x, 15);
  EXPECT_GT(ink, 20) << "the line is drawn";
  EXPECT_LT(ink, 38) << "and keeps its gaps";
  EXPECT_LT(budget - canvas.WorkLeft(), 100000u);
}

TEST(MetafileBudget, DashPatternRunsOnAcrossTheHiddenPart) {
  // The same line drawn whole and drawn with a long detour outside: the dashes inside land
  // on the same pixels, because the pattern is counted along the hidden part too.
  PxRasterCanvas straight(40, 30, kWhite, PxRasterCanvas::BudgetFor(40, 30, 0));
  PxRasterCanvas detour(40, 30, kWhite, PxRasterCanvas::BudgetFor(40, 30, 0));
  PxMetafileDc a(&straight);
  PxMetafileDc b(&detour);
  a.SelectPen(DashedPen(2));
  b.SelectPen(DashedPen(2));
  // The detour runs 8,000 pixels up and back: a whole number of 8-pixel cycles.
  a.Polyline({{-100, 10}, {-50, 10}, {60, 10}});
  b.Polyline({{-100, 10}, {-50, 10}, {-50, -3990}, {-50, 10}, {60, 10}});
  for (int x = 0; x < 40; ++x) EXPECT_EQ(Inked(straight, x, 10), Inked(detour, x, 10)) << x;
}

TEST(MetafileBudget, MoreGeometryThanThePictureCanUseIsRefused) {
  // A wide dashed pen zig-zagging across a 40 x 30 picture a hundred thousand times: the
  // outline alone would hold tens of millions of points.
  PxRasterCanvas canvas(40, 30, kWhite, PxRasterCanvas::BudgetFor(40, 30, 0));
  PxMetafileDc dc(&canvas);
  dc.SelectPen(DashedPen(40));
  PxPolyline zigzag;
  for (int i = 0; i < 100000; ++i) zigzag.push_back({i % 2 == 0 ? 0.0 : 40.0, 15});
  const uint64_t budget = canvas.WorkLeft();
  dc.Polyline(zigzag);
  EXPECT_FALSE(canvas.BudgetLeft()) << budget - canvas.WorkLeft() << " of " << budget;
}

// How far the decoder got with a picture that has crafted::Mark after it, and why it refused.
enum class Outcome { kRefused, kStopped, kPlayed };

Outcome Decode(crafted::Emf emf, std::string* error = nullptr) {
  crafted::Mark(&emf);
  const std::string bytes = emf.Bytes();
  PxImage image(ImageFormat::kNone);
  PxMemStream in(bytes.data(), static_cast<int64_t>(bytes.size()));
  const bool decoded = image.DecodeStream(&in, ImageFormat::kWmf);
  if (error != nullptr) *error = image.LastError();
  if (!decoded || !image.IsValid()) return Outcome::kRefused;
  const PxRgbQuad mark = image.ColourAt(1, image.Height() - 2);
  const uint32_t colour = mark.red | uint32_t{mark.green} << 8 | uint32_t{mark.blue} << 16;
  return colour == crafted::kMarkColour ? Outcome::kPlayed : Outcome::kStopped;
}

// Pictures that keep a player which does not pay for all of its work busy for seconds to
// minutes.
std::vector<std::pair<const char*, crafted::Emf>> CraftedCases() {
  return {
      {"a zigzag of 10,000 points", crafted::ZigzagPolygon(4000, 10000)},
      {"a zigzag of 100,000 points", crafted::ZigzagPolygon(4000, 100000)},
      {"a strip stretched 100,000 times", crafted::StretchedStrip(20000)},
      {"65,000 slivers", crafted::ManySlivers(4000, 65000)},
      {"pens wider than the picture", crafted::WidePens(4000, 2000)},
      {"clip columns cut one by one", crafted::ClipColumns(4000, 2000)},
      {"a clip of 2,000 runs a row, moved", crafted::ClipStorm(4000, 3000)},
      {"a new font for every letter", crafted::FontStorm(4000, 2000)},
      {"small bitmaps that unpack large", crafted::RleBitmaps(4000, 4000, 500)},
      {"full-size ellipses", crafted::Ellipses(4000, 40000)},
  };
}

TEST(MetafileBudget, CraftedPicturesAreRefusedWhole) {
  // Every one runs out of work before its end, and none is handed on in part.
  for (const auto& [what, emf] : CraftedCases()) {
    std::string error;
    EXPECT_EQ(Decode(emf, &error), Outcome::kRefused) << what;
    EXPECT_EQ(error, "WMF too complex") << what;
  }
}

TEST(MetafileBudget, BusyOrdinaryPicturesArePlayedToTheEnd) {
  // Hundreds of shapes, wide lines, large text and a bitmap over the whole picture.
  for (int side : {4000, 1000, 200}) {
    EXPECT_EQ(Decode(crafted::OrdinaryPicture(side)), Outcome::kPlayed) << side;
  }
}

TEST(MetafileBudget, FuzzSeedsNamedRefusedAreTooComplexAndTheOthersDecode) {
  // As the fuzz harness decodes them (pictures up to 512 x 512).
  namespace fs = std::filesystem;
  int refused = 0;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(testing::SourceDir() + "/fuzz/corpus/fuzz_px_wmf")) {
    const std::string bytes = testing::ReadFileBytes(entry.path().string());
    FuzzDecode(ImageFormat::kWmf, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const FuzzDecodeOutcome& outcome = LastFuzzDecode();
    const std::string name = entry.path().filename().string();
    if (name.starts_with("refused_")) {
      ++refused;
      EXPECT_EQ(outcome.decoded, 0) << name;
      EXPECT_EQ(outcome.first_error, "WMF too complex") << name;
    } else {
      EXPECT_EQ(outcome.decoded, outcome.frames) << name << ": " << outcome.first_error;
    }
  }
  EXPECT_GT(refused, 0);
}

TEST(MetafileBudget, TheConverterFailsOnAPictureTooComplexToDraw) {
  if (std::getenv("VELLUMORA_TOOLS_DIR") == nullptr) GTEST_SKIP() << "run under CTest";
  REQUIRE_PROGRAM("prlimit");
  testing::TempDir dir;
  crafted::Emf zigzag = crafted::ZigzagPolygon(4000, 100000);
  crafted::Mark(&zigzag);
  testing::WriteFileBytes(dir.File("zigzag.emf"), zigzag.Bytes());
  // The refusal comes within a second of work; the limit leaves a busy machine room.
  const testing::ProcessResult result =
      testing::RunProcess({"prlimit", "--cpu=30", testing::ToolsDir() + "/pxconvert",
                           dir.File("zigzag.emf"), dir.File("zigzag.bmp"), "1"});
  // The converter detects the type; the metafile decoder's verdict ends the detection, so the
  // user hears why rather than "Unknown or wrong format".
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_NE(result.err.find("WMF too complex"), std::string::npos) << result.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("zigzag.bmp")));
}

}  // namespace
}  // namespace vellumora::imagelib
