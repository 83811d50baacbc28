/*
 * Builds the leading dialog: a combo of the columns that can carry leading, and add and remove
 * buttons. Each button asks LeadingQuestion through the message box service. On Yes it calls
 * set_leading_ with the combo's 0-based index and whether to add. The dialog stays open after each
 * action; the renamed cancel button only closes it.
 */
#include "editors/format/DlgModifyLeading.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/format/LeadingQuestion.h"

namespace vellumora::editors {

DlgModifyLeading::DlgModifyLeading(std::function<void(int column, bool on)> set_leading,
                                   const controls::DialogServices& services, QWidget* parent)
    : EditorDialog(parent, services, kLeadingHelpTopic), set_leading_(std::move(set_leading)) {
  setWindowTitle(QString::fromLatin1(kCaption));
  column_ = NewControl<QComboBox>(kColumnId, this);
  // Only kLeadingColumns entries, so the fifth cell is never offered; the entry's index is the
  // 0-based column passed on.
  for (int column = 0; column < kLeadingColumns; ++column) {
    column_->addItem(QString::fromStdString(LeadingColumnName(column)));
  }
  column_->setCurrentIndex(0);
  auto* add = NewControl<QPushButton>(kAddId, QStringLiteral("add Leading"), this);
  auto* remove = NewControl<QPushButton>(kRemoveId, QStringLiteral("remove Leading"), this);
  connect(add, &QPushButton::clicked, this, [this] { Act(true); });
  connect(remove, &QPushButton::clicked, this, [this] { Act(false); });

  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  grid->addWidget(new QLabel(QStringLiteral("Column"), this), 0, 0);
  grid->addWidget(column_, 0, 1);
  grid->addWidget(add, 1, 0);
  grid->addWidget(remove, 1, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(HelpButton());
  buttons->addStretch(1);
  // The cancel button is relabelled: any action already took effect on Yes, and closing undoes
  // nothing.
  QPushButton* close = MakeCancelButton();
  close->setText(QStringLiteral("Close"));
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 12);
  layout->setSpacing(16);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  setMinimumWidth(280);
}

void DlgModifyLeading::Act(bool add) {
  const int column = column_->currentIndex();
  // The combo gives -1 with no current item; nothing is asked or changed then.
  if (column < 0) return;
  const util::MessageBoxService* messages = Services().messages;
  // Without a message box service nothing happens, so a column is never changed without the
  // question being answered.
  if (messages == nullptr) return;
  const util::MessageResult answer =
      Services().messages->Show(LeadingQuestion(column, add), util::kMessageCaption,
                                util::MessageButtons::YesNo, util::MessageIcon::Question);
  // Only a Yes answer acts, and only when a callback was given.
  if (answer == util::MessageResult::Yes && set_leading_) set_leading_(column, add);
}

}  // namespace vellumora::editors
