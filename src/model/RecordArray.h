#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/TextLimits.h"
#include "util/Win32File.h"

namespace vellumora::model {

// How large a record list may be. A list takes at most max_list_bytes in its file (int32 count,
// then each record's int32 length and bytes) and as much in memory (kHeldRecordBytes for each
// record besides its bytes): the writer writes no larger list, and the reader refuses one
// before it reads the records, so that a file claiming millions of records or gigabytes of text
// costs neither the memory nor the time it claims.
struct RecordListLimits {
  // What a record takes in memory besides its bytes (the text object that holds them).
  static constexpr int64_t kHeldRecordBytes = 32;

  int64_t max_list_bytes = std::numeric_limits<int32_t>::max();
  int32_t max_text_bytes = kMaxTextBytes;  // of each record

  // Whether count records of text_bytes bytes in all keep within the limits.
  bool Fits(int64_t count, int64_t text_bytes) const;
};

// The record texts of a Multiple project, one label text each, in order.
class RecordArray {
 public:
  // Adds a copy of the text with every carriage return removed.
  void Append(std::string_view text);
  void Clear() { texts_.clear(); }
  // Adds the bytes as they are (a record read, or kept untouched, keeps its carriage returns).
  void AppendBytes(std::string bytes) { texts_.push_back(std::move(bytes)); }
  // Inserts the bytes as they are before position index (0..Count()).
  void InsertBytes(int32_t index, std::string bytes) {
    texts_.insert(texts_.begin() + index, std::move(bytes));
  }
  void Remove(int32_t index) { texts_.erase(texts_.begin() + index); }
  void Reserve(int32_t count) { texts_.reserve(static_cast<size_t>(count)); }

  int32_t Count() const { return static_cast<int32_t>(texts_.size()); }
  bool Empty() const { return texts_.empty(); }
  const std::string& operator[](int32_t index) const { return texts_[static_cast<size_t>(index)]; }
  std::string& operator[](int32_t index) { return texts_[static_cast<size_t>(index)]; }
  std::vector<std::string>::const_iterator begin() const { return texts_.begin(); }
  std::vector<std::string>::const_iterator end() const { return texts_.end(); }

  // Removes every carriage return from every record.
  void RemoveCarriageReturns();

  // The record list's file form: int32 count, then each record as int32 length and bytes.
  // Reading replaces the list; it fails on a negative count, a count or length beyond the
  // bytes left, a list or record beyond the limits, or a short file (the records read so far
  // stay). Writing fails, writing nothing, for a list or record beyond the limits.
  bool Read(util::Win32File& file, const RecordListLimits& limits = {});
  bool Write(util::Win32File& file, const RecordListLimits& limits = {}) const;

  bool operator==(const RecordArray&) const = default;

 private:
  std::vector<std::string> texts_;
};

}  // namespace vellumora::model
