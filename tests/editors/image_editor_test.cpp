// The image editor's rules apart from its window: Apply, OK and Cancel with the backup, the
// refusals, the transparent-colour list, the choice of a user file, a library tile or a group
// image, against real files in a program folder of the test's own.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "controls/ProjectQuestions.h"
#include "controls/ScriptedColorChooser.h"
#include "controls/ScriptedFileDialogService.h"
#include "editors/image/ImageEditor.h"
#include "editors/image/LibraryPicker.h"
#include "platform/ScriptedMessageBoxService.h"
#include "settings/SettingsFile.h"
#include "support/BmpFixture.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"
#include "util/FixedText.h"
#include "util/ProgramFolders.h"
#include "util/Thumbnails.h"

namespace vellumora::editors {
namespace {

namespace fs = std::filesystem;
using controls::FileDialogKind;
using util::MessageResult;

// The display area the editor fits bitmaps into. A 200 x 100 bitmap scales by 0.5 to 100 x 50 and
// is centred vertically at 25..75.
constexpr util::Rect kArea{0, 0, 100, 100};

// A 24-bit bitmap of width x height whose pixels are all of one colour (blue, green, red).
std::string WriteBitmap(const std::string& path, int width, int height) {
  testing::BmpFields fields;
  fields.width = width;
  fields.height = height;
  fields.bit_count = 24;
  testing::WriteFileBytes(path, testing::MakeBmp(fields, [](int, int byte) {
                            return static_cast<uint8_t>(byte % 3 == 0 ? 0x20 : 0x80);
                          }));
  return path;
}

// Each test gets a 200 x 100 user bitmap in its own work folder and a used record whose clip is
// that whole bitmap. The scripted services must be fully consumed by TearDown.
class ImageEditorTest : public ::testing::Test {
 protected:
  ImageEditorTest() {
    settings::SettingsFile settings;
    EXPECT_TRUE(settings.CreateOrOpen());
    user_file_ = WriteBitmap(work_.File("photo.bmp"), 200, 100);
    image_.used = 1;
    util::CopyFixedTextWhole(image_.file_name, user_file_);
    // 200 and 100 pixels at 0.254 mm are 50.8 and 25.4 mm.
    image_.source_rect = {0, 0, 50.8, 25.4};
  }
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(files_.Done(&why)) << why;
    EXPECT_TRUE(colors_.Done(&why)) << why;
  }
  ImageEditor MakeEditor(int32_t kind = 0, int32_t index = 0) {
    // The editor runs without a window. The services are passed as messages, colours, files, and
    // the reload callback only counts how often the caller would reload the image.
    return ImageEditor(
        image_, kind, index, {&messages_, &colors_, &files_},
        [this](const model::Image&) { ++reloads_; }, kArea);
  }

