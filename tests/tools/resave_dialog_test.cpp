// The re-saver's window over real files: remembered choices, browsing, a whole run with its
// clearing question and results, refusals, and what the window does while its worker runs.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <deque>
#include <filesystem>

#include "ResaveImages.h"
#include "controls/TextStatic.h"
#include "controls/TipBitmapButton.h"
#include "platform/ScriptedMessageBoxService.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"
#include "tools/resaver/DlgResaveImage.h"
#include "tools/resaver/FolderBrowser.h"
#include "tools/resaver/ResaveScan.h"
#include "tools/resaver/ResaveStartCheck.h"
#include "util/ProgramFolders.h"

namespace vellumora::tools {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using util::MessageResult;

// Answers folder questions from a list; an unexpected question is answered with Cancel.
class ListedFolderBrowser : public FolderBrowser {
 public:
  // Each call records the title and initial folder joined by a bar, then hands out the front
  // answer; a queued nullopt stands for a cancelled browse.
  std::optional<std::string> Browse(QWidget*, const std::string& title,
                                    const std::string& initial) override {
    asked.push_back(title + "|" + initial);
    // Once the queue is empty, every further browse is cancelled.
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> asked;
};

// Answers Yes to every question and keeps the texts, for runs whose end cannot be told in
// advance.
class YesToAll : public util::MessageBoxService {
 public:
  MessageResult Show(const std::string& text, const std::string&, util::MessageButtons buttons,
                     util::MessageIcon) override {
    shown.push_back(text);
    // Yes/No questions get Yes, so a stop question lets the run stop; any other button set gets
    // Ok.
    return buttons == util::MessageButtons::YesNo ? MessageResult::Yes : MessageResult::Ok;
  }
  std::vector<std::string> shown;
};

class ResaveDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test here makes images with ImageMagick, so without it the whole fixture is skipped.
    if (!testkit::HaveImageMagick()) GTEST_SKIP() << "ImageMagick missing";
    // Each test gets its own program folder; TearDown resets it to empty so later tests do not
    // point into a removed directory.
    util::SetModuleDirectoryForTesting(program_.path().string());
  }
  void TearDown() override { util::SetModuleDirectoryForTesting(""); }

  // The source and saving folders are siblings, img and out, inside one work directory.
  fs::path Source() const { return work_.path() / "img"; }
  fs::path Target() const { return work_.path() / "out"; }

