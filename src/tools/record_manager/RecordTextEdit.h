#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "controls/StoredText.h"

namespace vellumora::tools {

// The "Edit the record" dialog's text: the record's bytes shown decoded, and on OK either a
// refusal (an empty text) or the bytes to store, which are the record's own bytes as long as
// the user changed nothing.
class RecordTextEdit {
 public:
  static constexpr const char* kNoText = "Please input text for the record";

  explicit RecordTextEdit(std::string_view bytes) : stored_(bytes) {}

  const QString& Shown() const { return stored_.Shown(); }
  // kNoText for an empty text, else empty.
  static std::string_view Refusal(const QString& shown);
  // The bytes for what the edit shows: the stored bytes when untouched, otherwise the text in
  // UTF-8 without carriage returns.
  std::string Result(const QString& shown) const;

 private:
  controls::StoredText stored_;
};

}  // namespace vellumora::tools
