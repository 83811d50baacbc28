/*
 * Asks where a new record goes, using four stacked buttons whose enabled state comes from
 * RecordPositionRules for the given current index and count. A click stores that button's position
 * and accepts the dialog, so Choice is read afterwards.
 */
#include "pages/multiple/DlgAddRecordPos.h"

#include <QPushButton>

#include "controls/ControlId.h"

namespace vellumora::pages {
namespace {

constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 26;
constexpr int kMargin = 14;
constexpr int kGap = 8;

}  // namespace

DlgAddRecordPos::DlgAddRecordPos(int32_t current, int32_t count, QWidget* parent)
    : BaseDialog(parent, controls::DialogServices{}, std::string()), rules_(current, count) {
  setWindowTitle(QStringLiteral("Add record"));
  HelpButton()->hide();
  int y = kMargin;
  // Each tuple gives the caption, the control id and the position reported when that button is
  // clicked.
  for (auto [text, id, position] :
       {std::tuple{"to First", kIdFirst, RecordPosition::kFirst},
        std::tuple{"before Current", kIdBefore, RecordPosition::kBeforeCurrent},
        std::tuple{"after Current", kIdAfter, RecordPosition::kAfterCurrent},
        std::tuple{"to Last", kIdLast, RecordPosition::kLast}}) {
    AddChoice(text, id, position, y);
    y += kButtonHeight + kGap;
  }
  // After four buttons, y = 14 + 4 * 34 = 150. Removing the last gap and adding the bottom margin
  // gives a height of 156, and the width is 120 + 28 = 148.
  setFixedSize(kButtonWidth + 2 * kMargin, y - kGap + kMargin);
}

QPushButton* DlgAddRecordPos::AddChoice(const char* text, int id, RecordPosition position, int y) {
  auto* button = new QPushButton(QString::fromLatin1(text), this);
  controls::SetControlId(button, id);
  button->setGeometry(kMargin, y, kButtonWidth, kButtonHeight);
  // A disabled button can never set choice_.
  button->setEnabled(rules_.Enabled(position));
  connect(button, &QPushButton::clicked, this, [this, position] {
    choice_ = position;
    accept();
  });
  return button;
}

}  // namespace vellumora::pages
