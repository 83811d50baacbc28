#pragma once

#include <cstdint>

namespace vellumora::pages {

// Where the record position dialog puts a new record, as its buttons store it.
enum class RecordPosition : int32_t {
  kFirst = 0,
  kBeforeCurrent = 1,
  kAfterCurrent = 2,
  kLast = 3
};

// The record position dialog's rules for a list of `count` records whose record `current`
// (0-based) is shown: only the choices that differ from one another are offered.
class RecordPositionRules {
 public:
  RecordPositionRules(int32_t current, int32_t count) : current_(current), count_(count) {}

  bool Enabled(RecordPosition position) const;
  // The list index the new record takes: 0, the current index, the one after it, or the end;
  // always within 0..count.
  int32_t InsertIndex(RecordPosition position) const;

 private:
  int32_t current_;
  int32_t count_;
};

}  // namespace vellumora::pages
