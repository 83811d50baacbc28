// Tab through the Format page's cell grid: from cell to cell along a line and on to the next
// line, in the order the lines stand on the screen, also after lines were added, moved and
// deleted. The cells' buttons and the line radios are clicked, not tabbed through.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <string>
#include <vector>

#include "pages/format/FormatGrid.h"

namespace vellumora::pages {
namespace {

class FormatGridTabOrder : public ::testing::Test {
 protected:
  FormatGridTabOrder() {
    // Controls of the page before and after the grid, as the property rows and row buttons.
    before_ = new QLineEdit(&page_);
    grid_.Setup(&page_, QRect(30, 225, 510, 200), QSize(24, 24), 4096, [](int) {});
  }

  // Each cell shows its line and column as the lines stand now, "12" for line 1, cell 2.
  void Name() {
    for (int line = 0; line < grid_.Count(); ++line) {
      for (int k = 0; k < FormatGridRow::kCells; ++k) {
        grid_.Line(line).Edit(k)->setText(QString("%1%2").arg(line).arg(k));
      }
    }
  }

  // The texts of the grid's controls that Tab stops at, starting from the control before the
  // grid, in the order Tab visits them.
  std::vector<std::string> TabStops() const {
    std::vector<std::string> stops;
    for (QWidget* at = before_->nextInFocusChain(); at != before_; at = at->nextInFocusChain()) {
      if ((at->focusPolicy() & Qt::TabFocus) == 0) continue;
      auto* edit = qobject_cast<QLineEdit*>(at);
      stops.push_back(edit != nullptr ? edit->text().toStdString() : "button or radio");
    }
    return stops;
  }

  // Every cell by line and column, as Name() wrote them into the lines top to bottom.
  static std::vector<std::string> Cells(const std::vector<int>& lines) {
    std::vector<std::string> cells;
    for (int line : lines) {
      for (int k = 0; k < FormatGridRow::kCells; ++k) {
        cells.push_back(std::to_string(line) + std::to_string(k));
      }
    }
    return cells;
  }

  QWidget page_;
  QLineEdit* before_ = nullptr;
  FormatGrid grid_;
};

TEST_F(FormatGridTabOrder, CellByCellInScreenOrder) {
  ASSERT_EQ(grid_.AddRows(2), 1);
  ASSERT_EQ(grid_.AddRows(1), 1);
  Name();
  EXPECT_EQ(TabStops(), Cells({0, 1, 2}));

  // The last line moved to the top: Tab follows the lines where they now stand.
  ASSERT_EQ(grid_.Select(2), 1);
  ASSERT_EQ(grid_.MoveSelected(-1, false), 1);
  ASSERT_EQ(grid_.MoveSelected(-1, false), 1);
  EXPECT_EQ(TabStops(), Cells({2, 0, 1}));

  ASSERT_EQ(grid_.Select(1), 1);
  ASSERT_EQ(grid_.DeleteSelected(), 1);
  EXPECT_EQ(TabStops(), Cells({2, 1}));
}

}  // namespace
}  // namespace vellumora::pages
