#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/record_manager/AddRecordRules.h"
#include "tools/record_manager/RecordListEdits.h"

namespace vellumora::tools {

// A record typed in "Add a new record", with the place chosen for it.
struct NewRecord {
  std::string text;  // UTF-8 as typed
  AddPosition position = AddPosition::kLast;
};

// What the record manager's rules ask of its window: the list's selection, the three
// sub-dialogs, the path shown, the enable states, and the end of the dialog.
class RecordManagerView {
 public:
  virtual ~RecordManagerView() = default;

  // Selected list positions, ascending.
  virtual std::vector<int> SelectedRows() const = 0;
  // Selects exactly these positions and brings scroll_to into view (-1: no scrolling).
  virtual void SelectRows(const std::vector<int>& rows, int scroll_to) = 0;
  // The sub-dialogs; nothing when cancelled.
  virtual std::optional<NewRecord> RunAddRecord(const AddRecordRules& rules) = 0;
  virtual std::optional<std::string> RunEditRecord(const std::string& bytes) = 0;
  virtual std::optional<ShowMode> RunImportRecords() = 0;
  // The open file's path (file mode).
  virtual void ShowPath(const std::string& path) = 0;
  // The add, edit and delete buttons and the move strip.
  virtual void EnableEditing(bool enable) = 0;
  // Ends the dialog: accepted (OK) or cancelled.
  virtual void End(bool accepted) = 0;
};

}  // namespace vellumora::tools
