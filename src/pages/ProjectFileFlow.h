#pragma once

#include <string>
#include <string_view>

#include "controls/FileDialogService.h"
#include "pages/PageServices.h"
#include "util/MessageBoxService.h"

namespace vellumora::settings {
class SettingsFile;
}

namespace vellumora::pages {

class MainPage;

// What the project pages' file commands differ in: the question asked before a command that
// replaces the open project, the file dialog's filter and default extension, and where the last
// folder of the kind is kept in the settings.
struct ProjectFileKind {
  std::string save_question;  // "Save change of the Single project?"
  const char* filter = "";
  const char* extension = "";
  std::string (settings::SettingsFile::*load_last_folder)() = nullptr;
  bool (settings::SettingsFile::*save_last_folder)(std::string_view) = nullptr;
};

// What New, Open and Save as share before their own work: the save question (only when the page
// is modified), the file dialog of that kind in the last folder, the program-folder guard, the
// save the question asked for, and the folder remembered. False when one of them stopped the
// command (a failed save stops Open and New, not Save as); the chosen path is given back once
// all of them passed.
bool ChooseProjectFile(MainPage& page, const PageServices& services, const ProjectFileKind& kind,
                       controls::FileDialogKind dialog, const char* title, std::string& path,
                       controls::FileDialogResult& chosen);

// The page's save question alone: Yes saves (false when that failed), No goes on, Cancel stops.
// Nothing is asked when the page is not modified.
bool SaveChangesAsked(MainPage& page, const PageServices& services, const std::string& question);

// The template folder is the program's own: a project there would be written over the shipped
// template, so no save may land in it.
bool IsInTemplateFolder(const std::string& path);

// A message with the caption "Message" and OK.
void ShowPageMessage(const PageServices& services, std::string_view text);

}  // namespace vellumora::pages
