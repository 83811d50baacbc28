#pragma once

#include <array>
#include <span>
#include <string>

#include "controls/StoredText.h"
#include "model/BaseMultiple.h"
#include "pages/CommonPropertyEdit.h"
#include "pages/FileProjectPage.h"
#include "pages/MainPage.h"
#include "pages/PageServices.h"
#include "pages/ProjectFileFlow.h"
#include "pages/ProjectPage.h"
#include "pages/preview/ImageEditLauncher.h"
#include "render/drawing/LabelImageSet.h"
#include "render/layout/MultiplePrintLayout.h"

namespace vellumora::pages {

class MultiplePageView;

// The Multiple page apart from its window: one Multiple project with its four label images, the
// record shown in the editor (kept as the record's bytes, decoded only for the editor, so an
// untouched record is never rewritten), the record buttons and navigation, the project commands,
// the property buttons and the modified state.
class MultipleProjectPage : public FileProjectPage<model::BaseMultiple> {
 public:
  static constexpr const char* kKind = "Multiple";
  static constexpr const char* kFilter = "multiple file (*.vqm)|*.vqm|all file (*.*)|*.*||";
  static constexpr const char* kExtension = "vqm";
  static constexpr const char* kTemplateName = "default.vqm";
  static constexpr const char* kPreviewCaption = "Preview multiple printing";

  static constexpr const char* kNoSuchRecord = "No such record";
  static constexpr const char* kPleaseAddRecord = "Please add a record";
  static constexpr const char* kSaveRecordQuestion = "Save change of the record?";
  static constexpr const char* kSaveQuestion = "Save change ?";
  static constexpr const char* kAddEmptyQuestion = "Add the record with empty text?";
  static constexpr const char* kUpdateEmptyQuestion = "Update the record with empty text?";
  static constexpr const char* kDeleteQuestion = "Delete current record?";
  static constexpr const char* kNoMemoryToManageRecords = "Not enough memory to manage the records";

  // Command ids of the navigation strip, from the first record to the last.
  enum StripCommand : int {
    kCmdFirst = 1070,
    kCmdPrevious = 1071,
    kCmdNext = 1072,
    kCmdLast = 1073,
    kCmdBack10 = 1074,
    kCmdForward10 = 1075,
  };

  MultipleProjectPage(const PageServices& services, MultiplePageView& view);

  // MainPage: a project read from a record data file alone is no project of the page.
  int HasProject() const override;
  int PrintProject(const render::PaperSetup& paper, int to_printer) override;
  int ShowCloseUp(const render::PaperSetup& paper) override;
  int IsModified() const override;

  // The project commands beyond the file ones.
  void ImportLabels() override;
  void ManageRecordFile();

  // Navigation: the strip's commands and Enter in the record number box.
  void StripCommand(int command);
  void RecordNumberEntered(const std::string& typed);
  // Moves by delta records, first dealing with an edit of the shown record.
  void MoveBy(int32_t delta);

  // The record buttons.
  void AddRecord();
  void SaveRecord();
  void DeleteRecord();
  void ClearInput();
  void ManageRecords();
  void AutoSaveToggled(bool on);

  // The property buttons and the pick list.
  void EditPlace();
  void EditTrace();
  void EditFont();
  void EditAlign();
  void EditZorder();
  void EditCommonProperty();
  void CommonPropertyPicked();
  void RecordTextChanged();

  void ReopenLastProject(settings::SettingsFile& settings) override;
  void StoreLastProject(settings::SettingsFile& settings) const override;

  const model::BaseMultiple& Project() const { return project_; }
  model::BaseMultiple& Project() { return project_; }
  int32_t SavedRecordIndex() const { return saved_record_; }
  // The editor's text differs from the shown record's.
  bool RecordEdited() const;
  // The bytes the shown record would get from the editor now: its own bytes while untouched.
  std::string EditedRecordBytes() const;

 protected:
  const char* KindName() const override { return kKind; }
  model::Base& ProjectBase() override { return project_; }
  void RepaintLivePreview() override;
  // Manage record file.
  int OtherCommand(int command) override;

 private:
  // Goes to current + delta (clamped into the list), showing the record when it is another one
  // or force is set.
  void GoToRecord(int32_t delta, bool force);
  // Writes an edited editor text into the current record (never into record -1); true when it
  // changed the record.
  bool WriteEditIntoCurrent();
  // The rule for text typed but not saved before the page leaves the record: unchanged goes on,
  // Auto save writes it, otherwise "Save change of the record?". False on Cancel.
  bool SettleEdit();
  void ShowRecord(int32_t index);
  // FileProjectPage
  void TakeTypedText() override;
  void ShowOpenedProject() override;
  void ResetToNoProject() override;
  void ApplyEnabling() override;
  void Saved() override;
  void NewEnded() override;
  void PropertyEdited(bool repaint);
  // The run checks and the layout; the measurer measures the sheets as they are drawn, so it
  // must outlive the layout.
  bool BuildLayout(const render::PaperSetup& paper, render::LabelMeasurer& measurer,
                   render::MultiplePrintLayout& layout);
  util::MessageResult Ask(const char* question, util::MessageButtons buttons) const;

  MultiplePageView& view_;
  // The record shown in the editor, as stored.
  controls::StoredText shown_;
  // The current record at the last open or save.
  int32_t saved_record_ = 0;
};

}  // namespace vellumora::pages
