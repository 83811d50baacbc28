/*
 * Finds where the settings file lives, opens or creates it, and reads and writes bit-packed flags
 * and "(item)" lists through the SectionFile held in sections_. CreateOrOpen or OpenExisting has
 * to run first, and every later call goes through sections_. List changes take a snapshot of the
 * whole text with ReadAll, find the list with FindSectionList, build a spliced copy and hand it to
 * Rewrite. A failed write therefore leaves the old file as it was. The recent-project functions
 * map a kind to its section, then either move a path to the head of that list or remove it.
 */
#include "settings/SettingsFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "settings/SettingsNames.h"
#include "settings/SettingsText.h"
#include "settings/ValueText.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace vellumora::settings {

std::string SettingsFilePath(bool create_folder) {
  // An empty path means failure to every caller, so no folder is made and no file name is built.
  if (util::ModuleDirectory().empty()) return std::string();
  std::string folder = util::SettingDirectory();
  // mkdir's result is ignored; any real failure shows up when the file is opened.
  if (create_folder) ::mkdir(folder.c_str(), 0777);  // an existing folder is no error
  return folder + "/Vellumora.set";
}

std::optional<std::string_view> RecentListSection(int kind) {
  switch (kind) {
    case kRecentSingle:
      return SECT_MENU_SIMPLE;
    case kRecentMultiple:
      return SECT_MENU_MULTIPLE;
    case kRecentFormat:
      return SECT_MENU_FORMAT;
    default:
      return std::nullopt;
  }
}

bool SettingsFile::CreateOrOpen() {
  // Resetting the state first means a failed call leaves the object closed, with only this
  // attempt's reason kept.
  open_ = false;
  last_error_.clear();
  sections_.Close();
  std::string path = SettingsFilePath(true);
  if (path.empty()) {
    last_error_ = "the program's folder is unknown";
    return false;
  }
  if (!sections_.Open(path)) {
    // Made only when missing; any other failure to open is the reason to tell.
    int why = errno;
    // errno is taken right after Open fails, before CreateNew can change it. Only ENOENT leads to
    // creating the file, and then a failed CreateNew reports its own errno instead. A permission
    // error on Open is reported as it is, and no file is created.
    if (why == ENOENT && !sections_.CreateNew(path)) why = errno;
    if (!sections_.IsOpen()) {
      last_error_ = path + ": " + std::strerror(why);
      return false;
    }
  }
  // The file is open and its settings can be read even when a missing section could not be
  // added (a full disk): the keys of that section read as missing and get their defaults.
  open_ = true;
  // The loop goes on after a failure so later sections still get their chance; only the first
  // failure sets the message.
  for (std::string_view section : kAllSections) {
    if (sections_.EnsureSection(section) == SectionFile::EnsureResult::kFailed &&
        last_error_.empty()) {
      last_error_ = path + ": " + kCannotWrite;
    }
  }
  return true;
}

bool SettingsFile::OpenExisting() {
  open_ = false;
  sections_.Close();
  std::string path = SettingsFilePath(false);
  // Nothing is created here and last_error_ keeps its value from any earlier call.
  open_ = !path.empty() && sections_.Open(path);
  return open_;
}

bool SettingsFile::ReadString(std::string_view section, std::string_view key, std::string& value) {
  if (sections_.ReadValue(section, key, value)) return true;
  value.clear();
  return false;
}

bool SettingsFile::ReadBools(std::span<bool> flags, std::string_view section,
                             std::string_view key) {
  int32_t packed = 0;
  if (!sections_.ReadInt(section, key, packed)) return false;
  uint32_t bits = static_cast<uint32_t>(packed);
  // A stored 5 (binary 101) sets flags[0] and flags[2] and clears flags[1]. Flags past the span or
  // past kMaxBools keep their preset values, and bits above 12 are ignored.
  for (size_t i = 0; i < flags.size() && i < kMaxBools; ++i) flags[i] = ((bits >> i) & 1u) != 0;
  return true;
}

bool SettingsFile::WriteBools(std::span<const bool> flags, std::string_view section,
                              std::string_view key) {
  uint32_t bits = 0;
  for (size_t i = 0; i < flags.size() && i < kMaxBools; ++i) {
    if (flags[i]) bits |= 1u << i;
  }
  return sections_.WriteKey(section, key, FormatUInt(bits));
}

