#pragma once

#include <array>
#include <span>
#include <string>

#include "model/BaseSingle.h"
#include "pages/CommonPropertyEdit.h"
#include "pages/MainPage.h"
#include "pages/PageServices.h"
#include "pages/ProjectPage.h"
#include "pages/preview/ImageEditLauncher.h"
#include "render/drawing/LabelImageSet.h"
#include "render/layout/SinglePrintLayout.h"
#include "util/Dib.h"

namespace vellumora::pages {

class SinglePageView;

// The Single page apart from its window: one Single project with its four label images, the
// project commands, the property buttons and the modified state. The window (SheetMainPgSingle)
// shows what this asks through SinglePageView.
class SingleProjectPage : public ProjectPage {
 public:
  static constexpr const char* kKind = "Single";
  static constexpr const char* kFilter = "single file (*.vqs)|*.vqs|all file (*.*)|*.*||";
  static constexpr const char* kExtension = "vqs";
  static constexpr const char* kTemplateName = "default.vqs";

  static constexpr const char* kCannotOpen = "Can not open the project";
  static constexpr const char* kCannotSave = "Can not save the file";
  static constexpr const char* kCannotSaveAs = "Can not save as the file";
  static constexpr const char* kCannotCreate = "Can not create the file";
  static constexpr const char* kPreviewCaption = "Preview single printing";
  static constexpr const char* kMarksReserved = pages::kMarksReserved;

  SingleProjectPage(const PageServices& services, SinglePageView& view);

  // MainPage
  std::string GetProjectPath() const override { return project_.path; }
  int HasProject() const override { return project_.path.empty() ? 0 : 1; }
  int PrintProject(const render::PaperSetup& paper, int to_printer) override;
  int ShowCloseUp(const render::PaperSetup& paper) override;
  int IsModified() const override;
  int SaveProject() override;

  // Opens a project file: the current version, or an old one imported (which leaves the
  // project modified). A file that cannot be read leaves the page without a project, after
  // "Can not open the project" when with_messages is set.
  bool OpenByPath(const std::string& path, bool with_messages) override;

  // The project commands; each answers whether it was carried out.
  bool NewProject(std::string& path) override;
  bool OpenProject(std::string& path) override;
  bool SaveProjectAs(std::string& path) override;
  void CloseProject() override;
  void ImportLabels() override;

  // The property buttons and the pick list.
  void EditPlace();
  void EditTrace();
  void EditFont();
  void EditAlign();
  void EditZorder();
  void EditCommonProperty();
  void CommonPropertyPicked();
  // The label text was edited: only the preview follows.
  void LabelTextChanged();

  void ReopenLastProject(settings::SettingsFile& settings) override;
  void StoreLastProject(settings::SettingsFile& settings) const override;

  const model::BaseSingle& Project() const { return project_; }
  model::BaseSingle& Project() { return project_; }
  std::string EditorText() const;

 protected:
  const char* KindName() const override { return kKind; }
  model::Base& ProjectBase() override { return project_; }
  void RepaintLivePreview() override;

 private:
  // What New, Open and Save as share before their own work: the save question, the file
  // dialog of that kind in the last folder, the program-folder guard, the save the question
  // asked for, and the folder remembered. False when one of them stopped the command; the
  // chosen path is given back once all of them passed.
  bool ChooseProjectFile(controls::FileDialogKind kind, const char* title, std::string& path,
                         controls::FileDialogResult& chosen);
  // Shows the project after it was opened or created.
  void ShowOpenedProject();
  // Back to no project without asking anything.
  void ResetToNoProject();
  // Enables the controls by the project state and updates the sheet's buttons and title.
  void ApplyEnabling();
  // A property record was confirmed in its editor.
  void RecordEdited(bool repaint);
  void ShowMessage(const char* text) const;
  // The geometry check and the layout of a preview or close-up; false when either refused.
  bool BuildLayout(const render::PaperSetup& paper, render::SinglePrintLayout& layout);

  SinglePageView& view_;
  model::BaseSingle project_;
};

}  // namespace vellumora::pages
