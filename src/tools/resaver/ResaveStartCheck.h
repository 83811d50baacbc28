#pragma once

#include <string>

namespace vellumora::tools {

inline constexpr const char* kSelectTarget = "Please select target directory for saving.\n";
inline constexpr const char* kNoFileToResave = "There is no file to be resaved.\n";
inline constexpr const char* kTargetIsSource =
    "Target directory must be diffrent from source directory.\n";
inline constexpr const char* kTargetInsideSource =
    "Target directory can not be sub-directory of source directory.\n";
inline constexpr const char* kTargetContainsSource =
    "Target directory can not be parent-directory of source directory.\n";

// The checks before a run, in order: a target is chosen, there are files, and the target is
// neither the source, nor inside it, nor a folder that holds it (the root holds every
// folder). Folders are compared by their canonical paths. The refusal to show, or "".
std::string CheckResaveStart(const std::string& source, const std::string& target,
                             size_t file_count);

// The same folder rule for the saving folder once it exists (it may be a link): "" when it is
// apart from the source.
std::string CheckSavingFolder(const std::string& source, const std::string& saving_folder);

// The question before the saving folder is emptied.
std::string ClearFolderQuestion(const std::string& saving_folder);

}  // namespace vellumora::tools
