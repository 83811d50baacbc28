#pragma once

#include <cstdint>
#include <string>

#include "model/FormatCell.h"
#include "model/FormatRowArray.h"

namespace vellumora::editors {

// The format check dialog's rules apart from its window: which three rows it shows, which of
// its scroll buttons work, and what each cell box says.
class FormatCheckPaging {
 public:
  static constexpr const char* kHelpTopic = "project/format/checkerror.htm";
  static constexpr int kRowsShown = 3;

  explicit FormatCheckPaging(int row_count) : row_count_(row_count) {}

  int FirstShown() const { return first_; }
  // How many rows the table shows from the first shown one.
  int ShownCount() const;
  // With fewer than 4 rows everything fits and the scroll buttons are hidden.
  bool ScrollButtonsVisible() const { return row_count_ > kRowsShown; }
  bool CanScrollUp() const { return first_ > 0; }
  bool CanScrollDown() const { return row_count_ - first_ > kRowsShown; }
  // "Move rows down ..." and "Move rows up ...": three rows on or back.
  void ScrollDown();
  void ScrollUp();

  // The lines of one cell box.
  struct CellLines {
    std::string text;
    std::string kind;
    std::string leading;  // "Yes", "No", or "n/a" for the fifth cell
    std::string prezero;  // "Yes"/"No" for random digits, else "n/a"
    std::string letter_case;
    std::string gap;    // "%.2f (mm)"
    std::string error;  // the kind's parameter hint when the text is not valid for it
  };
  static CellLines DescribeCell(const model::FormatCell& cell, int column);

  // "Show error summary": where the first invalid cell is, or that there is none.
  static std::string ErrorSummary(const model::FormatRowArray& rows);

 private:
  int row_count_;
  int first_ = 0;
};

}  // namespace vellumora::editors