  testing::TempProgramFolder program_;
  testing::TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedColorChooser colors_;
  controls::ScriptedFileDialogService files_;
  std::string user_file_;
  model::Image image_;
  int reloads_ = 0;
};

TEST_F(ImageEditorTest, OpensWithTheRecordsBitmapShownToFit) {
  ImageEditor editor = MakeEditor();
  ASSERT_TRUE(editor.HasBitmap());
  EXPECT_DOUBLE_EQ(editor.Scale(), 0.5);
  EXPECT_EQ(editor.DisplayRect(), (util::Rect{0, 25, 100, 75}));
  EXPECT_EQ(editor.Info(), "image size=50.80 x 25.40 mm, color=24 bits, resize=50%");
  EXPECT_FALSE(editor.IsLibraryImage());
}

TEST_F(ImageEditorTest, ApplyOkAndCancelWriteAndRestoreTheRecord) {
  // Each case optionally acts on the editor and form, ends through OK (Confirm) or Cancel, then
  // checks what that ending answers, the reload count and whether the record differs from the
  // original.
  struct Case {
    const char* name;
    std::function<void(ImageEditor&, ImageForm&)> act;  // before the ending
    std::function<bool(ImageEditor&, ImageForm&)> end;  // answers the dialog's OK result
    int reloads;
    bool record_changed;
    bool answers_ok;
  } cases[] = {
      {"OK with nothing changed ends as cancelled", nullptr,
       [](ImageEditor& e, ImageForm& f) {
         std::string refusal;
         return e.Confirm(f, &refusal) == EditEnding::kWritten;
       },
       0, false, false},
      {"OK after a change writes", [](ImageEditor&, ImageForm& f) { f.fit = 2; },
       [](ImageEditor& e, ImageForm& f) {
         std::string refusal;
         return e.Confirm(f, &refusal) == EditEnding::kWritten;
       },
       1, true, true},
      {"Apply then Cancel restores and still answers OK",
       [](ImageEditor& e, ImageForm& f) {
         f.fit = 2;
         std::string refusal;
         EXPECT_EQ(e.Apply(f, &refusal), ImageEditor::ApplyResult::kWritten);
       },
       [](ImageEditor& e, ImageForm&) { return e.Cancel(); }, 2, false, true},
      {"a change never applied is simply dropped by Cancel",
       [](ImageEditor&, ImageForm& f) { f.fit = 2; },
       [](ImageEditor& e, ImageForm&) { return e.Cancel(); }, 0, false, false},
      {"Apply, then the same values again with OK",
       [](ImageEditor& e, ImageForm& f) {
         f.print = {"1", "2", "0", "0"};
         std::string refusal;
         EXPECT_EQ(e.Apply(f, &refusal), ImageEditor::ApplyResult::kWritten);
         // A second Apply with the same values finds nothing new to write and does not reload.
         EXPECT_EQ(e.Apply(f, &refusal), ImageEditor::ApplyResult::kUnchanged);
       },
       [](ImageEditor& e, ImageForm& f) {
         std::string refusal;
         // After an Apply, OK answers written without another reload, so the count stays at 1.
         return e.Confirm(f, &refusal) == EditEnding::kWritten;
       },
       1, true, true},
  };
  const model::Image original = image_;
  for (const Case& c : cases) {
    // Cases write the shared record, so each one starts again from the original.
    image_ = original;
    reloads_ = 0;
    ImageEditor editor = MakeEditor();
    ImageForm form = editor.Form();
    if (c.act) c.act(editor, form);
    const bool ok = c.end(editor, form);
    EXPECT_EQ(ok, c.answers_ok) << c.name;
    EXPECT_EQ(reloads_, c.reloads) << c.name;
    EXPECT_EQ(!image_.Equals(original), c.record_changed) << c.name;
  }
}

TEST_F(ImageEditorTest, ApplyRefusesWhatCannotBeDrawn) {
  struct Case {
    const char* name;
    std::function<void(ImageForm&)> change;
    const char* refusal;
  } cases[] = {
      {"right and bottom missing",
       [](ImageForm& f) {
         // Fit 1 needs a right and bottom edge; a right of 0 is refused before the rectangle's
         // order is checked.
         f.fit = 1, f.print = {"1", "1", "0", "5"};
       },
       ImageEditor::kNoRightBottom},
      {"right before left",
       [](ImageForm& f) {
         f.fit = 1, f.print = {"10", "1", "5", "5"};
       },
       ImageEditor::kBadPrintRect},
      {"bottom at top",
       [](ImageForm& f) {
         // A bottom equal to the top is refused like a bottom above it.
         f.fit = 1, f.print = {"1", "5", "9", "5"};
       },
       ImageEditor::kBadPrintRect},
      {"negative offset",
       [](ImageForm& f) {
         // A negative left is refused even under the default fit, which ignores right and bottom.
         f.print = {"-1", "0", "0", "0"};
       },
       ImageEditor::kBadPrintRect},
      {"negative top with the label fit",
       [](ImageForm& f) {
         f.fit = 2, f.print = {"0", "-2", "0", "0"};
       },
       ImageEditor::kBadPrintRect},
  };
  for (const Case& c : cases) {
    ImageEditor editor = MakeEditor();
    ImageForm form = editor.Form();
    c.change(form);
    const model::Image before = image_;
    std::string refusal;
    // Each refusal keeps the editor open and leaves the record exactly as it was.
    EXPECT_EQ(editor.Confirm(form, &refusal), EditEnding::kStayOpen) << c.name;
    EXPECT_EQ(refusal, c.refusal) << c.name;
    EXPECT_TRUE(image_.Equals(before)) << c.name;
  }
  EXPECT_EQ(reloads_, 0);

  // Right and bottom only count with "resize to print rectangle".
  ImageEditor editor = MakeEditor();
  ImageForm form = editor.Form();
  // Under fit 0, zero right and bottom edges are not checked, so the rectangle is written.
  form.fit = 0;
  form.print = {"3", "4", "0", "0"};
  std::string refusal;
  EXPECT_EQ(editor.Apply(form, &refusal), ImageEditor::ApplyResult::kWritten) << refusal;
}

TEST_F(ImageEditorTest, TransparentColoursAreCheckedOnApply) {
  // A list from a file: a duplicate and a value that is no colour are dropped on Apply.
  image_.transparent_colors[0] = 0x112233;
  image_.transparent_colors[1] = 0x112233;
  image_.transparent_colors[2] = 0x1000000;
  image_.transparent_colors[3] = 0x445566;
  ImageEditor editor = MakeEditor();
  ImageForm form = editor.Form();
  form.fit = 2;
  std::string refusal;
  ASSERT_EQ(editor.Apply(form, &refusal), ImageEditor::ApplyResult::kWritten);
  EXPECT_EQ(image_.CountTransparentColors(), 2);
  EXPECT_EQ(image_.transparent_colors[1], 0x445566u);

  // Transparent colours switched on with none listed.
  for (auto& color : image_.transparent_colors) color = model::Image::kNoColor;
  ImageEditor empty = MakeEditor();
  form = empty.Form();
  form.transparent = true;
  EXPECT_EQ(empty.Apply(form, &refusal), ImageEditor::ApplyResult::kStopped);
  EXPECT_EQ(refusal, ImageEditor::kNoColor);
}

TEST_F(ImageEditorTest, ClipTypedOutsideTheBitmapIsHeldInsideOnApply) {
  ImageEditor editor = MakeEditor();
  ImageForm form = editor.Form();
  // On Apply, -4 becomes 0, 3 stays, and both 999 values become the bitmap's own edges, 50.8 and
  // 25.4 mm.
  form.clip = {"-4", "3", "999", "999"};
  std::string refusal;
  ASSERT_EQ(editor.Apply(form, &refusal), ImageEditor::ApplyResult::kWritten);
  EXPECT_EQ(image_.source_rect.left, 0);
  EXPECT_EQ(image_.source_rect.top, 3);
  EXPECT_NEAR(image_.source_rect.right, 50.8, 1e-9);
  EXPECT_NEAR(image_.source_rect.bottom, 25.4, 1e-9);
}

TEST_F(ImageEditorTest, AnUntouchedOkKeepsEveryStoredDigitAndAnEmptyClip) {
  struct Case {
    const char* name;
    model::MmRect print;
    model::MmRect clip;
  } cases[] = {
      {"three decimals", {1.234, 2.345, 30.567, 20.891}, {0.127, 1.111, 40.005, 20.333}},
      {"an empty clip: the whole bitmap", {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"a clip beyond the bitmap", {0, 0, 0, 0}, {1, 1, 80, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image_.print_rect = c.print;
    image_.source_rect = c.clip;
    const model::Image before = image_;
    reloads_ = 0;
    ImageEditor editor = MakeEditor();
    std::string refusal;
    EXPECT_EQ(editor.Apply(editor.Form(), &refusal), ImageEditor::ApplyResult::kUnchanged);
    // After an unchanged Apply, OK still ends as cancelled, since the record never left its
    // backup.
    EXPECT_EQ(editor.Confirm(editor.Form(), &refusal), EditEnding::kCancelled) << refusal;
    EXPECT_TRUE(image_.Equals(before));
    EXPECT_EQ(reloads_, 0);
  }
}

TEST_F(ImageEditorTest, AnEmptyClipShowsAsTheWholeBitmapUntilAnEdgeIsChanged) {
  image_.source_rect = {0, 0, 0, 0};
  ImageEditor editor = MakeEditor();
  ImageForm form = editor.Form();
  // An empty clip is offered as the whole bitmap: 200 x 0.254 = 50.80 and 100 x 0.254 = 25.40.
  EXPECT_EQ(form.clip, (std::array<std::string, 4>{"0.00", "0.00", "50.80", "25.40"}));
  form.clip[kClipRight] = "30";
  std::string refusal;
  // Once one edge is edited, the untouched edges are written with the whole-bitmap values, so
  // bottom becomes 100 x 0.254 rather than staying 0.
  ASSERT_EQ(editor.Confirm(form, &refusal), EditEnding::kWritten);
  EXPECT_EQ(image_.source_rect.left, 0);
  EXPECT_EQ(image_.source_rect.right, 30);
  EXPECT_DOUBLE_EQ(image_.source_rect.bottom, 100 * 0.254);

  // An edge changed beside three of three decimals: those keep their digits.
  image_.source_rect = {0.127, 1.111, 40.005, 20.333};
  ImageEditor again = MakeEditor();
  form = again.Form();
  // Only left changes here. The three-decimal top and right are written back unrounded, although
  // the form shows them with two decimals.
  form.clip[kClipLeft] = "2";
  ASSERT_EQ(again.Confirm(form, &refusal), EditEnding::kWritten);
  EXPECT_EQ(image_.source_rect.left, 2);
  EXPECT_EQ(image_.source_rect.top, 1.111);
  EXPECT_EQ(image_.source_rect.right, 40.005);
}

TEST_F(ImageEditorTest, AnUnusedImageKeepsItsFileAndAUsedOneNeedsABitmap) {
  image_.used = 0;
  ImageEditor editor = MakeEditor();
  // While the image is unused, the stored file is not read.
  EXPECT_FALSE(editor.HasBitmap());  // not loaded while unused
  ImageForm form = editor.Form();
  form.fit = 2;
  std::string refusal;
  ASSERT_EQ(editor.Apply(form, &refusal), ImageEditor::ApplyResult::kWritten);
  // Applying an unused image keeps its file name in the record.
  EXPECT_EQ(util::FixedTextView(image_.file_name), user_file_);

  // Used again: the stored bitmap is read when "Use image" is checked.
  form.used = true;
  // Use image switched on without a loaded bitmap is refused. Loading the stored bitmap first lets
  // the same form be written.
  EXPECT_EQ(editor.Apply(form, &refusal), ImageEditor::ApplyResult::kStopped);
  EXPECT_EQ(refusal, ImageEditor::kNoBitmap);
  ASSERT_TRUE(editor.LoadStoredBitmap());
  EXPECT_EQ(editor.Apply(form, &refusal), ImageEditor::ApplyResult::kWritten);
  EXPECT_EQ(image_.used, 1);

  // A name whose file is gone leaves nothing loaded.
  std::filesystem::remove(user_file_);
  image_.used = 0;
  ImageEditor gone = MakeEditor();
  EXPECT_FALSE(gone.LoadStoredBitmap());
  EXPECT_EQ(gone.Info(), "can not open the file");
}

TEST_F(ImageEditorTest, TheColourListHoldsThirtyDistinctColoursAndNeverNone) {
  ImageEditor editor = MakeEditor();
  messages_.Expect(ImageEditor::kLastColor);
  // White is the only listed colour, and the list may not become empty.
  EXPECT_FALSE(editor.DeleteColor(0xFFFFFF));

  // Colours 1..29 join white, making 30. Each AddColor returns the colour the scripted chooser
  // confirmed.
  for (util::ColorRef c = 1; c < 30; ++c) {
    colors_.ExpectConfirm(c);
    ASSERT_EQ(editor.AddColor(), c);
  }
  EXPECT_FALSE(editor.CanAddColor());
  messages_.Expect("The maximum transparent colors are 30,\nyou can not add more.\n");
  EXPECT_FALSE(editor.AddColor());

  // The chooser answers 5, which is already listed, so the edit of 7 is refused with a message.
  colors_.ExpectConfirm(5);  // edit 7 into a listed colour
  messages_.Expect(ImageEditor::kColorUsed);
  EXPECT_FALSE(editor.EditColor(7));
  colors_.ExpectConfirm(0xABCDEF);
  EXPECT_EQ(editor.EditColor(7), 0xABCDEFu);
  EXPECT_FALSE(editor.IsListed(7));

  // Deleting asks first. No keeps colour 5, and Yes removes it, leaving 29.
  messages_.Expect(ImageEditor::kDeleteColor, MessageResult::No);
  EXPECT_FALSE(editor.DeleteColor(5));
  messages_.Expect(ImageEditor::kDeleteColor, MessageResult::Yes);
  EXPECT_TRUE(editor.DeleteColor(5));
  EXPECT_EQ(image_.CountTransparentColors(), 29);
  EXPECT_EQ(colors_.Presets().front(), 0xFFFFFFu);  // a new colour starts from white
  EXPECT_EQ(reloads_, 0);                           // the list is written, nothing reloaded
  // OK with nothing else changed: the record differs from the backup, and the caller loads the
  // image with its new colours once.
  std::string refusal;
  // Colour changes write the list at once without a reload. OK then finds the record differs from
  // the backup, so it writes and reloads once.
  EXPECT_EQ(editor.Confirm(editor.Form(), &refusal), EditEnding::kWritten);
  EXPECT_EQ(reloads_, 1);
}

TEST_F(ImageEditorTest, APickedColourIsAddedOrReplacesTheSelectedOne) {
  ImageEditor editor = MakeEditor();
  // The bitmap fills 0..100 x 25..75 at half size; every pixel is blue 0x20, green and red 0x80.
  EXPECT_FALSE(editor.PickColor(50, 10, true));   // above the shown bitmap
  EXPECT_FALSE(editor.PickColor(50, 50, false));  // "Use image" unchecked
  // (99, 74) is the last shown pixel inside 0..100 x 25..75. MakeColorRef takes red, green, blue,
  // matching the bitmap's 0x80, 0x80, 0x20.
  ASSERT_EQ(editor.PickColor(99, 74, true), util::MakeColorRef(0x80, 0x80, 0x20));
  // Replace puts the picked colour in white's slot, so the list still holds a single colour.
  EXPECT_EQ(editor.UsePickedColor(ImageEditor::PickedUse::kReplace, 0xFFFFFF),
            util::MakeColorRef(0x80, 0x80, 0x20));
  EXPECT_FALSE(editor.IsListed(0xFFFFFF));
  // Listed now: using it again changes nothing.
  EXPECT_FALSE(editor.UsePickedColor(ImageEditor::PickedUse::kAdd, std::nullopt));
  EXPECT_EQ(image_.CountTransparentColors(), 1);
}

TEST_F(ImageEditorTest, AUserFileIsCheckedBeforeItIsTaken) {
  // 160 characters and more are refused, 159 taken.
  const std::string folder = work_.path().string() + "/";
  // Four characters are left for ".bmp", so fits is exactly 159 characters and too_long, one "b"
  // longer, is 160.
  const std::string padding(159 - folder.size() - 4, 'a');
  const std::string fits = WriteBitmap(folder + padding + ".bmp", 4, 4);
  const std::string too_long = WriteBitmap(folder + padding + "b.bmp", 4, 4);
  ASSERT_EQ(fits.size(), 159u);
  ImageEditor editor = MakeEditor();
  files_.ExpectChoose(FileDialogKind::kOpenImage, too_long);
  messages_.Expect("The file path\n" + too_long +
                   "\nis too long,please reopen it from another directory.");
  EXPECT_FALSE(editor.ChooseUserFile());
  files_.ExpectChoose(FileDialogKind::kOpenImage, fits);
  EXPECT_TRUE(editor.ChooseUserFile());
  EXPECT_EQ(editor.FileText(), fits);
  // The whole clip of a 4 x 4 bitmap is 4 x 0.254 mm each way.
  EXPECT_EQ(editor.WholeClip(), (ClipEdges{0, 0, 4 * 0.254, 4 * 0.254}));
  EXPECT_EQ(files_.Requests().back().title, "Open user bitmap file");

  // Too small to be used: the dialog is left without a bitmap.
  const std::string thin = WriteBitmap(work_.File("thin.bmp"), 1, 30);
  files_.ExpectChoose(FileDialogKind::kOpenImage, thin);
  messages_.Expect(ImageEditor::kTooSmall);
  // A 1 x 30 bitmap is refused as too small. The bitmap loaded before is dropped too, so the
  // editor has none.
  EXPECT_FALSE(editor.ChooseUserFile());
  EXPECT_FALSE(editor.HasBitmap());
  EXPECT_EQ(editor.Info(), "can not open");

  // The program's own folder is refused by the guard, and the last folder is remembered.
  const std::string inside = WriteBitmap(util::ImagesDirectory() + "/mine.bmp", 4, 4);
  files_.ExpectChoose(FileDialogKind::kOpenImage, inside);
  // A file inside the program's images folder is refused. The remembered last folder stays the
  // work folder used by the earlier choices.
  messages_.Expect(controls::kAppDirectoryRefused);
  EXPECT_FALSE(editor.ChooseUserFile());
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  EXPECT_EQ(settings.LoadImageLastDirectory(), work_.path().string());
}

TEST_F(ImageEditorTest, CancelPutsBackTheThumbnailALibraryPickReplaced) {
  // The label shows tile (0, 1) of the library through the Single image 0 thumbnail.
  util::Dib base;
  int32_t rows = 0, columns = 0;
  ASSERT_TRUE(util::LoadBaseBitmap(base, &rows, &columns));
  ASSERT_GE(rows, 2);
  // A thumbnail for tile (0, 1) is saved, and its bytes are kept to check later that Cancel
  // restores them.
  ASSERT_TRUE(util::SaveThumbnail(0, 0, 0, 1));
  image_.tile_row = 0;
  image_.tile_column = 1;
  util::CopyFixedTextWhole(image_.file_name, "library\\single0.bmp");
  const std::string thumbnail = util::ThumbnailPath(0, 0);
  const std::string shown = testing::ReadFileBytes(thumbnail);

  struct Case {
    const char* name;
    bool apply;
  } cases[] = {{"picked, not applied", false}, {"picked and applied", true}};
  for (const Case& c : cases) {
    reloads_ = 0;
    ImageEditor editor = MakeEditor();
    EXPECT_TRUE(editor.IsLibraryImage()) << c.name;
    LibraryPicker picker(0, 0, editor.TileRow(), editor.TileColumn(), 0, &messages_, nullptr);
    picker.SetVisibleRows(4);
    // Three pixels inside the third column of the second row, that is row 1, column 2.
    ASSERT_TRUE(picker.SelectAt(2 * util::kTilePixels + 3, util::kTilePixels + 3)) << c.name;
    ASSERT_TRUE(picker.Ok()) << c.name;
    // OK in the picker rewrites the thumbnail file at once, before the editor has taken anything.
    ASSERT_NE(testing::ReadFileBytes(thumbnail), shown) << c.name;
    ASSERT_TRUE(editor.UseLibraryTile(picker.ResultPath(), 1, 2, 0)) << c.name;
    // The file name stays the same because the new tile is shown through the same thumbnail.
    EXPECT_EQ(editor.FileText(), "library\\single0.bmp") << c.name;
    std::string refusal;
    if (c.apply) {
      EXPECT_EQ(editor.Apply(editor.Form(), &refusal), ImageEditor::ApplyResult::kWritten);
      EXPECT_EQ(image_.tile_row, 1) << c.name;
    }
    // Cancel answers true only when Apply had written. In both cases it restores the old thumbnail
    // bytes and tile, reloading once more only after an Apply.
    EXPECT_EQ(editor.Cancel(), c.apply) << c.name;
    EXPECT_EQ(testing::ReadFileBytes(thumbnail), shown) << c.name;
    EXPECT_EQ(image_.tile_column, 1) << c.name;
    EXPECT_EQ(reloads_, c.apply ? 2 : 0) << c.name;
  }

  // A library image is written by every Apply: the thumbnail behind its name may be new.
  ImageEditor editor = MakeEditor();
  std::string refusal;
  EXPECT_EQ(editor.Apply(editor.Form(), &refusal), ImageEditor::ApplyResult::kWritten);
}

TEST_F(ImageEditorTest, AGroupImageIsStoredBelowTheImagesFolder) {
  const std::string group = util::GroupDirectory() + "/Shapes";
  ASSERT_TRUE(fs::exists(group + "/star.bmp"));
  ImageEditor editor = MakeEditor();
  ASSERT_TRUE(editor.UseGroupImage(group + "/star.bmp"));
  // The stored name is relative to the images folder with backslashes, and GetFullPath below
  // resolves it back to the file on disk.
  EXPECT_EQ(editor.FileText(), "update\\group\\Shapes\\star.bmp");
  std::string refusal;
  ASSERT_EQ(editor.Apply(editor.Form(), &refusal), ImageEditor::ApplyResult::kWritten);
  EXPECT_EQ(image_.GetFullPath(), group + "/star.bmp");

  // A missing group file is refused with a message, and the info line reports it.
  messages_.Expect(ImageEditor::kCannotOpenFile);
  EXPECT_FALSE(editor.UseGroupImage(group + "/missing.bmp"));
  EXPECT_EQ(editor.Info(), "can not open");
}

}  // namespace
}  // namespace vellumora::editors
