/*
 * Runs the Multiple page's logic without touching widgets directly. It owns the project, keeps the
 * editor's record as stored bytes in shown_, and reaches the window only through MultiplePageView.
 * Navigation flows from StripCommand or RecordNumberEntered to MoveBy, which settles any unsaved
 * edit before GoToRecord clamps the index, refreshes the number, count and strip, and reloads the
 * editor. The record buttons change project_.records and then call GoToRecord to refresh the view.
 * Printing, preview and close-up put the editor's text into the current record only for their own
 * scope, and saved_record_ lets IsModified count a move to another record as a change.
 */
#include "pages/multiple/MultipleProjectPage.h"

#include <cstdlib>
#include <optional>
#include <type_traits>
#include <utility>

#include "model/FileVersion.h"
#include "model/LegacyProjectImport.h"
#include "model/ProjectKind.h"
#include "pages/MenuCommands.h"
#include "pages/PageHost.h"
#include "pages/PreviewRunner.h"
#include "pages/PropertyButtons.h"
#include "pages/PropertyEditors.h"
#include "pages/multiple/MultiplePageView.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/printjob/PrintOperation.h"
#include "render/printjob/PrintRangeCheck.h"
#include "settings/SettingsFile.h"
#include "tools/record_manager/RecordListEdits.h"
#include "util/AllocationFailure.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace vellumora::pages {
namespace {

using util::MessageButtons;
using util::MessageResult;

// Bundles the save question, file filter, extension and the settings accessors for the last folder
// used.
ProjectFileKind MultipleFileKind() {
  return ProjectFileKind{MultipleProjectPage::kSaveQuestion, MultipleProjectPage::kFilter,
                         MultipleProjectPage::kExtension,
                         &settings::SettingsFile::LoadMultipleLastDirectory,
                         &settings::SettingsFile::SaveMultipleLastDirectory};
}

// The page opens project files only; record data files are the record manager's.
bool OpenMultipleProject(model::BaseMultiple& project, const std::string& path, int32_t* version,
                         model::ThumbnailRefresher* thumbnails) {
  return project.Open(path, false, version, thumbnails);
}

bool ImportOldMultiple(const std::string& path, int32_t version, model::BaseMultiple& project) {
  return model::ImportOldMultipleProject(path, false, version, project);
}

// For one preview, print or close-up the current record holds the editor's text, as the page
// shows it; the stored record comes back afterwards.
class EditedRecordInPlace {
 public:
  // When edited is false or current_record lies outside the list, index_ becomes -1 and nothing is
  // swapped or restored. Otherwise the stored bytes wait in kept_, and the destructor puts them
  // back whichever way the scope is left.
  EditedRecordInPlace(model::BaseMultiple& project, bool edited, std::string bytes)
      : project_(project), index_(edited ? project.current_record : -1) {
    if (index_ < 0 || index_ >= project_.records.Count()) {
      index_ = -1;
      return;
    }
    kept_ = std::exchange(project_.records[index_], std::move(bytes));
  }
  ~EditedRecordInPlace() {
    if (index_ >= 0) project_.records[index_] = std::move(kept_);
  }
  // Copying is deleted so that one stored record cannot be restored twice.
  EditedRecordInPlace(const EditedRecordInPlace&) = delete;
  EditedRecordInPlace& operator=(const EditedRecordInPlace&) = delete;

 private:
  model::BaseMultiple& project_;
  int32_t index_;
  std::string kept_;
};

}  // namespace

MultipleProjectPage::MultipleProjectPage(const PageServices& services, MultiplePageView& view)
    : FileProjectPage(services, {MultipleFileKind(), "New multiple project", kTemplateName, 1,
                                 &OpenMultipleProject, &ImportOldMultiple}),
      view_(view) {}

int MultipleProjectPage::HasProject() const {
  return !project_.path.empty() && !project_.records_only ? 1 : 0;
}

bool MultipleProjectPage::RecordEdited() const {
  return shown_.IsEdited(QString::fromStdString(view_.EditorText()));
}