  // Remembers the source and target folders with the given choices.
  void Remember(settings::ResaveSource source, settings::ResaveTarget target) {
    // The folders are always overwritten here, so callers pass choices without folders.
    source.folder = Source().string();
    target.folder = Target().string();
    settings::SettingsFile file;
    // ASSERT in a void helper returns from the helper only; the calling test goes on.
    ASSERT_TRUE(file.CreateOrOpen());
    ASSERT_TRUE(file.SaveResaveSource(source));
    ASSERT_TRUE(file.SaveResaveTarget(target));
  }
  static settings::ResaveTarget PlainTarget() {
    settings::ResaveTarget target;
    target.flags = {true, true, false, true, false};  // clear, group, -, sub-folders, -
    return target;
  }
  template <typename T>
  static T* Get(QWidget& dialog, const char* name) {
    // A missing control fails the test with its object name, and null is returned to the caller.
    T* control = dialog.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  static QStringList Row(QTableWidget* list, int row) {
    QStringList cells;
    // Four columns: source name, output name, size and result; a cell without an item reads as an
    // empty string.
    for (int column = 0; column < 4; ++column) {
      QTableWidgetItem* item = list->item(row, column);
      cells << (item != nullptr ? item->text() : QString());
    }
    return cells;
  }
  static std::string Info(QWidget& dialog) {
    return Get<controls::TextStatic>(dialog, "info")->Text();
  }

  TempDir program_;
  TempDir work_;
  platform::ScriptedMessageBoxService messages_;
  ListedFolderBrowser browser_;
};

TEST_F(ResaveDialogTest, ShowsTheRememberedChoicesAndStoresThemWhenItGoes) {
  // Three images of three types, with b.png one level down.
  testkit::MakeImage(Source() / "a.gif", 16, 16);
  testkit::MakeImage(Source() / "sub/b.png", 16, 16);
  testkit::MakeImage(Source() / "c.jpg", 16, 16);
  settings::ResaveSource source;
  source.min_width = 1;
  source.min_height = 2;
  source.max_width = 300;
  source.max_height = 400;
  // sub-folders, gif, jpg, ico, bmp, png, wmf, j2k, wbmp
  source.flags = {false, true, false, true, false, true, false, true, false};
  settings::ResaveTarget target;
  target.start_index = 7;
  target.saving_choice = 1;
  target.target_type = 1;
  // clear, group, add source folder, add sub-folder, visible
  target.flags = {false, true, false, true, false};
  Remember(source, target);
  {
    // messages_ holds no expectations, so any message box the dialog shows would make Done fail at
    // the end.
    DlgResaveImage dialog({&messages_}, &browser_);
    EXPECT_EQ(dialog.windowTitle(), "Resave images as bitmap files");
    const std::pair<const char*, bool> checks[] = {
        {"includeSubFolders", false}, {"typeGif", true},
        {"typeJpg", false},           {"typeIco", true},
        {"typeBmp", false},           {"typePng", true},
        {"typeWmf", false},           {"typeJ2k", true},
        {"typeWbmp", false},          {"clearFolder", false},
        {"groupBySize", true},        {"addSourceFolder", false},
        {"addSubFolder", true},       {"visibleWhenSaving", false},
        {"asOriginal", true},         {"saveGif", true},
    };
    for (const auto& [name, checked] : checks)
      EXPECT_EQ(Get<QAbstractButton>(dialog, name)->isChecked(), checked) << name;
    const std::pair<const char*, const char*> fields[] = {
        {"minWidth", "1"},    {"minHeight", "2"},  {"maxWidth", "300"},
        {"maxHeight", "400"}, {"startIndex", "7"},
    };
    for (const auto& [name, text] : fields)
      EXPECT_EQ(Get<QLineEdit>(dialog, name)->text(), text) << name;
    EXPECT_EQ(Get<QLineEdit>(dialog, "sourceFolder")->text().toStdString(), Source().string());
    EXPECT_EQ(Get<QLineEdit>(dialog, "targetFolder")->text().toStdString(), Target().string());
    // Only the top folder is looked at, for the checked types.
    auto* files = Get<QTableWidget>(dialog, "files");
    // With sub-folders off and jpg unchecked, sub/b.png and c.jpg are both skipped, leaving one
    // row.
    ASSERT_EQ(files->rowCount(), 1);
    // Before any run, only the source name is filled in.
    EXPECT_EQ(Row(files, 0), QStringList({"a.gif", "", "", ""}));
    EXPECT_EQ(Info(dialog), "gif=1");
    EXPECT_TRUE(Get<QPushButton>(dialog, "saveFiles")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>(dialog, "stop")->isEnabled());
    EXPECT_FALSE(Get<QLineEdit>(dialog, "startIndex")->isEnabled());  // "As original"

    // Ticking a box lists again; the naming choice frees the start index.
    Get<QCheckBox>(dialog, "includeSubFolders")->click();
    // With sub-folders included, sub/b.png adds png=1.
    EXPECT_EQ(Info(dialog), "gif=1, png=1");
    Get<QRadioButton>(dialog, "asIndex")->click();
    EXPECT_TRUE(Get<QLineEdit>(dialog, "startIndex")->isEnabled());
    Get<QCheckBox>(dialog, "typeGif")->click();
    Get<QCheckBox>(dialog, "typePng")->click();
    // With gif and png both unticked, none of the three files matches, so the info shows
    // kNoImageFile and saving is disabled.
    EXPECT_EQ(Info(dialog), kNoImageFile);
    EXPECT_FALSE(Get<QPushButton>(dialog, "saveFiles")->isEnabled());
  }
  settings::SettingsFile file;
  // OpenExisting rather than CreateOrOpen: the file must already hold what the dialog stored.
  ASSERT_TRUE(file.OpenExisting());
  source.folder = Source().string();
  // The expected flags mirror the clicks: sub-folders on, gif and png off, ico and j2k as before.
  source.flags = {true, false, false, true, false, false, false, true, false};
  target.folder = Target().string();
  // The asIndex choice is stored as 0.
  target.saving_choice = 0;
  // Whole structs are compared, so the sizes and start index must also come back unchanged.
  EXPECT_EQ(file.LoadResaveSource(), source);
  EXPECT_EQ(file.LoadResaveTarget(), target);
  EXPECT_TRUE(messages_.Done());
}

TEST_F(ResaveDialogTest, BrowsingChangesTheFoldersAndListsTheNewSource) {
  testkit::MakeImage(work_.path() / "other/x.gif", 8, 8);
  // Default source choices get the img folder, which does not exist yet.
  Remember({}, PlainTarget());
  DlgResaveImage dialog({&messages_}, &browser_);
  EXPECT_EQ(Info(dialog), kNoImageFile);  // the remembered folder does not exist
  // Three answers for three browses: the source with a trailing slash, then a cancelled target,
  // then a new target.
  browser_.answers = {(work_.path() / "other/").string(), std::nullopt,
                      (work_.path() / "elsewhere").string()};
  Get<controls::TipBitmapButton>(dialog, "browseSource")->click();
  // The field shows the chosen source without its trailing slash.
  EXPECT_EQ(Get<QLineEdit>(dialog, "sourceFolder")->text().toStdString(),
            (work_.path() / "other").string());
  EXPECT_EQ(Info(dialog), "gif=1");
  Get<controls::TipBitmapButton>(dialog, "browseTarget")->click();  // cancelled
  EXPECT_EQ(Get<QLineEdit>(dialog, "targetFolder")->text().toStdString(), Target().string());
  Get<controls::TipBitmapButton>(dialog, "browseTarget")->click();
  EXPECT_EQ(Get<QLineEdit>(dialog, "targetFolder")->text().toStdString(),
            (work_.path() / "elsewhere").string());
  // The first target browse was cancelled, so the second one starts from the same remembered
  // folder.
  EXPECT_EQ(browser_.asked,
            (std::vector<std::string>{"Open source directory|" + Source().string(),
                                      "Open target directory|" + Target().string(),
                                      "Open target directory|" + Target().string()}));
}

TEST_F(ResaveDialogTest, RunClearsTheSavingFolderAndReportsEveryFile) {
  testkit::MakeImage(Source() / "a.gif", 64, 48);
  testkit::MakeImage(Source() / "b.png", 80, 60);
  testkit::MakeImage(Source() / "sub/c.jpg", 64, 48);
  // A stale folder holding a file lets the test see that clearing removes whole sub-folders.
  fs::create_directories(Target() / "stale");
  testing::WriteFileBytes((Target() / "stale/old.bmp").string(), "old");
  Remember({}, PlainTarget());
  DlgResaveImage dialog({&messages_}, &browser_);
  dialog.show();
  // PlainTarget turns clearing on, so the clearing question comes first; its Yes lets the run
  // start, and the report comes last.
  messages_.Expect(ClearFolderQuestion(Target().string()), MessageResult::Yes);
  messages_.Expect("Saving 3 files,\n3 OK, 0 faield, 0 ignored.\n");
  Get<QPushButton>(dialog, "saveFiles")->click();
  // The click returns while the worker runs, so the checks below see the window's running state.
  EXPECT_TRUE(dialog.Running());
  EXPECT_FALSE(Get<QPushButton>(dialog, "saveFiles")->isEnabled());
  EXPECT_TRUE(Get<QPushButton>(dialog, "stop")->isEnabled());
  EXPECT_FALSE(Get<QCheckBox>(dialog, "typeGif")->isEnabled());
  // The visibility box stays usable during a run, while the type boxes are locked.
  EXPECT_TRUE(Get<QCheckBox>(dialog, "visibleWhenSaving")->isEnabled());
  // QTRY processes events while polling, for up to 20 seconds, so the worker's results reach the
  // window.
  QTRY_VERIFY_WITH_TIMEOUT(!dialog.Running(), 20000);

  auto* files = Get<QTableWidget>(dialog, "files");
  ASSERT_EQ(files->rowCount(), 3);
  // Grouping by size and keeping sub-folders puts each output under its own size folder; numbering
  // starts at 0001 within each folder.
  EXPECT_EQ(Row(files, 0), QStringList({"a.gif", "64x48/0001.bmp", "64x48", "OK"}));
  EXPECT_EQ(Row(files, 1), QStringList({"sub/c.jpg", "sub/64x48/0001.bmp", "64x48", "OK"}));
  EXPECT_EQ(Row(files, 2), QStringList({"b.png", "80x60/0001.bmp", "80x60", "OK"}));
  EXPECT_EQ(Info(dialog), "gif=1, jpg=1, png=1 (3 files, 3 OK, 0 faield, 0 ignored)");
  // The progress bar ends at 3, one step for each file.
  EXPECT_EQ(Get<QProgressBar>(dialog, "progress")->value(), 3);
  EXPECT_TRUE(Get<QPushButton>(dialog, "saveFiles")->isEnabled());
  EXPECT_FALSE(Get<QPushButton>(dialog, "stop")->isEnabled());
  EXPECT_FALSE(fs::exists(Target() / "stale"));
  EXPECT_EQ(testkit::ImageSize(Target() / "sub/64x48/0001.bmp"), "64x48");
  std::string why;
  EXPECT_TRUE(messages_.Done(&why)) << why;

  // A second run answered No to the clearing question starts nothing and keeps the results.
  messages_.Expect(ClearFolderQuestion(Target().string()), MessageResult::No);
  Get<QPushButton>(dialog, "saveFiles")->click();
  // Answering No stops the run before the worker starts, so the first run's rows and outputs stay.
  EXPECT_FALSE(dialog.Running());
  EXPECT_EQ(Row(files, 2), QStringList({"b.png", "80x60/0001.bmp", "80x60", "OK"}));
  EXPECT_TRUE(fs::exists(Target() / "80x60/0001.bmp"));
  EXPECT_TRUE(messages_.Done(&why)) << why;
}

// "As original" names without sub-folders: a.gif, a.png and sub/a.png all want a.bmp. Each
// keeps its own output, the list names it, and the counts say what was saved.
TEST_F(ResaveDialogTest, SameNamesAreSavedUnderFreeNamesAndListedSo) {
  testkit::MakeImage(Source() / "a.gif", 40, 30);
  testkit::MakeImage(Source() / "a.png", 20, 10);
  testkit::MakeImage(Source() / "sub/a.png", 12, 8);
  settings::ResaveSource source;
  // Sub-folders on, with gif and png as the only types.
  source.flags = {true, true, false, false, false, true, false, false, false};  // gif, png
  settings::ResaveTarget target;
  target.saving_choice = 1;  // as original
  // All target flags off: no clearing question, no size folders and no folder names, so every
  // output lands directly in out.
  target.flags = {false, false, false, false, false};
  Remember(source, target);
  DlgResaveImage dialog({&messages_}, &browser_);
  dialog.show();
  messages_.Expect("Saving 3 files,\n3 OK, 0 faield, 0 ignored.\n");
  Get<QPushButton>(dialog, "saveFiles")->click();
  QTRY_VERIFY_WITH_TIMEOUT(!dialog.Running(), 20000);

  auto* files = Get<QTableWidget>(dialog, "files");
  ASSERT_EQ(files->rowCount(), 3);
  EXPECT_EQ(Row(files, 0), QStringList({"a.gif", "a.bmp", "40x30", "OK"}));
  // The name a.bmp is taken, so later files get a_1 and a_2 in listing order.
  EXPECT_EQ(Row(files, 1), QStringList({"a.png", "a_1.bmp", "20x10", "OK"}));
  EXPECT_EQ(Row(files, 2), QStringList({"sub/a.png", "a_2.bmp", "12x8", "OK"}));
  EXPECT_EQ(Info(dialog), "gif=1, png=2 (3 files, 3 OK, 0 faield, 0 ignored)");
  for (const char* name : {"a.bmp", "a_1.bmp", "a_2.bmp"}) {
    // Each output's stored size must match its row's size column, which shows that no output
    // overwrote another.
    const int row = files->findItems(name, Qt::MatchExactly).front()->row();
    EXPECT_EQ(testkit::ImageSize(Target() / name), files->item(row, 2)->text().toStdString())
        << name;
  }
  std::string why;
  EXPECT_TRUE(messages_.Done(&why)) << why;
}

// Folders and files whose names are not UTF-8 (Latin-1 here): the run reads and writes them
// under their own names, and the remembered folders keep their bytes.
TEST_F(ResaveDialogTest, NamesThatAreNotUtf8AreKept) {
  // The paths are built from raw bytes, which std::filesystem passes through unchanged on POSIX.
  const fs::path source = work_.path() / "images \xe9t\xe9";
  const fs::path target = work_.path() / "bitmaps \xe9t\xe9";
  testkit::MakeImage(source / "caf\xe9.gif", 16, 8);
  testkit::MakeImage(source / "sous-dossier \xe9" / "na\xefve.png", 12, 6);
  settings::ResaveSource remembered_source;
  remembered_source.folder = source.string();
  settings::ResaveTarget remembered_target = PlainTarget();
  // The first target flag is clearing; with it off, no question comes before the report.
  remembered_target.flags[0] = false;  // no clearing
  remembered_target.folder = target.string();
  {
    settings::SettingsFile file;
    ASSERT_TRUE(file.CreateOrOpen());
    ASSERT_TRUE(file.SaveResaveSource(remembered_source));
    ASSERT_TRUE(file.SaveResaveTarget(remembered_target));
  }
  {
    DlgResaveImage dialog({&messages_}, &browser_);
    dialog.show();
    messages_.Expect("Saving 2 files,\n2 OK, 0 faield, 0 ignored.\n");
    Get<QPushButton>(dialog, "saveFiles")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Running(), 20000);
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
  }
  EXPECT_EQ(testkit::ImageSize(target / "16x8/0001.bmp"), "16x8");
  // The sub-folder's name is kept in the output path, with a size folder beneath it.
  EXPECT_EQ(testkit::ImageSize(target / "sous-dossier \xe9/12x6/0001.bmp"), "12x6");
  settings::SettingsFile file;
  ASSERT_TRUE(file.OpenExisting());
  // The remembered folders must come back with the same bytes.
  EXPECT_EQ(file.LoadResaveSource().folder, source.string());
  EXPECT_EQ(file.LoadResaveTarget().folder, target.string());
}

