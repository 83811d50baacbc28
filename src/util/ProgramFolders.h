#pragma once

#include <string>
#include <string_view>

namespace vellumora::util {

// The program's folders, all below the folder of the running executable. Paths are native
// ("/" separators) without a trailing separator.

// The executable's folder (read from /proc/self/exe once); empty when it cannot be found.
// Tests point it elsewhere with SetModuleDirectoryForTesting.
std::string ModuleDirectory();
// Replaces the executable's folder for the rest of the process (an empty folder restores the
// real one). For tests, which run from their own build folders.
void SetModuleDirectoryForTesting(std::string_view folder);

std::string ImagesDirectory();   // bin/images
std::string LibraryDirectory();  // bin/images/library
std::string UpdateDirectory();   // bin/images/update
std::string PatternDirectory();  // bin/images/update/pattern
std::string GroupDirectory();    // bin/images/update/group
std::string FilesDirectory();    // bin/files (new-project templates)
std::string SettingDirectory();  // Setting (the settings file)
std::string HelpDirectory();     // help (topic pages below help/htm)

// The page file of a help topic such as "options/general.htm": help/htm/<topic>.
std::string HelpTopicPath(std::string_view topic);

// True when the path lies in the library folder (ASCII case-insensitive, as the program always
// compared it).
bool IsInLibraryDirectory(std::string_view path);

}  // namespace vellumora::util