// An untouched editor returns the stored bytes unchanged, so saving never rewrites a record the
// user did not edit; only edited text goes through tools::WithoutCarriageReturns.
std::string MultipleProjectPage::EditedRecordBytes() const {
  const QString text = QString::fromStdString(view_.EditorText());
  if (!shown_.IsEdited(text)) return shown_.Bytes();
  return tools::WithoutCarriageReturns(text.toStdString());
}

// Only kCmdManageRecordFile acts, but every command returns kStatusOther.
int MultipleProjectPage::OtherCommand(int command) {
  if (command == kCmdManageRecordFile) ManageRecordFile();
  return kStatusOther;
}

// Returns 0 when there is no project or when a printer service is missing. A non-zero to_printer
// prints through PrintOperation; otherwise the method builds a layout and runs the preview. Either
// way, the edit guard shows the editor's text until the method returns and does not mark the
// project modified.
int MultipleProjectPage::PrintProject(const render::PaperSetup& paper, int to_printer) {
  if (!HasProject()) return 0;
  EditedRecordInPlace edit(project_, RecordEdited(), EditedRecordBytes());
  if (to_printer != 0) {
    if (services_.confirm == nullptr || services_.options == nullptr ||
        services_.printers == nullptr) {
      return 0;
    }
    render::PrintOperation print(
        {*services_.messages, *services_.confirm, *services_.options, *services_.printers});
    return print.PrintMultiple(paper, project_, label_images_) ? 1 : 0;
  }
  return WithinMemory([&] {
    // The measurer is declared before the layout, so it is destroyed after it, as BuildLayout
    // requires.
    render::FixedDeviceMeasurer measurer;
    render::MultiplePrintLayout layout;
    if (!BuildLayout(paper, measurer, layout)) return 0;
    return RunPreview(kPreviewCaption, PreviewedLayout(layout));
  });
}

int MultipleProjectPage::ShowCloseUp(const render::PaperSetup& paper) {
  if (!HasProject()) return 0;
  EditedRecordInPlace edit(project_, RecordEdited(), EditedRecordBytes());
  return WithinMemory([&] {
    render::FixedDeviceMeasurer measurer;
    render::MultiplePrintLayout layout;
    if (!BuildLayout(paper, measurer, layout)) return 0;
    return RunCloseUp(PreviewedLayout(layout));
  });
}

bool MultipleProjectPage::BuildLayout(const render::PaperSetup& paper,
                                      render::LabelMeasurer& measurer,
                                      render::MultiplePrintLayout& layout) {
  // The run check comes before the layout build, and either failure returns false so the caller
  // opens no window.
  if (!render::CheckRunAllowed(*services_.messages, paper, project_)) return false;
  if (!layout.Build(measurer, paper, project_, *services_.messages)) return false;
  // The sheets are laid out as they are shown. The first is laid out once here, where memory
  // that runs out is told at once ("Not enough memory to preview the labels") before anything
  // opens; a later sheet that does not fit shows the preview's own notice.
  layout.PageWithTexts(0);
  return true;
}

// The checks run in order. For example, a project opened at index 2 and moved to index 4 counts as
// modified even without any edit. With no current record, there is no text to compare.
int MultipleProjectPage::IsModified() const {
  if (!HasProject()) return 0;
  if (ModifiedFlag()) return 1;
  if (project_.current_record != saved_record_) return 1;
  if (project_.current_record < 0) return 0;
  return RecordEdited() ? 1 : 0;
}

void MultipleProjectPage::RepaintLivePreview() { view_.RepaintPreview(); }

void MultipleProjectPage::TakeTypedText() {
  // The file gets what the page shows, the edited record included.
  if (WriteEditIntoCurrent()) SetModifiedFlag(true);
}

// The record index at save time becomes the baseline that IsModified compares against.
void MultipleProjectPage::Saved() { saved_record_ = project_.current_record; }

