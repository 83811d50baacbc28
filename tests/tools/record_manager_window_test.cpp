// The record manager's window: its menus follow the manager's state, Escape and the close
// button take the closing path with its question, and the list shows and selects through the
// model.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "controls/ControlId.h"
#include "model/BaseMultiple.h"
#include "platform/ScriptedMessageBoxService.h"
#include "tools/record_manager/DlgMngRecord.h"
#include "util/HelpService.h"

namespace vellumora::tools {
namespace {

// Builds a project whose records hold the given byte strings in the given order, with a fixed path
// that the caption check in the first test expects after the project caption prefix.
model::BaseMultiple Project(const std::vector<std::string>& records) {
  model::BaseMultiple project;
  for (const std::string& record : records) project.records.AppendBytes(record);
  project.path = "/tmp/p.vqm";
  return project;
}

// Each menu's items as the user would see them now: (command, visible, enabled).
std::vector<std::tuple<int, bool, bool>> MenuState(DlgMngRecord& dialog) {
  std::vector<std::tuple<int, bool, bool>> state;
  // Every QMenu under the menu bar is walked, so the items of all menus end up in one flat list.
  for (QMenu* menu : dialog.Menus()->findChildren<QMenu*>()) {
    // Emitting aboutToShow runs whatever refreshes the menu before it opens, so the visible and
    // enabled flags read below show the manager's current state.
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
      // Separators carry no command, so they are left out of the list.
      if (!action->isSeparator()) {
        // The command id is read from the action's data; an action without data would give 0.
        state.emplace_back(action->data().toInt(), action->isVisible(), action->isEnabled());
      }
    }
  }
  return state;
}

bool Has(const std::vector<std::tuple<int, bool, bool>>& state, int command, bool visible,
         bool enabled) {
  // The whole triple must match, so an item that exists but differs in visibility or enablement
  // counts as absent.
  return std::find(state.begin(), state.end(), std::tuple{command, visible, enabled}) !=
         state.end();
}

TEST(RecordManagerWindow, MenusFollowTheModeAndWhatIsLoaded) {
  platform::ScriptedMessageBoxService messages;
  DlgMngRecord file_mode({&messages, nullptr, nullptr});
  // An empty file name starts file mode with nothing loaded: Open is usable, while Save, Import
  // and the sorting commands stay disabled.
  file_mode.StartForFile("");
  auto state = MenuState(file_mode);
  EXPECT_TRUE(Has(state, RecordManager::kCmdOpen, true, true));
  EXPECT_TRUE(Has(state, RecordManager::kCmdSave, true, false));
  EXPECT_TRUE(Has(state, RecordManager::kCmdImport, true, false));
  EXPECT_TRUE(Has(state, RecordManager::kCmdDescendLine4, true, false));

  DlgMngRecord project_mode({&messages, nullptr, nullptr});
  // In project mode Open and Close are hidden as well as disabled, while Export and sorting work
  // on the loaded record.
  project_mode.StartForProject(Project({"a"}));
  state = MenuState(project_mode);
  EXPECT_TRUE(Has(state, RecordManager::kCmdOpen, false, false));
  EXPECT_TRUE(Has(state, RecordManager::kCmdClose, false, false));
  EXPECT_TRUE(Has(state, RecordManager::kCmdExport, true, true));
  EXPECT_TRUE(Has(state, RecordManager::kCmdAscendLine1, true, true));
  EXPECT_EQ(project_mode.windowTitle().toStdString(),
            std::string(RecordManager::kProjectCaption) + "/tmp/p.vqm");
}

// Keeps each requested topic in order, so the test can compare the whole sequence of F1 presses.
struct RecordingHelp : util::HelpService {
  void ShowTopic(const std::string& topic) override { topics.push_back(topic); }
  std::vector<std::string> topics;
};

// F1 opens the topic of the mode the manager runs in, as its help button does.
TEST(RecordManagerWindow, F1OpensTheTopicOfTheMode) {
  platform::ScriptedMessageBoxService messages;
  RecordingHelp help;
  // The third service slot takes the help service; both dialogs share one recorder, so topics
  // appear in the order the loop presses F1.
  DlgMngRecord file_mode({&messages, nullptr, &help});
  file_mode.StartForFile("");
  DlgMngRecord project_mode({&messages, nullptr, &help});
  project_mode.StartForProject(Project({"a"}));
  for (DlgMngRecord* dialog : {&file_mode, &project_mode}) {
    dialog->show();
    dialog->activateWindow();
    // The key click goes to the active window, so the loop waits until the dialog is active; if it
    // never is, the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog, Qt::Key_F1);
    // Hiding each dialog before the next is shown keeps one window active at a time.
    dialog->hide();
  }
  EXPECT_EQ(help.topics, (std::vector<std::string>{"project/multiple/manage/file.htm",
                                                   "project/multiple/manage/project.htm"}));
}

TEST(RecordManagerWindow, EscapeAsksLikeClosingTheWindow) {
  platform::ScriptedMessageBoxService messages;
  DlgMngRecord dialog({&messages, nullptr, nullptr});
  dialog.StartForProject(Project({"a", "b"}));
  // Row 1 is selected and moved up one place, so record b becomes first and the selection follows
  // it to row 0.
  dialog.SelectRows({1}, 1);
  dialog.Manager().RunCommand(RecordManager::kCmdUp1);
  EXPECT_EQ(dialog.SelectedRows(), std::vector<int>{0});

  // Two closing questions are scripted in order: Escape uses the first, answered Cancel, and
  // close() uses the second, answered Yes.
  messages.Expect(RecordManager::kExitQuestionProject, util::MessageResult::Cancel);
  messages.Expect(RecordManager::kExitQuestionProject, util::MessageResult::Yes);
  // The zero-delay timer fires only after exec() has started its event loop, so the key press
  // reaches the running modal dialog.
  QTimer::singleShot(0, [&dialog] {
    QTest::keyClick(&dialog, Qt::Key_Escape);  // Cancel: stays open
    QTimer::singleShot(0, [&dialog] { dialog.close(); });
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  std::string why;
  // Done fails and fills why when a scripted question was never asked or an extra one came.
  EXPECT_TRUE(messages.Done(&why)) << why;
  // After both closing attempts the moved order b, a is still in the manager's project.
  const model::RecordArray& kept = dialog.Manager().Project().records;
  EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.end()),
            (std::vector<std::string>{"b", "a"}));
}

TEST(RecordManagerWindow, AClickOnTheMenuBarPopsTheItemsMenuUnderIt) {
  DlgMngRecord dialog({});
  dialog.StartForProject(Project({"b", "c", "a"}));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  RecordMenuBar* bar = dialog.Menus();
  ASSERT_EQ(bar->ItemCount(), 3);
  // Items are laid out with a gap of 8: item 1 starts at 45 + 8 = 53 and is 70 wide, so item 2
  // starts at 53 + 70 + 8 = 131.
  EXPECT_EQ(bar->ItemRect(1), QRect(45 + 8, 0, 70, bar->height()));
  EXPECT_EQ(bar->ItemRect(2).left(), 45 + 8 + 70 + 8);
  int hot_while_open = -1;
  QPoint popped_at;
  // The 50 ms timer fires while the popup runs inside mouseClick, so it can inspect the open menu
  // and then close it.
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // With no popup open, the values keep -1 and a null point, and the checks below fail.
    if (menu == nullptr) return;
    hot_while_open = bar->HotItem();
    popped_at = menu->pos();
    menu->actions().front()->trigger();  // "By line 1"
    menu->close();
  });
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->ItemRect(1).center());
  EXPECT_EQ(hot_while_open, 1);
  EXPECT_EQ(popped_at.x(), bar->mapToGlobal(bar->ItemRect(1).bottomLeft()).x());
  // The hot item goes back to -1 once the menu has closed.
  EXPECT_EQ(bar->HotItem(), -1);
  EXPECT_EQ(dialog.Manager().Model().Records(), (RecordTexts{"a", "b", "c"}));
}

TEST(RecordManagerWindow, TheListShowsFourDecodedLines) {
  DlgMngRecord dialog({});
  // The first record has five CRLF lines, of which only four get a column; the second is a single
  // line whose last byte is not valid UTF-8.
  dialog.StartForProject(Project({"one\r\ntwo\r\nthree\r\nfour\r\nfive", "Caf\xE9"}));
  const QAbstractItemModel* model = dialog.List()->model();
  ASSERT_EQ(model->columnCount(), 4);
  EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "Line 4");
  EXPECT_EQ(model->data(model->index(0, 3)).toString(), "four");
  // That last byte is expected to come out as the character given here in UTF-8.
  EXPECT_EQ(model->data(model->index(1, 0)).toString(), QString::fromUtf8("Caf\xC3\xA9"));
  // A one-line record leaves the later line columns empty.
  EXPECT_EQ(model->data(model->index(1, 1)).toString(), "");
}

}  // namespace
}  // namespace vellumora::tools
