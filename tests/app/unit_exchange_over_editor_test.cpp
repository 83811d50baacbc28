// The place editor's ruler in the running program: the unit converter it shows takes input
// while the modal editor stays open, and still does once the editor has closed. Clicks go
// through the window system, which drops input to windows that a modal dialog blocks.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "MenuDriver.h"
#include "ProgramRun.h"
#include "app/QtSheetDialogs.h"
#include "controls/ControlId.h"
#include "controls/TextStatic.h"
#include "editors/place/DlgEditPlace.h"
#include "pages/single/SheetMainPgSingle.h"
#include "support/TempProgramFolder.h"
#include "tools/unit_converter/DlgUnitExchange.h"

namespace vellumora::app {
namespace {

using controls::FindControl;
using testing::ModalOf;

// Clicks the converter's calculate button as the user would and gives the result shown.
std::string Calculate(tools::DlgUnitExchange* converter, const char* value) {
  FindControl<QLineEdit>(converter, 1089)->setText(value);
  QWidget* button = FindControl(converter, 1090);
  const QPoint at = button->mapTo(converter, button->rect().center());
  QTest::mouseClick(converter->windowHandle(), Qt::LeftButton, {}, at);
  return FindControl<controls::TextStatic>(converter, 1088)->Text();
}

TEST(UnitExchangeOverEditor, TakesInputWhileThePlaceEditorRuns) {
  vellumora::testing::TempProgramFolder program;
  bool finished = false;
  std::string during;
  std::string after;
  bool editor_open = false;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = testing::RunningSheet();
    ASSERT_NE(sheet, nullptr);
    pages::SheetMainPgSingle* page = sheet->SinglePage();
    ASSERT_TRUE(page->Logic().OpenByPath(program.Template("default.vqs"), true));
    auto* converter = sheet->findChild<tools::DlgUnitExchange*>();
    ASSERT_NE(converter, nullptr);
    FindControl<QRadioButton>(converter, 1047)->click();  // from mm
    FindControl<QRadioButton>(converter, 1359)->click();  // to inch
    ModalOf<editors::DlgEditPlace> editor([&](editors::DlgEditPlace* dialog) {
      QTest::mouseClick(FindControl(dialog, editors::DlgEditPlace::kUnitExchangeId),
                        Qt::LeftButton);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(converter));
      during = Calculate(converter, "25.4");
      editor_open = dialog->isVisible();
      QTest::mouseClick(FindControl(dialog, controls::kCancelButtonId), Qt::LeftButton);
    });
    QTest::mouseClick(FindControl(page, pages::SheetMainPgSingle::kIdPlaceButton), Qt::LeftButton);
    EXPECT_TRUE(editor.Appeared());
    after = Calculate(converter, "50.8");
    page->Logic().SetModifiedFlag(false);
    sheet->close();
    finished = true;
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(editor_open);
  EXPECT_EQ(during.substr(0, 1), "1");
  EXPECT_EQ(after.substr(0, 1), "2");
}

}  // namespace
}  // namespace vellumora::app
