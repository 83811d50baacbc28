// The tools of the Help and Tools menus opened from the running program, through its real
// start-up and modal loop: the About box, the record-size table (listed only while Shift is
// held) and the batch re-saver, each closed again with Escape.

#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "MenuDriver.h"
#include "ProgramRun.h"
#include "controls/ControlId.h"
#include "pages/MenuCommands.h"
#include "support/TempProgramFolder.h"
#include "tools/about/DlgAbout.h"
#include "tools/record_size/DlgFileSize.h"
#include "tools/resaver/DlgResaveImage.h"

namespace vellumora::app {
namespace {

using testing::ModalOf;
using testing::PopupPicker;
using testing::RunningSheet;

constexpr int kToolsItem = 2;
constexpr int kHelpItem = 3;

QString Id(int command) { return QString::number(command); }

bool HasCommand(const std::vector<std::pair<QString, bool>>& seen, int command) {
  for (const auto& [name, enabled] : seen)
    if (name == Id(command)) return true;
  return false;
}

// Clicks a menu-bar item, holding the modifiers, and picks the command on the path.
bool Choose(SheetMain& sheet, int item, std::vector<QString> path,
            Qt::KeyboardModifiers modifiers = {},
            std::vector<std::pair<QString, bool>>* seen = {}) {
  PopupPicker picker(std::move(path));
  QTest::mouseClick(&sheet, Qt::LeftButton, modifiers, sheet.MenuRects()[item].center());
  if (seen != nullptr) *seen = picker.Seen();
  return picker.Picked();
}

TEST(ToolsInTheProgram, AboutRecordSizesAndResaverOpenFromTheMenus) {
  vellumora::testing::TempProgramFolder program;
  bool finished = false;
  QString about_title;
  int size_rows = 0;
  QString resaver_title;
  std::vector<std::pair<QString, bool>> help_plain;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    {
      ModalOf<tools::DlgAbout> about([&](tools::DlgAbout* dialog) {
        about_title = dialog->windowTitle();
        QTest::keyClick(dialog, Qt::Key_Escape);
      });
      ASSERT_TRUE(Choose(*sheet, kHelpItem, {Id(pages::kCmdAbout)}, {}, &help_plain));
      QTRY_VERIFY(about.Appeared());
    }
    // Without Shift the Help menu has no "Test size"; with it, it opens the table.
    EXPECT_TRUE(HasCommand(help_plain, pages::kCmdAbout));
    EXPECT_FALSE(HasCommand(help_plain, pages::kCmdTestSize));
    {
      ModalOf<tools::DlgFileSize> sizes([&](tools::DlgFileSize* dialog) {
        size_rows =
            controls::FindControl<QTableWidget>(dialog, tools::DlgFileSize::kListId)->rowCount();
        QTest::keyClick(dialog, Qt::Key_Escape);
      });
      ASSERT_TRUE(Choose(*sheet, kHelpItem, {Id(pages::kCmdTestSize)}, Qt::ShiftModifier));
      QTRY_VERIFY(sizes.Appeared());
    }
    {
      ModalOf<tools::DlgResaveImage> resaver([&](tools::DlgResaveImage* dialog) {
        resaver_title = dialog->windowTitle();
        QTest::keyClick(dialog, Qt::Key_Escape);
      });
      ASSERT_TRUE(Choose(*sheet, kToolsItem, {"Assistant", Id(pages::kCmdResaveImages)}));
      QTRY_VERIFY(resaver.Appeared());
    }
    sheet->close();
    finished = true;
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(finished);
  EXPECT_EQ(about_title, "About");
  EXPECT_EQ(size_rows, 25);
  EXPECT_EQ(resaver_title, "Resave images as bitmap files");
}

}  // namespace
}  // namespace vellumora::app
