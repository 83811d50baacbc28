#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/FileDialogService.h"
#include "util/Dib.h"
#include "util/MessageBoxService.h"

namespace vellumora::editors {

// The group images picker's rules apart from its window: the group folders below the program's
// group folder, the bitmaps of the chosen group, the loaded bitmap and the chosen path, OK and
// "Save as".
class GroupPicker {
 public:
  static constexpr const char* kHelpTopic = "property/common/image/group.htm";
  static constexpr const char* kSelectImage = "Please select a image";
  static constexpr const char* kOpenBitmap = "Please open a bitmap file.\n";
  static constexpr const char* kCannotSave = "Can not save the file.\n";

  // initial_path: the image editor's file name; a group image named there (below
  // "update\group" or "group", with backslashes) is selected at the start. Nothing is chosen until
  // a file has been loaded.
  GroupPicker(std::string initial_path, util::MessageBoxService* messages,
              controls::FileDialogService* files);

  const std::vector<std::string>& Groups() const { return groups_; }
  const std::vector<std::string>& Files() const { return files_list_; }
  int SelectedGroup() const { return group_; }
  int SelectedFile() const { return file_; }

  // Lists the groups and selects the initial group and file (or the first of each).
  void Start();
  // Lists the group's bitmaps and loads the first; -1 selects none.
  void SelectGroup(int index);
  void SelectFile(int index);

  const util::Dib& Bitmap() const { return dib_; }
  // The full path of the loaded bitmap; empty while none is loaded.
  const std::string& ChosenPath() const { return chosen_; }
  // "Files (count=N" (the program has always shown it without its closing parenthesis).
  std::string FilesLabel() const;
  // The size line for the bitmap drawn at `scale`; empty without a bitmap.
  std::string InfoLine(double scale) const;

  // OK: true with a chosen path, else "Please select a image".
  bool Ok() const;
  // Copies the loaded file to a place the user chooses outside the program's folder.
  bool SaveAs();

 private:
  void Tell(const char* text) const;

  std::string initial_path_;
  util::MessageBoxService* messages_;
  controls::FileDialogService* files_;
  std::vector<std::string> groups_;
  std::vector<std::string> files_list_;
  int group_ = -1;
  int file_ = -1;
  util::Dib dib_;
  std::string chosen_;
};

// The names in the folder, sorted without regard to letter case: its sub-folders (folders wanted)
// or its ".bmp" files (letter case ignored in the ending).
std::vector<std::string> ListGroupFolder(const std::string& folder, bool folders);

// The group and file of a stored group image name; none for any other name.
struct GroupImageName {
  std::string group;
  std::string file;
};
std::optional<GroupImageName> ParseGroupImageName(std::string_view stored);

}  // namespace vellumora::editors
