// The record-size table as the diagnostic window lists it.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include "controls/ControlId.h"
#include "tools/record_size/DlgFileSize.h"

namespace vellumora::tools {
namespace {

QStringList Row(QTableWidget* list, int row) {
  QStringList cells;
  // Each item is dereferenced without a check, so every row read here must have an item in all
  // three columns, separator rows included.
  for (int column = 0; column < 3; ++column) cells << list->item(row, column)->text();
  return cells;
}

// Row 1 is a separator row whose three cells hold empty text. A "-" in the third column marks a
// record with no second size. The header of the third column reads as the text "106".
TEST(DlgFileSize, ListsTheFixedTableWithSeparatorsAndDashes) {
  DlgFileSize dialog({});
  EXPECT_EQ(dialog.windowTitle(), "File size");
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* list = controls::FindControl<QTableWidget>(&dialog, DlgFileSize::kListId);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rowCount(), 25);
  EXPECT_EQ(list->model()->headerData(2, Qt::Horizontal).toString(), "106");
  struct Case {
    int row;
    QStringList cells;
  };
  const Case cases[] = {
      {0, {"Project", "24", "144"}}, {1, {"", "", ""}},
      {3, {"Zorder", "400", "-"}},   {9, {"Border", "4376", "176"}},
      {12, {"Mark", "21", "-"}},     {21, {"BaseFormat", "8504", "3584"}},
      {24, {"float", "4", "-"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Row(list, c.row), c.cells) << c.row;
  // The first and third columns must share one width, and three such widths must fit inside the
  // viewport, so no column is pushed out of view.
  EXPECT_EQ(list->columnWidth(0), list->columnWidth(2));
  EXPECT_LE(3 * list->columnWidth(0), list->viewport()->width());
}

}  // namespace
}  // namespace vellumora::tools
