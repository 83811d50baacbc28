/*
 * Keeps file lists sorted by a case-folded byte comparison, so Find is a binary search and Insert
 * adds each name once at its place; AddSizes keeps byte totals from wrapping and FormatThousands
 * prints them with commas.
 */
#include "tools/live_update/UpdateFileList.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace vellumora::tools {
namespace {

// Only ASCII A–Z fold; bytes 0x80 and up compare as they are.
unsigned char Folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

int UpdateFileList::Compare(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = Folded(a[i]);
    const unsigned char y = Folded(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With equal common parts the shorter name sorts first: "abc" before "ABCD".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

size_t UpdateFileList::Find(std::string_view name, bool* found) const {
  // lower_bound needs files_ sorted by Compare; Insert is the only way entries are added, and it
  // keeps that order.
  const auto at = std::lower_bound(
      files_.begin(), files_.end(), name,
      [](const UpdateFile& file, std::string_view key) { return Compare(file.name, key) < 0; });
  *found = at != files_.end() && Compare(at->name, name) == 0;
  return static_cast<size_t>(at - files_.begin());
}

void UpdateFileList::Insert(std::string name, uint64_t size, std::string local_name) {
  // Replaced before searching, so "a\\b" and "a/b" meet as one entry.
  std::replace(name.begin(), name.end(), '\\', '/');
  bool found = false;
  const size_t at = Find(name, &found);
  // A duplicate keeps the first entry's size and local_name.
  if (found) return;
  files_.insert(files_.begin() + static_cast<std::ptrdiff_t>(at),
                UpdateFile{std::move(name), size, std::move(local_name)});
}

uint64_t UpdateFileList::TotalSize() const {
  uint64_t total = 0;
  for (const UpdateFile& file : files_) total = AddSizes(total, file.size);
  return total;
}

uint64_t AddSizes(uint64_t a, uint64_t b) {
  // Example: max − 1 plus 5 gives max instead of 3.
  return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max()
                                                      : a + b;
}

std::string FormatThousands(uint64_t number) {
  const uint64_t millions = number / 1000000;
  // Example 1234567: millions 1, thousands 1234 − 1000 = 234, units 567, giving "1,234,567";
  // 5000000000 gives "5000,000,000".
  const uint64_t thousands = number / 1000 - millions * 1000;
  const uint64_t units = number % 1000;
  char text[64];
  if (millions != 0) {
    std::snprintf(
        text, sizeof text, "%llu,%03llu,%03llu", static_cast<unsigned long long>(millions),
        static_cast<unsigned long long>(thousands), static_cast<unsigned long long>(units));
  } else if (thousands != 0) {
    std::snprintf(text, sizeof text, "%llu,%03llu", static_cast<unsigned long long>(thousands),
                  static_cast<unsigned long long>(units));
  } else {
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(units));
  }
  return text;
}

}  // namespace vellumora::tools
