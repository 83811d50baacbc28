#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellumora::tools {

// Path helpers of the re-saver. Folder texts are native paths ("/" separators); relative names
// inside the source folder are written with "/" too.

// The text after the last separator, the whole text when there is none ("" for "").
std::string LastPathComponent(std::string_view path);
// The last component without its extension: the text between the last separator and the last
// dot ("photo" for "sub/photo.jpg"), to the end when the component has no dot.
std::string FileTitleOf(std::string_view path);

// How two folders lie to each other, judged on their canonical paths (links resolved, "." and
// ".." folded; a part that does not exist yet is taken as written), component by component and
// with case.
enum class FolderRelation { kApart, kSame, kInside, kContains };
// Where `folder` lies relative to `other`: kInside when folder is below other, kContains when
// other is below folder.
FolderRelation RelateFolders(const std::string& folder, const std::string& other);

// Removes everything below the folder (and the folder itself when asked). Links are removed as
// links, never followed; failures are skipped. Depth is bounded so that no tree can exhaust
// the stack.
void DeleteFolderContents(const std::string& folder, bool remove_folder);

// The whole file in memory, or nothing when it cannot be opened as a regular file (links are
// not followed), is larger than `cap` bytes, or a read fails.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, uint64_t cap);
// Writes the bytes to a temporary file beside the path and renames it over the path; on any
// failure the temporary file is removed and an existing file at the path is untouched.
bool WriteFileReplacing(const std::string& path, const uint8_t* bytes, size_t size);

}  // namespace vellumora::tools
