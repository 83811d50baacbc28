/*
 * Runs a Single project on top of FileProjectPage, with project_ holding the records and view_ the
 * window. The label text lives in the editor: printing, preview, close-up and layout building read
 * view_.EditorText, and TakeTypedText copies it into project_.text only when it differs.
 * IsModified therefore also counts text that differs from the saved text. Record edits end in
 * RecordEdited, which shows the summaries again, marks the project modified and may repaint the
 * preview.
 */
#include "pages/single/SingleProjectPage.h"

#include <utility>

#include "controls/ProjectQuestions.h"
#include "model/FileVersion.h"
#include "model/FontEdit.h"
#include "model/LegacyProjectImport.h"
#include "model/ProjectKind.h"
#include "pages/CommonPropertyEdit.h"
#include "pages/MenuCommands.h"
#include "pages/PageHost.h"
#include "pages/PreviewRunner.h"
#include "pages/ProjectFileFlow.h"
#include "pages/PropertyButtons.h"
#include "pages/PropertyEditors.h"
#include "pages/single/SinglePageView.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/printjob/PrintOperation.h"
#include "render/printjob/PrintRangeCheck.h"
#include "settings/SettingsFile.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace vellumora::pages {
namespace {

// The file commands of Single projects.
ProjectFileKind SingleFileKind() {
  // The save question, file filter, extension and the settings accessors for the last folder used.
  return ProjectFileKind{"Save change of the Single project?", SingleProjectPage::kFilter,
                         SingleProjectPage::kExtension,
                         &settings::SettingsFile::LoadSingleLastDirectory,
                         &settings::SettingsFile::SaveSingleLastDirectory};
}

}  // namespace

SingleProjectPage::SingleProjectPage(const PageServices& services, SinglePageView& view)
    : FileProjectPage(services, {SingleFileKind(), "New single project", kTemplateName, 2,
                                 &OpenProjectFile, &model::ImportOldSingleProject}),
      view_(view) {}

void SingleProjectPage::TakeTypedText() {
  // Identical text is not copied, so it does not mark the project modified.
  std::string typed = view_.EditorText();
  if (typed == project_.text) return;
  project_.text = std::move(typed);
  SetModifiedFlag(true);
}

std::string SingleProjectPage::EditorText() const { return view_.EditorText(); }

int SingleProjectPage::PrintProject(const render::PaperSetup& paper, int to_printer) {
  if (!HasProject()) return 0;
  // A non-zero to_printer prints; it needs confirm, options and printers services and answers 1
  // only on success. Otherwise the layout is built and previewed inside WithinMemory.
  if (to_printer != 0) {
    if (services_.confirm == nullptr || services_.options == nullptr ||
        services_.printers == nullptr) {
      return 0;
    }
    render::PrintOperation print({*services_.messages, *services_.confirm, *services_.options,
                                  *services_.printers, services_.progress});
    return print.PrintSingle(paper, project_, view_.EditorText(), label_images_) ? 1 : 0;
  }
  return WithinMemory([&] {
    render::SinglePrintLayout layout;
    // A layout that cannot be built answers 0 without showing anything.
    if (!BuildLayout(paper, layout)) return 0;
    return RunPreview(kPreviewCaption, PreviewedLayout(layout));
  });
}

int SingleProjectPage::ShowCloseUp(const render::PaperSetup& paper) {
  if (!HasProject()) return 0;
  return WithinMemory([&] {
    render::SinglePrintLayout layout;
    if (!BuildLayout(paper, layout)) return 0;
    return RunCloseUp(PreviewedLayout(layout));
  });
}

bool SingleProjectPage::BuildLayout(const render::PaperSetup& paper,
                                    render::SinglePrintLayout& layout) {
  // The run check comes first, so a refused run stops before any measuring.
  if (!render::CheckRunAllowed(*services_.messages, paper, project_)) return false;
  render::FixedDeviceMeasurer measurer;
  return layout.Build(measurer, paper, project_, view_.EditorText(), project_.align,
                      *services_.messages);
}

