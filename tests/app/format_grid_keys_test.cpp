// Keys typed into the Format page's cells, in the running program: Enter ends the typing in a
// cell and nothing more. Left to itself, the cell hands Enter on to the sheet, whose Enter opens
// the close-up (or its printer question) in the middle of the user's typing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "EndToEndKit.h"
#include "MenuDriver.h"
#include "ProgramRun.h"
#include "controls/ControlId.h"
#include "pages/MenuCommands.h"
#include "pages/format/SheetMainPgFormat.h"
#include "support/TempDir.h"
#include "support/TempProgramFolder.h"

namespace vellumora::app {
namespace {

using controls::FindControl;
using pages::SheetMainPgFormat;
using testing::ChooseFile;
using testing::ChooseFromMenu;
using testing::RunningSheet;

// Watches for any modal window over the sheet for a while; one that comes is noted and closed,
// so that a fault shows as a failed check rather than a test that hangs.
class ModalOverSheetWatch {
 public:
  explicit ModalOverSheetWatch(QWidget* sheet) : state_(std::make_shared<State>()) {
    state_->sheet = sheet;
    Poll(state_);
  }
  QString Seen() const { return state_->seen; }

 private:
  struct State {
    QWidget* sheet = nullptr;
    QString seen;
    int tries = 0;
  };
  static void Poll(std::shared_ptr<State> state) {
    QTimer::singleShot(20, [state] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && modal != state->sheet && modal->isVisible()) {
        state->seen = modal->windowTitle() + ": " + modal->metaObject()->className();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        return;
      }
      if (++state->tries < 25) Poll(state);
    });
  }
  std::shared_ptr<State> state_;
};

TEST(FormatGridKeys, EnterInACellOpensNothing) {
  vellumora::testing::TempProgramFolder program;
  vellumora::testing::TempDir work;
  const std::string project = work.File("tags.vqf");

  bool finished = false;
  QTimer::singleShot(0, [&] {
    SheetMain* sheet = RunningSheet();
    ASSERT_NE(sheet, nullptr);
    SheetMainPgFormat* page = sheet->FormatPage();
    sheet->Tabs()->setCurrentWidget(page);
    auto made = ChooseFile(project);
    ASSERT_TRUE(ChooseFromMenu(*sheet, 0, {QString::number(pages::kCmdNew)}));
    ASSERT_TRUE(made.Appeared());

    auto* cell = FindControl<QLineEdit>(page, SheetMainPgFormat::kGridIdBase + 2 * 2);
    ASSERT_NE(cell, nullptr);
    cell->setFocus();
    QTest::keyClicks(cell, "Lot");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      ModalOverSheetWatch watch(sheet);
      QTest::keyClick(cell, key);
      QTest::qWait(600);
      EXPECT_TRUE(watch.Seen().isEmpty())
          << "key " << key << " opened " << watch.Seen().toStdString();
    }
    EXPECT_EQ(cell->text().toStdString(), "Lot");
    EXPECT_EQ(QApplication::activeModalWidget(), sheet);
    page->Page().SaveProject();
    sheet->close();
    finished = true;
  });
  EXPECT_EQ(testing::RunProgram(), 0);
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace vellumora::app
