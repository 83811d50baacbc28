/*
 * Runs the record manager's commands against a private copy of a Multiple project and the list
 * model that shows its records. In project mode the copy comes from the page, and Apply or closing
 * hands the list back through TakeListInto. In file mode, Open reads a .vqm or .vqmd into a
 * scratch project first, and it becomes the managed project only once reading has succeeded and
 * the previous file has closed. IsModified compares the list with project_.records, which change
 * only on a successful save or a take-over, so every unsaved-change question rests on that
 * comparison. Dialogs, messages and selection all go through the view and the services.
 */
#include "tools/record_manager/RecordManager.h"

#include <utility>

#include "controls/FileNames.h"
#include "controls/ProjectQuestions.h"
#include "model/LegacyProjectImport.h"
#include "model/ProjectFileIo.h"
#include "settings/SettingsFile.h"
#include "tools/record_manager/RecordTextEdit.h"
#include "util/AllocationFailure.h"
#include "util/Paths.h"

namespace vellumora::tools {
namespace {

using util::MessageButtons;
using util::MessageResult;

// The file's extension, ASCII letter case ignored.
bool ExtensionIs(const std::string& path, std::string_view extension) {
  // Equal length plus a case-insensitive prefix match makes this a whole-extension comparison:
  // "vqm" does not match a ".vqmd" file, so both extensions must be checked separately.
  std::string found = controls::FileExtensionOf(path);
  return found.size() == extension.size() && util::StartsWithNoCase(found, extension);
}

RecordTexts TextsOf(const model::RecordArray& records) {
  return RecordTexts(records.begin(), records.end());
}

// Maps a sort command to its 0-based line and sets descending; kCmdDescendLine3 gives 2 with
// descending true. Any other command gives -1 and leaves descending untouched.
int SortLine(int command, bool& descending) {
  static constexpr int kAscend[] = {RecordManager::kCmdAscendLine1, RecordManager::kCmdAscendLine2,
                                    RecordManager::kCmdAscendLine3, RecordManager::kCmdAscendLine4};
  static constexpr int kDescend[] = {
      RecordManager::kCmdDescendLine1, RecordManager::kCmdDescendLine2,
      RecordManager::kCmdDescendLine3, RecordManager::kCmdDescendLine4};
  for (int line = 0; line < 4; ++line) {
    if (command == kAscend[line]) {
      descending = false;
      return line;
    }
    if (command == kDescend[line]) {
      descending = true;
      return line;
    }
  }
  return -1;
}

}  // namespace

void CopyProjectKeepingRecords(model::BaseMultiple& target, const model::BaseMultiple& source) {
  // Copying onto itself is skipped. records is assigned after CopyFrom, so the target ends with
  // exactly the source's record bytes.
  if (&target == &source) return;
  target.CopyFrom(source);
  target.records = source.records;
}

RecordManager::RecordManager(const RecordManagerServices& services, RecordManagerView& view)
    : services_(services), view_(view) {}

void RecordManager::StartForFile(const std::string& reference_path) {
  file_mode_ = true;
  reference_path_ = reference_path;
  project_.Reset();
  model_.Clear();
  // ApplyEnabling runs last, once file_mode_ and the project are set, because Loaded reads both.
  ApplyEnabling();
}

void RecordManager::StartForProject(const model::BaseMultiple& project) {
  file_mode_ = false;
  reference_path_ = project.path;
  CopyProjectKeepingRecords(project_, project);
  // Show's result is ignored here; kReplace drops whatever the model held before.
  model_.Show(TextsOf(project_.records), ShowMode::kReplace);
  ApplyEnabling();
}

std::string RecordManager::Caption() const {
  return file_mode_ ? std::string(kCaption) : kProjectCaption + reference_path_;
}

std::string RecordManager::HelpTopic() const {
  return file_mode_ ? "project/multiple/manage/file.htm" : "project/multiple/manage/project.htm";
}

bool RecordManager::IsModified() const { return ListDiffers(model_.Records(), project_.records); }

bool RecordManager::CommandShown(int command) const {
  // Project mode hides only Open, Save and Close; every other command shows in both modes.
  if (file_mode_) return true;
  return command != kCmdOpen && command != kCmdSave && command != kCmdClose;
}

bool RecordManager::CommandEnabled(int command) const {
  if (!CommandShown(command)) return false;
  bool descending = false;
  // Import, Export, the eight sort commands, Save and Close need something loaded; the rest are
  // enabled whenever shown.
  if (command == kCmdImport || command == kCmdExport || SortLine(command, descending) >= 0) {
    return Loaded();
  }
  if (command == kCmdSave || command == kCmdClose) return Loaded();
  return true;
}

void RecordManager::RunCommand(int command) {
  bool descending = false;
  int line = SortLine(command, descending);
  // Sort commands are not switch cases, so they are matched first, and they run only when enabled.
  if (line >= 0) {
    if (CommandEnabled(command)) Sort(line, descending);
    return;
  }
  // count is read before any move. Top and Bottom move by the whole list length, which MoveRecords
  // clamps; with 50 records, Top moves by -50 and the selection lands at the first places.
  const int count = model_.Count();
  switch (command) {
    case kCmdOpen:
      if (file_mode_) Open();
      break;
    case kCmdSave:
      if (CommandEnabled(command)) Save();
      break;
    case kCmdClose:
      if (CommandEnabled(command)) Close();
      break;
    case kCmdImport:
      if (Loaded()) Import();
      break;
    case kCmdExport:
      if (Loaded()) Export();
      break;
    case kCmdAdd:
      Add();
      break;
    case kCmdEdit:
      Edit();
      break;
    case kCmdDelete:
      Delete();
      break;
    case kCmdHelp:
      util::ShowHelpTopic(services_.help, HelpTopic());
      break;
    case kCmdApply:
      if (!file_mode_) Apply();
      break;
    case kCmdTop:
      Move(-count);
      break;
    case kCmdUp10:
      Move(-10);
      break;
    case kCmdUp1:
      Move(-1);
      break;
    case kCmdDown1:
      Move(1);
      break;
    case kCmdDown10:
      Move(10);
      break;
    case kCmdBottom:
      Move(count);
      break;
    default:
      break;
  }
}

bool RecordManager::CloseWindow() {
  // An unchanged list ends the dialog as cancelled without asking.
  if (!IsModified()) {
    view_.End(false);
    return true;
  }
  MessageResult answer =
      Ask(file_mode_ ? kExitQuestionFile : kExitQuestionProject, MessageButtons::YesNoCancel);
  if (answer == MessageResult::Cancel) return false;
  if (answer == MessageResult::No) {
    view_.End(false);
    return true;
  }
  if (file_mode_) {
    // The window stays for another try: closing now would lose what the user asked to keep.
    if (!SaveList()) return false;
  } else {
    // Project mode: Yes hands the list to project_, and the dialog ends accepted so the page can
    // copy it back.
    TakeListInto(model_.Records(), project_);
  }
  view_.End(true);
  return true;
}

std::string RecordManager::ChooseRecordFile(
    std::string (settings::SettingsFile::*load)(),
    bool (settings::SettingsFile::*save)(std::string_view)) {
  controls::FileDialogRequest request;
  request.kind = controls::FileDialogKind::kOpen;
  request.title = "Open";
  request.filter = kFilter;
  {
    settings::SettingsFile settings;
    // Each settings object lives only for its read or its write; when the settings file cannot be
    // opened, initial_folder stays empty and no folder is remembered.
    if (settings.OpenExisting()) request.initial_folder = (settings.*load)();
  }
  controls::FileDialogResult chosen = services_.files->Run(request);
  if (!chosen.accepted) return {};
  // A true from GuardAppDirectory or a wrong extension ends the choice with an empty path, just
  // like a cancel.
  if (controls::GuardAppDirectory(chosen.path, *services_.messages)) return {};
  if (!ExtensionIs(chosen.path, "vqm") && !ExtensionIs(chosen.path, "vqmd")) {
    ShowMessage(kWrongOpenExtension);
    return {};
  }
  settings::SettingsFile settings;
  // The folder is remembered only for an accepted path with an allowed extension.
  if (settings.OpenExisting()) (settings.*save)(chosen.folder);
  return chosen.path;
}

bool RecordManager::OpenScratch(const std::string& path, model::BaseMultiple& scratch,
                                RecordTexts& shown) const {
  // A .vqmd opens as records only. When Open fails but reports version 1 or 2, the older-format
  // importer retries; any other version stays a failure.
  const bool records_only = ExtensionIs(path, "vqmd");
  int32_t version = 0;
  bool opened = scratch.Open(path, records_only, &version, nullptr);
  if (!opened && (version == 1 || version == 2)) {
    opened = model::ImportOldMultipleProject(path, records_only, version, scratch);
  }
  // The copy for the list is made under FalseOnAllocationFailure, so running out of memory gives
  // false instead of escaping as an exception.
  return opened && util::FalseOnAllocationFailure([&] {
           shown = TextsOf(scratch.records);
           return true;
         });
}

void RecordManager::Open() {
  std::string path = ChooseRecordFile(&settings::SettingsFile::LoadRecordOpenDirectory,
                                      &settings::SettingsFile::SaveRecordOpenDirectory);
  if (path.empty()) return;
  // Neither the page's own project nor the file already loaded can be opened here.
  if (!reference_path_.empty() && model::SameFilePath(path, reference_path_)) {
    ShowMessage(kCurrentProject);
    return;
  }
  if (Loaded() && model::SameFilePath(path, project_.path)) {
    ShowMessage(kAlreadyOpen);
    return;
  }
  model::BaseMultiple scratch;
  RecordTexts shown;
  // The file is read into scratch before anything closes, so an unreadable file leaves the current
  // list and project untouched.
  if (!OpenScratch(path, scratch, shown)) {
    ShowMessage(kCannotOpen);
    return;
  }
  // Close can still be refused, by a cancel or a failed save; the scratch is then discarded and
  // the current file stays open.
  if (!Close(kBeforeOpenReason)) return;
  // The scratch project's records move over instead of being copied once more.
  model::RecordArray records = std::move(scratch.records);
  scratch.records.Clear();
  CopyProjectKeepingRecords(project_, scratch);
  project_.records = std::move(records);
  // After Close the model is empty, so kAppend yields the new records alone.
  model_.Show(std::move(shown), ShowMode::kAppend);
  view_.ShowPath(project_.path);
  ApplyEnabling();
}

void RecordManager::Save() {
  // Writes only when there is a change to write.
  if (!Loaded() || !IsModified()) return;
  SaveList();
}

bool RecordManager::Close(const std::string& reason) {
  if (IsModified()) {
    MessageResult answer = Ask("Save change " + reason + "?", MessageButtons::YesNoCancel);
    if (answer == MessageResult::Cancel) return false;
    // Nothing is thrown away after a save that did not happen.
    if (answer == MessageResult::Yes && !SaveList()) return false;
  }
  // The list and the records are emptied together, so IsModified is false after closing.
  model_.Clear();
  project_.records.Clear();
  project_.current_record = -1;
  // The closed file is closed: a later Save cannot write it, and Open may open it again.
  project_.path.clear();
  view_.ShowPath(std::string());
  ApplyEnabling();
  return true;
}

void RecordManager::Import() {
  std::string path = ChooseRecordFile(&settings::SettingsFile::LoadRecordImportDirectory,
                                      &settings::SettingsFile::SaveRecordImportDirectory);
  if (path.empty()) return;
  model::BaseMultiple scratch;
  RecordTexts shown;
  if (!OpenScratch(path, scratch, shown)) {
    ShowMessage(kCannotImport);
    return;
  }
  // An empty file is refused before the mode dialog appears.
  if (scratch.records.Empty()) {
    ShowMessage(kNoRecordInFile);
    return;
  }
  std::optional<ShowMode> mode = view_.RunImportRecords();
  if (!mode) return;
  // A join that does not fit in memory leaves the list as it was and reports the import failure.
  if (!model_.Show(std::move(shown), *mode)) ShowMessage(kCannotImport);
}

void RecordManager::Export() {
  // With a modified list the user chooses what to export: Yes writes the list through a copy of
  // project_, No writes the stored records. An unmodified list exports the stored records without
  // asking.
  const bool modified = IsModified();
  bool export_list = false;
  if (modified) {
    MessageResult answer = Ask(kExportModified, MessageButtons::YesNoCancel);
    if (answer == MessageResult::Cancel) return;
    export_list = answer == MessageResult::Yes;
  }
  controls::FileDialogRequest request;
  request.kind = controls::FileDialogKind::kSave;
  request.title = "Save As";
  request.filter = kExportFilter;
  request.default_extension = "vqmd";
  // Replacing a file that exists is asked first: an export must not silently destroy one.
  request.overwrite_prompt = true;
  {
    settings::SettingsFile settings;
    if (settings.OpenExisting()) request.initial_folder = settings.LoadRecordExportDirectory();
  }
  controls::FileDialogResult chosen = services_.files->Run(request);
  if (!chosen.accepted) return;
  if (controls::GuardAppDirectory(chosen.path, *services_.messages)) return;
  if (!ExtensionIs(chosen.path, "vqmd")) {
    ShowMessage(kWrongExportExtension);
    return;
  }
  {
    settings::SettingsFile settings;
    if (settings.OpenExisting()) settings.SaveRecordExportDirectory(chosen.folder);
  }
  bool written = false;
  if (export_list) {
    // Working on a copy keeps project_ unchanged, so an export never counts as saving the list.
    model::BaseMultiple scratch = project_;
    TakeListInto(model_.Records(), scratch);
    written = scratch.ExportRecords(chosen.path);
  } else {
    written = project_.ExportRecords(chosen.path);
  }
  if (!written) ShowMessage(kCannotExport);
}

void RecordManager::Apply() {
  // An unchanged list only shows a message, and the dialog stays open.
  if (!IsModified()) {
    ShowMessage(kNotModified);
    return;
  }
  MessageResult answer = Ask(kApplyQuestion, MessageButtons::YesNoCancel);
  if (answer == MessageResult::Cancel) return;
  if (answer == MessageResult::Yes) {
    TakeListInto(model_.Records(), project_);
    view_.End(true);
    return;
  }
  // No keeps the project's records as they were: nothing comes back to the page.
  view_.End(false);
}

void RecordManager::Add() {
  if (!Loaded()) return;
  const std::vector<int> selected = view_.SelectedRows();
  const int count = model_.Count();
  // The rules get the first and last selected rows, or the count and -1 when nothing is selected;
  // with rows 3 and 7 selected out of 20 records, they receive 3, 7 and 20.
  AddRecordRules rules(selected.empty() ? count : selected.front(),
                       selected.empty() ? -1 : selected.back(), count);
  std::optional<NewRecord> added = view_.RunAddRecord(rules);
  // The chosen position is checked again against the rules and the text against
  // AddRecordRules::Refusal before anything is inserted.
  if (!added || !rules.Enabled(added->position) || Refused(AddRecordRules::Refusal(added->text))) {
    return;
  }
  const int index = rules.InsertIndex(added->position);
  model_.Insert(index, WithoutCarriageReturns(added->text));
  // Only the new record is selected, and it is scrolled into view.
  view_.SelectRows({index}, index);
}

void RecordManager::Edit() {
  if (!Loaded()) return;
  const std::vector<int> selected = view_.SelectedRows();
  if (selected.size() != 1) {
    ShowMessage(kSelectOneToEdit);
    return;
  }
  const int row = selected.front();
  const std::string& old_text = model_.Records()[static_cast<size_t>(row)];
  std::optional<std::string> edited = view_.RunEditRecord(old_text);
  // A cancel, an unchanged text or a refusal leaves the record alone, so no dataChanged is
  // emitted. old_text is compared before SetRecord replaces the bytes it refers to.
  if (!edited || *edited == old_text || Refused(RecordTextEdit::Refusal(*edited))) return;
  model_.SetRecord(row, std::move(*edited));
}

void RecordManager::Delete() {
  if (!Loaded()) return;
  const std::vector<int> selected = view_.SelectedRows();
  if (selected.empty()) {
    ShowMessage(kSelectToDelete);
    return;
  }
  if (Ask(kDeleteQuestion, MessageButtons::YesNo) != MessageResult::Yes) return;
  model_.Delete(selected);
  // The selection is cleared, since the deleted positions no longer hold those records.
  view_.SelectRows({}, -1);
}

void RecordManager::Move(int offset) {
  if (!Loaded() || model_.Count() == 0) return;
  const std::vector<int> selected = view_.SelectedRows();
  if (selected.empty()) {
    ShowMessage(kSelectToMove);
    return;
  }
  MoveResult moved = model_.Move(selected, offset);
  // The moved records are reselected at their new positions; a scroll_to of -1, when nothing
  // moved, scrolls nowhere.
  view_.SelectRows(moved.selected, moved.scroll_to);
}

void RecordManager::Sort(int line, bool descending) {
  if (!Loaded()) return;
  model_.Sort(line, descending);
  // Sorting reorders every row, so the old selection is dropped.
  view_.SelectRows({}, -1);
}

bool RecordManager::SaveList() {
  // The managed records step aside while the list is written in their place, and come back
  // when the write fails (a save changes nothing else then), so the list stays modified.
  model::RecordArray stored = std::move(project_.records);
  // current_record is saved too, because TakeListInto resets it; a failed save restores both.
  const int32_t stored_current = project_.current_record;
  TakeListInto(model_.Records(), project_);
  if (project_.Save()) return true;
  project_.records = std::move(stored);
  project_.current_record = stored_current;
  ShowMessage(kCannotSaveChange);
  return false;
}

bool RecordManager::Refused(std::string_view refusal) const {
  // An empty refusal means the text was accepted.
  if (refusal.empty()) return false;
  ShowMessage(std::string(refusal));
  return true;
}

// The editing controls follow Loaded, so this call comes after every change to file_mode_ or
// project_.path.
void RecordManager::ApplyEnabling() { view_.EnableEditing(Loaded()); }

void RecordManager::ShowMessage(const std::string& text) const {
  services_.messages->Show(text, util::kMessageCaption, MessageButtons::Ok,
                           util::MessageIcon::None);
}

util::MessageResult RecordManager::Ask(const std::string& text, MessageButtons buttons) const {
  return services_.messages->Show(text, util::kMessageCaption, buttons,
                                  util::MessageIcon::Question);
}

}  // namespace vellumora::tools
