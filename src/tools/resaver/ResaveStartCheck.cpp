/*
 * Turns the checks made before a re-save run into the message to show, or an empty string when the
 * run may go ahead; the target is refused when RelateFolders finds it the same as, inside or
 * around the source.
 */
#include "tools/resaver/ResaveStartCheck.h"

#include "tools/resaver/ResavePaths.h"

namespace vellumora::tools {

std::string CheckResaveStart(const std::string& source, const std::string& target,
                             size_t file_count) {
  // A missing target is reported before an empty file list, so with both missing the user is asked
  // for the target first.
  if (target.empty()) return kSelectTarget;
  if (file_count == 0) return kNoFileToResave;
  return CheckSavingFolder(source, target);
}

std::string CheckSavingFolder(const std::string& source, const std::string& saving_folder) {
  // The saving folder comes first in this call, so kInside means the saving folder lies within the
  // source.
  switch (RelateFolders(saving_folder, source)) {
    case FolderRelation::kSame:
      return kTargetIsSource;
    case FolderRelation::kInside:
      return kTargetInsideSource;
    case FolderRelation::kContains:
      return kTargetContainsSource;
    case FolderRelation::kApart:
      break;
  }
  return "";
}

std::string ClearFolderQuestion(const std::string& saving_folder) {
  return "All files and directories under directory:\n" + saving_folder +
         "\nwill be deleted,\ndo you still want to continue?\n";
}

}  // namespace vellumora::tools
