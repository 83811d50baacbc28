#pragma once

#include <string>
#include <string_view>

namespace vellumora::util {

// Stored names (record and settings files) keep the Windows program's "\" separators; the file
// system wants "/". These are the only places where one becomes the other.

// A stored name as a path the file system understands ("\" becomes "/").
std::string NativePath(std::string_view stored);
// A relative path as it is stored ("/" becomes "\").
std::string StoredPath(std::string_view native);
// A stored name is absolute when it begins with "/" or holds a drive (":\").
bool IsAbsoluteStoredName(std::string_view name);
// ASCII case-insensitive prefix test.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// folder + "/" + name (name alone when the folder is empty).
std::string JoinPath(std::string_view folder, std::string_view name);

// The part of a path before its last separator ("\" or "/"); empty when it has none.
std::string FolderOfPath(std::string_view path);

// Creates base/part1, base/part1/part2, ... for the parts of a relative path separated by
// "\" (or "/"); failures are ignored (the folder may exist). An empty part ends it.
void CreateDirectoryPath(std::string_view base, std::string_view relative);

}  // namespace vellumora::util
