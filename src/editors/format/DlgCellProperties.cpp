/*
 * Builds the cell properties dialog around a CellPropertiesEditor, which holds the rules and the
 * cell. The constructor fills the kind and case combos from the CellKinds name lists, lays out the
 * controls, and hides the leading box and disables the gap for the fifth cell. It then shows the
 * cell's current values. KindChanged keeps the case, prefix zero and hint in step with the chosen
 * kind. Apply reads every control back into a CellPropertiesForm and ends the dialog with whatever
 * ending the editor returns.
 */
#include "editors/format/DlgCellProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "controls/ControlValues.h"
#include "model/CellKinds.h"

namespace vellumora::editors {
namespace {

// Items are appended in list order, so a combo's index is the value the form carries: index 2 of
// the kind combo is kind 2.
void Fill(QComboBox* combo, const std::vector<std::string>& names) {
  for (const std::string& name : names) combo->addItem(QString::fromStdString(name));
}

}  // namespace

DlgCellProperties::DlgCellProperties(model::FormatCell& cell, int row, int column,
                                     const controls::DialogServices& services, QWidget* parent)
    : EditorDialog(parent, services, CellPropertiesEditor::kHelpTopic), editor_(cell, row, column) {
  setWindowTitle(QString::fromStdString(editor_.Caption()));

  kind_ = NewControl<QComboBox>(kKindId, this);
  case_ = NewControl<QComboBox>(kCaseId, this);
  std::vector<std::string> names;
  model::CellKinds::ListKindNames(names);
  Fill(kind_, names);
  model::CellKinds::ListCaseNames(names);
  Fill(case_, names);
  case_label_ = NewControl<QLabel>(kCaseLabelId, QStringLiteral("En case"), this);
  leading_ = NewControl<QCheckBox>(kLeadingId, QStringLiteral("Leading"), this);
  prezero_ = NewControl<QCheckBox>(kPrezeroId, QStringLiteral("Allow prefix zero"), this);
  gap_ = NewControl<QLineEdit>(kGapId, this);
  hint_ = NewControl<QLabel>(kHintId, this);
  // The hint is the one text of the dialog in blue.
  hint_->setStyleSheet(QStringLiteral("color: #0000FF; background: transparent"));
  // Five text lines tall, so the dialog keeps its height whichever kind's hint is shown.
  hint_->setMinimumHeight(hint_->fontMetrics().lineSpacing() * 5);
  hint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* grid = new QGridLayout();
  grid->addWidget(new QLabel(QStringLiteral("Cell type"), this), 0, 0);
  grid->addWidget(kind_, 0, 1);
  // The case and the prefix zero never show together: they share one line.
  grid->addWidget(case_label_, 1, 0);
  grid->addWidget(case_, 1, 1);
  // The prefix zero box spans both columns of row 1, on top of the case label and combo;
  // KindChanged shows at most one of the two.
  grid->addWidget(prezero_, 1, 0, 1, 2);
  grid->addWidget(leading_, 2, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Gap (mm)"), this), 3, 0);
  grid->addWidget(gap_, 3, 1);
  grid->addWidget(hint_, 4, 0, 1, 2);

  auto* buttons = new QHBoxLayout();
  buttons->addWidget(HelpButton());
  buttons->addStretch(1);
  buttons->addWidget(MakeCancelButton());
  auto* apply = NewControl<QPushButton>(kApplyId, QStringLiteral("Apply"), this);
  // Without auto-default, Qt does not make Apply the button that Enter presses from a field.
  apply->setAutoDefault(false);
  connect(apply, &QPushButton::clicked, this, &DlgCellProperties::Apply);
  buttons->addWidget(apply);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // Wide enough for the caption with its row and column.
  setMinimumWidth(340);

  // Done before ShowForm, which skips the leading box for this cell, so the box stays unchecked
  // and ReadForm reads false for it.
  if (editor_.IsLastCell()) {
    leading_->setChecked(false);
    leading_->hide();
    gap_->setEnabled(false);
  }
  // Values are shown before the kind combo is connected, so setting its index here does not run
  // KindChanged; the explicit call after the connect matches the controls to the starting kind.
  ShowForm(editor_.Form());
  connect(kind_, &QComboBox::currentIndexChanged, this, &DlgCellProperties::KindChanged);
  KindChanged();
}

void DlgCellProperties::ShowForm(const CellPropertiesForm& form) {
  kind_->setCurrentIndex(form.kind);
  case_->setCurrentIndex(form.letter_case);
  if (!editor_.IsLastCell()) leading_->setChecked(form.leading);
  prezero_->setChecked(form.prezero);
  // The gap is shown through the shared double helper, the same one ReadForm uses to read it back.
  controls::SetControlDouble(gap_, form.gap);
}

CellPropertiesForm DlgCellProperties::ReadForm() const {
  CellPropertiesForm form;
  form.kind = kind_->currentIndex();
  form.letter_case = case_->currentIndex();
  // A hidden leading box is still read; for the fifth cell it is always false.
  form.leading = leading_->isChecked();
  form.prezero = prezero_->isChecked();
  form.gap = controls::GetControlDouble(gap_);
  return form;
}

void DlgCellProperties::KindChanged() {
  const int kind = kind_->currentIndex();
  const bool with_case = CellPropertiesEditor::ShowsCase(kind);
  case_->setVisible(with_case);
  case_label_->setVisible(with_case);
  prezero_->setVisible(CellPropertiesEditor::ShowsPrezero(kind));
  hint_->setText(QString::fromStdString(CellPropertiesEditor::Hint(kind)));
}

// An unchanged form gives a cancelled ending, so Finish closes the dialog as cancelled without
// touching the cell.
void DlgCellProperties::Apply() { Finish(editor_.Apply(ReadForm())); }

}  // namespace vellumora::editors
