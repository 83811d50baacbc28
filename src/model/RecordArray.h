#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/Win32File.h"

namespace vellumora::model {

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

  // The record list's file form: int32 count, then each record as int32 length and bytes.
  // Reading replaces the list; it fails on a negative count, a count or length beyond the
  // bytes left, a length above kMaxTextBytes, or a short file (the records read so far stay).
  // Writing fails, writing nothing, when a record is longer than kMaxTextBytes.
  bool Read(util::Win32File& file);
  bool Write(util::Win32File& file) const;

  bool operator==(const RecordArray&) const = default;

 private:
  std::vector<std::string> texts_;
};

}  // namespace vellumora::model
