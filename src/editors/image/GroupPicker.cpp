/*
 * Lists the group folders below the program's group directory and the .bmp files of the selected
 * group, loads the selected bitmap, and offers it for OK or for copying elsewhere. Start lists the
 * groups and uses ParseGroupImageName to reselect the group and file named in the initial path.
 * SelectGroup lists the group's files again and selects the first one. SelectFile loads that
 * bitmap and sets the chosen path only when the load succeeds. Messages go through the message box
 * service, and "Save as" writes the loaded bytes through a replacing file.
 */
#include "editors/image/GroupPicker.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "editors/EditorMessages.h"
#include "editors/image/BitmapSaveTarget.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"
#include "util/ReplacingFile.h"
#include "util/Units.h"

namespace vellumora::editors {
namespace {

namespace fs = std::filesystem;

bool EndsWithBmp(const std::string& name) {
  // At least one character must come before the ending, so a file named just ".bmp" is left out,
  // while "PHOTO.BMP" passes because the ending is compared without regard to case.
  return name.size() > 4 && util::StartsWithNoCase(name.substr(name.size() - 4), ".bmp");
}

std::string GroupFolder(const std::string& group) {
  return util::JoinPath(util::GroupDirectory(), group);
}

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
  auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace

std::vector<std::string> ListGroupFolder(const std::string& folder, bool folders) {
  std::vector<std::string> names;
  std::error_code error;
  // An error from the iterator or from is_directory ends the loop, and the names found so far are
  // still sorted and returned.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (folders ? it->is_directory(error) : (!it->is_directory(error) && EndsWithBmp(name)))
      names.push_back(name);
  }
  // Letter case aside, as a sorted list shows names to people.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    std::string la(a.size(), ' '), lb(b.size(), ' ');
    std::transform(a.begin(), a.end(), la.begin(), lower);
    std::transform(b.begin(), b.end(), lb.begin(), lower);
    // Names that are equal apart from case fall back to a case-sensitive compare, so the order
    // stays fixed: "A.bmp" comes before "a.bmp" because uppercase letters sort lower.
    return la != lb ? la < lb : a < b;
  });
  return names;
}

std::optional<GroupImageName> ParseGroupImageName(std::string_view stored) {
  for (std::string_view prefix :
       {std::string_view("update\\group\\"), std::string_view("group\\")}) {
    // The name must be longer than the prefix, or it cannot hold a group and a file.
    if (stored.size() <= prefix.size() || !util::StartsWithNoCase(stored, prefix)) continue;
    const std::string_view rest = stored.substr(prefix.size());
    const size_t separator = rest.find('\\');
    if (separator == std::string_view::npos || separator == 0 || separator + 1 >= rest.size())
      return std::nullopt;
    return GroupImageName{std::string(rest.substr(0, separator)),
                          std::string(rest.substr(separator + 1))};
  }
  return std::nullopt;
}

GroupPicker::GroupPicker(std::string initial_path, util::MessageBoxService* messages,
                         controls::FileDialogService* files)
    : initial_path_(std::move(initial_path)), messages_(messages), files_(files) {}

void GroupPicker::Start() {
  groups_ = ListGroupFolder(util::GroupDirectory(), true);
  if (std::optional<GroupImageName> name = ParseGroupImageName(initial_path_)) {
    const int group = IndexOf(groups_, name->group);
    // If the named group no longer exists, the first group is selected. If the named file is
    // missing from an existing group, the first file stays selected, as SelectGroup left it.
    if (group >= 0) {
      SelectGroup(group);
      const int file = IndexOf(files_list_, name->file);
      if (file >= 0) SelectFile(file);
      return;
    }
  }
  SelectGroup(groups_.empty() ? -1 : 0);
}

void GroupPicker::SelectGroup(int index) {
  // An index out of range, -1 included, clears the selection, the file list and, through
  // SelectFile, the bitmap.
  group_ = index >= 0 && index < static_cast<int>(groups_.size()) ? index : -1;
  files_list_.clear();
  if (group_ >= 0) files_list_ = ListGroupFolder(GroupFolder(groups_[group_]), false);
  SelectFile(files_list_.empty() ? -1 : 0);
}

void GroupPicker::SelectFile(int index) {
  chosen_.clear();
  // The previous bitmap and chosen path are dropped first, so a failed load leaves nothing chosen
  // and Ok() refuses.
  dib_.Clear();
  file_ = index >= 0 && index < static_cast<int>(files_list_.size()) ? index : -1;
  if (group_ < 0 || file_ < 0) return;
  const std::string path = util::JoinPath(GroupFolder(groups_[group_]), files_list_[file_]);
  if (dib_.Load(path)) chosen_ = path;
}

std::string GroupPicker::FilesLabel() const {
  return "Files (count=" + std::to_string(files_list_.size());
}

std::string GroupPicker::InfoLine(double scale) const {
  if (dib_.Empty()) return {};
  const int32_t width = dib_.Width();
  const int32_t height = dib_.AbsHeight();
  const uint32_t used = dib_.Info().clr_used;
  // When clr_used is set, the palette count is shown; otherwise the bit depth is shown, for
  // example "8 bits".
  const std::string colors =
      used != 0 ? std::to_string(used) + "  " : std::to_string(dib_.BitCount()) + " bits";
  // Millimetres are the pixel count times 0.254, so a width of 200 pixels shows as "50.80 mm". A
  // scale of 0.5 shows as "50.00%".
  return "Size : (" + std::to_string(width) + " x " + std::to_string(height) + ") pixels or (" +
         util::FormatDoubleC("%.2f", width * 0.254) + " mm x " +
         util::FormatDoubleC("%.2f", height * 0.254) + " mm),  color=" + colors +
         ", display : " + util::FormatDoubleC("%.2f", scale * 100) + "%";
}

bool GroupPicker::Ok() const {
  if (!chosen_.empty()) return true;
  Tell(kSelectImage);
  return false;
}

bool GroupPicker::SaveAs() {
  if (dib_.Empty()) {
    Tell(kOpenBitmap);
    return false;
  }
  const std::optional<std::string> path =
      ChooseBitmapSaveTarget(files_, messages_, &settings::SettingsFile::LoadGroupLastDirectory,
                             &settings::SettingsFile::SaveGroupLastDirectory);
  if (!path) return false;
  // The loaded bytes are the file's (they passed the bitmap checks); written whole or not at all.
  util::ReplacingFile file(*path);
  const util::MemBlock& block = dib_.Block();
  // Begin, Write and Commit run in that order and stop at the first failure, and any failure
  // reports kCannotSave.
  if (file.Begin() && file.File().Write(block.Data(), block.Size()) && file.Commit()) return true;
  Tell(kCannotSave);
  return false;
}

void GroupPicker::Tell(const char* text) const { TellUser(messages_, text); }

}  // namespace vellumora::editors
