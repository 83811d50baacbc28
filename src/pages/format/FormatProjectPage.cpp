/*
 * Carries out the Format page's commands on its one BaseFormat project, reaching the window only
 * through FormatPageView. The grid holds typed texts that reach project_.rows only through
 * TakeGridTexts. Printing, checking, property refreshes and layout therefore take them first, and
 * IsModified also counts untaken differences. Row commands change the grid first and change the
 * project's rows only when the grid succeeded, keeping project row i on grid line i. The overrides
 * ShowOpenedProject, ResetToNoProject, ApplyEnabling and TakeTypedText supply FileProjectPage with
 * the page-specific steps.
 */
#include "pages/format/FormatProjectPage.h"

#include <utility>

#include "model/FileVersion.h"
#include "model/LegacyProjectImport.h"
#include "model/ProjectKind.h"
#include "pages/CommonPropertyEdit.h"
#include "pages/PageHost.h"
#include "pages/PreviewRunner.h"
#include "pages/ProjectFileFlow.h"
#include "pages/PropertyButtons.h"
#include "pages/PropertyEditors.h"
#include "pages/format/FormatGrid.h"
#include "pages/format/FormatPageView.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/printjob/PrintOperation.h"
#include "render/printjob/PrintRangeCheck.h"
#include "settings/SettingsFile.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace vellumora::pages {
namespace {

// The file commands of Format projects.
ProjectFileKind FormatFileKind() {
  // The confirm question, file filter and extension, and the settings functions that load and save
  // the last folder for Format files.
  return ProjectFileKind{"Save change of the Format project?", FormatProjectPage::kFilter,
                         FormatProjectPage::kExtension,
                         &settings::SettingsFile::LoadFormatLastDirectory,
                         &settings::SettingsFile::SaveFormatLastDirectory};
}

}  // namespace

FormatProjectPage::FormatProjectPage(const PageServices& services, FormatPageView& view)
    : FileProjectPage(services, {FormatFileKind(), "New format project", kTemplateName, 1,
                                 &OpenProjectFile, &model::ImportOldFormatProject}),
      view_(view) {}

model::CrtRandom& FormatProjectPage::Random() {
  // Falls back to the page's own generator when the services carry none, so a layout never
  // receives a null generator.
  return services_.random != nullptr ? *services_.random : own_random_;
}

int FormatProjectPage::PrintProject(const render::PaperSetup& paper, int to_printer) {
  if (!HasProject()) return 0;
  // Printing needs the confirm, options and printer services. Without any one of them nothing
  // prints and the answer is 0.
  if (to_printer != 0) {
    if (services_.confirm == nullptr || services_.options == nullptr ||
        services_.printers == nullptr) {
      return 0;
    }
    // The typed texts are what prints; the print itself checks the grid before the layout.
    TakeGridTexts();
    render::PrintOperation print({*services_.messages, *services_.confirm, *services_.options,
                                  *services_.printers, services_.progress});
    return print.PrintFormat(paper, project_, Random(), label_images_) ? 1 : 0;
  }
  return WithinMemory([&] {
    render::FixedDeviceMeasurer measurer;
    render::FormatPrintLayout layout;
    // The preview path runs the checks of ReadyToLayOut through BuildLayout and shows nothing when
    // they refuse.
    if (!BuildLayout(paper, measurer, layout)) return 0;
    return RunPreview(kPreviewCaption, PreviewedLayout(layout));
  });
}

int FormatProjectPage::ShowCloseUp(const render::PaperSetup& paper) {
  if (!HasProject()) return 0;
  return WithinMemory([&] {
    render::FixedDeviceMeasurer measurer;
    render::FormatPrintLayout layout;
    if (!BuildLayout(paper, measurer, layout)) return 0;
    return RunCloseUp(PreviewedLayout(layout));
  });
}

bool FormatProjectPage::ReadyToLayOut(const render::PaperSetup& paper) {
  // The paper and run checks come first, so a refused run leaves the grid's texts untaken.
  if (!render::CheckRunAllowed(*services_.messages, paper, project_)) return false;
  TakeGridTexts();
  // Checked after taking, so the texts as typed, not as last stored, decide.
  if (project_.rows.HasInvalidCell()) {
    ShowMessage(kFormatError);
    return false;
  }
  return true;
}

bool FormatProjectPage::BuildLayout(const render::PaperSetup& paper,
                                    render::LabelMeasurer& measurer,
                                    render::FormatPrintLayout& layout) {
  if (!ReadyToLayOut(paper)) return false;
  return layout.Build(measurer, paper, project_, project_.align, Random(), *services_.messages);
}

int FormatProjectPage::IsModified() const {
  if (!HasProject()) return 0;
  if (ModifiedFlag()) return 1;
  // Texts typed but not yet taken count as a change.
  return view_.Grid().DiffersFrom(project_.rows);
}

void FormatProjectPage::ImportLabels() {
  if (HasProject() && ImportLabelsInto(services_, project_)) RecordEdited();
}

void FormatProjectPage::EditPlace() {
  if (HasProject() && EditPlaceOf(services_, project_)) RecordEdited();
}

void FormatProjectPage::EditTrace() {
  if (HasProject() && services_.editors != nullptr &&
      services_.editors->EditFormatTrace(project_.trace, CurrentSheet())) {
    RecordEdited();
  }
}

void FormatProjectPage::EditFont() {
  if (HasProject() && EditFontOf(services_, project_)) RecordEdited();
}

void FormatProjectPage::EditAlign() {
  // The generated rows stay left-aligned within their block: only "left" and "center-left".
  if (HasProject() && services_.editors != nullptr &&
      services_.editors->EditAlign(project_.align, false)) {
    RecordEdited();
  }
}

