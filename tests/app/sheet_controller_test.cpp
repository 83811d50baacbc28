// The main sheet's rules through its logic: recent projects, exit, settings at open and exit,
// the preview and print checks, the sheet's own commands, documents and the update check.

#include <filesystem>
#include <fstream>

#include "SheetFixture.h"
#include "app/UpdateCheck.h"
#include "controls/ProjectQuestions.h"
#include "pages/MenuCommands.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsNames.h"

namespace vellumora::app::testing {
namespace {

using controls::FileDialogKind;
using util::MessageResult;
using vellumora::testing::ReadFileBytes;

// The question the Single page asks before a changed project is replaced; the exit tests queue a
// No for it whenever the project left by the previous round is still modified, so that New can go
// ahead.
constexpr const char* kSaveQuestion = "Save change of the Single project?";

// Each test starts from SheetTest's doubles (messages, files, dialogs, help, documents) and a
// settings file that already exists, so SeedRecent and the tests' own reads can use OpenExisting
// rather than creating one.
class SheetLogic : public SheetTest {
 protected:
  // Creates the settings file before any test body runs; without it OpenExisting in SeedRecent and
  // in the update-check table would fail their assertions.
  void SetUp() override {
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.CreateOrOpen());
  }

  // A project made through the menu's New.
  void NewProject(const std::string& path) {
    // The file dialog double answers the next new-project request with this path; the assertion
    // then proves that the command really switched the page to it rather than being refused or
    // cancelled.
    files_.ExpectChoose(FileDialogKind::kNewProject, path);
    Sheet().RunCommand(pages::kCmdNew);
    ASSERT_EQ(Page().GetProjectPath(), path);
  }

  // Writes a recent list straight into the settings file under the section that RecentListSection
  // gives for the kind. The sheet's own rules are bypassed, so tests can store entries that no
  // longer exist on disk, or more entries than the configured count.
  static void SeedRecent(int kind, const std::vector<std::string>& paths) {
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.OpenExisting());
    ASSERT_TRUE(settings.WriteList(*settings::RecentListSection(kind), paths));
  }
};

TEST_F(SheetLogic, RecentProjectsFollowTheProjectCommands) {
  NewProject(File("a.vqs"));
  NewProject(File("b.vqs"));
  // Newest first: b was made after a, so b leads the list.
  EXPECT_EQ(RecentList(0), (std::vector<std::string>{File("b.vqs"), File("a.vqs")}));

  files_.ExpectChoose(FileDialogKind::kSave, File("c.vqs"));
  Sheet().RunCommand(pages::kCmdSaveAs);
  EXPECT_EQ(RecentList(0).front(), File("c.vqs"));

  // Commands that report nothing, and cancelled ones, leave the list alone.
  const auto before = RecentList(0);
  // Save of an unchanged project and an Open whose dialog is cancelled both leave the stored list
  // exactly as it was, order included.
  Sheet().RunCommand(pages::kCmdSave);
  files_.ExpectCancel(FileDialogKind::kOpen);
  Sheet().RunCommand(pages::kCmdOpen);
  EXPECT_EQ(RecentList(0), before);

  // A failed open takes its path out.
  SeedRecent(0, {File("a.vqs"), File("broken.vqs")});
  // A file of junk bytes cannot be read as a project: the page reports kCannotOpen and only that
  // path leaves list 0, while lists 1 and 2 stay empty.
  vellumora::testing::WriteFileBytes(File("broken.vqs"), "junk");
  files_.ExpectChoose(FileDialogKind::kOpen, File("broken.vqs"));
  messages_.Expect(pages::SingleProjectPage::kCannotOpen);
  Sheet().RunCommand(pages::kCmdOpen);
  EXPECT_EQ(RecentList(0), (std::vector<std::string>{File("a.vqs")}));
  EXPECT_TRUE(RecentList(1).empty());
  EXPECT_TRUE(RecentList(2).empty());
}

