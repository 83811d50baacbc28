#include "pages/ProjectFileFlow.h"

#include "controls/ProjectQuestions.h"
#include "pages/MainPage.h"
#include "settings/SettingsFile.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace vellumora::pages {
namespace {

using util::MessageResult;

MessageResult AskSaveQuestion(const MainPage& page, const PageServices& services,
                              const std::string& question) {
  if (page.IsModified() == 0) return MessageResult::No;
  return services.messages->Show(question, util::kMessageCaption, util::MessageButtons::YesNoCancel,
                                 util::MessageIcon::Question);
}

}  // namespace

bool ChooseProjectFile(MainPage& page, const PageServices& services, const ProjectFileKind& kind,
                       controls::FileDialogKind dialog, const char* title, std::string& path,
                       controls::FileDialogResult& chosen) {
  MessageResult answer = AskSaveQuestion(page, services, kind.save_question);
  if (answer == MessageResult::Cancel) return false;
  controls::FileDialogRequest request;
  request.kind = dialog;
  request.title = title;
  request.filter = kind.filter;
  if (dialog != controls::FileDialogKind::kOpen) request.default_extension = kind.extension;
  {
    settings::SettingsFile settings;
    if (settings.OpenExisting()) request.initial_folder = (settings.*kind.load_last_folder)();
  }
  request.overwrite_prompt = true;
  chosen = services.files->Run(request);
  if (!chosen.accepted) return false;
  if (controls::GuardAppDirectory(chosen.path, *services.messages)) return false;
  // The save the question asked for comes only now that the user has chosen. If it fails, Open
  // and New stop, and the project stays open and unsaved: going on would drop the changes. Save
  // as goes on, since it writes the project, changes and all, to the name just chosen.
  if (answer == MessageResult::Yes && !page.SaveProject() &&
      dialog != controls::FileDialogKind::kSave) {
    return false;
  }
  {
    settings::SettingsFile settings;
    if (settings.OpenExisting()) (settings.*kind.save_last_folder)(chosen.folder);
  }
  path = chosen.path;
  return true;
}

bool SaveChangesAsked(MainPage& page, const PageServices& services, const std::string& question) {
  switch (AskSaveQuestion(page, services, question)) {
    case MessageResult::Yes:
      return page.SaveProject() != 0;
    case MessageResult::No:
      return true;
    default:
      return false;
  }
}

bool IsInTemplateFolder(const std::string& path) {
  std::string folder = util::FilesDirectory();
  return !folder.empty() && path.starts_with(folder + "/");
}

void ShowPageMessage(const PageServices& services, std::string_view text) {
  services.messages->Show(std::string(text), util::kMessageCaption, util::MessageButtons::Ok,
                          util::MessageIcon::None);
}

}  // namespace vellumora::pages
