/*
 * Tests SettingsFile against the settings file kept in the fixture's temporary folder. They cover
 * how the file is first created as sixteen empty sections and how later starts append only the
 * sections that are missing. They also cover how a closed file answers reads and writes, how
 * flags, strings and "(item)" list lines are stored, and how recent-file lists are kept. Each test
 * writes the starting text with Put and compares Contents() byte for byte, so CR-LF line ends and
 * section order are part of every expectation. RecentListTest opens one SettingsFile per test on a
 * fresh file, and each helper call reads through that same object.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "settings/SettingsFile.h"

namespace vellumora::settings {
namespace {

using Items = std::vector<std::string>;

class SettingsFileTest : public SettingsFixture {};

TEST_F(SettingsFileTest, FirstStartCreatesTheFolderAndTheSixteenEmptySections) {
  SettingsFile settings;
  ASSERT_TRUE(settings.CreateOrOpen());
  EXPECT_TRUE(settings.IsOpen());
  EXPECT_EQ(SettingsFilePath(false), SettingsPath());
  // Exactly: two empty lines, header, "<KEY>", "<LIST>", for each section in order.
  EXPECT_EQ(Contents(),
            "\r\n\r\n{SECT_GLOBALGEN}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_SINGLE}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_MULTIPLE}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_DLGIMPORTLABEL}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_SHEETPREVIEW}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_DLGMNGRECORD}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_FORMAT}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_DLGEDITIMAGE}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_MENU_SIMPLE}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_MENU_MULTIPLE}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_MENU_FORMAT}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_DOCUMENT}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_DLGPOLYGONLIB}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_DLGUNITEXCHANGE}\r\n<KEY>\r\n<LIST>\r\n"
            "\r\n\r\n{SECT_DLGRESAVEIMAGE}\r\n<KEY>\r\n<LIST>\r\n");
  // A second start changes nothing.
  SettingsFile again;
  ASSERT_TRUE(again.CreateOrOpen());
  // The second CreateOrOpen finds all sixteen headers, so it appends nothing and the text stays
  // what FreshFile() returns.
  EXPECT_EQ(Contents(), FreshFile());
}

TEST_F(SettingsFileTest, StartWithSectionsMissingAppendsJustThoseInOrder) {
  // SECT_MAIN keeps its key and its place; one header is spelt in other letter case, another
  // has trailing spaces.
  const std::string existing =
      "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_STMAINLASTPG]2\r\n<LIST>\r\n"
      "\r\n\r\n{Sect_Single}\r\n<KEY>\r\n<LIST>\r\n"
      "\r\n\r\n{SECT_FORMAT}   \r\n<KEY>\r\n<LIST>\r\n"
      "unknown line kept\r\n";
  Put(existing);
  SettingsFile settings;
  ASSERT_TRUE(settings.CreateOrOpen());
  // "{Sect_Single}" does not count as SECT_SINGLE because header matching keeps letter case, so an
  // empty SECT_SINGLE is appended. "{SECT_FORMAT}   " does count despite its trailing spaces. The
  // existing text, including the unknown line, stays in front untouched, and the missing sections
  // follow it in kAllSections order.
  std::string expected = existing;
  for (std::string_view section : kAllSections) {
    if (section != SECT_MAIN && section != SECT_FORMAT) expected += EmptySection(section);
  }
  EXPECT_EQ(Contents(), expected);
  // Page 2 is read back from the kept SECT_MAIN key, which shows that appending did not disturb
  // existing keys.
  EXPECT_EQ(settings.LoadMainLastPage(4), 2);
}

TEST_F(SettingsFileTest, OpenExistingNeverCreates) {
  SettingsFile settings;
  EXPECT_FALSE(settings.OpenExisting());
  EXPECT_FALSE(settings.IsOpen());
  // Not even the "Setting" folder appears, so OpenExisting has nothing to clean up when it fails.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "Setting"));
  // Closed: reads report missing and keep defaults, writes answer false.
  std::string value = "old";
  EXPECT_FALSE(settings.ReadString(SECT_MAIN, KEY_DLGBKGNDLASTDIR, value));
  // A failed read still clears the output string instead of leaving "old" in it.
  EXPECT_EQ(value, "");
  EXPECT_EQ(settings.LoadPreviewOptions(), PreviewOptions{});
  EXPECT_FALSE(settings.SaveBkgndLastDirectory("/tmp"));

  // The same object can be opened again once the file exists. A failed OpenExisting leaves it
  // reusable.
  Put(FreshFile());
  ASSERT_TRUE(settings.OpenExisting());
  EXPECT_TRUE(settings.SaveBkgndLastDirectory("/tmp"));
  EXPECT_EQ(settings.LoadBkgndLastDirectory(), "/tmp");
}

TEST_F(SettingsFileTest, CreateOrOpenFailsWhereNoFileCanBe) {
  // The settings path is a folder: neither opened nor created.
  std::filesystem::create_directories(dir_.path() / "Setting" / "Vellumora.set");
  SettingsFile settings;
  EXPECT_FALSE(settings.CreateOrOpen());
  EXPECT_FALSE(settings.IsOpen());
}

TEST_F(SettingsFileTest, ReadStringOfAMissingKeyEmptiesTheString) {
  Put(FreshFile());
  SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  std::string value = "whatever it held";
  // The key is missing from a fresh file, so the read fails and the earlier content is wiped.
  EXPECT_FALSE(settings.ReadString(SECT_SINGLE, KEY_LASTPROJECT, value));
  EXPECT_EQ(value, "");
  ASSERT_TRUE(settings.SaveSingleLastProject("/home/u/a b/label.vqs"));
  EXPECT_TRUE(settings.ReadString(SECT_SINGLE, KEY_LASTPROJECT, value));
  EXPECT_EQ(value, "/home/u/a b/label.vqs");
}

TEST_F(SettingsFileTest, FlagsArePackedIntoTheLowBits) {
  Put(FreshFile());
  SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  // Thirteen flags with true at indexes 0, 2 and 12 give bits 2^0 + 2^2 + 2^12 = 4101, the number
  // checked below.
  bool flags[13] = {true,  false, true,  false, false, false, false,
                    false, false, false, false, false, true};
  ASSERT_TRUE(settings.WriteBools(flags, SECT_MAIN, KEY_UPDATEBOOLS));
  EXPECT_NE(Contents().find("[KEY_UPDATEBOOLS]4101\r\n"), std::string::npos);  // 1 + 4 + 4096

  bool read[13] = {};
  ASSERT_TRUE(settings.ReadBools(read, SECT_MAIN, KEY_UPDATEBOOLS));
  EXPECT_TRUE(std::equal(std::begin(flags), std::end(flags), std::begin(read)));

  // Higher bits are ignored; a missing key leaves the caller's presets.
  ASSERT_TRUE(settings.Sections().WriteKey(SECT_MAIN, KEY_UPDATEBOOLS, "-8190"));  // ...0000010
  // Only as many low bits as the array holds are read. -8190 ends in binary ...10, so flag 0 is
  // clear and flag 1 is set.
  bool two[2] = {true, false};
  ASSERT_TRUE(settings.ReadBools(two, SECT_MAIN, KEY_UPDATEBOOLS));
  EXPECT_FALSE(two[0]);
  EXPECT_TRUE(two[1]);
  bool preset[4] = {true, false, true, false};
  // SECT_DLGPOLYGONLIB has no KEY_HOUSEBITS in a fresh file, so the read fails and the array keeps
  // its values.
  EXPECT_FALSE(settings.ReadBools(preset, SECT_DLGPOLYGONLIB, KEY_HOUSEBITS));
  EXPECT_TRUE(preset[0] && !preset[1] && preset[2] && !preset[3]);
}

TEST_F(SettingsFileTest, ListsAreReadInFileOrderUpToTheLimit) {
  Put(FreshFile());
  SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  ASSERT_TRUE(settings.WriteList(SECT_DOCUMENT, {"a", "b", "c", "d", "e"}));
  struct Case {
    int limit;
    Items expected;
  } cases[] = {
      {3, {"old", "a", "b", "c"}},
      {0, {"old", "a", "b", "c", "d", "e"}},
      {-1, {"old", "a", "b", "c", "d", "e"}},
      {9, {"old", "a", "b", "c", "d", "e"}},
  };
  for (const Case& c : cases) {
    Items items = {"old"};  // items already there stay in front
    ASSERT_TRUE(settings.ReadList(SECT_DOCUMENT, items, c.limit));
    EXPECT_EQ(items, c.expected) << c.limit;
  }
  Items none;
  // An unknown section makes ReadList fail without adding anything.
  EXPECT_FALSE(settings.ReadList("SECT_NOWHERE", none, 0));
  EXPECT_TRUE(none.empty());
}

TEST_F(SettingsFileTest, ListReadingSkipsOtherLinesAndStopsAtTheNextSection) {
  // Only lines in parentheses are items, and "()" yields an empty item. "noise" is skipped, and
  // reading stops at the next header, so "(other)" belongs to SECT_NEXT.
  Put("\r\n\r\n{SECT_DOCUMENT}\r\n<KEY>\r\n<LIST>\r\n(first)\r\nnoise\r\n()\r\n(last)\r\n"
      "\r\n\r\n{SECT_NEXT}\r\n<KEY>\r\n<LIST>\r\n(other)\r\n");
  SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  Items items;
  ASSERT_TRUE(settings.ReadList(SECT_DOCUMENT, items, 0));
  EXPECT_EQ(items, (Items{"first", "", "last"}));
}

TEST_F(SettingsFileTest, WritingAListReplacesOnlyItsItemLines) {
  const std::string before =
      "\r\n\r\n{SECT_DOCUMENT}\r\n<KEY>\r\n[KEY_LASTFILE]x\r\n<LIST>\r\n(old1)\r\nnoise\r\n"
      "(old2)\r\n\r\n\r\n{SECT_NEXT}\r\n<KEY>\r\n<LIST>\r\n(other)\r\n";
  struct Case {
    Items items;
    std::string list;
  } cases[] = {
      {{"n1", "n2"}, "(n1)\r\n(n2)\r\n"},         {{}, ""},
      {{"a", "", "c"}, "(a)\r\n(c)\r\n"},         {{"", "b"}, "()\r\n(b)\r\n"},
      {{"split\rhere"}, "(split)\r\n(here)\r\n"},
  };
  for (const Case& c : cases) {
    Put(before);
    SettingsFile settings;
    ASSERT_TRUE(settings.OpenExisting());
    ASSERT_TRUE(settings.WriteList(SECT_DOCUMENT, c.items));
    // Everything from the first old item to the last goes; the lines after it stay.
    EXPECT_EQ(Contents(), "\r\n\r\n{SECT_DOCUMENT}\r\n<KEY>\r\n[KEY_LASTFILE]x\r\n<LIST>\r\n" +
                              c.list + "\r\n\r\n{SECT_NEXT}\r\n<KEY>\r\n<LIST>\r\n(other)\r\n")
        << ::testing::PrintToString(c.items);
  }
}

TEST_F(SettingsFileTest, AListAtTheEndOfAFileWithoutLineEndStartsOnANewLine) {
  // The file ends right after "<LIST>" with no line end. The writer must add "\r\n" first, or
  // "(a)" would join the marker line.
  Put("{SECT_DOCUMENT}\r\n<LIST>");
  SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  ASSERT_TRUE(settings.WriteList(SECT_DOCUMENT, {"a"}));
  EXPECT_EQ(Contents(), "{SECT_DOCUMENT}\r\n<LIST>\r\n(a)\r\n");
}

TEST_F(SettingsFileTest, ASectionWithoutListLineNeverTouchesTheNextSectionsList) {
  const std::string damaged =
      "\r\n\r\n{SECT_MENU_SIMPLE}\r\n<KEY>\r\n"
      "\r\n\r\n{SECT_MENU_MULTIPLE}\r\n<KEY>\r\n<LIST>\r\n(/m/one.vqm)\r\n(/m/two.vqm)\r\n";
  Put(damaged);
  SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  // Without its own "<LIST>" line the section has nowhere to put items. The writer fails instead
  // of running on into SECT_MENU_MULTIPLE's list.
  EXPECT_FALSE(settings.WriteList(SECT_MENU_SIMPLE, {"/s/new.vqs"}));
  Items single;
  EXPECT_FALSE(settings.ReadList(SECT_MENU_SIMPLE, single, 0));
  EXPECT_TRUE(single.empty());
  // Adding (mode 1) and removing (mode 0) both fail here, including removing a path that exists
  // only in the next section's list. The file stays byte for byte as it was.
  EXPECT_FALSE(settings.UpdateRecentList(kRecentSingle, 1, "/s/new.vqs", 5));
  EXPECT_FALSE(settings.UpdateRecentList(kRecentSingle, 0, "/m/one.vqm", 5));
  EXPECT_EQ(Contents(), damaged);
}

class RecentListTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    Put(FreshFile());
    ASSERT_TRUE(settings_.OpenExisting());
  }
  // Reads one kind's recent list, capped at max_count. The return value is ignored, so a failed
  // read gives an empty list.
  Items Recent(int kind, int max_count = 10) {
    Items items;
    settings_.ReadRecentList(kind, items, max_count);
    return items;
  }
  SettingsFile settings_;
};

TEST_F(RecentListTest, AddingPutsThePathFirstAndKeepsOneEntryPerPath) {
  ASSERT_TRUE(settings_.UpdateRecentList(kRecentSingle, 1, "/p/a.vqs", 5));
  ASSERT_TRUE(settings_.UpdateRecentList(kRecentSingle, 1, "/p/b.vqs", 5));
  ASSERT_TRUE(settings_.UpdateRecentList(kRecentSingle, 1, "/p/c.vqs", 5));
  // Each added path goes to the head, so three adds come back newest first.
  EXPECT_EQ(Recent(kRecentSingle), (Items{"/p/c.vqs", "/p/b.vqs", "/p/a.vqs"}));

  // Already first: the file is left exactly as it is.
  std::string before = Contents();
  ASSERT_TRUE(settings_.UpdateRecentList(kRecentSingle, 1, "/p/c.vqs", 5));
  EXPECT_EQ(Contents(), before);

  // Third: it moves to the head.
  ASSERT_TRUE(settings_.UpdateRecentList(kRecentSingle, 1, "/p/a.vqs", 5));
  EXPECT_EQ(Recent(kRecentSingle), (Items{"/p/a.vqs", "/p/c.vqs", "/p/b.vqs"}));
  // In other letter case it is another file, listed beside the first.
  ASSERT_TRUE(settings_.UpdateRecentList(kRecentSingle, 1, "/P/A.vqs", 5));
  EXPECT_EQ(Recent(kRecentSingle), (Items{"/P/A.vqs", "/p/a.vqs", "/p/c.vqs", "/p/b.vqs"}));
  // The other kinds' lists are separate.
  EXPECT_TRUE(Recent(kRecentMultiple).empty());
  EXPECT_TRUE(Recent(kRecentFormat).empty());
}

TEST_F(RecentListTest, ListsAreTrimmedToTheMaximumWhenWrittenAndWhenRead) {
  for (int i = 0; i < 8; ++i) {
    // Eight adds with a maximum of 6 keep only the six newest. ReadList with limit 0 below shows
    // the raw stored list, and Recent with 3 trims it again on reading.
    ASSERT_TRUE(settings_.UpdateRecentList(kRecentFormat, 1, "/f/" + std::to_string(i), 6));
  }
  Items stored;
  ASSERT_TRUE(settings_.ReadList(SECT_MENU_FORMAT, stored, 0));
  EXPECT_EQ(stored, (Items{"/f/7", "/f/6", "/f/5", "/f/4", "/f/3", "/f/2"}));
  EXPECT_EQ(Recent(kRecentFormat, 3), (Items{"/f/7", "/f/6", "/f/5"}));
}

TEST_F(RecentListTest, RemovingDeletesOnlyTheEntryOfThatExactPath) {
  ASSERT_TRUE(settings_.WriteList(SECT_MENU_MULTIPLE, {"/m/x.vqm", "/m/Y.vqm", "/m/y.vqm"}));
  // Removal takes out only the entry equal to the path. "/m/Y.vqm", which differs only in letter
  // case, stays.
  ASSERT_TRUE(settings_.UpdateRecentList(kRecentMultiple, 0, "/m/y.vqm", 5));
  EXPECT_EQ(Recent(kRecentMultiple), (Items{"/m/x.vqm", "/m/Y.vqm"}));
  // Letter case counts: another file's entry stays.
  ASSERT_TRUE(settings_.UpdateRecentList(kRecentMultiple, 0, "/M/X.VQM", 5));
  EXPECT_EQ(Recent(kRecentMultiple), (Items{"/m/x.vqm", "/m/Y.vqm"}));
  // A path that is only the beginning of an entry matches nothing.
  ASSERT_TRUE(settings_.UpdateRecentList(kRecentMultiple, 0, "/m/x", 5));
  EXPECT_EQ(Recent(kRecentMultiple), (Items{"/m/x.vqm", "/m/Y.vqm"}));
}

TEST_F(RecentListTest, BadKindsEmptyPathsAndLineBreaksChangeNothing) {
  std::string before = Contents();
  // Kinds 3 and -1 are rejected, as are an empty path and paths holding "\n" or "\r". The final
  // check shows none of these touched the file.
  EXPECT_FALSE(settings_.UpdateRecentList(3, 1, "/p/a.vqs", 5));
  EXPECT_FALSE(settings_.UpdateRecentList(-1, 1, "/p/a.vqs", 5));
  EXPECT_FALSE(settings_.UpdateRecentList(kRecentSingle, 1, "", 5));
  // A Linux file name may hold a line feed; stored, it would become two entries.
  EXPECT_FALSE(settings_.UpdateRecentList(kRecentSingle, 1, "/p/a\n{SECT_MAIN}.vqs", 5));
  EXPECT_FALSE(settings_.UpdateRecentList(kRecentSingle, 1, "/p/a\r.vqs", 5));
  EXPECT_EQ(Contents(), before);
  // An unknown kind reads as an empty list.
  EXPECT_TRUE(Recent(7).empty());
}

TEST_F(RecentListTest, PathsWithBracesAndParenthesesSurviveTheRoundTrip) {
  const std::string odd = "/home/u/{SECT_MAIN} (copy)/label (2).vqs";
  ASSERT_TRUE(settings_.UpdateRecentList(kRecentSingle, 1, odd, 5));
  // The stored path contains "{SECT_MAIN}". Saving the page must still find the real SECT_MAIN
  // header, and loading with 3 pages gives back 1.
  ASSERT_TRUE(settings_.SaveMainLastPage(1));
  EXPECT_EQ(Recent(kRecentSingle), (Items{odd}));
  EXPECT_EQ(settings_.LoadMainLastPage(3), 1);
  ASSERT_TRUE(settings_.UpdateRecentList(kRecentSingle, 0, odd, 5));
  EXPECT_TRUE(Recent(kRecentSingle).empty());
}

}  // namespace
}  // namespace vellumora::settings
