#pragma once

#include <string>
#include <string_view>

namespace vellumora::tools {

// The "Edit the record" dialog's rules: the record's bytes go into the editor, and on OK the
// editor's bytes (the record's own while the user changed nothing, see LabelRichEdit::Text)
// are either refused or become the bytes to store.
class RecordTextEdit {
 public:
  static constexpr const char* kNoText = "Please input text for the record";

  explicit RecordTextEdit(std::string_view bytes) : bytes_(bytes) {}

  const std::string& Bytes() const { return bytes_; }
  // kNoText for an empty text, kRecordTooLong for one no file may hold, else empty.
  static std::string_view Refusal(std::string_view text);
  // The bytes to store for what the editor gives back: the record's bytes when they are the
  // same, otherwise the edited text without carriage returns.
  std::string Result(std::string_view edited) const;

 private:
  std::string bytes_;
};

}  // namespace vellumora::tools
