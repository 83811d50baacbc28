#include "tools/record_manager/RecordTextEdit.h"

#include "tools/record_manager/RecordListEdits.h"

namespace vellumora::tools {

std::string_view RecordTextEdit::Refusal(const QString& shown) {
  return shown.isEmpty() ? kNoText : std::string_view();
}

std::string RecordTextEdit::Result(const QString& shown) const {
  if (!stored_.IsEdited(shown)) return stored_.Bytes();
  return WithoutCarriageReturns(shown.toUtf8().toStdString());
}

}  // namespace vellumora::tools