// Returns false when there is no current record, the editor is untouched, or the new bytes equal
// the stored ones. After a write, shown_ holds the new bytes, so RecordEdited turns false.
bool MultipleProjectPage::WriteEditIntoCurrent() {
  const int32_t current = project_.current_record;
  if (current < 0 || current >= project_.records.Count() || !RecordEdited()) return false;
  std::string bytes = EditedRecordBytes();
  if (bytes == project_.records[current]) return false;
  project_.records[current] = bytes;
  shown_.Load(bytes);
  return true;
}

void MultipleProjectPage::NewEnded() {
  // Created or not, the first record shows and the new state counts as saved.
  GoToRecord(0, true);
  SetRedrawFlag(true);
  view_.RepaintPreview();
  saved_record_ = 0;
}

void MultipleProjectPage::ImportLabels() {
  if (HasProject() && ImportLabelsInto(services_, project_)) PropertyEdited(true);
}

void MultipleProjectPage::ManageRecordFile() { view_.RunRecordFileManager(project_.path); }

// First and Last move by the full record count, which GoToRecord clamps. For example, with 50
// records and current index 10, MoveBy(-50) gives -40, which clamps to 0. Unknown commands are
// ignored.
void MultipleProjectPage::StripCommand(int command) {
  const int32_t n = project_.records.Count();
  switch (command) {
    case kCmdFirst:
      MoveBy(-n);
      break;
    case kCmdPrevious:
      MoveBy(-1);
      break;
    case kCmdNext:
      MoveBy(1);
      break;
    case kCmdLast:
      MoveBy(n);
      break;
    case kCmdBack10:
      MoveBy(-10);
      break;
    case kCmdForward10:
      MoveBy(10);
      break;
    default:
      break;
  }
}

void MultipleProjectPage::RecordNumberEntered(const std::string& typed) {
  if (!HasProject()) return;
  // strtol stops at the first non-digit, so text with no leading number gives 0 and is reported as
  // "No such record".
  const long number = std::strtol(typed.c_str(), nullptr, 10);
  const int32_t n = project_.records.Count();
  if (number < 1 || number > n) {
    ShowPageMessage(services_, kNoSuchRecord);
    return;
  }
  // Converts the 1-based number into a move. For example, with current index 2 and typed "5", the
  // delta is 5 - 2 - 1 = 2, which lands on index 4, shown as 5.
  MoveBy(static_cast<int32_t>(number) - project_.current_record - 1);
}

// Returns true when there is no current record or the editor is untouched. With Auto save on, the
// edit is written without asking. Otherwise Yes writes it, No lets the move go on so the next
// ShowRecord replaces the text, and Cancel returns false so the caller stays on the record.
bool MultipleProjectPage::SettleEdit() {
  if (project_.current_record < 0 || !RecordEdited()) return true;
  if (services_.options != nullptr && services_.options->AutoSaveRecord != 0) {
    if (WriteEditIntoCurrent()) SetModifiedFlag(true);
    return true;
  }
  MessageResult answer = Ask(kSaveRecordQuestion, MessageButtons::YesNoCancel);
  if (answer == MessageResult::Cancel) return false;
  if (answer == MessageResult::Yes && WriteEditIntoCurrent()) SetModifiedFlag(true);
  return true;
}

void MultipleProjectPage::MoveBy(int32_t delta) {
  // A zero move returns before SettleEdit, so no question is asked when nothing would change.
  if (delta == 0 || !SettleEdit()) return;
  GoToRecord(delta, false);
}

void MultipleProjectPage::GoToRecord(int32_t delta, bool force) {
  const int32_t n = project_.records.Count();
  const int32_t old = project_.current_record;
  // Adding in 64 bits keeps current + delta from overflowing for large moves. For example, 5
  // records, old index 3 and delta 10 give 13, which clamps to 4. With no records, the first clamp
  // gives 0 and the second gives -1, so the number shows "0", both strip directions are off and
  // the editor is cleared.
  int64_t wanted = int64_t{old} + delta;
  if (wanted < 0) wanted = 0;
  if (wanted >= n) wanted = n - 1;
  const int32_t c = static_cast<int32_t>(wanted);
  view_.ShowRecordCount(std::to_string(n));
  view_.ShowRecordNumber(std::to_string(c + 1));
  project_.current_record = c;
  ApplyEnabling();
  view_.EnableStrip(HasProject() && c > 0, HasProject() && c < n - 1);
  // A move that clamps onto the same record keeps the editor's text unless force is set.
  if (c < 0) {
    ShowRecord(-1);
  } else if (force || c != old) {
    ShowRecord(c);
  }
}