void FormatProjectPage::EditZorder() {
  if (HasProject() && EditZorderOf(services_, project_)) RecordEdited();
}

void FormatProjectPage::EditCommonProperty() {
  if (!HasProject()) return;
  if (!EditPickedCommonProperty(services_, project_, *this, model::kProjectFormat,
                                [this](const model::Image& edited) { ReloadImage(edited); })) {
    return;
  }
  // The refresh rebuilds the grid from the project: what was typed goes into the project first.
  TakeGridTexts();
  Refresh();
  SetModifiedFlag(true);
}

void FormatProjectPage::CommonPropertyPicked() {
  // Only the summaries change; the grid is left as typed.
  view_.ShowSummaries(project_);
  SetModifiedFlag(true);
}

void FormatProjectPage::MoveRow(int offset) {
  if (!HasProject()) return;
  FormatGrid& grid = view_.Grid();
  // The pre-move index is needed for SwapRows, because the selection travels with the moved line.
  const int selected = grid.GetSelected();
  // The project's rows follow the grid only when the grid moved.
  if (grid.MoveSelected(offset, true)) {
    project_.rows.SwapRows(selected, offset);
  } else {
    ShowMessage(kCannotMove);
  }
  SetModifiedFlag(true);
}

void FormatProjectPage::AddRow() {
  if (!HasProject()) return;
  // The limit is checked before asking, so a full project never shows the question.
  if (project_.rows.RowCount() >= model::FormatRowArray::kMaxRows) {
    ShowMessage(kRowsFull);
    return;
  }
  if (!Ask(kAddQuestion)) return;
  FormatGrid& grid = view_.Grid();
  // The grid grows first. If it refuses, the project's rows are left alone.
  if (!grid.AddRows(1)) return;
  project_.rows.AddRow();
  const int added = project_.rows.RowCount() - 1;
  grid.ShowRow(added, project_.rows.Row(added));
  SetModifiedFlag(true);
}

void FormatProjectPage::DeleteRow() {
  if (!HasProject()) return;
  if (project_.rows.RowCount() == 0) {
    ShowMessage(kNoRowToDelete);
    return;
  }
  if (!Ask(kDeleteQuestion)) return;
  FormatGrid& grid = view_.Grid();
  // Read before the delete, which selects another line; the project then removes the same index.
  const int selected = grid.GetSelected();
  if (!grid.DeleteSelected()) {
    ShowMessage(kCannotDelete);
    return;
  }
  project_.rows.RemoveRow(selected);
  SetModifiedFlag(true);
}

void FormatProjectPage::CheckFormat() {
  if (!HasProject()) return;
  if (project_.rows.RowCount() == 0) {
    ShowMessage(kNoDataToCheck);
    return;
  }
  TakeGridTexts();
  if (services_.editors != nullptr) services_.editors->CheckFormat(project_.rows);
}

void FormatProjectPage::ModifyLeading() {
  if (!HasProject() || services_.editors == nullptr) return;
  services_.editors->ModifyLeading([this](int column, bool on) { SetColumnLeading(column, on); });
}

void FormatProjectPage::SetColumnLeading(int column, bool on) {
  project_.rows.SetColumnLeading(column, on);
  SetModifiedFlag(true);
}

void FormatProjectPage::GridCommand(int id) {
  int line = -1;
  int cell = -1;
  bool is_button = false;
  if (view_.Grid().DecodeControlId(id, &line, &cell, &is_button) && is_button) {
    EditCell(line, cell);
  }
}

void FormatProjectPage::EditCell(int row, int column) {
  // A null cell ends the call before any editor opens.
  model::FormatCell* cell = project_.rows.GetCell(row, column);
  if (!HasProject() || cell == nullptr || services_.editors == nullptr) return;
  if (services_.editors->EditFormatCell(*cell, row, column)) SetModifiedFlag(true);
}

void FormatProjectPage::ReopenLastProject(settings::SettingsFile& settings) {
  ReopenLast(settings.LoadFormatLastProject());
}

void FormatProjectPage::StoreLastProject(settings::SettingsFile& settings) const {
  settings.SaveFormatLastProject(project_.path);
}

void FormatProjectPage::TakeGridTexts() {
  // TakeRows answers 1 when any cell changed, so an unchanged grid leaves the flag as it was.
  if (view_.Grid().TakeRows(project_.rows)) SetModifiedFlag(true);
}

void FormatProjectPage::Refresh() {
  view_.ShowSummaries(project_);
  FormatGrid& grid = view_.Grid();
  grid.DeleteAll();
  // The grid is emptied and rebuilt with one line per row, and its first line ends up selected.
  grid.AddRows(project_.rows.RowCount());
  grid.ShowRows(project_.rows);
}

void FormatProjectPage::ShowOpenedProject() {
  Refresh();
  services_.host->SetTitle(project_.path);
  LoadImages();
  ApplyEnabling();
}

void FormatProjectPage::ResetToNoProject() {
  // The project and images are cleared before the view, and the grid is emptied so no old texts
  // remain.
  project_.Reset();
  FreeImages();
  SetModifiedFlag(false);
  view_.ResetControls();
  view_.Grid().DeleteAll();
  ApplyEnabling();
}

void FormatProjectPage::ApplyEnabling() {
  view_.EnableControls(HasProject() != 0);
  services_.host->UpdateButtons(*this);
}

void FormatProjectPage::RecordEdited() {
  // The summaries only: texts typed into the grid since the last save stay there.
  view_.ShowSummaries(project_);
  SetModifiedFlag(true);
}

bool FormatProjectPage::Ask(const char* question) const {
  // Any answer other than Yes gives false.
  return services_.messages->Show(question, util::kMessageCaption, util::MessageButtons::YesNo,
                                  util::MessageIcon::Question) == util::MessageResult::Yes;
}

}  // namespace vellumora::pages