TEST_F(ResaveDialogTest, RefusedStartsChangeNothing) {
  testkit::MakeImage(Source() / "a.gif", 8, 8);
  settings::ResaveTarget target = PlainTarget();
  // Adding the source folder's name makes the saving folder out/img.
  target.flags[2] = true;  // add the source folder's name
  Remember({}, target);
  DlgResaveImage dialog({&messages_}, &browser_);
  // The saving folder out/img is a link back to the source: refused before anything is
  // cleared.
  fs::create_directories(Target());
  // The link is made after the dialog has listed its files and points out/img back at img.
  fs::create_directory_symlink(Source(), Target() / "img");
  // Only the refusal is scripted, with no clearing question, so a refused start never asks about
  // clearing.
  messages_.Expect(kTargetIsSource);
  Get<QPushButton>(dialog, "saveFiles")->click();
  EXPECT_FALSE(dialog.Running());
  EXPECT_TRUE(fs::exists(Source() / "a.gif"));
  // The new target lies inside the source and does not exist yet.
  browser_.answers = {(Source() / "in").string()};
  Get<controls::TipBitmapButton>(dialog, "browseTarget")->click();
  messages_.Expect(kTargetInsideSource);
  Get<QPushButton>(dialog, "saveFiles")->click();
  EXPECT_FALSE(dialog.Running());
  // The refusal did not create the target folder.
  EXPECT_FALSE(fs::exists(Source() / "in"));
  std::string why;
  EXPECT_TRUE(messages_.Done(&why)) << why;
}

