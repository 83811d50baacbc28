// The move strip of the record manager's window, in both modes: each of its six buttons takes
// the selected records (one or several) by its offset, clamped at the ends of the list, and
// every other record keeps its order; the selection and the scrolled row follow the records.

#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "RecordManagerWindowFixture.h"

namespace vellumora::tools {
namespace {

constexpr int kCount = 25;

// "r00" ... "r24".
RecordTexts Numbered() {
  RecordTexts records;
  for (int i = 0; i < kCount; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "r%02d", i);
    records.push_back(name);
  }
  return records;
}

struct StripButton {
  int command;
  int offset;  // before clamping
};
constexpr StripButton kStrip[] = {
    {RecordManager::kCmdTop, -kCount}, {RecordManager::kCmdUp10, -10},
    {RecordManager::kCmdUp1, -1},      {RecordManager::kCmdDown1, 1},
    {RecordManager::kCmdDown10, 10},   {RecordManager::kCmdBottom, kCount},
};

bool RowVisible(QTableView* list, int row) {
  QRect shown = list->visualRect(list->model()->index(row, 0));
  return shown.isValid() && list->viewport()->rect().contains(shown.center());
}

using RecordManagerMoves = RecordManagerWindowTest;

TEST_F(RecordManagerMoves, EveryButtonMovesTheSelectionAndKeepsTheOthersInOrder) {
  const RecordTexts records = Numbered();
  const std::vector<std::vector<int>> selections = {
      {0},    {1},     {12},     {23},           {24},      {0, 1},
      {3, 4}, {0, 24}, {23, 24}, {2, 9, 10, 20}, {5, 6, 7}, {11, 13},
  };
  for (ManagerMode mode : {ManagerMode::kProject, ManagerMode::kFile}) {
    for (const std::vector<int>& selected : selections) {
      for (const StripButton& button : kStrip) {
        SCOPED_TRACE(::testing::Message()
                     << ModeName(mode) << ", button " << button.command << ", first selected "
                     << selected.front() << " of " << selected.size());
        DlgMngRecord dialog(Services());
        Start(dialog, mode, records);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.SelectRows(selected, -1);
        ClickStrip(dialog, button.command);

        const int offset =
            std::clamp(button.offset, -selected.front(), kCount - 1 - selected.back());
        const RecordTexts& list = List(dialog);
        ASSERT_EQ(list.size(), records.size());
        std::vector<int> moved;
        for (int p : selected) {
          moved.push_back(p + offset);
          EXPECT_EQ(list[p + offset], records[p]);
        }
        // The records nobody selected keep their order in the places left.
        RecordTexts others_before;
        RecordTexts others_after;
        for (int p = 0; p < kCount; ++p) {
          if (!std::binary_search(selected.begin(), selected.end(), p)) {
            others_before.push_back(records[p]);
          }
          if (!std::binary_search(moved.begin(), moved.end(), p)) others_after.push_back(list[p]);
        }
        EXPECT_EQ(others_after, others_before);
        EXPECT_EQ(dialog.SelectedRows(), moved);
        EXPECT_EQ(dialog.Manager().IsModified(), offset != 0);
        const int leading = offset > 0 ? moved.back() : moved.front();
        EXPECT_TRUE(RowVisible(dialog.List(), leading)) << leading;
      }
    }
  }
}

// As seen by a user: after sorting, the second last record sent to the top leaves the first
// record second, not second last; and it comes back with "to bottom".
TEST_F(RecordManagerMoves, ToTopAfterASortKeepsTheFirstRecordNearTheTop) {
  const RecordTexts records = {"Mira\nCole", "Ada\nQuill", "Tomas\nReed", "Jon\nHale",
                               "Lena\nRoth"};
  for (ManagerMode mode : {ManagerMode::kProject, ManagerMode::kFile}) {
    SCOPED_TRACE(ModeName(mode));
    DlgMngRecord dialog(Services());
    Start(dialog, mode, records);
    dialog.Manager().RunCommand(RecordManager::kCmdAscendLine1);
    ASSERT_EQ(List(dialog),
              (RecordTexts{"Ada\nQuill", "Jon\nHale", "Lena\nRoth", "Mira\nCole", "Tomas\nReed"}));
    dialog.SelectRows({3}, 3);
    ClickStrip(dialog, RecordManager::kCmdTop);
    EXPECT_EQ(List(dialog),
              (RecordTexts{"Mira\nCole", "Ada\nQuill", "Jon\nHale", "Lena\nRoth", "Tomas\nReed"}));
    EXPECT_EQ(dialog.SelectedRows(), std::vector<int>{0});
    ClickStrip(dialog, RecordManager::kCmdBottom);
    EXPECT_EQ(List(dialog),
              (RecordTexts{"Ada\nQuill", "Jon\nHale", "Lena\nRoth", "Tomas\nReed", "Mira\nCole"}));
    EXPECT_EQ(dialog.SelectedRows(), std::vector<int>{4});
  }
}

}  // namespace
}  // namespace vellumora::tools
