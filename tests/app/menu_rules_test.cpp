// The main sheet's popups for every kind of active page, with and without a project, with and
// without Shift.

#include <gtest/gtest.h>

#include "app/MenuModel.h"
#include "pages/MenuCommands.h"

namespace vellumora::app {
namespace {

using pages::PageKind;

// A missing entry fails the check with its id and yields a static default entry, so the caller's
// field checks still run without dereferencing null.
const MenuEntry& Entry(const std::vector<MenuEntry>& popup, int id) {
  const MenuEntry* entry = FindMenuEntry(popup, id);
  EXPECT_NE(entry, nullptr) << id;
  static const MenuEntry kMissing;
  return entry != nullptr ? *entry : kMissing;
}

// Covers all 16 mixes of the four page kinds, project or none, and Shift held or not.
TEST(MenuRules, EnabledCheckedAndShownByPageProjectAndShift) {
  for (PageKind page :
       {PageKind::kSingle, PageKind::kMultiple, PageKind::kFormat, PageKind::kNews}) {
    for (bool has_project : {false, true}) {
      for (bool shift : {false, true}) {
        SCOPED_TRACE(testing::Message() << "page " << static_cast<int>(page) << " project "
                                        << has_project << " shift " << shift);
        MenuContext context;
        context.page = page;
        context.has_project = has_project;
        context.shift_held = shift;
        // Following Shift gives always_on_top both values across the loop.
        context.always_on_top = shift;  // any mix will do
        const bool news = page == PageKind::kNews;

        // Popup 0 is the Project menu. New and Open are off only on the news page, while Save,
        // Save As and Close need a project.
        auto project = BuildPopup(0, context);
        EXPECT_EQ(Entry(project, pages::kCmdNew).enabled, !news);
        EXPECT_EQ(Entry(project, pages::kCmdOpen).enabled, !news);
        for (int id : {pages::kCmdSave, pages::kCmdSaveAs, pages::kCmdClose}) {
          EXPECT_EQ(Entry(project, id).enabled, has_project) << id;
        }

        auto options = BuildPopup(1, context);
        EXPECT_TRUE(Entry(options, pages::kCmdSetupPrinter).enabled);
        // In menu text "&&" stands for one literal ampersand, not a mnemonic marker.
        EXPECT_EQ(Entry(options, pages::kCmdSetupPrinter).text, "Setup printer && paper");
        EXPECT_TRUE(Entry(options, pages::kCmdGeneralOptions).enabled);
        EXPECT_EQ(Entry(options, pages::kCmdAlwaysOnTop).checked, context.always_on_top);

        auto tools = BuildPopup(2, context);
        const MenuEntry& import = Entry(tools, pages::kCmdImportLabels);
        EXPECT_EQ(import.enabled, has_project);
        // The news page gets the Format wording, since only Single and Multiple have their own.
        EXPECT_EQ(import.text, page == PageKind::kSingle     ? "Import labels to Single project"
                               : page == PageKind::kMultiple ? "Import labels to Multiple project"
                                                             : "Import labels to Format project");
        EXPECT_EQ(Entry(tools, pages::kCmdManageRecordFile).enabled, page == PageKind::kMultiple);
        for (int id :
             {pages::kCmdUnitExchange, pages::kCmdResaveImages, pages::kCmdLiveUpdate,
              pages::kCmdPrintingImage, pages::kCmdDeviceCapabilities, pages::kCmdOpenDocument}) {
          EXPECT_TRUE(Entry(tools, id).enabled) << id;
        }

        // Popup 3 is Help. Its Test size entry exists only while Shift is held.
        auto help = BuildPopup(3, context);
        EXPECT_EQ(Entry(help, pages::kCmdInPlaceHelp).enabled, !news);
        EXPECT_EQ(FindMenuEntry(help, pages::kCmdTestSize) != nullptr, shift);
        for (int id :
             {pages::kCmdHelpContents, pages::kCmdGetStart, pages::kCmdAbout, pages::kCmdHome}) {
          EXPECT_TRUE(Entry(help, id).enabled) << id;
        }
      }
    }
  }
}

// The Recent submenu is found by its text. With no recent paths it holds one disabled "Empty"
// entry.
TEST(MenuRules, RecentSubmenu) {
  MenuContext context;
  auto empty = BuildPopup(0, context);
  const MenuEntry* recent = nullptr;
  for (const MenuEntry& entry : empty) {
    if (entry.text == "Recent") recent = &entry;
  }
  ASSERT_NE(recent, nullptr);
  ASSERT_EQ(recent->submenu.size(), 1u);
  EXPECT_EQ(recent->submenu[0].text, "Empty");
  EXPECT_FALSE(recent->submenu[0].enabled);

  // At most ten, in order, numbered from 32810; a long path stays whole.
  const std::string long_path = "/home/user/" + std::string(300, 'x') + ".vqs";
  // Twelve paths, the long one first. Only the first ten get entries, with ids kCmdRecentFirst to
  // kCmdRecentFirst + 9, and the eleventh id is absent.
  context.recent = {long_path};
  for (int i = 1; i < 12; ++i) context.recent.push_back("/p/" + std::to_string(i) + ".vqs");
  auto full = BuildPopup(0, context);
  for (int i = 0; i < 10; ++i) {
    const MenuEntry& entry = Entry(full, pages::kCmdRecentFirst + i);
    EXPECT_EQ(entry.path, context.recent[i]);
    EXPECT_EQ(entry.text, context.recent[i]);
  }
  EXPECT_EQ(FindMenuEntry(full, pages::kCmdRecentFirst + 10), nullptr);
  // The long path is kept at its full length, not shortened for display.
  EXPECT_EQ(Entry(full, pages::kCmdRecentFirst).path.size(), long_path.size());
}

// The Document submenu is the Tools popup's last entry. The last document comes first, and only
// when one is set; "Open ..." follows it.
TEST(MenuRules, DocumentSubmenuListsTheLastDocumentFirst) {
  MenuContext context;
  auto without = BuildPopup(2, context);
  EXPECT_EQ(FindMenuEntry(without, pages::kCmdLastDocument), nullptr);
  // An ampersand in the path shows that the entry's path is kept exactly as given.
  context.last_document = "/home/user/notes & plans.txt";
  auto with = BuildPopup(2, context);
  const MenuEntry& last = Entry(with, pages::kCmdLastDocument);
  EXPECT_EQ(last.path, context.last_document);
  const MenuEntry& document = with.back();
  ASSERT_EQ(document.text, "Document");
  ASSERT_EQ(document.submenu.size(), 2u);
  EXPECT_EQ(document.submenu[0].id, pages::kCmdLastDocument);
  EXPECT_EQ(document.submenu[1].id, pages::kCmdOpenDocument);
  EXPECT_EQ(document.submenu[1].text, "Open ...");
}

// Recent list numbers per page: Single 0, Multiple 1, and Format 2, which the news page shares.
TEST(MenuRules, RecentKindsOfThePages) {
  EXPECT_EQ(RecentKindOf(PageKind::kSingle), 0);
  EXPECT_EQ(RecentKindOf(PageKind::kMultiple), 1);
  EXPECT_EQ(RecentKindOf(PageKind::kFormat), 2);
  EXPECT_EQ(RecentKindOf(PageKind::kNews), 2);
}

}  // namespace
}  // namespace vellumora::app
