// Real exports decode whole: drawings of thousands of shapes, long paths, curves, dashes and
// text, in small and large frames, exported to Windows and enhanced metafiles by Inkscape and
// pstoedit, decode with the work budget exactly as they decode with none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "ExportDrawings.h"
#include "ImageTestKit.h"
#include "imagelib/PxImageWMF.h"
#include "imagelib/PxMemStream.h"
#include "support/TempDir.h"

namespace vellumora::imagelib {
namespace {

struct Decoded {
  bool ok = false;
  std::string error;
  int32_t width = 0, height = 0;
  std::vector<PxRgbQuad> pixels;
};

Decoded DecodeWithWork(const std::string& bytes, uint64_t work) {
  PxImageWMF image;
  image.Info().limits.metafile_work = work;
  PxMemStream in(bytes.data(), static_cast<int64_t>(bytes.size()));
  Decoded d;
  d.ok = image.Decode(&in);
  d.error = image.LastError();
  if (!d.ok) return d;
  d.width = image.Width();
  d.height = image.Height();
  for (int32_t y = 0; y < d.height; ++y) {
    for (int32_t x = 0; x < d.width; ++x) d.pixels.push_back(image.ColourAt(x, y));
  }
  return d;
}

// The export decodes with its own budget to the very picture it makes with no budget at all.
void ExpectWhole(const std::string& path) {
  SCOPED_TRACE(path);
  const std::string bytes = testing::ReadFileBytes(path);
  ASSERT_FALSE(bytes.empty());
  const Decoded free = DecodeWithWork(bytes, std::numeric_limits<uint64_t>::max());
  ASSERT_TRUE(free.ok) << free.error;
  const Decoded budgeted = DecodeWithWork(bytes, 0);
  ASSERT_TRUE(budgeted.ok) << budgeted.error;
  ASSERT_EQ(budgeted.width, free.width);
  ASSERT_EQ(budgeted.height, free.height);
  size_t differ = 0;
  for (size_t i = 0; i < free.pixels.size(); ++i) {
    const PxRgbQuad a = free.pixels[i], b = budgeted.pixels[i];
    differ += a.red != b.red || a.green != b.green || a.blue != b.blue;
  }
  EXPECT_EQ(differ, 0u) << "of " << free.pixels.size() << " pixels";
}

class MetafileExports : public ::testing::Test {
 protected:
  // The named drawing (ExportDrawings.h) exported to the type, its path: SVG by Inkscape,
  // PostScript by pstoedit.
  std::string Export(const std::string& name, const std::string& type) {
    for (const drawings::Source& source : drawings::Sources()) {
      if (source.name != name) continue;
      const std::string input = dir_.File(name + (source.postscript ? ".eps" : ".svg"));
      const std::string output = dir_.File(name + "." + type);
      if (!std::filesystem::exists(input)) testing::WriteFileBytes(input, source.make());
      std::string error;
      if (source.postscript) {
        testkit::Pipe({"pstoedit", "-q", "-f", type, input, output}, "", &error);
      } else {
        testkit::Pipe(
            {"/usr/bin/env", "HOME=" + dir_.File("home"), "XDG_CONFIG_HOME=" + dir_.File("home"),
             "inkscape", input, "--export-type=" + type, "--export-filename=" + output},
            "", &error);
      }
      EXPECT_EQ(error, "") << name;
      return output;
    }
    ADD_FAILURE() << "no drawing " << name;
    return {};
  }
  static size_t SizeOf(const std::string& path) { return testing::ReadFileBytes(path).size(); }

  testing::TempDir dir_;
};

struct ExportCase {
  const char* name;  // of the drawing in ExportDrawings.h
  const char* type;
  size_t least_bytes, most_bytes;  // what makes it the case it stands for
};

TEST_F(MetafileExports, InkscapeExportsDecodeWhole) {
  REQUIRE_PROGRAM("inkscape");
  const ExportCase cases[] = {
      // 150 shapes of 1,500 points in 499 x 299: a Windows metafile of about 913 KB.
      {"blobs-thin", "wmf", 850'000, 1'000'000},
      // The same outlined three pixels wide with curves; the enhanced metafile's frame is
      // 4000 wide, its pen 24 pixels.
      {"blobs-wide", "wmf", 0, SIZE_MAX},
      {"blobs-wide", "emf", 0, SIZE_MAX},
      // Outlined ten pixels wide: a pen of 80 pixels, the costliest export measured.
      {"blobs-thick", "emf", 0, SIZE_MAX},
      // A map of about 1.5 MB: 900 cells of 108 jagged points, rivers of curves, dashed roads
      // and 300 names.
      {"map", "wmf", 1'400'000, SIZE_MAX},
      {"map", "emf", 0, SIZE_MAX},
      // 10,000 curved shapes in 4000 x 3018, over 5 MB.
      {"blobs-10000", "emf", 5'000'000, SIZE_MAX},
  };
  for (const ExportCase& c : cases) {
    const std::string path = Export(c.name, c.type);
    EXPECT_GE(SizeOf(path), c.least_bytes) << path;
    EXPECT_LE(SizeOf(path), c.most_bytes) << path;
    ExpectWhole(path);
  }
}

TEST_F(MetafileExports, PstoeditExportsDecodeWhole) {
  REQUIRE_PROGRAM("pstoedit");
  // Lines one record a segment, polygons, text in real fonts, dashes and curves, in frames of
  // 500 x 300 and 4000 x 3000.
  ExpectWhole(Export("pstoedit-small", "emf"));
  ExpectWhole(Export("pstoedit-large", "emf"));
}

}  // namespace
}  // namespace vellumora::imagelib
