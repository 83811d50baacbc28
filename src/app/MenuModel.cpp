/*
 * Builds the menu bar's popups as plain MenuEntry trees from a MenuContext snapshot, so the sheet
 * can turn them into menus and tests can inspect them. Item, Separator and Submenu make single
 * entries, the popup builders arrange them for the active page, and BuildPopup chooses a builder
 * by popup index. FindMenuEntry searches a built tree for a command, and RecentKindOf picks which
 * stored recent list a page reads.
 */
#include "app/MenuModel.h"

#include <algorithm>

#include "pages/MenuCommands.h"

namespace vellumora::app {
namespace {

using namespace pages;

MenuEntry Item(int id, std::string text, bool enabled = true) {
  MenuEntry entry;
  entry.id = id;
  entry.text = std::move(text);
  entry.enabled = enabled;
  return entry;
}

MenuEntry Separator() {
  MenuEntry entry;
  entry.separator = true;
  return entry;
}

MenuEntry Submenu(std::string text, std::vector<MenuEntry> items) {
  MenuEntry entry;
  entry.text = std::move(text);
  entry.submenu = std::move(items);
  return entry;
}

std::vector<MenuEntry> RecentSubmenu(const std::vector<std::string>& recent) {
  std::vector<MenuEntry> items;
  // Only the first kMaxRecentItems paths are listed: with 14 stored paths, ids kCmdRecentFirst to
  // kCmdRecentFirst + 9 are made and the last four paths are dropped. Each entry keeps its path so
  // the command can open it.
  int count = std::min<int>(static_cast<int>(recent.size()), kMaxRecentItems);
  for (int i = 0; i < count; ++i) {
    MenuEntry entry = Item(kCmdRecentFirst + i, recent[i]);
    entry.path = recent[i];
    items.push_back(std::move(entry));
  }
  // With no recent projects, a greyed placeholder with id 0 stands in, which the controller's
  // RunCommand ignores.
  if (items.empty()) items.push_back(Item(0, "Empty", false));
  return items;
}

std::vector<MenuEntry> ProjectPopup(const MenuContext& context) {
  // On the news page New and Open are greyed; Recent stays available.
  bool news = context.page == PageKind::kNews;
  return {Item(kCmdNew, "New", !news),
          Item(kCmdOpen, "Open", !news),
          Submenu("Recent", RecentSubmenu(context.recent)),
          Separator(),
          Item(kCmdSave, "Save", context.has_project),
          Item(kCmdSaveAs, "Save as", context.has_project),
          Item(kCmdClose, "Close", context.has_project)};
}

std::vector<MenuEntry> OptionsPopup(const MenuContext& context) {
  MenuEntry on_top = Item(kCmdAlwaysOnTop, "Always on top");
  on_top.checked = context.always_on_top;
  return {Item(kCmdSetupPrinter, "Setup printer && paper"),
          Item(kCmdGeneralOptions, "General options"), Separator(), on_top};
}

std::vector<MenuEntry> ToolsPopup(const MenuContext& context) {
  std::vector<MenuEntry> document;
  // The last-document entry appears only when one is stored, above the always-present "Open ...".
  if (!context.last_document.empty()) {
    MenuEntry last = Item(kCmdLastDocument, context.last_document);
    last.path = context.last_document;
    document.push_back(std::move(last));
  }
  document.push_back(Item(kCmdOpenDocument, "Open ..."));
  return {Item(kCmdImportLabels, ImportLabelsTitle(context.page), context.has_project),
          Item(kCmdManageRecordFile, "Manage record file", context.page == PageKind::kMultiple),
          Separator(),
          Submenu("Assistant",
                  {Item(kCmdUnitExchange, "Unit exchange"), Item(kCmdResaveImages, "Resave images"),
                   Item(kCmdLiveUpdate, "Live update software"),
                   Item(kCmdPrintingImage, "Printing image"),
                   Item(kCmdDeviceCapabilities, "Device capabilities")}),
          Submenu("Document", std::move(document))};
}

std::vector<MenuEntry> HelpPopup(const MenuContext& context) {
  std::vector<MenuEntry> items = {
      Item(kCmdHelpContents, "Help contents"), Item(kCmdGetStart, "Get start"),
      Item(kCmdInPlaceHelp, "In-place help", context.page != PageKind::kNews), Separator()};
  // "Test size" is added only when Shift is held as the popup opens, so the popup's length depends
  // on that flag.
  if (context.shift_held) items.push_back(Item(kCmdTestSize, "Test size"));
  items.push_back(Item(kCmdHome, "Home"));
  items.push_back(Item(kCmdAbout, "About"));
  return items;
}

}  // namespace

std::string ImportLabelsTitle(PageKind page) {
  switch (page) {
    case PageKind::kSingle:
      return "Import labels to Single project";
    case PageKind::kMultiple:
      return "Import labels to Multiple project";
    default:
      return "Import labels to Format project";
  }
}

std::vector<MenuEntry> BuildPopup(int popup, const MenuContext& context) {
  switch (popup) {
    // An index outside 0 to 3 gives an empty popup.
    case 0:
      return ProjectPopup(context);
    case 1:
      return OptionsPopup(context);
    case 2:
      return ToolsPopup(context);
    case 3:
      return HelpPopup(context);
    default:
      return {};
  }
}

const MenuEntry* FindMenuEntry(const std::vector<MenuEntry>& popup, int id) {
  for (const MenuEntry& entry : popup) {
    // Separators and submenu titles are skipped because they also carry id 0. The search is
    // depth-first in popup order and returns the first match, so a search for 0 can return the
    // greyed "Empty" placeholder.
    if (!entry.separator && entry.submenu.empty() && entry.id == id) return &entry;
    if (const MenuEntry* inner = FindMenuEntry(entry.submenu, id)) return inner;
  }
  return nullptr;
}

// Any page other than Single or Multiple, including the news page, shares list 2.
int RecentKindOf(PageKind page) {
  switch (page) {
    case PageKind::kSingle:
      return 0;
    case PageKind::kMultiple:
      return 1;
    default:
      return 2;
  }
}

}  // namespace vellumora::app
