// The background editor's rules without its window: what the controls show and enable, the
// pattern list, the user pattern file and OK.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/ProjectQuestions.h"
#include "controls/ScriptedFileDialogService.h"
#include "editors/background/BackgroundEditor.h"
#include "editors/background/BkgndForm.h"
#include "platform/ScriptedMessageBoxService.h"
#include "settings/SettingsFile.h"
#include "support/BmpFixture.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"
#include "util/FixedText.h"
#include "util/ProgramFolders.h"

namespace vellumora::editors {
namespace {

using Ending = EditEnding;
using controls::FileDialogKind;

// Shown for every user pattern file the check refuses in the cases below.
constexpr const char* kNotAPattern =
    "Can not open the file,\nthe bitmap file must be in size 8x8 pixels";

TEST(BkgndForm, ShowsTheRingCountedFromOne) {
  model::Bkgnd bkgnd;
  // The default record shows ring 10001 (ring_limit 10000 plus one) and pattern wave_1. A
  // ring_limit of zero or below shows as 1.
  EXPECT_EQ(ShowBkgnd(bkgnd).ring, "10001");
  EXPECT_EQ(ShowBkgnd(bkgnd).pattern, "wave_1");
  bkgnd.ring_limit = -4;
  EXPECT_EQ(ShowBkgnd(bkgnd).ring, "1");
  bkgnd.ring_limit = 0;
  EXPECT_EQ(ShowBkgnd(bkgnd).ring, "1");
}

TEST(BkgndForm, EnableTable) {
  struct Case {
    bool used;
    int32_t style;
    bool polygon_border;
    BkgndEnabling expected;  // style, ring, solid, hatch, pattern, user
  };
  // Unused disables everything, whatever the style or border. Used enables the style list plus one
  // control picked by the style: 0 solid, 1 hatch, 2 pattern, 3 user. A polygon border turns the
  // ring off.
  const Case cases[] = {
      {false, 0, false, {false, false, false, false, false, false}},
      {false, 3, true, {false, false, false, false, false, false}},
      {true, 0, false, {true, true, true, false, false, false}},
      {true, 1, false, {true, true, false, true, false, false}},
      {true, 2, false, {true, true, false, false, true, false}},
      {true, 3, false, {true, true, false, false, false, true}},
      {true, 0, true, {true, false, true, false, false, false}},
      {true, 2, true, {true, false, false, false, true, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BkgndEnableRules(c.used, c.style, c.polygon_border), c.expected)
        << c.used << " " << c.style << " " << c.polygon_border;
}

class BackgroundEditorTest : public ::testing::Test {
 protected:
  // editor_ is declared last, so the record and the scripted services it is handed already exist.
  // The body then makes the pattern folder and the settings file.
  BackgroundEditorTest() : editor_(bkgnd_, &messages_, &files_) {
    std::filesystem::create_directories(util::PatternDirectory());
    settings::SettingsFile settings;
    EXPECT_TRUE(settings.CreateOrOpen());
  }
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(files_.Done(&why)) << why;
  }
  std::string WriteBmp(const std::filesystem::path& folder, const std::string& name,
                       const std::string& bytes) {
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    vellumora::testing::WriteFileBytes(path, bytes);
    return path;
  }
  static std::string Bmp(int32_t width, int32_t height, uint16_t bits = 24) {
    vellumora::testing::BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bit_count = bits;
    return vellumora::testing::MakeBmp(fields);
  }
  // Confirm is the editor's OK. Callers that do not need the refusal text have it written into a
  // local.
  Ending Ok(const BkgndForm& form, std::string* refusal = nullptr) {
    std::string ignored;
    return editor_.Confirm(form, refusal != nullptr ? refusal : &ignored);
  }

  vellumora::testing::TempProgramFolder program_{false};
  vellumora::testing::TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  controls::ScriptedFileDialogService files_;
  model::Bkgnd bkgnd_;
  BackgroundEditor editor_;
};

TEST_F(BackgroundEditorTest, PatternListAndChoices) {
  const std::filesystem::path folder = util::PatternDirectory();
  for (const char* name : {"wave_1.bmp", "brick.bmp", "a_name_of_twenty_ch.bmp",
                           "a_name_of_twenty_chr.bmp", "SHOUT.BMP", "notes.txt", "..bmp"})
    WriteBmp(folder, name, Bmp(8, 8));
  std::filesystem::create_directory(folder / "folder.bmp");
  // The list is sorted and keeps only regular files ending in lower-case .bmp with names under
  // twenty characters. SHOUT.BMP, notes.txt, "..bmp", the twenty-character name and the folder are
  // all left out.
  const std::vector<std::string> listed = ListPatternNames();
  EXPECT_EQ(listed, (std::vector<std::string>{"a_name_of_twenty_ch", "brick", "wave_1"}));

  // A stored name the folder lacks stays a choice, an empty one too; one leading out of the
  // folder does not.
  EXPECT_EQ(PatternChoices(listed, "wave_1"), listed);
  EXPECT_EQ(PatternChoices(listed, "gone").back(), "gone");
  // A stored name holding a backslash path that leads upward is not added as a choice.
  EXPECT_EQ(PatternChoices(listed, "..\\x"), listed);
  EXPECT_EQ(PatternChoices(listed, "").size(), listed.size() + 1);
  EXPECT_EQ(PatternChoices(listed, "").back(), "");
}

TEST_F(BackgroundEditorTest, RingIsHeldToItsRange) {
  struct Case {
    const char* typed;
    int16_t stored;
  };
  // A typed ring counts from one and is stored one less, held to 0..10000. Text that is not a
  // number stores 0, and none of these is refused.
  const Case cases[] = {{"1", 0},         {"0", 0},         {"-7", 0},  {"3", 2},
                        {"10001", 10000}, {"99999", 10000}, {"abc", 0}, {"40000", 10000}};
  for (const Case& c : cases) {
    BkgndForm form = editor_.Form();
    form.ring = c.typed;
    std::string refusal;
    EXPECT_EQ(editor_.Read(form, &refusal).ring_limit, c.stored) << c.typed;
    EXPECT_EQ(refusal, "");
  }
}

TEST_F(BackgroundEditorTest, ARingLeftAsShownKeepsItsStoredIndex) {
  // Stored rings the form could never produce, including the int16 limits, are shown. OK on the
  // unchanged form cancels, and writing another change keeps the ring as stored rather than
  // clamping it.
  for (int16_t stored : {int16_t{-4}, int16_t{-32768}, int16_t{20000}, int16_t{32767}}) {
    SCOPED_TRACE(stored);
    bkgnd_ = model::Bkgnd();
    bkgnd_.ring_limit = stored;
    const model::Bkgnd before = bkgnd_;
    EXPECT_EQ(Ok(editor_.Form()), Ending::kCancelled);
    EXPECT_EQ(bkgnd_, before);
    // Another change is written without touching the ring.
    BkgndForm form = editor_.Form();
    form.used = true;
    EXPECT_EQ(Ok(form), Ending::kWritten);
    EXPECT_EQ(bkgnd_.ring_limit, stored);
  }
}

TEST_F(BackgroundEditorTest, OkWritesOnlyChanges) {
  // Confirm compares the form with the record; with no difference it ends kCancelled and writes
  // nothing.
  EXPECT_EQ(Ok(editor_.Form()), Ending::kCancelled);
  BkgndForm form = editor_.Form();
  form.used = true;
  form.style = model::Bkgnd::kHatch;
  form.hatch = 5;
  form.hatch_color = 0x123456;
  EXPECT_EQ(Ok(form), Ending::kWritten);
  // The used flag is stored as 1.
  EXPECT_EQ(bkgnd_.used, 1);
  EXPECT_EQ(bkgnd_.hatch_type, 5);
  EXPECT_EQ(bkgnd_.hatch_color, 0x123456u);
  EXPECT_EQ(Ok(editor_.Form()), Ending::kCancelled);
}

TEST_F(BackgroundEditorTest, AUserPatternNeedsAFileEvenWhenUnused) {
  // A user-pattern style without a file keeps the dialog open even while Use is unchecked, and the
  // record stays at its defaults.
  BkgndForm form = editor_.Form();
  form.style = model::Bkgnd::kUserPattern;
  std::string refusal;
  EXPECT_EQ(Ok(form, &refusal), Ending::kStayOpen);
  EXPECT_EQ(refusal, "Please open an user pattern bitmap file");
  EXPECT_EQ(bkgnd_, model::Bkgnd());
}

TEST_F(BackgroundEditorTest, StoredNamesAreKeptAndNewOnesChecked) {
  // A pattern this folder does not hold, and a name filling its field without an end.
  for (const char* stored : {"gone", "xxxxxxxxxxxxxxxxxxxx"}) {
    std::memcpy(bkgnd_.fixed_pattern, stored, std::strlen(stored));
    const model::Bkgnd before = bkgnd_;
    EXPECT_EQ(Ok(editor_.Form()), Ending::kCancelled) << stored;
    BkgndForm form = editor_.Form();
    form.used = true;
    EXPECT_EQ(Ok(form), Ending::kWritten) << stored;
    EXPECT_EQ(std::memcmp(bkgnd_.fixed_pattern, before.fixed_pattern, 20), 0) << stored;
    bkgnd_ = model::Bkgnd();
  }
  struct Case {
    const char* pattern;
    bool taken;
  };
  const Case cases[] = {
      {"brick", true}, {"a_name_of_twenty_chr", false}, {"../../etc/x", false}, {"sub\\x", false}};
  for (const Case& c : cases) {
    BkgndForm form = editor_.Form();
    form.pattern = c.pattern;
    std::string refusal;
    EXPECT_EQ(Ok(form, &refusal), c.taken ? Ending::kWritten : Ending::kStayOpen) << c.pattern;
    if (!c.taken) {
      EXPECT_EQ(refusal, std::string("The pattern name \"") + c.pattern + "\" can not be used");
    }
  }
}

TEST_F(BackgroundEditorTest, UserPatternFiles) {
  const std::filesystem::path mine = work_.path() / "mine";
  struct Case {
    const char* name;
    std::string bytes;
    bool accepted;
  };
  // Only an 8 by 8 bitmap stored bottom-up is taken, at 24 or 1 bit. A wider one, a top-down one
  // (negative height), one cut after its 54 header bytes, or text are refused.
  const Case cases[] = {
      {"eight.bmp", Bmp(8, 8), true},
      {"mono.bmp", Bmp(8, 8, 1), true},
      {"wide.bmp", Bmp(16, 8), false},
      {"topdown.bmp", Bmp(8, -8), false},
      {"short.bmp", Bmp(8, 8).substr(0, 54), false},
      {"text.bmp", "not a bitmap at all, but long enough to be read whole by the check", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteBmp(mine, c.name, c.bytes);
    files_.ExpectChoose(FileDialogKind::kOpen, path);
    if (!c.accepted) messages_.Expect(kNotAPattern);
    // An accepted file gives back its path; a refused one gives nullopt after the message.
    EXPECT_EQ(editor_.ChooseUserPattern(), c.accepted ? std::optional(path) : std::nullopt);
  }
  // The folder is remembered for the next time, refused files or not.
  files_.ExpectCancel(FileDialogKind::kOpen);
  EXPECT_EQ(editor_.ChooseUserPattern(), std::nullopt);
  // The next dialog opens in the folder of the last chosen file and offers bitmaps first, then all
  // files.
  EXPECT_EQ(files_.Requests().back().initial_folder, mine.string());
  EXPECT_EQ(files_.Requests().back().filter, "bitmap file (*.bmp)|*.bmp|all file (*.*)|*.*||");

  // A file inside the program's folder is refused before it is read.
  const std::string inside = WriteBmp(program_.Path() / "bin", "eight.bmp", Bmp(8, 8));
  files_.ExpectChoose(FileDialogKind::kOpen, inside);
  messages_.Expect(controls::kAppDirectoryRefused);
  EXPECT_EQ(editor_.ChooseUserPattern(), std::nullopt);

  // A path the record cannot hold whole is refused rather than cut.
  const std::string deep = WriteBmp(mine / std::string(150, 'd'), "eight.bmp", Bmp(8, 8));
  files_.ExpectChoose(FileDialogKind::kOpen, deep);
  messages_.Expect("The path of the file is too long,\nplease use a file with a shorter path");
  EXPECT_EQ(editor_.ChooseUserPattern(), std::nullopt);
}

}  // namespace
}  // namespace vellumora::editors