TEST_F(SheetLogic, RecentEntriesOpenMoveAndDrop) {
  NewProject(File("a.vqs"));
  NewProject(File("b.vqs"));
  SeedRecent(0, {File("b.vqs"), File("gone.vqs"), File("a.vqs")});

  // Recent entries take ids from kCmdRecentFirst upwards in list order, so +2 is the third stored
  // path, a.vqs.
  auto popup = Sheet().Popup(0, false);
  const MenuEntry* third = FindMenuEntry(popup, pages::kCmdRecentFirst + 2);
  ASSERT_NE(third, nullptr);
  Sheet().RunCommand(*third);
  // Opening from the menu moves the entry to the front and keeps the others in their order: {b,
  // gone, a} becomes {a, b, gone}.
  EXPECT_EQ(Page().GetProjectPath(), File("a.vqs"));
  EXPECT_EQ(RecentList(0),
            (std::vector<std::string>{File("a.vqs"), File("b.vqs"), File("gone.vqs")}));

  // The project already open: nothing at all.
  Sheet().OpenRecent(File("a.vqs"));
  EXPECT_EQ(RecentList(0).front(), File("a.vqs"));

  // gone.vqs was never written, so opening it fails with kCannotOpen and the entry is dropped: {a,
  // b, gone} becomes {a, b}.
  messages_.Expect(pages::SingleProjectPage::kCannotOpen);
  Sheet().OpenRecent(File("gone.vqs"));
  EXPECT_EQ(RecentList(0), (std::vector<std::string>{File("a.vqs"), File("b.vqs")}));

  // The news page opens nothing and takes nothing out of the list it shows.
  SeedRecent(2, {File("f.vqf")});
  sheet_.SetNewsPageShown(true);
  // With the news page shown at index 1 and active, the File popup lists the paths seeded for kind
  // 2; running one neither opens it nor removes it.
  sheet_.SetActiveIndex(1);
  auto news_popup = Sheet().Popup(0, false);
  const MenuEntry* format = FindMenuEntry(news_popup, pages::kCmdRecentFirst);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->path, File("f.vqf"));
  Sheet().RunCommand(*format);
  EXPECT_EQ(RecentList(2), (std::vector<std::string>{File("f.vqf")}));
}

TEST_F(SheetLogic, TheRecentMenuShowsTheConfiguredCount) {
  std::vector<std::string> many;
  for (int i = 0; i < 9; ++i) many.push_back(File(std::to_string(i) + ".vqs"));
  SeedRecent(0, many);
  for (uint8_t count : {3, 5, 10}) {
    options_.MaxRecentCount = count;
    auto popup = Sheet().Popup(0, false);
    int shown = 0;
    while (FindMenuEntry(popup, pages::kCmdRecentFirst + shown) != nullptr) ++shown;
    EXPECT_EQ(shown, std::min<int>(count, 9));
  }
}

// The stored list keeps no more entries than the configured count, so the settings file does
// not grow with every project ever opened.
TEST_F(SheetLogic, StoredRecentListIsTrimmedToTheConfiguredCount) {
  std::vector<std::string> many;
  for (int i = 0; i < 9; ++i) many.push_back(File(std::to_string(i) + ".vqs"));
  SeedRecent(0, many);
  options_.MaxRecentCount = 3;
  NewProject(File("new.vqs"));
  // Nine stored paths and a count of 3: the new path goes in front and only the two newest old
  // ones, 0.vqs and 1.vqs, survive.
  EXPECT_EQ(RecentList(0),
            (std::vector<std::string>{File("new.vqs"), File("0.vqs"), File("1.vqs")}));
}

TEST_F(SheetLogic, ExitAsksOnceAndSavesOnYes) {
  // Nothing is open, so no message is queued; ConfirmExit returns true without asking.
  EXPECT_TRUE(Sheet().ConfirmExit());  // nothing open, nothing asked

  struct Case {
    MessageResult answer;
    bool closes;
    bool saved;
  };
  int n = 0;
  // Cancel keeps the program open and writes nothing; No closes without saving; Yes saves the
  // typed text and then closes.
  for (const Case& c :
       {Case{MessageResult::Cancel, false, false}, Case{MessageResult::No, true, false},
        Case{MessageResult::Yes, true, true}}) {
    const std::string path = File("exit" + std::to_string(n++) + ".vqs");
    // After the first round the previous project is still modified, because Cancel and No leave
    // its changes unsaved, so New asks kSaveQuestion first; it is answered No.
    if (Page().IsModified()) messages_.Expect(kSaveQuestion, MessageResult::No);
    NewProject(path);
    view_.text = "typed before exit";
    messages_.Expect(SheetController::kSaveBeforeExit, c.answer);
    EXPECT_EQ(Sheet().ConfirmExit(), c.closes);
    // The saved text is read back from the project's own file, which is the only proof that Yes
    // really saved.
    EXPECT_EQ(pages::testing::ReadProject(path).text == "typed before exit", c.saved);
    EXPECT_EQ(messages_.History().back().buttons, util::MessageButtons::YesNoCancel);
  }
}

