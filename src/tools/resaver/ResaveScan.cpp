/*
 * Lists the source folder's image files whose extensions match the checked types, and summarizes
 * how many were found of each. Walker lists one folder at a time: it sorts file names case-folded
 * and drops each file into the list for its extension, then recurses into sorted sub-folders when
 * asked. ScanSource then joins the lists extension by extension, so every gif comes before every
 * jpg whatever folder it is in. It also builds a summary such as "gif=3, jpg=2".
 */
#include "tools/resaver/ResaveScan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "tools/resaver/ResavePaths.h"

namespace vellumora::tools {
namespace {

namespace fs = std::filesystem;

// Folders nested deeper than this are not searched.
constexpr int kMaxScanDepth = 256;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The same order as a listing sorted by name, case folded first.
bool NameBefore(const std::string& a, const std::string& b) {
  // Example: "A" sorts before "b" because "a" < "b". "A" and "a" fold alike, so the byte order
  // puts "A" first.
  const std::string la = Lower(a);
  const std::string lb = Lower(b);
  return la != lb ? la < lb : a < b;
}

struct Walker {
  const std::vector<std::string>& extensions;   // lower case
  std::vector<std::vector<std::string>> found;  // one list per extension

  // Lists one folder; its files go before its sub-folders' files.
  void Walk(const fs::path& folder, const std::string& relative, bool recurse, int depth) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    for (; it != fs::directory_iterator(); it.increment(error)) {
      if (error) break;
      // symlink_status does not follow links, so a link is neither a regular file nor a directory
      // here and is skipped.
      const fs::file_status status = it->symlink_status(error);
      if (error) continue;
      std::string name = it->path().filename().string();
      if (fs::is_regular_file(status)) {
        files.push_back(std::move(name));
      } else if (fs::is_directory(status)) {
        folders.push_back(std::move(name));
      }
    }
    std::sort(files.begin(), files.end(), NameBefore);
    for (const std::string& name : files) {
      const size_t dot = name.find_last_of('.');
      // A name with no dot has no extension and is never listed.
      if (dot == std::string::npos) continue;
      const std::string extension = Lower(std::string_view(name).substr(dot + 1));
      for (size_t i = 0; i < extensions.size(); ++i) {
        // relative already ends in "/" below the top folder, so "sub/" plus "a.gif" gives
        // "sub/a.gif".
        if (extension == extensions[i]) found[i].push_back(relative + name);
      }
    }
    // A folder at the depth limit still has its files listed, but its sub-folders are not entered.
    if (!recurse || depth >= kMaxScanDepth) return;
    std::sort(folders.begin(), folders.end(), NameBefore);
    for (const std::string& name : folders) {
      Walk(folder / name, relative + name + "/", true, depth + 1);
    }
  }
};

}  // namespace

ResaveScanResult ScanSource(const std::string& source_folder, const ResaveOptions& options) {
  ResaveScanResult result;
  // An empty path, or one ending in "/" (whose last component is empty), gives an empty result
  // with an empty summary.
  if (source_folder.empty() || LastPathComponent(source_folder).empty()) return result;
  const std::vector<std::string> extensions = SourceExtensions(options);
  if (extensions.empty()) return result;
  Walker walker{extensions, std::vector<std::vector<std::string>>(extensions.size())};
  walker.Walk(fs::path(source_folder), "", options.include_sub_folders, 0);
  for (size_t i = 0; i < extensions.size(); ++i) {
    const std::vector<std::string>& files = walker.found[i];
    if (files.empty()) continue;
    result.summary += extensions[i] + "=" + std::to_string(files.size()) + ", ";
    result.files.insert(result.files.end(), files.begin(), files.end());
  }
  // Trims the trailing ", " left by the last entry.
  while (!result.summary.empty() &&
         (std::isspace(static_cast<unsigned char>(result.summary.back())) ||
          result.summary.back() == ',')) {
    result.summary.pop_back();
  }
  // When nothing matched, the summary is kNoImageFile instead of empty text.
  if (result.summary.empty()) result.summary = kNoImageFile;
  return result;
}

}  // namespace vellumora::tools