bool SettingsFile::ReadList(std::string_view section, std::vector<std::string>& items,
                            int max_items) {
  std::string all;
  // The list's offset in this snapshot is used as a file position by NextListItem, which reads the
  // file again.
  if (!sections_.ReadAll(all)) return false;
  std::optional<size_t> start = FindSectionList(all, section);
  if (!start) return false;
  sections_.SetListCursor(static_cast<int64_t>(*start));
  std::string item;
  // A max_items below 1 reads until NextListItem reports the end of the list; items is appended to
  // and never cleared.
  for (int taken = 0; (max_items < 1 || taken < max_items) && sections_.NextListItem(item);
       ++taken) {
    items.push_back(item);
  }
  return true;
}

bool SettingsFile::WriteList(std::string_view section, const std::vector<std::string>& items) {
  std::string all;
  if (!sections_.ReadAll(all)) return false;
  // Never past the next section's header: a section that lost its "<LIST>" line must not take
  // over the following section's list.
  std::optional<size_t> start = FindSectionList(all, section);
  if (!start) return false;
  // The old items end with the last item line before the next header; lines after it (the
  // empty lines before the next section) stay.
  size_t end = *start;
  // The end moves past each item line until the next header. With "(a)", "(b)", "", "{Next}" the
  // range ends after "(b)", and the empty line stays. When there are no items, end equals start
  // and the new block is only inserted.
  for (size_t pos = *start; pos < all.size();) {
    LineSpan line = SplitLine(all, pos);
    std::string_view content = LineText(all, line);
    if (BeginsHeader(content)) break;
    if (BeginsItem(content)) end = line.next;
    pos = line.next;
  }
  std::string joined;
  for (const std::string& item : items) {
    joined += item;
    joined += '\n';
  }
  std::string updated = Spliced(all, *start, end, ListBlock(joined));
  // An unchanged list skips Rewrite, so no write happens and the call still succeeds.
  if (updated == all) return true;
  return sections_.Rewrite(updated);
}

void SettingsFile::ReadRecentList(int kind, std::vector<std::string>& items, int max_count) {
  std::optional<std::string_view> section = RecentListSection(kind);
  if (section) ReadList(*section, items, max_count);
}

bool SettingsFile::UpdateRecentList(int kind, int mode, std::string_view path, int max_count) {
  std::optional<std::string_view> section = RecentListSection(kind);
  if (!section || path.empty() || HasLineBreak(path)) return false;
  if (mode != 0) {
    std::vector<std::string> items;
    if (!ReadList(*section, items, 0)) return false;
    auto same = std::find_if(items.begin(), items.end(),
                             [&](const std::string& item) { return item == path; });
    // The path is already at the head, so nothing needs writing.
    if (same == items.begin() && same != items.end()) return true;
    if (same != items.end()) items.erase(same);
    items.insert(items.begin(), std::string(path));
    // The list [A, B, C] with path C and max_count 2 becomes [C, A]; a max_count of 0 or below
    // keeps every entry.
    if (max_count > 0 && items.size() > static_cast<size_t>(max_count)) items.resize(max_count);
    return WriteList(*section, items);
  }
  // Removal scans the raw lines, so only the first matching line goes and every other byte of the
  // file stays.
  std::string all;
  if (!sections_.ReadAll(all)) return false;
  std::optional<size_t> start = FindSectionList(all, *section);
  if (!start) return false;
  std::string item_line = "(";
  item_line += path;
  item_line += ')';
  for (size_t pos = *start; pos < all.size();) {
    LineSpan line = SplitLine(all, pos);
    std::string_view content = LineText(all, line);
    if (BeginsHeader(content)) break;
    // A line matches when it begins with "(path)", whatever follows the closing parenthesis.
    if (content.starts_with(item_line)) {
      return sections_.Rewrite(Spliced(all, line.begin, line.next, ""));
    }
    pos = line.next;
  }
  // No matching line counts as success, because the path is already absent.
  return true;
}

}  // namespace vellumora::settings