TEST_F(SheetLogic, ExitStaysOpenWhenTheSaveFails) {
  // The project's folder exists only while New runs; once it is removed the save on Yes fails,
  // kCannotSave is shown, ConfirmExit returns false and the page stays modified.
  std::filesystem::create_directories(work_.path() / "gone");
  NewProject(File("gone/p.vqs"));
  view_.text = "unsaved";
  std::filesystem::remove_all(work_.path() / "gone");
  messages_.Expect(SheetController::kSaveBeforeExit, MessageResult::Yes);
  messages_.Expect(pages::SingleProjectPage::kCannotSave);
  EXPECT_FALSE(Sheet().ConfirmExit());
  EXPECT_EQ(Page().IsModified(), 1);
}

TEST_F(SheetLogic, SettingsAtOpenAndAtExit) {
  Sheet().LoadSettingsAtOpen();
  NewProject(File("last.vqs"));
  options_.AlwaysOnTop = 1;
  options_.ShowNewsPage = 0;
  sheet_.SetNewsPageShown(true);
  sheet_.SetActiveIndex(1);
  Sheet().SaveSettingsAtExit();

  // A fresh sheet as at the next start.
  pages::testing::TextView view;
  pages::SingleProjectPage page(services_, view);
  TestSheetView sheet;
  // A second page, view and controller built from scratch stand for the next start; they must read
  // back everything the first sheet stored at its exit.
  sheet.shown = {{&page, pages::PageKind::kSingle}};
  sheet.news = {&news_, pages::PageKind::kNews};
  settings::AppOptions options;
  settings::PrinterSettings printer;
  SheetServices services;
  services.messages = &messages_;
  services.files = &files_;
  SheetController next(sheet, options, printer, services);
  next.LoadSettingsAtOpen();
  EXPECT_EQ(page.GetProjectPath(), File("last.vqs"));
  EXPECT_EQ(page.IsModified(), 0);
  EXPECT_TRUE(sheet.on_top);
  EXPECT_TRUE(sheet.NewsShown());
  // ShowNewsPage was 0 in the first options, yet it comes back as 1: the exit stores whether the
  // news page was shown on the sheet, not the field as it stood.
  EXPECT_EQ(options.ShowNewsPage, 1);
  EXPECT_EQ(sheet.ActiveIndex(), 1);
}

TEST_F(SheetLogic, WithoutASettingsFileTheSheetRunsOnTheDefaults) {
  // The settings folder cannot be made (a file holds its name), as in a read-only program folder.
  std::filesystem::remove_all(program_.Path() / "Setting");
  vellumora::testing::WriteFileBytes((program_.Path() / "Setting").string(), "a file, no folder");
  // All fields are zeroed first, so the equality with AppOptions() below proves that the load
  // itself filled in the defaults.
  options_ = settings::AppOptions{0, 0, 0, 0, 0};
  options_.AlwaysOnTop = 0;
  // Only one message is queued, so the failed open must report the unusable settings path once;
  // the later exit must stay silent.
  messages_.Expect(std::string(SheetController::kSettingsNotKept) + program_.SettingsPath() +
                   ": Not a directory");
  Sheet().LoadSettingsAtOpen();
  EXPECT_FALSE(sheet_.NewsShown());
  EXPECT_EQ(sheet_.ActiveIndex(), 0);
  EXPECT_FALSE(sheet_.on_top);
  // The preview's paper white, its edges and false border drawn, as documented.
  EXPECT_EQ(options_, settings::AppOptions());
  EXPECT_EQ(options_.PaperColor, 0xFFFFFFu);
  EXPECT_EQ(options_.EdgeThickness, 2);
  EXPECT_EQ(options_.FalseBorderThickness, 1);
  // The settings were never read, so the exit writes nothing, and the file standing in for the
  // folder keeps its bytes.
  Sheet().SaveSettingsAtExit();  // nothing to write into, nothing written, nothing said again
  EXPECT_EQ(ReadFileBytes((program_.Path() / "Setting").string()), "a file, no folder");

  // Settings that turn up later were not read by this start: the exit leaves them alone.
  std::filesystem::remove(program_.Path() / "Setting");
  {
    settings::SettingsFile later;
    ASSERT_TRUE(later.CreateOrOpen());
    // A key written by someone else after the start must survive this run's exit byte for byte.
    ASSERT_TRUE(later.Sections().WriteKey(settings::SECT_GLOBALGEN, settings::KEY_EDGETHICK, "9"));
  }
  const std::string kept = ReadFileBytes(program_.SettingsPath());
  Sheet().SaveSettingsAtExit();
  EXPECT_EQ(ReadFileBytes(program_.SettingsPath()), kept);
}

