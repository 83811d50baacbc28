#pragma once

#include <sys/types.h>

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace vellumora::tools {

// The outputs one run of the re-saver has written below its saving folder, so that no file of
// the run replaces another's output: "As original" names of a.gif and a.png, or of x.png in two
// source folders saved into one, would otherwise meet. Names are relative to the saving folder
// ("sub/a.bmp"). Outputs are told apart by the file they are (device and inode), not by their
// spelling alone: in a folder that folds letter case (a FAT stick, a CIFS share) A.bmp and a.bmp
// are one file, and a name that is a link lands on the file it leads to. Files that were there
// before the run are not protected: a file of the run that takes such a name on its own
// replaces it.
class ResaveNames {
 public:
  // The longest file name the file systems take (NAME_MAX), in bytes.
  static constexpr size_t kMaxFileNameBytes = 255;

  explicit ResaveNames(std::string saving_folder);

  // The name to save under: `wanted` itself unless a save under it would land on an output of
  // this run; then the first of title_1.ext, title_2.ext... in the same folder that this run
  // has not written and that nothing in the saving folder holds. A title is cut short (never
  // inside a character) where the file name would grow past kMaxFileNameBytes.
  std::string FreeName(const std::string& wanted);
  // Marks a name as written by this run, and the file it landed on as the run's output.
  void MarkWritten(const std::string& name);

 private:
  bool LandsOnOutput(const std::string& name) const;
  bool Taken(const std::string& name) const;

  std::string saving_folder_;
  std::unordered_set<std::string> written_;
  std::set<std::pair<dev_t, ino_t>> outputs_;  // the files written, as the file system knows them
  // For each wanted name met twice: the number below which every numbered name is taken.
  std::unordered_map<std::string, int64_t> next_number_;
};

}  // namespace vellumora::tools