void MultipleProjectPage::ShowRecord(int32_t index) {
  // Index -1 loads an empty record.
  shown_.Load(index >= 0 ? std::string_view(project_.records[index]) : std::string_view());
  view_.SetEditorText(shown_.Shown().toStdString());
}

void MultipleProjectPage::AddRecord() {
  if (!HasProject()) return;
  const std::string typed = view_.EditorText();
  // An empty editor needs a Yes, and a cancelled position dialog also stops the add.
  if (typed.empty() && Ask(kAddEmptyQuestion, MessageButtons::YesNo) != MessageResult::Yes) return;
  const int32_t n = project_.records.Count();
  std::optional<RecordPosition> position = view_.RunRecordPosition(project_.current_record, n);
  if (!position) return;
  const int32_t index = RecordPositionRules(project_.current_record, n).InsertIndex(*position);
  // The editor's text becomes the new record (an untouched copy of the shown record keeps its
  // bytes); the record shown until now keeps its own.
  std::string bytes = EditedRecordBytes();
  project_.records.InsertBytes(index, bytes);
  project_.current_record = index;
  // Loading the new bytes makes the editor count as untouched. GoToRecord(0, false) then refreshes
  // the number, count and strip without reloading the editor, since the index stays the same.
  shown_.Load(bytes);
  SetModifiedFlag(true);
  GoToRecord(0, false);
}

void MultipleProjectPage::SaveRecord() {
  if (!HasProject()) return;
  if (project_.current_record < 0) {
    ShowPageMessage(services_, kPleaseAddRecord);
    return;
  }
  if (view_.EditorText().empty() &&
      Ask(kUpdateEmptyQuestion, MessageButtons::YesNo) != MessageResult::Yes) {
    return;
  }
  if (WriteEditIntoCurrent()) SetModifiedFlag(true);
}

void MultipleProjectPage::DeleteRecord() {
  const int32_t current = project_.current_record;
  if (!HasProject() || current < 0) return;
  if (Ask(kDeleteQuestion, MessageButtons::YesNo) != MessageResult::Yes) return;
  SetModifiedFlag(true);
  project_.records.Remove(current);
  // When the deleted record was the last one, the current index steps back. For example, deleting
  // index 2 of 3 leaves index 1, and deleting the only record leaves -1, which GoToRecord shows as
  // no record.
  if (current >= project_.records.Count()) project_.current_record = current - 1;
  // force reloads the editor, because another record now sits at the same index.
  GoToRecord(0, true);
}

// Only the editor is cleared; the stored record changes when it is saved.
void MultipleProjectPage::ClearInput() { view_.SetEditorText(""); }

void MultipleProjectPage::ManageRecords() {
  if (!HasProject() || !SettleEdit()) return;
  // The manager works on a copy of the list, and its window on another: memory for them may not
  // be there. The project changes only once the manager's result is whole, by a move.
  std::optional<model::BaseMultiple> managed;
  const bool enough_memory = util::FalseOnAllocationFailure([&] {
    model::BaseMultiple copy = project_;
    if (view_.RunRecordManager(copy)) managed = std::move(copy);
    return true;
  });
  // The project is untouched when this branch runs.
  if (!enough_memory) {
    services_.messages->Show(kNoMemoryToManageRecords, util::kMessageCaption,
                             util::MessageButtons::Ok, util::MessageIcon::Warning);
    return;
  }
  if (!managed) return;
  // The assertion makes sure the move below cannot throw, so project_ is never left half assigned.
  static_assert(std::is_nothrow_move_assignable_v<model::BaseMultiple>);
  project_ = std::move(*managed);
  SetModifiedFlag(true);
  view_.ShowSummaries(project_);
  ApplyEnabling();
  // force reloads the editor, because the record at the current index may have changed.
  GoToRecord(0, true);
  view_.RepaintPreview();
}

