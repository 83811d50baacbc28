#include "controls/RadioGroups.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace vellumora::controls {
namespace {

// Sets a button's check whatever exclusive group it belongs to: Qt refuses to uncheck the
// checked button of an exclusive group, which would leave two buttons checked here.
void ForceChecked(QAbstractButton* button, bool checked) {
  QButtonGroup* group = button->group();
  bool group_exclusive = group != nullptr && group->exclusive();
  bool auto_exclusive = button->autoExclusive();
  if (group_exclusive) group->setExclusive(false);
  button->setAutoExclusive(false);
  button->setChecked(checked);
  button->setAutoExclusive(auto_exclusive);
  if (group_exclusive) group->setExclusive(true);
}

}  // namespace

void CheckRadioInGroup(int index, std::span<QAbstractButton* const> buttons) {
  if (buttons.size() > kMaxRadioButtons) buttons = buttons.first(kMaxRadioButtons);
  bool index_present = false;
  QAbstractButton* first = nullptr;
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i] == nullptr) continue;
    if (first == nullptr) first = buttons[i];
    if (static_cast<int>(i) == index) index_present = true;
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i] == nullptr) continue;
    bool checked = index_present ? static_cast<int>(i) == index : buttons[i] == first;
    ForceChecked(buttons[i], checked);
  }
}

int GetCheckedRadio(std::span<QAbstractButton* const> buttons) {
  if (buttons.size() > kMaxRadioButtons) buttons = buttons.first(kMaxRadioButtons);
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i] != nullptr && buttons[i]->isChecked()) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace vellumora::controls