int SingleProjectPage::IsModified() const {
  if (!HasProject()) return 0;
  if (ModifiedFlag()) return 1;
  // A project counts as modified by its flag, or by editor text that differs from the saved text.
  return view_.EditorText() != project_.text ? 1 : 0;
}

void SingleProjectPage::RepaintLivePreview() { view_.RepaintPreview(); }

void SingleProjectPage::ImportLabels() {
  if (HasProject() && ImportLabelsInto(services_, project_)) RecordEdited(true);
}

void SingleProjectPage::EditPlace() {
  if (HasProject() && EditPlaceOf(services_, project_)) RecordEdited(true);
}

void SingleProjectPage::EditTrace() {
  if (HasProject() && services_.editors != nullptr &&
      services_.editors->EditTraceSF(project_.trace, CurrentSheet())) {
    // Trace edits do not repaint the preview.
    RecordEdited(false);
  }
}

void SingleProjectPage::EditFont() {
  if (HasProject() && EditFontOf(services_, project_)) RecordEdited(true);
}

void SingleProjectPage::EditAlign() {
  if (HasProject() && EditAlignOf(services_, project_)) RecordEdited(true);
}

void SingleProjectPage::EditZorder() {
  if (HasProject() && services_.editors != nullptr &&
      services_.editors->EditProjectZorder(project_.zorder, project_)) {
    RecordEdited(true);
  }
}

void SingleProjectPage::EditCommonProperty() {
  if (!HasProject()) return;
  if (EditPickedCommonProperty(services_, project_, *this, model::kProjectSingle,
                               [this](const model::Image& edited) { ReloadImage(edited); })) {
    RecordEdited(false);
  }
  // The preview is repainted whether or not the edit was kept.
  view_.RepaintPreview();
}

void SingleProjectPage::CommonPropertyPicked() {
  // Picking another common property changes the summary shown and marks the project modified.
  view_.ShowSummaries(project_);
  SetModifiedFlag(true);
}

void SingleProjectPage::LabelTextChanged() { view_.RepaintPreview(); }

void SingleProjectPage::ReopenLastProject(settings::SettingsFile& settings) {
  ReopenLast(settings.LoadSingleLastProject());
}

void SingleProjectPage::StoreLastProject(settings::SettingsFile& settings) const {
  settings.SaveSingleLastProject(project_.path);
}

void SingleProjectPage::ShowOpenedProject() {
  view_.ShowSummaries(project_);
  view_.SetEditorText(project_.text);
  services_.host->SetTitle(project_.path);
  // Images are loaded before the enabling and the repaint, so the first preview draws with them.
  LoadImages();
  ApplyEnabling();
  view_.RepaintPreview();
}

void SingleProjectPage::ResetToNoProject() {
  // project_.text is not touched here; the view's ResetControls empties the editor.
  project_.path.clear();
  project_.place = model::Place();
  project_.zorder = model::Zorder();
  project_.font = model::Font();
  project_.align = model::Align();
  project_.common.Reset();
  FreeImages();
  // Cleared after the reset, so the empty project is not reported as modified.
  SetModifiedFlag(false);
  view_.ResetControls();
  ApplyEnabling();
  view_.RepaintPreview();
}

void SingleProjectPage::ApplyEnabling() {
  // Both the page's controls and the host's buttons follow whether a project is open.
  view_.EnableControls(HasProject() != 0);
  services_.host->UpdateButtons(*this);
}

// Callers pass false when no repaint is wanted, as for trace edits and common properties, which
// repaint on their own afterwards.
void SingleProjectPage::RecordEdited(bool repaint) {
  // The summaries only: text typed since the last save stays in the editor.
  view_.ShowSummaries(project_);
  SetModifiedFlag(true);
  if (repaint) view_.RepaintPreview();
}

}  // namespace vellumora::pages
