// The Single page's project commands and rules, without its window: every question and file
// dialog is answered from a script, and an unexpected one fails the test.

#include <array>
#include <filesystem>

#include "PageFixture.h"
#include "controls/ProjectQuestions.h"
#include "model/FileVersion.h"
#include "model/LegacyFixture.h"
#include "model/ProjectKind.h"
#include "pages/MenuCommands.h"
#include "settings/SettingsFile.h"
#include "support/BmpFixture.h"

namespace vellumora::pages::testing {
namespace {

using controls::FileDialogKind;
using util::MessageResult;
using vellumora::testing::ReadFileBytes;
using vellumora::testing::WriteFileBytes;

// Tests the Single project page's New, Open, Close, Save and Save As commands and its editor and
// image rules, using a fixture whose file dialogs (files_) and message boxes (messages_) answer
// from queued expectations. The tests queue every expectation before the call, in the order the
// page asks, and an unexpected request fails the test. view_ stands in for the editor: the page
// compares its text with the stored text to decide IsModified, and it reports its title and
// enabled state to host_. Results are checked through the status returned, the path left in given
// and the bytes on disk.
constexpr const char* kSaveQuestion = "Save change of the Single project?";

// The file of a saved project with its version field set to 3 and the first border's points
// stored a byte per coordinate, as version 3 kept them.
std::string AsVersion3File(const std::string& bytes) {
  // The loop reads 1024 points of 4 bytes each from this offset and keeps the second and fourth
  // byte of each, so the 4096-byte block shrinks to 2048 bytes.
  constexpr size_t kPoints = 846 + 109;
  std::string narrow;
  for (size_t point = 0; point < 1024; ++point) {
    narrow.push_back(bytes[kPoints + point * 4 + 1]);
    narrow.push_back(bytes[kPoints + point * 4 + 3]);
  }
  std::string old = bytes;
  // The replacement is shorter than the block it replaces, so every field after the points moves
  // 2048 bytes earlier, as in a version 3 file.
  old.replace(kPoints, 4096, narrow);
  // The version field is the first byte of the file.
  old[0] = 3;
  return old;
}

// Each case is one setting of the New dialog's three boxes. The written file must keep the border,
// the background and images 0 and 1 as chosen, while images 2 and 3, the placement and the text
// come unchanged from the shipped template.
TEST_F(SinglePageTest, NewKeepsWhatTheThreeBoxesSay) {
  const model::BaseSingle shipped = ReadProject(program_.Template("default.vqs"));
  struct Case {
    controls::NewProjectChoices choices;
  };
  const Case cases[] = {{{true, true, true}},
                        {{true, false, true}},
                        {{false, true, true}},
                        {{true, true, false}},
                        {{false, false, false}}};
  // Each case writes its own file. Every new project is unmodified, as checked below, so the next
  // New asks no save question.
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = File("new" + std::to_string(n++) + ".vqs");
    files_.ExpectChoose(FileDialogKind::kNewProject, path, c.choices);
    std::string given;
    ASSERT_EQ(Page().DoProjectCommand(kCmdNew, given), kStatusNewDone);
    EXPECT_EQ(given, path);
    EXPECT_EQ(Page().GetProjectPath(), path);
    EXPECT_EQ(host_.title, path);
    EXPECT_TRUE(host_.buttons_enabled);
    EXPECT_TRUE(view_.enabled);
    EXPECT_EQ(Page().IsModified(), 0);
    EXPECT_EQ(view_.text, shipped.text);

    const model::BaseSingle written = ReadProject(path);
    const model::CommonProps& common = written.common;
    EXPECT_EQ(common.border.used, c.choices.use_border ? 1 : 0);
    EXPECT_EQ(common.bkgnd.used, c.choices.use_background ? 1 : 0);
    EXPECT_EQ(common.images[0].used, c.choices.use_image ? 1 : 0);
    EXPECT_EQ(common.images[1].used, c.choices.use_image ? 1 : 0);
    EXPECT_EQ(common.images[2].used, shipped.common.images[2].used);
    EXPECT_EQ(common.images[3].used, shipped.common.images[3].used);
    EXPECT_EQ(written.place, shipped.place);
  }
  // All cases use the same dialog, so checking the first request covers them.
  const controls::FileDialogRequest& request = files_.Requests().front();
  EXPECT_EQ(request.title, "New single project");
  EXPECT_EQ(request.default_extension, "vqs");
  EXPECT_EQ(request.filter, SingleProjectPage::kFilter);
}

// A cancelled Open returns kStatusOpenFailed and leaves given empty. The dialog still starts in
// the folder of the project made before, and the settings file holds that folder afterwards.
TEST_F(SinglePageTest, TheChosenFolderIsWhereTheNextDialogStarts) {
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.CreateOrOpen());
  std::filesystem::create_directories(work_.path() / "labels");
  CreateProject(File("labels/a.vqs"));
  files_.ExpectCancel(FileDialogKind::kOpen);
  std::string given;
  EXPECT_EQ(Page().DoProjectCommand(kCmdOpen, given), kStatusOpenFailed);
  EXPECT_EQ(given, "");
  EXPECT_EQ(files_.Requests().back().initial_folder, File("labels"));
  settings::SettingsFile reread;  // the page rewrote the file since `settings` opened it
  ASSERT_TRUE(reread.OpenExisting());
  EXPECT_EQ(reread.LoadSingleLastDirectory(), File("labels"));
}