TEST_F(SheetLogic, AnExitSaveThatFailsSaysSo) {
  Sheet().LoadSettingsAtOpen();
  // A line break inside the printer name makes the exit save fail with kSettingsNotSaved, yet
  // MaxRecentCount 9 is still found in the file afterwards.
  printer_.printer_name = "Front\ndesk";  // a name the file cannot hold
  options_.MaxRecentCount = 9;
  messages_.Expect(std::string(SheetController::kSettingsNotSaved) + program_.SettingsPath());
  Sheet().SaveSettingsAtExit();
  // Everything else was kept.
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  settings::AppOptions options;
  settings::PrinterSettings printer;
  settings.LoadGlobalGeneral(options, printer);
  EXPECT_EQ(options.MaxRecentCount, 9);
}

TEST_F(SheetLogic, PreviewAndPrintChecksInOrder) {
  // No project: the message names previewing for printing too.
  for (bool to_printer : {false, true}) {
    // Both preview and print answer kNoProjectToPreview; the close-up has its own message.
    messages_.Expect(SheetController::kNoProjectToPreview);
    Sheet().PreviewOrPrint(to_printer);
  }
  messages_.Expect(SheetController::kNoProjectForCloseUp);
  Sheet().ShowCloseUpGuarded();

  NewProject(File("p.vqs"));
  // The unprintable edges of fresh settings are negative: the question, and the setup on Yes.
  messages_.Expect(SheetController::kNegativeUnprintable, MessageResult::No);
  Sheet().PreviewOrPrint(true);
  EXPECT_TRUE(dialogs_.calls.empty());
  messages_.Expect(SheetController::kNegativeUnprintable, MessageResult::Yes);
  Sheet().ShowCloseUpGuarded();
  EXPECT_EQ(dialogs_.calls, (std::vector<std::string>{"setup printer"}));

  printer_.edge_left = 0;
  printer_.edge_top = 5;
  printer_.use_custom_paper = 1;
  printer_.custom_paper_width = 0;
  // A custom paper width of 0 is caught next, before any check made by the page.
  messages_.Expect(SheetController::kPaperNotPositive);
  Sheet().PreviewOrPrint(false);

  // Everything in order: the page's own checks come next (here the label's margins).
  printer_.custom_paper_width = 210;
  Page().Project().place.margin_x = -1;
  messages_.Expect("Label margings can not be nagtive value,\nplease set it properly.");
  Sheet().PreviewOrPrint(false);
}

