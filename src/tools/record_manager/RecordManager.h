#pragma once

#include <string>
#include <vector>

#include "controls/FileDialogService.h"
#include "model/BaseMultiple.h"
#include "tools/record_manager/RecordListModel.h"
#include "tools/record_manager/RecordManagerView.h"
#include "util/HelpService.h"
#include "util/MessageBoxService.h"

namespace vellumora::settings {
class SettingsFile;
}

namespace vellumora::tools {

struct RecordManagerServices {
  util::MessageBoxService* messages = nullptr;
  controls::FileDialogService* files = nullptr;
  util::HelpService* help = nullptr;
};

// The record manager apart from its window: the records of a Multiple project (project mode)
// or of a .vqm / .vqmd file it opens itself (file mode), as a list model the window shows, and
// every command of its menu, buttons and move strip with their questions.
class RecordManager {
 public:
  // Commands of the menu, the buttons and the move strip.
  enum Command : int {
    kCmdOpen = 32801,
    kCmdSave = 32789,
    kCmdClose = 32791,
    kCmdImport = 32787,
    kCmdExport = 32788,
    kCmdAscendLine1 = 32792,
    kCmdAscendLine2 = 32794,
    kCmdAscendLine3 = 32795,
    kCmdAscendLine4 = 32796,
    kCmdDescendLine1 = 32797,
    kCmdDescendLine2 = 32798,
    kCmdDescendLine3 = 32799,
    kCmdDescendLine4 = 32800,
    kCmdAdd = 1018,
    kCmdEdit = 1099,
    kCmdDelete = 1016,
    kCmdHelp = 1017,
    kCmdApply = 1100,
    kCmdTop = 1070,
    kCmdUp1 = 1071,
    kCmdDown1 = 1072,
    kCmdBottom = 1073,
    kCmdUp10 = 1074,
    kCmdDown10 = 1075,
  };

  static constexpr const char* kFilter =
      "multiple file or data (*.vqm;*.vqmd)|*.vqm;*.vqmd|multiple file (*.vqm)|*.vqm|multiple "
      "record data (*.vqmd)|*.vqmd|all file (*.*)|*.*||";
  static constexpr const char* kExportFilter =
      "multiple record data (*.vqmd)|*.vqmd|all file (*.*)|*.*||";
  static constexpr const char* kProjectCaption = "Manage records for current project:    ";
  static constexpr const char* kCaption = "Manage records";

  static constexpr const char* kSelectOneToEdit =
      "Please select one and only one record for editing";
  static constexpr const char* kSelectToDelete = "Please select some records for deleting";
  static constexpr const char* kDeleteQuestion = "Delete selected records?";
  static constexpr const char* kSelectToMove = "Please select some records for moving";
  static constexpr const char* kWrongOpenExtension = "Please open a '*.vqm' or '*.vqmd' file.";
  static constexpr const char* kCurrentProject =
      "The file is current project and can not be opened.";
  static constexpr const char* kAlreadyOpen = "The file is in open.";
  static constexpr const char* kCannotOpen = "Can not open the file";
  static constexpr const char* kCannotSaveChange = "Error: can not save change.";
  static constexpr const char* kCannotImport = "Can not open the file.\n";
  static constexpr const char* kNoRecordInFile = "No record in the file.\n";
  static constexpr const char* kExportModified =
      "Records have been modified.\nclick\tYes\tto export modified records,\nclick\tNo \tto "
      "export original records.\n";
  static constexpr const char* kWrongExportExtension = "Please save as a '*.vqmd' file.";
  static constexpr const char* kCannotExport = "Error: can not export the records.";
  static constexpr const char* kApplyQuestion = "Save change?";
  static constexpr const char* kNotModified = "Project records are NOT modified.";
  static constexpr const char* kExitQuestionFile = "Save change before exit?";
  static constexpr const char* kExitQuestionProject =
      "Retrieve the modification into current project?";
  static constexpr const char* kBeforeOpenReason = "before open another file";

  RecordManager(const RecordManagerServices& services, RecordManagerView& view);

  // File mode: nothing loaded; reference_path is the Multiple page's project, which the
  // manager does not open.
  void StartForFile(const std::string& reference_path);
  // Project mode: a copy of the project (its record bytes as they are) is managed.
  void StartForProject(const model::BaseMultiple& project);

  bool FileMode() const { return file_mode_; }
  std::string Caption() const;
  std::string HelpTopic() const;
  // Something is loaded (always the project in project mode): the editing controls and most
  // menu items work.
  bool Loaded() const { return !file_mode_ || !project_.path.empty(); }
  // The list differs from the managed records.
  bool IsModified() const;
  // Whether a menu command shows, and whether it is enabled.
  bool CommandShown(int command) const;
  bool CommandEnabled(int command) const;

  // Any command of the menu, the buttons and the strip.
  void RunCommand(int command);
  // The window's close button and Escape: answers whether the dialog ended.
  bool CloseWindow();

  void Open();
  void Save();
  // reason: put into the save question ("Save change " + reason + "?"); false when the user
  // cancelled or the save failed, so nothing was closed.
  bool Close(const std::string& reason = std::string());
  void Import();
  void Export();
  void Apply();
  void Add();
  void Edit();
  void Delete();
  void Move(int offset);
  void Sort(int line, bool descending);

  RecordListModel& Model() { return model_; }
  const RecordListModel& Model() const { return model_; }
  // The managed project (in project mode what the page copies back after OK).
  const model::BaseMultiple& Project() const { return project_; }

 private:
  // Writes the list to the open file. The managed records become the list only once the file
  // is written: after a failed save the list still counts as modified and nothing is lost.
  bool SaveList();
  // Shows a refusal; whether there was one.
  bool Refused(std::string_view refusal) const;
  // Opens a .vqm or .vqmd into the scratch project, with a copy of its records for the list;
  // false when it could not be read, or there is no memory for the copy.
  bool OpenScratch(const std::string& path, model::BaseMultiple& scratch, RecordTexts& shown) const;
  // The open dialog with the folder kept under that settings key; empty when stopped.
  std::string ChooseRecordFile(std::string (settings::SettingsFile::*load)(),
                               bool (settings::SettingsFile::*save)(std::string_view));
  void ApplyEnabling();
  void ShowMessage(const std::string& text) const;
  util::MessageResult Ask(const std::string& text, util::MessageButtons buttons) const;

  RecordManagerServices services_;
  RecordManagerView& view_;
  bool file_mode_ = true;
  std::string reference_path_;
  model::BaseMultiple project_;
  RecordListModel model_;
};

// Copies a Multiple project keeping every record's bytes as they are (carriage returns too).
void CopyProjectKeepingRecords(model::BaseMultiple& target, const model::BaseMultiple& source);

}  // namespace vellumora::tools
