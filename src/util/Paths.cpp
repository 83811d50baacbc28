/*
 * Converts between stored names with "\" separators and native paths with "/", and builds, splits
 * and creates folder paths; all of it is string work except CreateDirectoryPath, which calls mkdir
 * once per part.
 */
#include "util/Paths.h"

#include <sys/stat.h>

#include <algorithm>

namespace vellumora::util {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string NativePath(std::string_view stored) {
  std::string path(stored);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string StoredPath(std::string_view native) {
  std::string path(native);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

bool IsAbsoluteStoredName(std::string_view name) {
  // A drive counts wherever ":\" appears, so "C:\data" is absolute while "data\x" is not.
  return (!name.empty() && name.front() == '/') || name.find(":\\") != std::string_view::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
  }
  return true;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string path(folder);
  path += '/';
  path += name;
  return path;
}

std::string FolderOfPath(std::string_view path) {
  // Either separator counts: "a/b\c" gives "a/b".
  size_t last = path.find_last_of("\\/");
  return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last));
}

void CreateDirectoryPath(std::string_view base, std::string_view relative) {
  std::string path(base);
  size_t start = 0;
  while (start < relative.size()) {
    size_t end = start;
    while (end < relative.size() && !IsSeparator(relative[end])) ++end;
    // Two separators in a row, as in "a//b", stop the loop after base/a is created.
    if (end == start) return;
    path += '/';
    path += relative.substr(start, end - start);
    ::mkdir(path.c_str(), 0777);
    start = end + 1;
  }
}

}  // namespace vellumora::util
