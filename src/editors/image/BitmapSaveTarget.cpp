/*
 * Runs a save dialog for a bitmap file, starting in the folder a settings getter returns. It
 * refuses a path inside the program's folder, then stores the chosen folder through the settings
 * setter and returns the path.
 */
#include "editors/image/BitmapSaveTarget.h"

#include "controls/ProjectQuestions.h"

namespace vellumora::editors {

std::optional<std::string> ChooseBitmapSaveTarget(controls::FileDialogService* files,
                                                  util::MessageBoxService* messages,
                                                  LoadFolder load, SaveFolder save) {
  // Without a file dialog service there is no way to choose, so no target is given.
  if (files == nullptr) return std::nullopt;
  controls::FileDialogRequest request;
  request.kind = controls::FileDialogKind::kSave;
  request.title = "Save As";
  request.filter = "bitmap file (*.bmp)|*.bmp|all file (*.*)|*.*||";
  request.default_extension = "bmp";
  request.overwrite_prompt = true;
  {
    settings::SettingsFile settings;
    // Only an existing settings file is read; otherwise the initial folder stays unset. load is a
    // member-function pointer called on this settings object.
    if (settings.OpenExisting()) request.initial_folder = (settings.*load)();
  }
  const controls::FileDialogResult chosen = files->Run(request);
  if (!chosen.accepted) return std::nullopt;
  // With a message box service the guard shows its refusal message; without one the same check is
  // made with no message.
  const bool refused = messages != nullptr ? controls::GuardAppDirectory(chosen.path, *messages)
                                           : controls::IsInsideAppDirectory(chosen.path);
  if (refused) return std::nullopt;
  {
    settings::SettingsFile settings;
    // The folder is remembered only for an accepted, allowed path, and the setter's result is
    // ignored.
    if (settings.OpenExisting()) (settings.*save)(chosen.folder);
  }
  return chosen.path;
}

}  // namespace vellumora::editors
