#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellumora::tools {

// One file of an update folder: its path below the folder ("/" between the parts) and size.
struct UpdateFile {
  std::string name;
  uint64_t size = 0;
  // The spelling of a local file that matched the name in another case: the download replaces
  // that file rather than making a second one beside it.
  std::string local_name;
};

// Files of an update folder, sorted by name without regard to case (ASCII letters), each name
// once: the server's and the local side meet in this order.
class UpdateFileList {
 public:
  // The index of the file of that name (found) or where it would be inserted.
  size_t Find(std::string_view name, bool* found) const;
  // Backslashes become "/"; a name already there keeps its entry (and size).
  void Insert(std::string name, uint64_t size, std::string local_name = {});
  void Clear() { files_.clear(); }

  size_t Size() const { return files_.size(); }
  bool Empty() const { return files_.empty(); }
  const UpdateFile& operator[](size_t i) const { return files_[i]; }
  auto begin() const { return files_.begin(); }
  auto end() const { return files_.end(); }
  // The sizes added up, held at the largest value rather than wrapped around.
  uint64_t TotalSize() const;

  // <0, 0, >0 as a sorts before, with or after b, ignoring the case of ASCII letters.
  static int Compare(std::string_view a, std::string_view b);

 private:
  std::vector<UpdateFile> files_;
};

// a + b, or the largest value when that does not fit: byte counts never wrap around.
uint64_t AddSizes(uint64_t a, uint64_t b);

// 1234567 as "1,234,567": groups of three below the millions, the millions as they are.
std::string FormatThousands(uint64_t number);

}  // namespace vellumora::tools