TEST_F(SheetLogic, TheSheetsOwnCommands) {
  struct Case {
    int id;
    const char* call;
  };
  const Case cases[] = {{pages::kCmdUnitExchange, "unit exchange"},
                        {pages::kCmdSetupPrinter, "setup printer"},
                        {pages::kCmdAbout, "about"},
                        {pages::kCmdTestSize, "record size"},
                        {pages::kCmdDeviceCapabilities, "device capabilities"},
                        {pages::kCmdPrintingImage, "printing image"},
                        {pages::kCmdResaveImages, "resave images"},
                        {pages::kCmdHome, "home page"}};
  for (const Case& c : cases) {
    // The call list is cleared for each case, so each command must make exactly its one dialog
    // call.
    dialogs_.calls.clear();
    Sheet().RunCommand(c.id);
    EXPECT_EQ(dialogs_.calls, (std::vector<std::string>{c.call})) << c.id;
  }
  Sheet().RunPolygonLibrary();
  EXPECT_EQ(dialogs_.calls.back(), "polygon library");

  // AlwaysOnTop flips both the option and the view's state; a second run sets both back.
  Sheet().RunCommand(pages::kCmdAlwaysOnTop);
  EXPECT_EQ(options_.AlwaysOnTop, 1);
  EXPECT_TRUE(sheet_.on_top);
  Sheet().RunCommand(pages::kCmdAlwaysOnTop);
  EXPECT_EQ(options_.AlwaysOnTop, 0);
  EXPECT_FALSE(sheet_.on_top);

  // General options: on OK the news page follows the option.
  sheet_.SetNewsPageShown(true);
  // news_after_options is the value the options dialog double leaves in the option. On OK the news
  // page follows it and the sheet repaints once; when the dialog is not OK the page stays as it
  // was, even though the option says 1.
  dialogs_.news_after_options = 0;
  Sheet().RunCommand(pages::kCmdGeneralOptions);
  EXPECT_FALSE(sheet_.NewsShown());
  EXPECT_EQ(sheet_.repaints, 1);
  dialogs_.news_after_options = 1;
  dialogs_.general_options_ok = false;
  Sheet().RunCommand(pages::kCmdGeneralOptions);
  EXPECT_FALSE(sheet_.NewsShown());
  dialogs_.general_options_ok = true;
  Sheet().RunCommand(pages::kCmdGeneralOptions);
  EXPECT_TRUE(sheet_.NewsShown());
}

TEST_F(SheetLogic, HelpTopics) {
  Sheet().RunCommand(pages::kCmdHelpContents);
  Sheet().RunCommand(pages::kCmdGetStart);
  Sheet().RunCommand(pages::kCmdInPlaceHelp);
  sheet_.SetNewsPageShown(true);
  sheet_.SetActiveIndex(1);
  // In-place help goes by the page in front: the Single page gives its own topic, the news page at
  // index 1 gives about.htm.
  Sheet().RunCommand(pages::kCmdInPlaceHelp);
  EXPECT_EQ(help_.topics,
            (std::vector<std::string>{"about/about.htm", "project/getstart.htm",
                                      "project/single/single.htm", "about/about.htm"}));
  // Every topic the sheet asks for must exist under the program folder's help/htm, not only in the
  // help double.
  for (const std::string& topic : help_.topics) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(vellumora::testing::ProgramDir()) /
                                        "help" / "htm" / topic))
        << topic;
  }
}

TEST_F(SheetLogic, Documents) {
  // README is never created, so opening it fails with kCannotOpenDocument and documents_ records
  // no start.
  messages_.Expect(SheetController::kCannotOpenDocument);
  Sheet().OpenDocumentPath(File("README"), nullptr);
  EXPECT_TRUE(documents_.empty());

  // Opened from the menu's dialog: noted as the last document when its program started.
  std::filesystem::create_directories(work_.path() / "docs");
  files_.ExpectChoose(FileDialogKind::kOpen, File("docs/letter.doc"));
  Sheet().RunCommand(pages::kCmdOpenDocument);
  EXPECT_EQ(documents_, (std::vector<std::string>{File("docs/letter.doc")}));
  EXPECT_EQ(files_.Requests().back().filter, SheetController::kDocumentFilter);
  auto tools = Sheet().Popup(2, false);
  const MenuEntry* last = FindMenuEntry(tools, pages::kCmdLastDocument);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->path, File("docs/letter.doc"));

  // The next dialog starts in its folder; a document nothing opens is not noted.
  document_starts_ = false;
  files_.ExpectChoose(FileDialogKind::kOpen, File("other.txt"));
  Sheet().RunCommand(pages::kCmdOpenDocument);
  EXPECT_EQ(files_.Requests().back().initial_folder, File("docs"));
  EXPECT_EQ(FindMenuEntry(Sheet().Popup(2, false), pages::kCmdLastDocument)->path,
            File("docs/letter.doc"));

  // The last document from the menu opens without being noted again.
  document_starts_ = true;
  Sheet().RunCommand(*last);
  EXPECT_EQ(documents_.back(), File("docs/letter.doc"));

  // Documents in the program's folder are refused.
  files_.ExpectChoose(FileDialogKind::kOpen, (program_.Path() / "bin" / "notes.txt").string());
  messages_.Expect(controls::kAppDirectoryRefused);
  const size_t started = documents_.size();
  Sheet().RunCommand(pages::kCmdOpenDocument);
  EXPECT_EQ(documents_.size(), started);
}

