/*
 * Tests SettingsFile's typed groups, each a set of keys saved and loaded together, under a
 * decimal-comma locale that the file format must ignore. SetUp creates the fresh sixteen-section
 * file; each test then opens it again with OpenExisting and writes keys either through Save
 * methods or directly through Sections().WriteKey. Helpers read the file text back to check key
 * order and exact lines. The tests also check defaults for missing keys, round trips of every
 * group, clamping on load, and refusal of values with line breaks. A last plain test checks the
 * fixed brush colours in AppBrushes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "settings/AppBrushes.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsText.h"
#include "support/ScopedLocale.h"

namespace vellumora::settings {
namespace {

// Every group test runs under a decimal-comma locale: the file must not notice.
class SettingsGroupsTest : public SettingsFixture {
 protected:
  // The comma_ member already holds the locale here, so even the file creation below runs under
  // it. An absent locale fails the test up front instead of letting it pass without the condition
  // it is meant to check.
  void SetUp() override {
    SettingsFixture::SetUp();
    ASSERT_TRUE(comma_.Available()) << "a decimal-comma locale (de_DE.UTF-8) must be installed";
    SettingsFile creator;
    ASSERT_TRUE(creator.CreateOrOpen());
  }

  // The key names of a section's key lines, in file order.
  std::vector<std::string> KeysOf(std::string_view section) const {
    std::string text = Contents();
    std::optional<HeaderHit> hit = FindHeader(text, SectionHeader(section));
    std::vector<std::string> keys;
    // If the header is missing, the scan starts at the end of the text and the result is empty.
    for (size_t pos = hit ? hit->body_begin : text.size(); pos < text.size();) {
      LineSpan line = SplitLine(text, pos);
      std::string_view content = LineText(text, line);
      if (BeginsListMarker(content)) break;
      // The key name is the text between the leading '[' and the first ']'.
      if (content.starts_with('[')) keys.emplace_back(content.substr(1, content.find(']') - 1));
      pos = line.next;
    }
    return keys;
  }

  // The section's text from its header to its "<LIST>" line.
  std::string SectionText(std::string_view section) const {
    std::string text = Contents();
    size_t begin = text.find(SectionHeader(section));
    // The text runs from the header up to the first "<LIST>" after it, so it holds the header
    // line, "<KEY>" and every key line.
    return text.substr(begin, text.find("<LIST>", begin) - begin);
  }

  // A fixture member, so the locale stays in force from construction through SetUp and the whole
  // test body.
  testing::ScopedDecimalCommaLocale comma_;
};

TEST_F(SettingsGroupsTest, FirstExitWritesTheGeneralDefaultsInTableOrder) {
  // As the main window does: load (every key missing), then save at exit.
  AppOptions options;
  PrinterSettings printer;
  {
    SettingsFile settings;
    ASSERT_TRUE(settings.OpenExisting());
    settings.LoadGlobalGeneral(options, printer);
    // Every key was missing, so the load filled in defaults and the save writes all of them, in
    // the order shown below.
    ASSERT_TRUE(settings.SaveGlobalGeneral(options, printer));
  }
  EXPECT_EQ(SectionText(SECT_GLOBALGEN),
            "{SECT_GLOBALGEN}\r\n<KEY>\r\n"
            "[KEY_ALWAYSONTOP]0\r\n"
            "[KEY_NSPRINTPROMPT]0\r\n"
            "[KEY_SHOWPAGENEWS]1\r\n"
            "[KEY_AUTOUPDATE]0\r\n"
            "[KEY_PAPERCLR]16777215\r\n"
            "[KEY_EDGECLR]16711680\r\n"
            "[KEY_EDGETHICK]2\r\n"
            "[KEY_FALSEBORDERCLR]0\r\n"
            "[KEY_FALSEBORDERTHICK]1\r\n"
            "[KEY_CUSTPAPERW]210.000000\r\n"
            "[KEY_CUSTPAPERH]279.000000\r\n"
            "[KEY_PAPERSEL]2\r\n"
            "[KEY_USECUSTPAPER]0\r\n"
            "[KEY_PRINTERNAME]\r\n"
            "[KEY_EDGEL]-10.000000\r\n"
            "[KEY_EDGET]-10.000000\r\n"
            "[KEY_EDGER]2.000000\r\n"
            "[KEY_EDGEB]25.400000\r\n"
            "[KEY_RATEX]1.000000\r\n"
            "[KEY_RATEY]1.000000\r\n"
            "[KEY_MAXRECENTCOUNT]5\r\n");
  // 0xFFFFFF is 16777215 and 0xFF0000 is 16711680, the two colours written above.
  EXPECT_EQ(options.PaperColor, 0xFFFFFFu);
  EXPECT_EQ(options.EdgeColor, 0xFF0000u);
  EXPECT_EQ(options.ShowNewsPage, 1);
  EXPECT_EQ(printer, PrinterSettings{});
  // Only the general section changed.
  std::string rest = Contents();
  // SECT_GLOBALGEN comes first in the file, so the first "<LIST>" is its own. Cutting from its
  // first key line to there leaves exactly the fresh file if nothing else changed.
  rest.erase(rest.find("[KEY_ALWAYSONTOP]"), rest.find("<LIST>") - rest.find("[KEY_ALWAYSONTOP]"));
  EXPECT_EQ(rest, FreshFile());
}

TEST_F(SettingsGroupsTest, MissingKeysLoadTheirDefaults) {
  SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  EXPECT_EQ(settings.LoadMainLastPage(4), 0);
  EXPECT_EQ(settings.LoadPreviewLastPage(3), 0);
  EXPECT_EQ(settings.LoadUpdateState(), UpdateState{});
  EXPECT_TRUE(settings.LoadUpdateState().first_check_pending);
  EXPECT_TRUE(settings.LoadUpdateState().auto_check);
  // Loads give group defaults even where these are not zero, such as {4, 1} here and UpdateState's
  // two true flags.
  EXPECT_EQ(settings.LoadImportLabelOptions(), (ImportLabelOptions{4, 1}));
  EXPECT_EQ(settings.LoadPreviewOptions(), (PreviewOptions{0, 0}));
  EXPECT_EQ(settings.LoadUserPolygonShowPoints(), 1);
  EXPECT_EQ(settings.LoadPolygonLibTab(), 0);
  EXPECT_EQ(settings.LoadPolygonLibHouse(), PolygonLibHouse{});
  EXPECT_EQ(settings.LoadPolygonLibUpDown(), PolygonLibUpDown{});
  EXPECT_EQ(settings.LoadPolygonLibFun(), PolygonLibFun{});
  EXPECT_EQ(settings.LoadPolygonLibStandard(), PolygonLibStandard{});
  EXPECT_EQ(settings.LoadUnitExchangeOptions(), (UnitExchangeOptions{0, 1, ""}));
  EXPECT_EQ(settings.LoadResaveSource(), ResaveSource{});
  EXPECT_EQ(settings.LoadResaveTarget(), ResaveTarget{});
  // Every text group loads as the empty string when its key is missing.
  for (auto load :
       {&SettingsFile::LoadBkgndLastDirectory, &SettingsFile::LoadSingleLastDirectory,
        &SettingsFile::LoadSingleLastProject, &SettingsFile::LoadMultipleLastDirectory,
        &SettingsFile::LoadMultipleLastProject, &SettingsFile::LoadFormatLastDirectory,
        &SettingsFile::LoadFormatLastProject, &SettingsFile::LoadRecordOpenDirectory,
        &SettingsFile::LoadRecordExportDirectory, &SettingsFile::LoadRecordImportDirectory,
        &SettingsFile::LoadImageLastDirectory, &SettingsFile::LoadImageLibraryDirectory,
        &SettingsFile::LoadGroupLastDirectory, &SettingsFile::LoadLastDocument}) {
    EXPECT_EQ((settings.*load)(), "");
  }
  // Nothing is written by a load.
  EXPECT_EQ(Contents(), FreshFile());
}

// Values unlike every default, so that a load that misses its key shows.
struct AllGroups {
  // Positional values for each group; the line checks below decode several of them.
  AppOptions options{0x123456, 0xABCDEF, 7, 0x00FF00, 9, 1, 1, 1, 0, 8};
  PrinterSettings printer{215.9,   355.6, 5,     1,    "Office Laser (ipp://printer)",
                          -3.25,   1.5,   4.125, 12.7, 0.987654,
                          1.012345};
  int32_t main_page = 2;
  int32_t preview_page = 1;
  UpdateState update{739421, false, true};
  ImportLabelOptions import{11, 0};
  PreviewOptions preview{2, 1};
  int32_t show_points = 2;
  int32_t tab = 3;
  PolygonLibHouse house{{true, false, true, true}, 2};
  PolygonLibUpDown up_down{{4, 3, 12, 40}, {2, 1, 6, -5}};
  PolygonLibFun fun{6, 9, -45.125, 75};
  PolygonLibStandard standard{4,
                              {1, 2, 3, 4},
                              {5, 6, 7, 8},
                              {9, 10, 11, 12},
                              {-1, -2, 90, 180},
                              {false, true, false, true}};
  UnitExchangeOptions units{2, 0, "12,5 mm"};
  ResaveSource source{"/home/u/Bilder {alt}",
                      16,
                      24,
                      4000,
                      -1,
                      {true, false, true, false, true, false, true, false, true}};
  ResaveTarget target{"/tmp/out (2)", 42, 1, 3, {false, true, false, true, false}};
  // The fourteen texts are matched to kTextGroups by index, so both lists must keep the same
  // order.
  std::vector<std::string> texts = {"/b/ü",   "/s/dir",   "/s/p.vqs", "/m/dir",       "/m/p.vqm",
                                    "/f/dir", "/f/p.vqf", "/r/open",  "/r/export",    "/r/import",
                                    "/i/img", "/i/lib",   "/g/grp",   "/d/manual.pdf"};
};

using TextSave = bool (SettingsFile::*)(std::string_view);
using TextLoad = std::string (SettingsFile::*)();
// Pairs each text group's save method with its load method, so one loop can save every text and
// another can load it back.
const std::pair<TextSave, TextLoad> kTextGroups[] = {
    {&SettingsFile::SaveBkgndLastDirectory, &SettingsFile::LoadBkgndLastDirectory},
    {&SettingsFile::SaveSingleLastDirectory, &SettingsFile::LoadSingleLastDirectory},
    {&SettingsFile::SaveSingleLastProject, &SettingsFile::LoadSingleLastProject},
    {&SettingsFile::SaveMultipleLastDirectory, &SettingsFile::LoadMultipleLastDirectory},
    {&SettingsFile::SaveMultipleLastProject, &SettingsFile::LoadMultipleLastProject},
    {&SettingsFile::SaveFormatLastDirectory, &SettingsFile::LoadFormatLastDirectory},
    {&SettingsFile::SaveFormatLastProject, &SettingsFile::LoadFormatLastProject},
    {&SettingsFile::SaveRecordOpenDirectory, &SettingsFile::LoadRecordOpenDirectory},
    {&SettingsFile::SaveRecordExportDirectory, &SettingsFile::LoadRecordExportDirectory},
    {&SettingsFile::SaveRecordImportDirectory, &SettingsFile::LoadRecordImportDirectory},
    {&SettingsFile::SaveImageLastDirectory, &SettingsFile::LoadImageLastDirectory},
    {&SettingsFile::SaveImageLibraryDirectory, &SettingsFile::LoadImageLibraryDirectory},
    {&SettingsFile::SaveGroupLastDirectory, &SettingsFile::LoadGroupLastDirectory},
    {&SettingsFile::SaveLastDocument, &SettingsFile::LoadLastDocument},
};

TEST_F(SettingsGroupsTest, EveryGroupSavedIsLoadedBackEqual) {
  const AllGroups saved;
  {
    SettingsFile settings;
    ASSERT_TRUE(settings.OpenExisting());
    // All groups are saved through one object, which is destroyed before a second object loads
    // them, so the values come from the file.
    ASSERT_TRUE(settings.SaveGlobalGeneral(saved.options, saved.printer));
    ASSERT_TRUE(settings.SaveMainLastPage(saved.main_page));
    ASSERT_TRUE(settings.SavePreviewLastPage(saved.preview_page));
    ASSERT_TRUE(settings.SaveUpdateState(saved.update));
    ASSERT_TRUE(settings.SaveImportLabelOptions(saved.import));
    ASSERT_TRUE(settings.SavePreviewOptions(saved.preview));
    ASSERT_TRUE(settings.SaveUserPolygonShowPoints(saved.show_points));
    ASSERT_TRUE(settings.SavePolygonLibTab(saved.tab));
    ASSERT_TRUE(settings.SavePolygonLibHouse(saved.house));
    ASSERT_TRUE(settings.SavePolygonLibUpDown(saved.up_down));
    ASSERT_TRUE(settings.SavePolygonLibFun(saved.fun));
    ASSERT_TRUE(settings.SavePolygonLibStandard(saved.standard));
    ASSERT_TRUE(settings.SaveUnitExchangeOptions(saved.units));
    ASSERT_TRUE(settings.SaveResaveSource(saved.source));
    ASSERT_TRUE(settings.SaveResaveTarget(saved.target));
    for (size_t i = 0; i < std::size(kTextGroups); ++i) {
      ASSERT_TRUE((settings.*kTextGroups[i].first)(saved.texts[i]));
    }
  }
  SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  AppOptions options;
  PrinterSettings printer;
  settings.LoadGlobalGeneral(options, printer);
  EXPECT_EQ(options, saved.options);
  EXPECT_EQ(printer, saved.printer);
  EXPECT_EQ(settings.LoadMainLastPage(4), saved.main_page);
  EXPECT_EQ(settings.LoadPreviewLastPage(4), saved.preview_page);
  EXPECT_EQ(settings.LoadUpdateState(), saved.update);
  EXPECT_EQ(settings.LoadImportLabelOptions(), saved.import);
  EXPECT_EQ(settings.LoadPreviewOptions(), saved.preview);
  EXPECT_EQ(settings.LoadUserPolygonShowPoints(), saved.show_points);
  EXPECT_EQ(settings.LoadPolygonLibTab(), saved.tab);
  EXPECT_EQ(settings.LoadPolygonLibHouse(), saved.house);
  EXPECT_EQ(settings.LoadPolygonLibUpDown(), saved.up_down);
  EXPECT_EQ(settings.LoadPolygonLibFun(), saved.fun);
  EXPECT_EQ(settings.LoadPolygonLibStandard(), saved.standard);
  EXPECT_EQ(settings.LoadUnitExchangeOptions(), saved.units);
  EXPECT_EQ(settings.LoadResaveSource(), saved.source);
  EXPECT_EQ(settings.LoadResaveTarget(), saved.target);
  for (size_t i = 0; i < std::size(kTextGroups); ++i) {
    EXPECT_EQ((settings.*kTextGroups[i].second)(), saved.texts[i]) << i;
  }

  // Each section holds its keys in the order of its groups.
  using Keys = std::vector<std::string>;
  // Keys appear in the order the groups were first written. KEY_DLGBKGNDLASTDIR comes last because
  // the text groups are saved after the rest.
  EXPECT_EQ(KeysOf(SECT_MAIN), (Keys{"KEY_STMAINLASTPG", "KEY_STPREVLASTPG", "KEY_UPDATEDAYS",
                                     "KEY_UPDATEBOOLS", "KEY_DLGBKGNDLASTDIR"}));
  EXPECT_EQ(KeysOf(SECT_SINGLE), (Keys{"KEY_LASTDIRECTORY", "KEY_LASTPROJECT"}));
  EXPECT_EQ(KeysOf(SECT_DLGIMPORTLABEL), (Keys{"KEY_SHEET", "KEY_UNIT"}));
  EXPECT_EQ(KeysOf(SECT_SHEETPREVIEW), (Keys{"KEY_DRAW", "KEY_FALSEBORDER"}));
  EXPECT_EQ(KeysOf(SECT_DLGMNGRECORD),
            (Keys{"KEY_LASTOPENDIR", "KEY_LASTEXPORTDIR", "KEY_LASTIMPORTDIR"}));
  EXPECT_EQ(KeysOf(SECT_DLGEDITIMAGE), (Keys{"KEY_USERPOLYGONSHOWPT", "KEY_LASTDIRECTORY",
                                             "KEY_IMGLIBLASTDIR", "KEY_GROUPLASTDIRECTORY"}));
  EXPECT_EQ(KeysOf(SECT_DOCUMENT), (Keys{"KEY_LASTFILE"}));
  EXPECT_EQ(KeysOf(SECT_DLGPOLYGONLIB), (Keys{"KEY_TAB",
                                              "KEY_HOUSEBITS",
                                              "KEY_HOUSEAT",
                                              "KEY_UPDNTOP0",
                                              "KEY_UPDNTOP1",
                                              "KEY_UPDNTOP2",
                                              "KEY_UPDNTOP3",
                                              "KEY_UPDNBTM0",
                                              "KEY_UPDNBTM1",
                                              "KEY_UPDNBTM2",
                                              "KEY_UPDNBTM3",
                                              "KEY_FUNAT",
                                              "KEY_FUNCOUNT",
                                              "KEY_FUNROTATE",
                                              "KEY_FUNDEEPTH",
                                              "KEY_STANDARDAT",
                                              "KEY_STANDARDCOUNTL",
                                              "KEY_STANDARDCOUNTT",
                                              "KEY_STANDARDCOUNTR",
                                              "KEY_STANDARDCOUNTB",
                                              "KEY_STANDARDDEPTHL",
                                              "KEY_STANDARDDEPTHT",
                                              "KEY_STANDARDDEPTHR",
                                              "KEY_STANDARDDEPTHB",
                                              "KEY_STANDARDSEPL",
                                              "KEY_STANDARDSEPT",
                                              "KEY_STANDARDSEPR",
                                              "KEY_STANDARDSEPB",
                                              "KEY_STANDARDDEGREEL",
                                              "KEY_STANDARDDEGREET",
                                              "KEY_STANDARDDEGREER",
                                              "KEY_STANDARDDEGREEB",
                                              "KEY_STANDARD_BOOLS"}));
  EXPECT_EQ(KeysOf(SECT_DLGUNITEXCHANGE), (Keys{"KEY_ATTO", "KEY_ATFROM", "KEY_TXTFROM"}));
  EXPECT_EQ(KeysOf(SECT_DLGRESAVEIMAGE),
            (Keys{"KEY_SOURCEDIR", "KEY_SOURCEMINW", "KEY_SOURCEMINH", "KEY_SOURCEMAXW",
                  "KEY_SOURCEMAXH", "KEY_SOURCEBOOLS", "KEY_TARGETDIR", "KEY_TARGETINDEX",
                  "KEY_ATSAVE", "KEY_ATSAVETYPE", "KEY_TARGETBOOLS"}));
  // Numbers in the C locale, flags as bits.
  std::string text = Contents();
  // Worked values: 0x123456 is 1193046; house flags {1,0,1,1} give 1+4+8 = 13; source flags at
  // even indexes 0 to 8 give 1+4+16+64+256 = 341. Target and standard flags {0,1,0,1,...} give 2+8
  // = 10, and the update flags false, true give 2. The rotation keeps its decimal point despite
  // the comma locale, while the unit text "12,5 mm" is stored as given.
  for (const char* line :
       {"[KEY_FUNROTATE]-45.125000\r\n", "[KEY_CUSTPAPERW]215.900000\r\n", "[KEY_UPDATEBOOLS]2\r\n",
        "[KEY_HOUSEBITS]13\r\n", "[KEY_STANDARD_BOOLS]10\r\n", "[KEY_SOURCEBOOLS]341\r\n",
        "[KEY_TARGETBOOLS]10\r\n", "[KEY_PAPERCLR]1193046\r\n", "[KEY_UPDATEDAYS]739421\r\n",
        "[KEY_TXTFROM]12,5 mm\r\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

TEST_F(SettingsGroupsTest, LoadedValuesAreClampedWhereTheGroupsSaySo) {
  struct Case {
    std::string_view section;
    std::string_view key;
    std::string stored;
    std::function<int32_t(SettingsFile&)> load;
    int32_t expected;
  };
  // MaxRecentCount is kept in 8 bits and then clamped to 3..10. "300" becomes 44 and then 10;
  // "259" becomes 3.
  auto recent = [](SettingsFile& s) {
    AppOptions options;
    PrinterSettings printer;
    s.LoadGlobalGeneral(options, printer);
    return int32_t{options.MaxRecentCount};
  };
  auto draw = [](SettingsFile& s) { return s.LoadPreviewOptions().draw; };
  auto index = [](SettingsFile& s) { return s.LoadResaveTarget().start_index; };
  auto main_page = [](SettingsFile& s) { return s.LoadMainLastPage(4); };
  auto preview_page = [](SettingsFile& s) { return s.LoadPreviewLastPage(3); };
  // The draw choice is clamped to 0..2, and a start index of 0 or below becomes 1. Page numbers
  // are clamped to 0..pages-1, so with 4 pages "9" gives 3, and with 3 pages "3" gives 2. A
  // non-number page falls back to 0.
  const Case cases[] = {
      {SECT_GLOBALGEN, KEY_MAXRECENTCOUNT, "0", recent, 3},
      {SECT_GLOBALGEN, KEY_MAXRECENTCOUNT, "2", recent, 3},
      {SECT_GLOBALGEN, KEY_MAXRECENTCOUNT, "7", recent, 7},
      {SECT_GLOBALGEN, KEY_MAXRECENTCOUNT, "12", recent, 10},
      {SECT_GLOBALGEN, KEY_MAXRECENTCOUNT, "300", recent, 10},  // 8 bits: 44, then 10
      {SECT_GLOBALGEN, KEY_MAXRECENTCOUNT, "259", recent, 3},   // 8 bits: 3
      {SECT_SHEETPREVIEW, KEY_DRAW, "7", draw, 2},
      {SECT_SHEETPREVIEW, KEY_DRAW, "-1", draw, 0},
      {SECT_SHEETPREVIEW, KEY_DRAW, "1", draw, 1},
      {SECT_DLGRESAVEIMAGE, KEY_TARGETINDEX, "-3", index, 1},
      {SECT_DLGRESAVEIMAGE, KEY_TARGETINDEX, "0", index, 1},
      {SECT_DLGRESAVEIMAGE, KEY_TARGETINDEX, "5", index, 5},
      {SECT_MAIN, KEY_STMAINLASTPG, "9", main_page, 3},
      {SECT_MAIN, KEY_STMAINLASTPG, "-2", main_page, 0},
      {SECT_MAIN, KEY_STMAINLASTPG, "3", main_page, 3},
      {SECT_MAIN, KEY_STPREVLASTPG, "3", preview_page, 2},
      {SECT_MAIN, KEY_STPREVLASTPG, "junk", preview_page, 0},
  };
  // All cases share the file SetUp made. Each case overwrites only its own key, so keys left by
  // earlier cases belong to other loaders or are replaced before being read.
  for (const Case& c : cases) {
    SettingsFile settings;
    ASSERT_TRUE(settings.OpenExisting());
    ASSERT_TRUE(settings.Sections().WriteKey(c.section, c.key, c.stored));
    EXPECT_EQ(c.load(settings), c.expected) << c.key << " = " << c.stored;
  }
  // A sheet without pages still gets page 0.
  SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  // With zero pages there is no valid page, and the load still returns 0 instead of -1.
  EXPECT_EQ(settings.LoadMainLastPage(0), 0);
}

TEST_F(SettingsGroupsTest, UnitChoicesDefaultEachOnItsOwn) {
  SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  ASSERT_TRUE(settings.Sections().WriteKey(SECT_DLGUNITEXCHANGE, KEY_ATTO, "2"));
  // Only KEY_ATTO is stored. KEY_ATFROM still defaults to 1 and the text to empty, which shows
  // each key falls back on its own.
  EXPECT_EQ(settings.LoadUnitExchangeOptions(), (UnitExchangeOptions{2, 1, ""}));
}

TEST_F(SettingsGroupsTest, GeneralOptionsKeepEveryKeyTheFileHas) {
  // A hand-edited file: only some keys, one of them out of its usual range.
  SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  ASSERT_TRUE(settings.Sections().WriteKey(SECT_GLOBALGEN, KEY_EDGETHICK, "25"));
  ASSERT_TRUE(settings.Sections().WriteKey(SECT_GLOBALGEN, KEY_EDGEB, "3.5"));
  ASSERT_TRUE(settings.Sections().WriteKey(SECT_GLOBALGEN, KEY_ALWAYSONTOP, "2"));
  AppOptions options;
  PrinterSettings printer;
  printer.printer_name = "stale";
  // The loaded general options are not range-checked. 25 and 2 come back as stored, and keys the
  // file lacks take their defaults. The printer name is reset to empty instead of keeping "stale".
  settings.LoadGlobalGeneral(options, printer);
  EXPECT_EQ(options.EdgeThickness, 25);  // taken as it is; the dialogs hold their own ranges
  EXPECT_EQ(options.AlwaysOnTop, 2);
  EXPECT_EQ(options.FalseBorderThickness, 1);
  EXPECT_EQ(printer.edge_bottom, 3.5);
  EXPECT_EQ(printer.edge_left, -10.0);
  EXPECT_EQ(printer.printer_name, "");  // missing: the empty name
}

TEST_F(SettingsGroupsTest, ASaveThatCannotWriteSaysSo) {
  SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  PrinterSettings printer;
  printer.printer_name = "two\nlines";
  // A value with a line break would split the line, so both saves return false. The path saved
  // with "\r" is not stored at all.
  EXPECT_FALSE(settings.SaveGlobalGeneral(AppOptions{}, printer));
  EXPECT_FALSE(settings.SaveLastDocument("/a\rb"));
  EXPECT_EQ(settings.LoadLastDocument(), "");
}

TEST(AppBrushes, ColoursAreTheProgramsBackgrounds) {
  // SheetBrush is the colour made of red 160, green 216 and blue 223. DialogBrush uses the same
  // colour, and FaceBrush is the grey 220, 220, 220.
  EXPECT_EQ(util::ColorRefRed(AppBrushes::SheetBrush), 160);
  EXPECT_EQ(util::ColorRefGreen(AppBrushes::SheetBrush), 216);
  EXPECT_EQ(util::ColorRefBlue(AppBrushes::SheetBrush), 223);
  EXPECT_EQ(AppBrushes::DialogBrush, AppBrushes::SheetBrush);
  EXPECT_EQ(AppBrushes::FaceBrush, util::MakeColorRef(220, 220, 220));
}

}  // namespace
}  // namespace vellumora::settings
