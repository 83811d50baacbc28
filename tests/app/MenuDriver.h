#pragma once

// Drives the main sheet's own menu bar and the modal dialogs its commands open, from inside
// the running event loop: each helper arms a timer that waits for its window and acts on it.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/SheetMain.h"

namespace vellumora::app::testing {

// Waits for the popup menu the sheet opens and picks an entry by its command id with the
// keyboard, opening the submenus named on the way; records whether it got there and what the
// first menu held (objectName, enabled). An empty path just looks and closes the menu.
class PopupPicker {
 public:
  explicit PopupPicker(std::vector<QString> path) : state_(std::make_shared<State>()) {
    state_->path = std::move(path);
    Step(state_);
  }
  bool Picked() const { return state_->picked; }
  const std::vector<std::pair<QString, bool>>& Seen() const { return state_->seen; }

 private:
  struct State {
    std::vector<QString> path;
    size_t level = 0;
    int tries = 0;
    QMenu* last = nullptr;
    bool picked = false;
    std::vector<std::pair<QString, bool>> seen;
  };

  static void Step(std::shared_ptr<State> state) {
    QTimer::singleShot(10, [state] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr || menu == state->last) {
        if (++state->tries < 300) Step(state);
        return;
      }
      state->last = menu;
      if (state->seen.empty()) {
        for (QAction* action : menu->actions()) {
          state->seen.emplace_back(action->objectName(), action->isEnabled());
        }
      }
      QAction* target = nullptr;
      if (state->level < state->path.size()) {
        for (QAction* action : menu->actions()) {
          QString name =
              action->menu() != nullptr ? action->menu()->objectName() : action->objectName();
          if (name == state->path[state->level]) target = action;
        }
      }
      if (target == nullptr) {
        menu->close();
        return;
      }
      menu->setActiveAction(target);
      if (target->menu() != nullptr) {
        ++state->level;
        QTest::keyClick(menu, Qt::Key_Right);
        Step(state);
        return;
      }
      state->picked = true;
      QTest::keyClick(menu, Qt::Key_Return);
    });
  }

  std::shared_ptr<State> state_;
};

// Clicks a menu-bar item and picks the command on the path given; true when it was picked.
inline bool ChooseFromMenu(SheetMain& sheet, int item, std::vector<QString> path) {
  PopupPicker picker(std::move(path));
  QTest::mouseClick(&sheet, Qt::LeftButton, {}, sheet.MenuRects()[item].center());
  return picker.Picked();
}

// Waits for a modal window of type T (the sheet itself is modal too, so the type, and the
// title when one is given, tell them apart) and acts on it once; Appeared() says whether it
// came within the time limit.
template <typename T>
class ModalOf {
 public:
  explicit ModalOf(std::function<void(T*)> act, QString title = {})
      : state_(std::make_shared<State>()) {
    state_->act = std::move(act);
    state_->title = std::move(title);
    Poll(state_);
  }
  bool Appeared() const { return state_->done; }

 private:
  struct State {
    std::function<void(T*)> act;
    QString title;
    int tries = 0;
    bool done = false;
  };
  static void Poll(std::shared_ptr<State> state) {
    QTimer::singleShot(20, [state] {
      T* window = qobject_cast<T*>(QApplication::activeModalWidget());
      if (window != nullptr && window->isVisible() &&
          (state->title.isEmpty() || window->windowTitle() == state->title)) {
        state->done = true;
        state->act(window);
      } else if (++state->tries < 500) {
        Poll(state);
      }
    });
  }
  std::shared_ptr<State> state_;
};

}  // namespace vellumora::app::testing
