#pragma once

#include <string>

namespace vellumora::controls {

// The file dialogs of the program, behind one interface so that pages and tools can be driven
// by tests. The Qt implementation (QtFileDialogService) shows non-native Qt file dialogs; the
// scripted one (ScriptedFileDialogService) answers from a script.

enum class FileDialogKind {
  kOpen,        // choose an existing file
  kSave,        // choose a file to write (asks before replacing one, unless told not to)
  kNewProject,  // save dialog with the "Use border", "Use image", "Use background" boxes
  kOpenImage,   // open dialog with a preview of the chosen bitmap and its size
};

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::kOpen;
  std::string title;
  // Filters as "name|patterns|name|patterns||", patterns separated by ";", such as
  // "single file (*.vqs)|*.vqs|all file (*.*)|*.*||".
  std::string filter;
  std::string initial_folder;     // empty: the dialog's own choice
  std::string initial_name;       // the file name shown at first
  std::string default_extension;  // added to a typed name without one ("vqs", no dot)
  bool overwrite_prompt = true;   // save kinds: ask before replacing an existing file
};

// Which common properties of the template a new project keeps.
struct NewProjectChoices {
  bool use_border = true;
  bool use_image = true;
  bool use_background = true;
  friend bool operator==(const NewProjectChoices&, const NewProjectChoices&) = default;
};

struct FileDialogResult {
  bool accepted = false;      // everything below is meaningful only when accepted
  std::string path;           // the chosen file, "/" separators
  std::string folder;         // the path's folder
  std::string file_name;      // the path's last component
  int filter_index = 1;       // 1-based index of the filter in use
  NewProjectChoices choices;  // kNewProject only
};

class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  virtual FileDialogResult Run(const FileDialogRequest& request) = 0;
};

// An accepted result for a path, with its folder and file name filled in.
FileDialogResult AcceptedFileResult(const std::string& path);

}  // namespace vellumora::controls
