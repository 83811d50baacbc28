#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editors/EditEnding.h"
#include "model/Base.h"
#include "model/Zorder.h"
#include "model/ZorderTexts.h"

namespace vellumora::editors {

// The z-order editor's rules apart from its window: one row per label item, in drawing order
// (bottom first). Moving a row swaps its position with its neighbour's; OK writes the
// positions and ends with OK only when one of them changed.
class ZorderEditor {
 public:
  static constexpr const char* kHelpTopic = "property/basic/zorder.htm";
  static constexpr const char* kNoSelection = "Please select a property for moving.";

  struct Row {
    int16_t item = 0;
    int16_t position = 0;
    model::ZorderItemText text;  // name, number and use as the project describes the item
  };

  // project names the items and says which are used; the positions are the record's.
  ZorderEditor(model::Zorder& zorder, const model::Base& project);

  const std::vector<Row>& Rows() const { return rows_; }
  // Moves the row up or down one place; the answer is the row it ends on, which stays the
  // selected one. The first row up and the last down stay where they are. No row selected
  // (-1 or outside the list): the message to show, and nothing moves.
  int32_t MoveUp(int32_t selected, std::string* refusal);
  int32_t MoveDown(int32_t selected, std::string* refusal);
  // Writes each row's position into the record: kWritten when one changed, else kCancelled.
  EditEnding Confirm();

 private:
  int32_t Move(int32_t selected, int32_t step, std::string* refusal);
  void Sort();

  model::Zorder& zorder_;
  std::vector<Row> rows_;
};

}  // namespace vellumora::editors
