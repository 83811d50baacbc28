#pragma once

namespace vellumora::editors {

// How an editor's OK ends: refused (the dialog stays open after saying why), nothing changed
// (the dialog ends as cancelled), or the record was written (the dialog ends with OK).
enum class EditEnding { kStayOpen, kCancelled, kWritten };

}  // namespace vellumora::editors
