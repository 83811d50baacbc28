#pragma once

#include <string>
#include <string_view>

namespace vellumora::tools {

// Where "Add a new record" puts the record.
enum class AddPosition : int { kFirst = 0, kBefore = 1, kAfter = 2, kLast = 3 };

// The rules of the "Add a new record" dialog, for a list of `count` records whose selection
// runs from first_selected to last_selected (first_selected = count and last_selected = -1
// when nothing is selected).
class AddRecordRules {
 public:
  static constexpr const char* kNoText = "Please input text for the new record.";

  AddRecordRules(int first_selected, int last_selected, int count)
      : first_(first_selected), last_(last_selected), count_(count) {}

  bool Enabled(AddPosition position) const;
  // The position chosen at first: the last one, which is always offered.
  static AddPosition Initial() { return AddPosition::kLast; }
  // An empty text is refused with kNoText, one longer than a record may be (carriage returns
  // aside) with kRecordTooLong; otherwise the refusal is empty.
  static std::string_view Refusal(std::string_view text);
  // The list position the new record takes.
  int InsertIndex(AddPosition position) const;

 private:
  int first_;
  int last_;
  int count_;
};

}  // namespace vellumora::tools
