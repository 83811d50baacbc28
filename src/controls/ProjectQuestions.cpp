/*
 * Asks whether to save a modified project, and decides whether a chosen path lies inside the
 * program's own folder. IsInsideAppDirectory puts the module folder and the path into canonical
 * form with CanonicalText and compares the two as text. GuardAppDirectory adds the warning box to
 * that check.
 */
#include "controls/ProjectQuestions.h"

#include <filesystem>
#include <system_error>

#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace vellumora::controls {
namespace {

// The canonical form of a path that may not exist (links and "." / ".." resolved as far as
// the path exists), without a trailing separator.
std::string CanonicalText(std::string_view path) {
  std::error_code error;
  std::filesystem::path canonical =
      std::filesystem::weakly_canonical(std::filesystem::path(util::NativePath(path)), error);
  // When weakly_canonical fails, the native path text is compared as given instead.
  std::string text = error ? util::NativePath(path) : canonical.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

util::MessageResult ConfirmSaveProject(std::string_view kind, util::MessageBoxService& messages,
                                       bool modified) {
  if (!modified) return util::MessageResult::No;
  std::string text = "Save change of the " + std::string(kind) + " project?";
  return messages.Show(text, util::kMessageCaption, util::MessageButtons::YesNoCancel,
                       util::MessageIcon::Question);
}

bool IsInsideAppDirectory(std::string_view path) {
  std::string module = util::ModuleDirectory();
  if (module.empty() || path.empty()) return false;
  std::string folder = CanonicalText(module);
  std::string target = CanonicalText(path);
  // A root folder has no separator to match after it, so every other absolute path counts as
  // inside it.
  if (folder == "/") return target.size() > 1 && target.front() == '/';
  // The separator check keeps a sibling such as /app2 from matching /app, and equal paths fail the
  // size test.
  return target.size() > folder.size() && target.starts_with(folder) &&
         target[folder.size()] == '/';
}

bool GuardAppDirectory(std::string_view path, util::MessageBoxService& messages) {
  if (!IsInsideAppDirectory(path)) return false;
  messages.Show(kAppDirectoryRefused, util::kMessageCaption, util::MessageButtons::Ok,
                util::MessageIcon::Warning);
  return true;
}

}  // namespace vellumora::controls
