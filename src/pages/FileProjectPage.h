#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "controls/FileDialogService.h"
#include "model/FileVersion.h"
#include "model/ThumbnailRefresher.h"
#include "pages/PageHost.h"
#include "pages/ProjectFileFlow.h"
#include "pages/ProjectPage.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace vellumora::pages {

// The file commands of a page whose project is one file of type Project (the Single, Multiple
// and Format pages): Save, open by path with the two old versions imported, New from the
// shipped template, Open and Save as through the file dialog, and Close. The page says how what
// the user typed reaches the project, and how the project is shown.
template <typename Project>
class FileProjectPage : public ProjectPage {
 public:
  static constexpr const char* kCannotOpen = "Can not open the project";
  static constexpr const char* kCannotSave = "Can not save the file";
  static constexpr const char* kCannotSaveAs = "Can not save as the file";
  static constexpr const char* kCannotCreate = "Can not create the file";

  // What sets one kind of file project apart.
  struct FileSteps {
    ProjectFileKind kind;         // the save question, the dialogs' filter and folder
    const char* new_title;        // of the New dialog
    const char* template_name;    // in the program's files folder
    int images_following_choice;  // the first images that the New dialog's image box sets
    bool (*open)(Project& project, const std::string& path, int32_t* version,
                 model::ThumbnailRefresher* thumbnails);
    bool (*import_old)(const std::string& path, int32_t version, Project& project);
  };

  // The reading of the kinds whose files hold nothing but the project.
  static bool OpenProjectFile(Project& project, const std::string& path, int32_t* version,
                              model::ThumbnailRefresher* thumbnails) {
    return project.Open(path, version, thumbnails);
  }

  std::string GetProjectPath() const override { return project_.path; }
  int HasProject() const override { return project_.path.empty() ? 0 : 1; }

  int SaveProject() override {
    if (!HasProject()) return 0;
    // What was typed goes into the project (the page is modified when that changed it), so a
    // failed write leaves the page modified exactly when it was.
    TakeTypedText();
    if (IsInTemplateFolder(project_.path) || !project_.Save()) {
      ShowMessage(kCannotSave);
      return 0;
    }
    SetModifiedFlag(false);
    Saved();
    return 1;
  }

  // Opens a project file: the current version, or an old one imported (which leaves the
  // project modified). A file that cannot be read leaves the page without a project, after
  // "Can not open the project" when with_messages is set. Image files of the project that
  // cannot be read are named then too; without messages they wait for
  // TellUnreadableImagesLater.
  bool OpenByPath(const std::string& path, bool with_messages) override {
    int32_t version = 0;
    // Read into a scratch project, so that a file that fails halfway leaves nothing behind.
    Project opened;
    bool done = steps_.open(opened, path, &version, services_.thumbnails);
    if (!done && (version == 1 || version == 2)) {
      done = steps_.import_old(path, version, opened);
    }
    if (!done) {
      if (with_messages) ShowMessage(kCannotOpen);
      // Whatever was open before is gone from the user's view now; a later save question
      // must not write it anywhere.
      ResetToNoProject();
      return false;
    }
    project_ = std::move(opened);
    ShowOpenedProject();
    SetModifiedFlag(version < model::kFileVersionCurrent);
    if (with_messages) TellUnreadableImages();
    return true;
  }

  bool NewProject(std::string& path) override {
    controls::FileDialogResult chosen;
    // A New stopped by the question or the file dialog leaves the page as it was.
    if (!ChooseFile(controls::FileDialogKind::kNewProject, steps_.new_title, path, chosen)) {
      return false;
    }
    // The template is read into a scratch project, so that nothing of it (above all its path)
    // reaches the page unless the new file was written.
    Project created;
    int32_t version = 0;
    const std::string template_path = util::JoinPath(util::FilesDirectory(), steps_.template_name);
    bool made = steps_.open(created, template_path, &version, services_.thumbnails);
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
    } else {
      project_ = std::move(created);
      ShowOpenedProject();
      SetModifiedFlag(false);
    }
    NewEnded();
    return made;
  }

  bool OpenProject(std::string& path) override {
    controls::FileDialogResult chosen;
    return ChooseFile(controls::FileDialogKind::kOpen, "Open", path, chosen) &&
           OpenByPath(path, true);
  }

  bool SaveProjectAs(std::string& path) override {
    controls::FileDialogResult chosen;
    if (!HasProject() || !ChooseFile(controls::FileDialogKind::kSave, "Save As", path, chosen)) {
      return false;
    }
    TakeTypedText();
    if (!project_.SaveAs(chosen.path)) {
      ShowMessage(kCannotSaveAs);
      return false;
    }
    services_.host->SetTitle(project_.path);
    ApplyEnabling();
    SetModifiedFlag(false);
    Saved();
    RepaintLivePreview();
    return true;
  }

  void CloseProject() override {
    if (!HasProject()) return;
    if (!SaveChangesAsked(*this, services_, steps_.kind.save_question)) return;
    ResetToNoProject();
  }

 protected:
  FileProjectPage(const PageServices& services, FileSteps steps)
      : ProjectPage(services), steps_(std::move(steps)) {}

  // What the user typed (the label text, the shown record, the grid's cells) into the project;
  // the page is modified when that changed it.
  virtual void TakeTypedText() = 0;
  // Shows the project after it was opened or created.
  virtual void ShowOpenedProject() = 0;
  // Back to no project without asking anything.
  virtual void ResetToNoProject() = 0;
  // Enables the controls by the project state and updates the sheet's buttons and title.
  virtual void ApplyEnabling() = 0;
  // After the project was written by Save or Save as.
  virtual void Saved() {}
  // After a New whose file the user chose, whether the project was made or not.
  virtual void NewEnded() {}

  // The start-up's reopening of the last project: without messages, the unreadable image
  // files of the project named once the sheet is up.
  void ReopenLast(const std::string& path) {
    if (!path.empty() && OpenByPath(path, false)) TellUnreadableImagesLater();
  }

  void ShowMessage(const char* text) const { ShowPageMessage(services_, text); }

  Project project_;

 private:
  // The save question, the file dialog of that kind in the last folder, the program-folder
  // guard, the save the question asked for, and the folder remembered.
  bool ChooseFile(controls::FileDialogKind dialog, const char* title, std::string& path,
                  controls::FileDialogResult& chosen) {
    return ChooseProjectFile(*this, services_, steps_.kind, dialog, title, path, chosen);
  }

  FileSteps steps_;
};

}  // namespace vellumora::pages
