// The image and background editors opening bitmaps as users' programs write them: ImageMagick's
// default writer uses the 108- and 124-byte headers, with bit-field masks for 16 and 32 bits.
// They open, show their size and depth and give their colours to the picker; compressed ones
// are refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ScriptedColorChooser.h"
#include "controls/ScriptedFileDialogService.h"
#include "editors/background/BackgroundEditor.h"
#include "editors/image/ImageEditor.h"
#include "platform/ScriptedMessageBoxService.h"
#include "settings/SettingsFile.h"
#include "support/ChildProcess.h"
#include "support/ImageMagickBmp.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"
#include "util/ColorRef.h"

namespace vellumora::editors {
namespace {

using controls::FileDialogKind;

class EditorBmpFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::HaveProgram("convert")) GTEST_SKIP() << "ImageMagick missing";
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.CreateOrOpen());
  }
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(files_.Done(&why)) << why;
    EXPECT_TRUE(colors_.Done(&why)) << why;
  }

  testing::TempProgramFolder program_;
  testing::TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedColorChooser colors_;
  controls::ScriptedFileDialogService files_;
  model::Image image_;
};

TEST_F(EditorBmpFiles, ImageMagicksDefaultBitmapsOpen) {
  std::vector<testing::ImageMagickBmpCase> cases = testing::ImageMagickDefaultBmps();
  cases.push_back({"1 bit", {"-type", "Bilevel"}, 108, 1});
  for (const testing::ImageMagickBmpCase& c : cases) {
    SCOPED_TRACE(c.name);
    // 100 x 50 pixels: red (black at 1 bit) on the left, blue (white) on the right.
    const bool bilevel = c.bits == 1;
    const std::string path = work_.File("picture.bmp");
    ASSERT_TRUE(
        testing::WriteHalvesBmp(path, c, bilevel ? "black" : "red", bilevel ? "white" : "blue"));
    ASSERT_EQ(testing::BmpHeaderAndBits(path), std::make_pair(c.header, c.bits));

    ImageEditor editor(image_, 0, 0, {&messages_, &colors_, &files_}, nullptr, {0, 0, 100, 100});
    files_.ExpectChoose(FileDialogKind::kOpenImage, path);
    ASSERT_TRUE(editor.ChooseUserFile());
    EXPECT_EQ(editor.FileText(), path);
    EXPECT_EQ(editor.Info(), "image size=25.40 x 12.70 mm, color=" + std::to_string(c.bits) +
                                 " bits, resize=100%");
    EXPECT_EQ(editor.DisplayRect(), (util::Rect{0, 25, 100, 75}));
    const util::ColorRef left =
        bilevel ? util::MakeColorRef(0, 0, 0) : util::MakeColorRef(255, 0, 0);
    const util::ColorRef right =
        bilevel ? util::MakeColorRef(255, 255, 255) : util::MakeColorRef(0, 0, 255);
    EXPECT_EQ(editor.PickColor(10, 50, true), left);
    EXPECT_EQ(editor.PickColor(90, 70, true), right);
  }
}

// A run-length encoded picture (ImageMagick's default for one of many colours) stays
// refused: the re-saver turns it into a bitmap the editor takes.
TEST_F(EditorBmpFiles, CompressedBitmapsAreRefused) {
  const std::string rle = work_.File("rle.bmp");
  ASSERT_EQ(testing::RunProcess({"convert", "rose:", "-type", "Palette", "-colors", "100", rle})
                .exit_code,
            0);
  ASSERT_EQ(testing::ReadFileBytes(rle)[30], 1);  // RLE8
  ImageEditor editor(image_, 0, 0, {&messages_, &colors_, &files_}, nullptr, {0, 0, 100, 100});
  files_.ExpectChoose(FileDialogKind::kOpenImage, rle);
  messages_.Expect(ImageEditor::kCannotOpenFile);
  EXPECT_FALSE(editor.ChooseUserFile());
  EXPECT_FALSE(editor.HasBitmap());
}

// A user pattern must be 8 x 8 pixels, stored bottom-up, whatever header it comes with.
TEST_F(EditorBmpFiles, UserPatternsWrittenByImageMagick) {
  struct Case {
    std::vector<std::string> picture;
    bool taken;
  };
  const Case cases[] = {
      {{"-size", "8x8", "pattern:checkerboard", "-type", "Bilevel"}, true},
      {{"-size", "8x8", "xc:orange", "-type", "TrueColor"}, true},
      {{"-size", "8x8", "xc:orange", "-define", "bmp:subtype=RGB565"}, true},
      {{"-size", "16x8", "xc:orange", "-type", "TrueColor"}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> make = {"convert"};
    make.insert(make.end(), c.picture.begin(), c.picture.end());
    make.push_back(work_.File("pattern.bmp"));
    ASSERT_EQ(testing::RunProcess(make).exit_code, 0);
    ASSERT_GE(testing::BmpHeaderAndBits(work_.File("pattern.bmp")).first, 108);
    EXPECT_EQ(IsUserPatternFile(work_.File("pattern.bmp")), c.taken)
        << c.picture[1] << " " << c.picture.back();
  }
}

}  // namespace
}  // namespace vellumora::editors
