#pragma once

#include <span>

class QAbstractButton;

namespace vellumora::controls {

// Radio groups of up to nine buttons, given in order; an absent position is null.
inline constexpr int kMaxRadioButtons = 9;

// Checks the button at the index and unchecks every other present button. When no present
// button stands at the index (an index outside the group, or an absent position), the first
// present button is checked instead, so a group never shows no choice at all.
void CheckRadioInGroup(int index, std::span<QAbstractButton* const> buttons);
// Position of the first present button that is checked; 0 when none is.
int GetCheckedRadio(std::span<QAbstractButton* const> buttons);

inline void CheckRadio3(int index, QAbstractButton* b0, QAbstractButton* b1, QAbstractButton* b2) {
  QAbstractButton* buttons[] = {b0, b1, b2};
  CheckRadioInGroup(index, buttons);
}
inline void CheckRadio4(int index, QAbstractButton* b0, QAbstractButton* b1, QAbstractButton* b2,
                        QAbstractButton* b3) {
  QAbstractButton* buttons[] = {b0, b1, b2, b3};
  CheckRadioInGroup(index, buttons);
}
inline void CheckRadio5(int index, QAbstractButton* b0, QAbstractButton* b1, QAbstractButton* b2,
                        QAbstractButton* b3, QAbstractButton* b4) {
  QAbstractButton* buttons[] = {b0, b1, b2, b3, b4};
  CheckRadioInGroup(index, buttons);
}
inline void CheckRadio7(int index, QAbstractButton* b0, QAbstractButton* b1, QAbstractButton* b2,
                        QAbstractButton* b3, QAbstractButton* b4, QAbstractButton* b5,
                        QAbstractButton* b6) {
  QAbstractButton* buttons[] = {b0, b1, b2, b3, b4, b5, b6};
  CheckRadioInGroup(index, buttons);
}

inline int GetCheckedRadio3(QAbstractButton* b0, QAbstractButton* b1, QAbstractButton* b2) {
  QAbstractButton* buttons[] = {b0, b1, b2};
  return GetCheckedRadio(buttons);
}
inline int GetCheckedRadio4(QAbstractButton* b0, QAbstractButton* b1, QAbstractButton* b2,
                            QAbstractButton* b3) {
  QAbstractButton* buttons[] = {b0, b1, b2, b3};
  return GetCheckedRadio(buttons);
}
inline int GetCheckedRadio5(QAbstractButton* b0, QAbstractButton* b1, QAbstractButton* b2,
                            QAbstractButton* b3, QAbstractButton* b4) {
  QAbstractButton* buttons[] = {b0, b1, b2, b3, b4};
  return GetCheckedRadio(buttons);
}
inline int GetCheckedRadio7(QAbstractButton* b0, QAbstractButton* b1, QAbstractButton* b2,
                            QAbstractButton* b3, QAbstractButton* b4, QAbstractButton* b5,
                            QAbstractButton* b6) {
  QAbstractButton* buttons[] = {b0, b1, b2, b3, b4, b5, b6};
  return GetCheckedRadio(buttons);
}

}  // namespace vellumora::controls
