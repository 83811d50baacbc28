#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "controls/FileDialogService.h"
#include "model/FileVersion.h"
#include "pages/PageHost.h"
#include "pages/ProjectFileFlow.h"
#include "pages/ProjectPage.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace vellumora::pages {

// The file commands of a page whose project is one file of type Project (the Single and
// Format pages): Save, open by path with the two old versions imported, New from the shipped
// template, and Open and Save as through the file dialog. The page says how what the user typed
// reaches the project, and how the project is shown.
template <typename Project>
class FileProjectPage : public ProjectPage {
 public:
  static constexpr const char* kCannotOpen = "Can not open the project";
  static constexpr const char* kCannotSave = "Can not save the file";
  static constexpr const char* kCannotSaveAs = "Can not save as the file";
  static constexpr const char* kCannotCreate = "Can not create the file";

  // What sets one kind of file project apart.
  struct FileSteps {
    const char* new_title;        // of the New dialog
    const char* template_name;    // in the program's files folder
    int images_following_choice;  // the first images that the New dialog's image box sets
    bool (*import_old)(const std::string& path, int32_t version, Project& project);
  };

  std::string GetProjectPath() const override { return project_.path; }
  int HasProject() const override { return project_.path.empty() ? 0 : 1; }

  int SaveProject() override {
    TakeTypedText();
    if (IsInTemplateFolder(project_.path) || !project_.Save()) {
      // The typed text is in the project now but not in the file: the page stays modified.
      SetModifiedFlag(true);
      ShowMessage(kCannotSave);
      return 0;
    }
    SetModifiedFlag(false);
    return 1;
  }

  // Opens a project file: the current version, or an old one imported (which leaves the
  // project modified). A file that cannot be read leaves the page without a project, after
  // "Can not open the project" when with_messages is set.
  bool OpenByPath(const std::string& path, bool with_messages) override {
    int32_t version = 0;
    bool opened = project_.Open(path, &version, services_.thumbnails);
    if (!opened && (version == 1 || version == 2)) {
      opened = steps_.import_old(path, version, project_);
    }
    if (!opened) {
      if (with_messages) ShowMessage(kCannotOpen);
      // Whatever was open before is gone from the user's view now; a later save question
      // must not write it anywhere.
      ResetToNoProject();
      return false;
    }
    ShowOpenedProject();
    SetModifiedFlag(version < model::kFileVersionCurrent);
    return true;
  }

  bool NewProject(std::string& path) override {
    controls::FileDialogResult chosen;
    if (!ChooseProjectFile(controls::FileDialogKind::kNewProject, steps_.new_title, path, chosen)) {
      return false;
    }
    // The template is read into a scratch project, so that nothing of it (above all its path)
    // reaches the page unless the new file was written.
    Project created;
    int32_t version = 0;
    const std::string template_path = util::JoinPath(util::FilesDirectory(), steps_.template_name);
    bool made = created.Open(template_path, &version, services_.thumbnails);
    if (made) {
      created.common.border.used = chosen.choices.use_border ? 1 : 0;
      created.common.bkgnd.used = chosen.choices.use_background ? 1 : 0;
      for (int i = 0; i < steps_.images_following_choice; ++i) {
        created.common.images[i].used = chosen.choices.use_image ? 1 : 0;
      }
      made = created.SaveAs(chosen.path);
    }
    if (!made) {
      ShowMessage(kCannotCreate);
      ResetToNoProject();
      return false;
    }
    project_ = std::move(created);
    ShowOpenedProject();
    SetModifiedFlag(false);
    return true;
  }

  bool OpenProject(std::string& path) override {
    controls::FileDialogResult chosen;
    return ChooseProjectFile(controls::FileDialogKind::kOpen, "Open", path, chosen) &&
           OpenByPath(path, true);
  }

  bool SaveProjectAs(std::string& path) override {
    controls::FileDialogResult chosen;
    if (!HasProject() ||
        !ChooseProjectFile(controls::FileDialogKind::kSave, "Save As", path, chosen)) {
      return false;
    }
    TakeTypedText();
    if (!project_.SaveAs(chosen.path)) {
      SetModifiedFlag(true);
      ShowMessage(kCannotSaveAs);
      return false;
    }
    services_.host->SetTitle(project_.path);
    ApplyEnabling();
    SetModifiedFlag(false);
    SavedAs();
    return true;
  }

 protected:
  FileProjectPage(const PageServices& services, FileSteps steps)
      : ProjectPage(services), steps_(steps) {}

  // What the user typed (the label text, the grid's cells) into the project.
  virtual void TakeTypedText() = 0;
  // Shows the project after it was opened or created.
  virtual void ShowOpenedProject() = 0;
  // Back to no project without asking anything.
  virtual void ResetToNoProject() = 0;
  // Enables the controls by the project state and updates the sheet's buttons and title.
  virtual void ApplyEnabling() = 0;
  virtual void ShowMessage(const char* text) const = 0;
  // What New, Open and Save as share before their own work: the save question, the file
  // dialog of that kind in the last folder, the program-folder guard, the save the question
  // asked for, and the folder remembered. False when one of them stopped the command.
  virtual bool ChooseProjectFile(controls::FileDialogKind kind, const char* title,
                                 std::string& path, controls::FileDialogResult& chosen) = 0;
  // After a Save as wrote the project under its new name.
  virtual void SavedAs() {}

  Project project_;

 private:
  FileSteps steps_;
};

}  // namespace vellumora::pages