TEST_F(ResaveDialogTest, CloseIsRefusedWhileRunningAndStopEndsTheRunEarly) {
  testkit::MakeImage(work_.path() / "seed.png", 400, 300);
  // Sixty copies of one 400x300 PNG, named p100 to p159, give the run enough work to still be
  // going when closing is tried.
  for (int i = 0; i < 60; ++i) {
    fs::create_directories(Source());
    fs::copy_file(work_.path() / "seed.png", Source() / ("p" + std::to_string(100 + i) + ".png"));
  }
  settings::ResaveSource source;
  source.flags = {false, false, false, false, false, true, false, false, false};  // png only
  settings::ResaveTarget target = PlainTarget();
  target.flags[0] = false;  // no clearing
  Remember(source, target);
  // How many messages come depends on timing, so every question is answered Yes and its text kept.
  YesToAll answers;
  DlgResaveImage dialog({&answers}, &browser_);
  dialog.show();
  ASSERT_EQ(Info(dialog), "png=60");
  Get<QPushButton>(dialog, "saveFiles")->click();
  ASSERT_TRUE(dialog.Running());
  // reject and Escape each show kMustStop and leave the window open.
  dialog.reject();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  // Stop asks kStopQuestion; Yes ends the run early, and the report then says stopped.
  Get<QPushButton>(dialog, "stop")->click();
  QTRY_VERIFY_WITH_TIMEOUT(!dialog.Running(), 20000);
  ASSERT_EQ(answers.shown.size(), 4u);
  EXPECT_EQ(answers.shown[0], DlgResaveImage::kMustStop);
  EXPECT_EQ(answers.shown[1], DlgResaveImage::kMustStop);
  EXPECT_EQ(answers.shown[2], DlgResaveImage::kStopQuestion);
  EXPECT_TRUE(answers.shown[3].starts_with("Saving 60 files,\n")) << answers.shown[3];
  EXPECT_NE(answers.shown[3].find(" stopped.\n"), std::string::npos) << answers.shown[3];
  auto* files = Get<QTableWidget>(dialog, "files");
  // The test expects the last file, p159, to have no output, size or result.
  EXPECT_EQ(Row(files, 59), QStringList({"p159.png", "", "", ""}));
  // Idle again, the window closes.
  dialog.reject();
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace vellumora::tools
