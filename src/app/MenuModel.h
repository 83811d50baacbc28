#pragma once

#include <string>
#include <vector>

#include "pages/PageKind.h"

namespace vellumora::app {

// The four popups of the main sheet's menu bar as data: what each holds, greyed, checked or
// left out, for the page that is active when it opens. The sheet turns them into menus.

inline constexpr int kMenuItemCount = 4;
inline constexpr const char* kMenuCaptions[kMenuItemCount] = {"Project", "Options", "Tools",
                                                              "Help"};
inline constexpr int kMenuItemWidths[kMenuItemCount] = {55, 50, 45, 40};
// The most recent projects the Recent submenu lists.
inline constexpr int kMaxRecentItems = 10;

struct MenuEntry {
  int id = 0;        // the command; 0 for a separator, a submenu or a placeholder
  std::string text;  // as the menu shows it ("&&" stands for one "&")
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  std::vector<MenuEntry> submenu;  // a submenu titled text when not empty
  std::string path;                // a recent project or the last document
};

struct MenuContext {
  pages::PageKind page = pages::PageKind::kSingle;
  bool has_project = false;
  bool always_on_top = false;
  bool shift_held = false;          // "Test size" shows only then
  std::vector<std::string> recent;  // the active kind's recent projects, newest first
  std::string last_document;        // empty when none
};

// "Import labels to Single project" and its twins, by the active page.
std::string ImportLabelsTitle(pages::PageKind page);
// Popup 0..3 (Project, Options, Tools, Help).
std::vector<MenuEntry> BuildPopup(int popup, const MenuContext& context);
// The entry with that command anywhere in the popup (submenus included); null when absent.
const MenuEntry* FindMenuEntry(const std::vector<MenuEntry>& popup, int id);

// The recent-projects list a page uses: Single 0, Multiple 1, any other page 2.
int RecentKindOf(pages::PageKind page);

}  // namespace vellumora::app
