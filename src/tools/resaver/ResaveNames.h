#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace vellumora::tools {

// The names one run of the re-saver has written below its saving folder, so that no file of the
// run replaces another's output: "As original" names of a.gif and a.png, or of x.png in two
// source folders saved into one, would otherwise meet. Names are relative to the saving folder
// ("sub/a.bmp") and compare exactly, as the file system does. Files that were there before the
// run are not protected: a file of the run that takes such a name on its own replaces it.
class ResaveNames {
 public:
  // The longest file name the file systems take (NAME_MAX), in bytes.
  static constexpr size_t kMaxFileNameBytes = 255;

  explicit ResaveNames(std::string saving_folder);

  // The name to save under: `wanted` itself unless this run has written it already; then the
  // first of title_1.ext, title_2.ext... in the same folder that this run has not written and
  // that nothing in the saving folder holds. A title is cut short (never inside a character)
  // where the file name would grow past kMaxFileNameBytes.
  std::string FreeName(const std::string& wanted);
  // Marks a name as written by this run.
  void MarkWritten(const std::string& name);

 private:
  bool Taken(const std::string& name) const;

  std::string saving_folder_;
  std::unordered_set<std::string> written_;
  // For each wanted name met twice: the number below which every numbered name is taken.
  std::unordered_map<std::string, int64_t> next_number_;
};

}  // namespace vellumora::tools
