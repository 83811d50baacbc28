/*
 * Builds the align dialog around an AlignEditor, which owns the rules. The lists and length boxes
 * are filled from the editor's form. Each list change reads the controls back into a fresh
 * AlignForm to decide which margin boxes take input, and Apply passes that form to Confirm. The
 * picked flags are the only state the window adds: they start false and are set only through the
 * signals connected at the end of the constructor.
 */
#include "editors/align/DlgEditAlign.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/WindowText.h"

namespace vellumora::editors {
namespace {

// Items are added in the editor's order, so an item's index is the mode value AlignEditor expects.
QComboBox* ModeList(int id, const std::vector<std::string>& names, QWidget* parent) {
  auto* list = NewControl<QComboBox>(id, parent);
  for (const std::string& name : names) list->addItem(QString::fromStdString(name));
  return list;
}

QLineEdit* LengthEdit(int id, QWidget* parent) {
  auto* edit = NewControl<QLineEdit>(id, parent);
  edit->setMaximumWidth(80);
  return edit;
}

// A group with a mode list and its "Margin" box.
QGroupBox* ModeGroup(const char* title, QComboBox* list, QLineEdit* margin, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  auto* grid = new QGridLayout(group);
  grid->addWidget(list, 0, 0, 1, 3);
  grid->addWidget(new QLabel("Margin", group), 1, 0);
  grid->addWidget(margin, 1, 1);
  grid->addWidget(new QLabel("mm", group), 1, 2);
  return group;
}

}  // namespace

DlgEditAlign::DlgEditAlign(model::Align& align, bool format,
                           const controls::DialogServices& services, QWidget* parent)
    : EditorDialog(parent, services, AlignEditor::kHelpTopic), editor_(align, format) {
  setWindowTitle("Edit align properties");
  setMinimumWidth(320);  // wide enough for the whole caption

  horizontal_ = ModeList(kHorizontalId, editor_.HorizontalNames(), this);
  vertical_ = ModeList(kVerticalId, editor_.VerticalNames(), this);
  horizontal_margin_ = LengthEdit(kHorizontalMarginId, this);
  vertical_margin_ = LengthEdit(kVerticalMarginId, this);
  line_gap_ = LengthEdit(kLineGapId, this);

  auto* gap_row = new QHBoxLayout();
  gap_row->addWidget(new QLabel("Line gap", this));
  gap_row->addWidget(line_gap_);
  gap_row->addWidget(new QLabel("mm", this));
  gap_row->addStretch(1);

  // No Cancel here: Escape and the window's close button cancel.
  auto* apply = NewControl<QPushButton>(kApplyId, "Apply", this);
  // Off so that the button does not become the dialog's default button when it takes focus.
  apply->setAutoDefault(false);
  connect(apply, &QPushButton::clicked, this, &DlgEditAlign::OnOK);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(HelpButton());
  buttons->addStretch(1);
  buttons->addWidget(apply);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ModeGroup("Horizontal align", horizontal_, horizontal_margin_, this));
  layout->addWidget(ModeGroup("Vertical align", vertical_, vertical_margin_, this));
  layout->addLayout(gap_row);
  layout->addLayout(buttons);

  const AlignForm form = editor_.Form();
  // A stored mode the list does not offer arrives here as 0, the first item.
  horizontal_->setCurrentIndex(form.horizontal_index);
  vertical_->setCurrentIndex(form.vertical_index);
  controls::SetWindowText(horizontal_margin_, form.horizontal_margin);
  controls::SetWindowText(vertical_margin_, form.vertical_margin);
  controls::SetWindowText(line_gap_, form.line_gap);
  // Runs with both picked flags still false, so a stored mode the list lacks decides the enabling
  // rather than the item shown. For example, a Format record storing "right" shows "left" yet
  // still enables the horizontal margin.
  UpdateControls();
  // Only the user's choice counts as a pick (filling the lists above does not): another item,
  // or the shown one chosen again.
  for (QComboBox* list : {horizontal_, vertical_}) {
    // A reference to the member, so the lambda below sets the dialog's own flag.
    bool& picked = list == horizontal_ ? horizontal_picked_ : vertical_picked_;
    auto pick = [this, &picked] {
      picked = true;
      // The enabling is recomputed with the flag now set, so from here on the shown item decides
      // it rather than the stored mode.
      UpdateControls();
    };
    connect(list, &QComboBox::activated, this, pick);
    connect(list, &QComboBox::currentIndexChanged, this, pick);
  }
}

// A list with no current item gives -1, which AlignEditor reads as mode 0 once the user has
// picked.
AlignForm DlgEditAlign::ReadForm() const {
  AlignForm form;
  form.horizontal_index = horizontal_->currentIndex();
  form.horizontal_picked = horizontal_picked_;
  form.vertical_index = vertical_->currentIndex();
  form.vertical_picked = vertical_picked_;
  form.horizontal_margin = controls::WindowText(horizontal_margin_);
  form.vertical_margin = controls::WindowText(vertical_margin_);
  form.line_gap = controls::WindowText(line_gap_);
  return form;
}

void DlgEditAlign::UpdateControls() {
  const AlignEnabling enabling = editor_.Enabling(ReadForm());
  horizontal_margin_->setEnabled(enabling.horizontal_margin);
  vertical_margin_->setEnabled(enabling.vertical_margin);
}

// Confirm writes the record only when the form differs and otherwise reports cancelled; Finish
// receives that ending.
void DlgEditAlign::OnOK() { Finish(editor_.Confirm(ReadForm())); }

}  // namespace vellumora::editors