// Both causes must end alike: the chosen path is still reported in given, but no project is open,
// no file exists, and the view and host buttons are disabled.
TEST_F(SinglePageTest, NewThatCannotBeWrittenLeavesNoProject) {
  struct Case {
    const char* what;
    bool remove_template;
    std::string path;
  };
  const Case cases[] = {{"no such folder", false, File("missing/a.vqs")},
                        {"no template", true, File("a.vqs")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CreateProject(File("before.vqs"));
    // The template is removed only after before.vqs exists, so that project was made from it; the
    // last case is the only one that needs the template gone.
    if (c.remove_template) std::filesystem::remove(program_.Template("default.vqs"));
    files_.ExpectChoose(FileDialogKind::kNewProject, c.path);
    messages_.Expect(SingleProjectPage::kCannotCreate);
    std::string given;
    EXPECT_EQ(Page().DoProjectCommand(kCmdNew, given), kStatusNewFailed);
    EXPECT_EQ(given, c.path);
    EXPECT_EQ(Page().HasProject(), 0);
    EXPECT_EQ(Page().GetProjectPath(), "");
    EXPECT_FALSE(std::filesystem::exists(c.path));
    EXPECT_FALSE(view_.enabled);
    EXPECT_FALSE(host_.buttons_enabled);
    // Nothing is left to save: a later command asks nothing.
    Page().DoProjectCommand(kCmdClose, given);
  }
}

// A path under the program folder is refused before anything is written. Unlike other failures,
// given stays empty. Either failure status is accepted because the loop runs both commands.
TEST_F(SinglePageTest, ProjectsInsideTheProgramFolderAreRefused) {
  const std::string inside = (program_.Path() / "bin" / "files" / "mine.vqs").string();
  for (int command : {kCmdNew, kCmdOpen}) {
    files_.ExpectChoose(command == kCmdNew ? FileDialogKind::kNewProject : FileDialogKind::kOpen,
                        inside);
    messages_.Expect(controls::kAppDirectoryRefused);
    std::string given;
    int status = Page().DoProjectCommand(command, given);
    EXPECT_TRUE(status == kStatusNewFailed || status == kStatusOpenFailed);
    EXPECT_EQ(given, "");
  }
  EXPECT_FALSE(std::filesystem::exists(inside));
}

// Only a file of the current version opens unmodified. A file of version 3, 2 or 1 opens marked
// modified, while the view still shows its text.
TEST_F(SinglePageTest, OpenSetsModifiedByTheFileVersion) {
  CreateProject(File("current.vqs"));
  const std::string current = ReadFileBytes(File("current.vqs"));
  WriteFileBytes(File("v3.vqs"), AsVersion3File(current));
  for (int version : {1, 2}) {
    // Builds a version 1 or 2 file whose text is "old text".
    model::testing::OldFile old(version, "SINGLE");
    old.CountsRange(0, 0, 0, 0, 0, 1, 1, 1).Append(model::testing::OldFile::Counted("old text"));
    WriteFileBytes(File("v" + std::to_string(version) + ".vqs"), old.bytes());
  }
  struct Case {
    const char* name;
    int modified;
  };
  for (const Case& c :
       {Case{"current.vqs", 0}, Case{"v3.vqs", 1}, Case{"v2.vqs", 1}, Case{"v1.vqs", 1}}) {
    SCOPED_TRACE(c.name);
    files_.ExpectChoose(FileDialogKind::kOpen, File(c.name));
    std::string given;
    ASSERT_EQ(Page().DoProjectCommand(kCmdOpen, given), kStatusOpenDone);
    EXPECT_EQ(given, File(c.name));
    EXPECT_EQ(host_.title, File(c.name));
    EXPECT_EQ(Page().IsModified(), c.modified);
    EXPECT_EQ(view_.text, Page().Project().text);
    if (c.modified) {
      // Leave it without saving, so the next open asks nothing.
      messages_.Expect(kSaveQuestion, MessageResult::No);
    }
  }
  // v1.vqs was opened last, so the view holds the text built into it.
  EXPECT_EQ(view_.text, "old text");
  std::string given;
  // This close uses the No that was queued after v1.vqs, so no scripted answer is left unused.
  Page().DoProjectCommand(kCmdClose, given);
}

// The save question comes before the file dialog. Once the chosen file fails to open, the page
// holds no project and is unmodified, so the earlier edit is never written to mine.vqs.
TEST_F(SinglePageTest, AFailedOpenDropsThePreviousProjectWithoutAsking) {
  CreateProject(File("mine.vqs"));
  const std::string before = ReadFileBytes(File("mine.vqs"));
  view_.text = "typed but not saved";
  WriteFileBytes(File("broken.vqs"), "not a project");
  messages_.Expect(kSaveQuestion, MessageResult::No);
  files_.ExpectChoose(FileDialogKind::kOpen, File("broken.vqs"));
  messages_.Expect(SingleProjectPage::kCannotOpen);
  std::string given;
  EXPECT_EQ(Page().DoProjectCommand(kCmdOpen, given), kStatusOpenFailed);
  EXPECT_EQ(given, File("broken.vqs"));
  EXPECT_EQ(Page().HasProject(), 0);
  EXPECT_EQ(Page().IsModified(), 0);
  // No question can now write the half-open project over the previous file.
  Page().DoProjectCommand(kCmdClose, given);
  EXPECT_EQ(ReadFileBytes(File("mine.vqs")), before);
}

TEST_F(SinglePageTest, TheSaveQuestionBeforeOpen) {
  CreateProject(File("first.vqs"));
  CreateProject(File("second.vqs"));
  files_.ExpectChoose(FileDialogKind::kOpen, File("first.vqs"));
  std::string given;
  ASSERT_EQ(Page().DoProjectCommand(kCmdOpen, given), kStatusOpenDone);

  // Cancel: no dialog, the project stays as it is.
  view_.text = "edited";
  // On Cancel no file dialog is queued, so if the page showed one the test would fail; given stays
  // empty and the edit remains.
  messages_.Expect(kSaveQuestion, MessageResult::Cancel);
  given.clear();
  EXPECT_EQ(Page().DoProjectCommand(kCmdOpen, given), kStatusOpenFailed);
  EXPECT_EQ(given, "");
  EXPECT_EQ(Page().GetProjectPath(), File("first.vqs"));
  EXPECT_EQ(Page().IsModified(), 1);

  // Yes: the edit is saved before the other project opens.
  messages_.Expect(kSaveQuestion, MessageResult::Yes);
  files_.ExpectChoose(FileDialogKind::kOpen, File("second.vqs"));
  EXPECT_EQ(Page().DoProjectCommand(kCmdOpen, given), kStatusOpenDone);
  EXPECT_EQ(ReadProject(File("first.vqs")).text, "edited");
  EXPECT_EQ(Page().GetProjectPath(), File("second.vqs"));
}

// The open project's folder is deleted after opening, so every save to its own path fails.
TEST_F(SinglePageTest, ASaveThatFailsStopsOpenAndNewButNotSaveAs) {
  std::filesystem::create_directories(work_.path() / "gone");
  CreateProject(File("gone/p.vqs"));
  CreateProject(File("other.vqs"));
  files_.ExpectChoose(FileDialogKind::kOpen, File("gone/p.vqs"));
  std::string given;
  ASSERT_EQ(Page().DoProjectCommand(kCmdOpen, given), kStatusOpenDone);
  view_.text = "edited";
  std::filesystem::remove_all(work_.path() / "gone");

  struct Case {
    int command;
    FileDialogKind kind;
    std::string chosen;
  };
  // The order of expectations shows that the page asks for the new file before it tries the save.
  // When that save fails, Open and New stop: given stays empty, the project and its edit stay, and
  // New writes no n.vqs.
  for (const Case& c : {Case{kCmdOpen, FileDialogKind::kOpen, File("other.vqs")},
                        Case{kCmdNew, FileDialogKind::kNewProject, File("n.vqs")}}) {
    messages_.Expect(kSaveQuestion, MessageResult::Yes);
    files_.ExpectChoose(c.kind, c.chosen);
    messages_.Expect(SingleProjectPage::kCannotSave);
    given.clear();
    // The check counts an even status as failure for both commands.
    EXPECT_EQ(Page().DoProjectCommand(c.command, given) % 2, 0) << c.command;
    EXPECT_EQ(given, "");
    EXPECT_EQ(Page().GetProjectPath(), File("gone/p.vqs"));
    EXPECT_EQ(Page().IsModified(), 1);
  }
  EXPECT_FALSE(std::filesystem::exists(File("n.vqs")));

  // Close keeps the project too, and so does a save of its own.
  messages_.Expect(kSaveQuestion, MessageResult::Yes);
  messages_.Expect(SingleProjectPage::kCannotSave);
  Page().DoProjectCommand(kCmdClose, given);
  EXPECT_EQ(Page().HasProject(), 1);
  messages_.Expect(SingleProjectPage::kCannotSave);
  EXPECT_EQ(Page().SaveProject(), 0);
  EXPECT_EQ(Page().IsModified(), 1);

  // Save as writes the project to the name chosen all the same, the edit with it.
  messages_.Expect(kSaveQuestion, MessageResult::Yes);
  files_.ExpectChoose(FileDialogKind::kSave, File("s.vqs"));
  messages_.Expect(SingleProjectPage::kCannotSave);
  given.clear();
  // Unlike Open and New, Save As still writes the edited project to the chosen name after the save
  // to the old path fails. It then moves the project there, unmodified.
  EXPECT_EQ(Page().DoProjectCommand(kCmdSaveAs, given), kStatusSaveAsDone);
  EXPECT_EQ(given, File("s.vqs"));
  EXPECT_EQ(ReadProject(File("s.vqs")).text, "edited");
  EXPECT_EQ(Page().GetProjectPath(), File("s.vqs"));
  EXPECT_EQ(host_.title, File("s.vqs"));
  EXPECT_EQ(Page().IsModified(), 0);
}

// Save writes the view's text to the current path, returns kStatusOther, and clears the modified
// mark.
TEST_F(SinglePageTest, SaveWritesTheTypedText) {
  CreateProject(File("p.vqs"));
  view_.text = "Line one\nLine two";
  EXPECT_EQ(Page().IsModified(), 1);
  std::string given;
  EXPECT_EQ(Page().DoProjectCommand(kCmdSave, given), kStatusOther);
  EXPECT_EQ(Page().IsModified(), 0);
  EXPECT_EQ(ReadProject(File("p.vqs")).text, "Line one\nLine two");
}

// The shipped template opened directly can be edited but never saved: SaveProject returns 0 with
// kCannotSave and the template's bytes are unchanged.
TEST_F(SinglePageTest, TheShippedTemplateIsNeverWritten) {
  const std::string shipped = program_.Template("default.vqs");
  const std::string before = ReadFileBytes(shipped);
  ASSERT_TRUE(Page().OpenByPath(shipped, false));
  view_.text = "changed";
  messages_.Expect(SingleProjectPage::kCannotSave);
  EXPECT_EQ(Page().SaveProject(), 0);
  EXPECT_EQ(ReadFileBytes(shipped), before);
}

// Answering No to the question leaves old.vqs as it was, while new.vqs gets the unsaved edit. The
// save dialog is asked to prompt before overwriting.
TEST_F(SinglePageTest, SaveAsMovesTheProjectAndLeavesTheOldFile) {
  CreateProject(File("old.vqs"));
  const std::string old_bytes = ReadFileBytes(File("old.vqs"));
  view_.text = "new words";
  // The question first: No keeps the old file as it was.
  messages_.Expect(kSaveQuestion, MessageResult::No);
  files_.ExpectChoose(FileDialogKind::kSave, File("new.vqs"));
  std::string given;
  EXPECT_EQ(Page().DoProjectCommand(kCmdSaveAs, given), kStatusSaveAsDone);
  EXPECT_EQ(given, File("new.vqs"));
  EXPECT_EQ(host_.title, File("new.vqs"));
  EXPECT_EQ(Page().IsModified(), 0);
  EXPECT_EQ(ReadProject(File("new.vqs")).text, "new words");
  EXPECT_EQ(ReadFileBytes(File("old.vqs")), old_bytes);
  EXPECT_TRUE(files_.Requests().back().overwrite_prompt);

  // A folder that does not exist makes Save As fail with kCannotSaveAs. given holds the chosen
  // path, and the project stays at new.vqs.
  files_.ExpectChoose(FileDialogKind::kSave, File("missing/x.vqs"));
  messages_.Expect(SingleProjectPage::kCannotSaveAs);
  given.clear();
  EXPECT_EQ(Page().DoProjectCommand(kCmdSaveAs, given), kStatusSaveAsFailed);
  EXPECT_EQ(given, File("missing/x.vqs"));
  EXPECT_EQ(Page().GetProjectPath(), File("new.vqs"));
}

// Cancel keeps the edited project open, No closes it unsaved, and Yes saves the edit and then
// closes. Close returns kStatusOther in each case.
TEST_F(SinglePageTest, CloseAsksWhenModified) {
  struct Case {
    MessageResult answer;
    bool still_open;
    bool saved;
  };
  int n = 0;
  for (const Case& c :
       {Case{MessageResult::Cancel, true, false}, Case{MessageResult::No, false, false},
        Case{MessageResult::Yes, false, true}}) {
    const std::string path = File("c" + std::to_string(n++) + ".vqs");
    // Only after the Cancel case is an edited project still open, so making the next project first
    // asks the question, answered No.
    if (Page().HasProject()) {
      messages_.Expect(kSaveQuestion, MessageResult::No);
    }
    CreateProject(path);
    view_.text = "edited";
    messages_.Expect(kSaveQuestion, c.answer);
    std::string given;
    EXPECT_EQ(Page().DoProjectCommand(kCmdClose, given), kStatusOther);
    EXPECT_EQ(Page().HasProject() != 0, c.still_open);
    EXPECT_EQ(ReadProject(path).text == "edited", c.saved);
    if (!c.still_open) {
      EXPECT_EQ(view_.text, "");
      EXPECT_FALSE(view_.enabled);
      EXPECT_EQ(host_.title, "");
    }
  }
}

// OpenRecentProject returns -1 when nothing happens (the same path, or Cancel at the question), 0
// when the open fails, and 1 when it opens. The path compare is case-sensitive.
TEST_F(SinglePageTest, OpenRecentProject) {
  CreateProject(File("one.vqs"));
  CreateProject(File("Two.vqs"));
  // The project already open: nothing happens, nothing is asked.
  EXPECT_EQ(Page().OpenRecentProject(File("Two.vqs")), -1);
  // In other letter case it is another file, here a missing one: it is not taken for the open
  // project.
  messages_.Expect(SingleProjectPage::kCannotOpen);
  EXPECT_EQ(Page().OpenRecentProject(File("two.vqs")), 0);
  // The failed open left no project, so Two.vqs is made again before the Cancel case.
  CreateProject(File("Two.vqs"));
  view_.text = "edited";
  messages_.Expect(kSaveQuestion, MessageResult::Cancel);
  EXPECT_EQ(Page().OpenRecentProject(File("one.vqs")), -1);
  EXPECT_EQ(Page().GetProjectPath(), File("Two.vqs"));
  messages_.Expect(kSaveQuestion, MessageResult::No);
  EXPECT_EQ(Page().OpenRecentProject(File("one.vqs")), 1);
  EXPECT_EQ(Page().GetProjectPath(), File("one.vqs"));
  messages_.Expect(SingleProjectPage::kCannotOpen);
  EXPECT_EQ(Page().OpenRecentProject(File("gone.vqs")), 0);
  EXPECT_EQ(Page().HasProject(), 0);
}

// IsModified compares the view's text with the stored text, so typing a character back clears it.
// A cancelled editor changes nothing, and a confirmed one marks the project modified without
// replacing what was typed. The expected 80, 2 and 40 are the values the scripted editors set.
TEST_F(SinglePageTest, ModifiedFollowsTheTextAndTheEditors) {
  EXPECT_EQ(Page().IsModified(), 0);
  CreateProject(File("p.vqs"));
  const std::string stored = view_.text;
  view_.text = stored + "x";
  EXPECT_EQ(Page().IsModified(), 1);
  view_.text = stored;
  EXPECT_EQ(Page().IsModified(), 0);

  editors_.confirm = false;
  Page().EditPlace();
  Page().EditTrace();
  EXPECT_EQ(Page().IsModified(), 0);

  editors_.confirm = true;
  view_.text = "typed";
  Page().EditPlace();
  EXPECT_EQ(Page().IsModified(), 1);
  EXPECT_EQ(Page().Project().place.label_width, 80.0);
  // Confirming an editor keeps what was typed since the last save.
  EXPECT_EQ(view_.text, "typed");
  Page().EditCommonProperty();  // the border is selected at first
  EXPECT_EQ(Page().Project().common.border.thickness, 2);
  EXPECT_EQ(view_.text, "typed");

  Page().ImportLabels();
  EXPECT_EQ(Page().Project().place.label_height, 40.0);
  std::string given;
  Page().DoProjectCommand(kCmdSave, given);
  // The imported label height is written by a save.
  EXPECT_EQ(ReadProject(File("p.vqs")).place.label_height, 40.0);

  // A pick right after the save marks the project modified again.
  Page().CommonPropertyPicked();
  EXPECT_EQ(Page().IsModified(), 1);
}

// When a mark is the selected common item, EditCommonProperty shows kMarksReserved and runs no
// editor, so editors_.runs and the modified mark stay unchanged.
TEST_F(SinglePageTest, MarksAreReserved) {
  CreateProject(File("p.vqs"));
  Page().Project().common.selected_item = model::CommonProps::kSelectMark1 + 2;
  messages_.Expect(SingleProjectPage::kMarksReserved);
  const int runs = editors_.runs;
  Page().EditCommonProperty();
  EXPECT_EQ(editors_.runs, runs);
  EXPECT_EQ(Page().IsModified(), 0);
}

// StoreLastProject writes the open path to the settings, and a fresh page reopens that path
// unmodified. No message is queued for the missing file, so any message would fail the test.
TEST_F(SinglePageTest, TheLastProjectReopensQuietly) {
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.CreateOrOpen());
  CreateProject(File("last.vqs"));
  Page().StoreLastProject(settings);
  EXPECT_EQ(settings.LoadSingleLastProject(), File("last.vqs"));

  SingleProjectPage again(services_, view_);
  again.ReopenLastProject(settings);
  EXPECT_EQ(again.GetProjectPath(), File("last.vqs"));
  EXPECT_EQ(again.IsModified(), 0);

  // A file that has gone since: no message, no project.
  std::filesystem::remove(File("last.vqs"));
  SingleProjectPage quiet(services_, view_);
  quiet.ReopenLastProject(settings);
  EXPECT_EQ(quiet.HasProject(), 0);
}