void MultipleProjectPage::AutoSaveToggled(bool on) {
  // SettleEdit reads this option the next time the page leaves an edited record.
  if (services_.options != nullptr) services_.options->AutoSaveRecord = on ? 1 : 0;
}

void MultipleProjectPage::EditPlace() {
  if (HasProject() && EditPlaceOf(services_, project_)) PropertyEdited(true);
}

void MultipleProjectPage::EditTrace() {
  if (HasProject() && services_.editors != nullptr &&
      services_.editors->EditTraceMultiple(project_.trace, CurrentSheet())) {
    PropertyEdited(false);
  }
}

void MultipleProjectPage::EditFont() {
  if (HasProject() && EditFontOf(services_, project_)) PropertyEdited(true);
}

void MultipleProjectPage::EditAlign() {
  if (HasProject() && EditAlignOf(services_, project_)) PropertyEdited(true);
}

void MultipleProjectPage::EditZorder() {
  if (HasProject() && EditZorderOf(services_, project_)) PropertyEdited(true);
}

void MultipleProjectPage::EditCommonProperty() {
  if (!HasProject()) return;
  if (EditPickedCommonProperty(services_, project_, *this, model::kProjectMultiple,
                               [this](const model::Image& edited) { ReloadImage(edited); })) {
    // The summaries only: the record editor keeps what was typed.
    PropertyEdited(false);
  }
  // The preview repaints whether or not a property was changed.
  view_.RepaintPreview();
}

void MultipleProjectPage::CommonPropertyPicked() {
  view_.ShowSummaries(project_);
  SetModifiedFlag(true);
}

void MultipleProjectPage::RecordTextChanged() { view_.RepaintPreview(); }

void MultipleProjectPage::ReopenLastProject(settings::SettingsFile& settings) {
  ReopenLast(settings.LoadMultipleLastProject());
  // The checkbox follows the stored option after the last project has been reopened.
  if (services_.options != nullptr) view_.SetAutoSave(services_.options->AutoSaveRecord != 0);
}

void MultipleProjectPage::StoreLastProject(settings::SettingsFile& settings) const {
  settings.SaveMultipleLastProject(project_.path);
}

void MultipleProjectPage::ShowOpenedProject() {
  view_.ShowSummaries(project_);
  services_.host->SetTitle(project_.path);
  ApplyEnabling();
  LoadImages();
  // The baseline is the file's own current record; GoToRecord(0, true) then clamps it into the
  // list and loads the editor.
  saved_record_ = project_.current_record;
  GoToRecord(0, true);
  view_.RepaintPreview();
}

void MultipleProjectPage::ResetToNoProject() {
  project_.path.clear();
  project_.records_only = false;
  project_.records.Clear();
  // With current_record at -1, SettleEdit and WriteEditIntoCurrent both do nothing until a project
  // is opened.
  project_.current_record = -1;
  saved_record_ = 0;
  shown_.Load("");
  FreeImages();
  SetModifiedFlag(false);
  view_.ResetControls();
  ApplyEnabling();
  view_.RepaintPreview();
}

void MultipleProjectPage::ApplyEnabling() {
  const bool with_project = HasProject() != 0;
  view_.EnableControls(with_project);
  // With a project loaded, GoToRecord sets the strip; without one, both directions are turned off
  // here.
  if (!with_project) view_.EnableStrip(false, false);
  services_.host->UpdateButtons(*this);
}

void MultipleProjectPage::PropertyEdited(bool repaint) {
  view_.ShowSummaries(project_);
  SetModifiedFlag(true);
  // repaint is false where the preview need not be redrawn, as for the trace and common-property
  // edits.
  if (repaint) view_.RepaintPreview();
}

util::MessageResult MultipleProjectPage::Ask(const char* question,
                                             util::MessageButtons buttons) const {
  return services_.messages->Show(question, util::kMessageCaption, buttons,
                                  util::MessageIcon::Question);
}

}  // namespace vellumora::pages