TEST_F(SheetLogic, UpdateCheckTiming) {
  const int32_t today = today_;
  struct Case {
    const char* what;
    settings::UpdateState stored;
    bool automatic;
    bool update_done;
    bool runs;
    settings::UpdateState after;
  };
  // Each case stores {days, middle flag, auto} and expects the state after. A days value of 0
  // means a first run: today is stored and nothing is checked. While the middle flag is set the
  // wait is 5 days and the check clears it; after that the wait is 30 days, and a finished update
  // stores today. With auto off no automatic check runs, while the menu (automatic false) always
  // runs.
  const Case cases[] = {
      {"first run: noted, nothing checked",
       {0, true, true},
       true,
       false,
       false,
       {uint32_t(today), true, true}},
      {"first check due after 5 days",
       {uint32_t(today - 5), true, true},
       true,
       false,
       true,
       {uint32_t(today - 5), false, true}},
      {"not yet after 4 days",
       {uint32_t(today - 4), true, true},
       true,
       false,
       false,
       {uint32_t(today - 4), true, true}},
      {"later checks wait 30 days",
       {uint32_t(today - 29), false, true},
       true,
       false,
       false,
       {uint32_t(today - 29), false, true}},
      {"30 days, update done",
       {uint32_t(today - 30), false, true},
       true,
       true,
       true,
       {uint32_t(today), false, true}},
      {"automatic check off",
       {uint32_t(today - 300), false, false},
       true,
       false,
       false,
       {uint32_t(today - 300), false, false}},
      {"from the menu always",
       {uint32_t(today - 1), true, false},
       false,
       false,
       true,
       {uint32_t(today - 1), false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      settings::SettingsFile settings;
      ASSERT_TRUE(settings.OpenExisting());
      ASSERT_TRUE(settings.SaveUpdateState(c.stored));
    }
    dialogs_.calls.clear();
    dialogs_.update_done = c.update_done;
    // The dialog hands back the stored choice unchanged, so the expected state depends only on the
    // timing rules.
    dialogs_.update_prompt_back = c.stored.auto_check;
    Sheet().CheckForUpdates(c.automatic);
    EXPECT_EQ(!dialogs_.calls.empty(), c.runs);
    if (c.runs) {
      // The dialog is given the days passed since the stored day, for example 30 in the
      // update-done case.
      EXPECT_EQ(dialogs_.update_days, today - int32_t(c.stored.days));
      EXPECT_EQ(dialogs_.update_automatic, c.automatic);
    }
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.OpenExisting());
    EXPECT_EQ(settings.LoadUpdateState(), c.after);
  }

  // The dialog is given the stored "Auto prompt" choice and the user's choice is kept.
  {
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.OpenExisting());
    // The stored auto_check is true: the dialog must be given it, and the user's false answer must
    // be what gets stored.
    ASSERT_TRUE(settings.SaveUpdateState({uint32_t(today - 1), false, true}));
  }
  dialogs_.update_prompt_back = false;
  Sheet().RunCommand(pages::kCmdLiveUpdate);
  EXPECT_TRUE(dialogs_.update_prompt_given);
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  EXPECT_FALSE(settings.LoadUpdateState().auto_check);
}

TEST(UpdateDays, DayNumbers) {
  // The expected numbers fit a month counted as 30 days on top of the day of the month: 31 January
  // gives 1*30+31 = 61 and 1 February gives 2*30+1 = 61, so the two days come out equal.
  EXPECT_EQ(UpdateDayNumber(2024, 1, 31), 2024 * 365 + 30 + 31);
  // The count is coarse: the last day of a month and the first of the next may be one day
  // apart or none.
  EXPECT_EQ(UpdateDayNumber(2024, 2, 1) - UpdateDayNumber(2024, 1, 31), 0);
  EXPECT_GT(TodayDayNumber(), UpdateDayNumber(2020, 1, 1));
}

}  // namespace
}  // namespace vellumora::app::testing