// Slot 2 names a file that loads only if the slot is used and the file passes every bitmap check.
// The short file, the 108-byte info header and the short pixel data each leave it empty.
TEST_F(SinglePageTest, LabelImagesPassTheBitmapChecks) {
  using vellumora::testing::BmpFields;
  using vellumora::testing::MakeBmp;
  struct Case {
    const char* what;
    std::string bytes;
    bool used;
    bool loads;
  };
  BmpFields short_pixels;
  short_pixels.bit_count = 24;
  short_pixels.pixel_bytes = 4 * 12 - 1;
  BmpFields v4_header;
  v4_header.info_size = 108;
  const Case cases[] = {
      {"sound 24-bit", MakeBmp({.bit_count = 24}), true, true},
      {"sound 8-bit", MakeBmp({}), true, true},
      {"54 bytes", MakeBmp({.bit_count = 24}).substr(0, 54), true, false},
      {"info header of 108 bytes", MakeBmp(v4_header), true, false},
      {"pixel data one byte short", MakeBmp(short_pixels), true, false},
      {"not used", MakeBmp({.bit_count = 24}), false, false},
  };
  CreateProject(File("p.vqs"));
  model::BaseSingle project = ReadProject(File("p.vqs"));
  // Every slot holds a picture before each load, which must empty those it does not fill.
  std::array<util::Dib, 4> held;
  const std::string sound = MakeBmp({.bit_count = 24});
  for (util::Dib& dib : held)
    ASSERT_TRUE(dib.LoadBytes(reinterpret_cast<const uint8_t*>(sound.data()), sound.size()));
  render::LabelImageSet page_images;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = File("image.bmp");
    WriteFileBytes(path, c.bytes);
    // Every slot is cleared so that slot 2 is the only one named in each case.
    for (model::Image& image : project.common.images) {
      image.used = 0;
      image.file_name[0] = '\0';
    }
    model::Image& image = project.common.images[2];
    image.used = c.used ? 1 : 0;
    ASSERT_TRUE(image.SetFilePath(path));
    // Rebuilt from held each round, so every slot starts with a picture and any slot that is left
    // unloaded shows the load emptied it.
    page_images = render::LabelImageSet(held, project.common.images);
    LoadProjectImages(page_images, project.common.images);
    EXPECT_EQ(!page_images.At(2).IsNull(), c.loads);
    EXPECT_TRUE(page_images.At(0).IsNull() && page_images.At(1).IsNull() &&
                page_images.At(3).IsNull());
  }
  // FreeProjectImages empties all four slots, including slots that hold pictures.
  page_images = render::LabelImageSet(held, project.common.images);
  FreeProjectImages(page_images);
  for (int i = 0; i < render::LabelImageSet::kCount; ++i) EXPECT_TRUE(page_images.At(i).IsNull());
}

}  // namespace
}  // namespace vellumora::pages::testing
