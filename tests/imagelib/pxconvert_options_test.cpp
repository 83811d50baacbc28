// The converter's quality, codec option and scale settings reach the codecs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "imagelib/PxImage.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace vellumora::imagelib {
namespace {

TEST(PxconvertOptions, QualityCodecOptionAndScale) {
  // ToolsDir is built from the tools directory that CTest sets, so outside CTest the test skips.
  if (std::getenv("VELLUMORA_TOOLS_DIR") == nullptr) GTEST_SKIP() << "run under CTest";
  REQUIRE_PROGRAM("tiffinfo");
  const std::string tool = testing::ToolsDir() + "/pxconvert";
  testing::TempDir dir;
  testing::WriteFileBytes(dir.File("in.ppm"), testkit::WritePpm(testkit::TestPicture(64, 48)));
  // Puts the converter's path first, expects exit 0 with its error output shown, and returns the
  // exit code.
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), tool);
    const testing::ProcessResult result = testing::RunProcess(args);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    return result.exit_code;
  };
  run({"-q", "10", dir.File("in.ppm"), dir.File("low.jpg"), "3"});
  run({"-q", "95", dir.File("in.ppm"), dir.File("high.jpg"), "3"});
  // At quality 10, the JPEG must be less than half the size it is at quality 95.
  EXPECT_LT(testing::ReadFileBytes(dir.File("low.jpg")).size() * 2,
            testing::ReadFileBytes(dir.File("high.jpg")).size());

  // Codec option 5 with output type 6 must make tiffinfo report LZW compression.
  run({"-c", "5", dir.File("in.ppm"), dir.File("lzw.tif"), "6"});
  EXPECT_NE(testing::RunProcess({"tiffinfo", dir.File("lzw.tif")}).out.find("LZW"),
            std::string::npos);

  run({"-s", "2", dir.File("high.jpg"), dir.File("half.bmp"), "1"});
  PxImage half(ImageFormat::kNone);
  ASSERT_TRUE(
      testkit::DecodeBytes(testing::ReadFileBytes(dir.File("half.bmp")), ImageFormat::kBmp, &half));
  // A scale of 2 halves the 64-pixel width to 32.
  EXPECT_EQ(half.Width(), 32);

  // A quality of 300 and an option -z must both end the run with exit 1.
  EXPECT_EQ(testing::RunProcess({tool, "-q", "300", dir.File("in.ppm"), dir.File("x.jpg"), "3"})
                .exit_code,
            1);
  EXPECT_EQ(
      testing::RunProcess({tool, "-z", "1", dir.File("in.ppm"), dir.File("x.jpg"), "3"}).exit_code,
      1);
}

}  // namespace
}  // namespace vellumora::imagelib
