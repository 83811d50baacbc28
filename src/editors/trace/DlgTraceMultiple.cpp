/*
 * Window for a multiple project's trace settings: a start box beside a "Records" group with From
 * and To edits. The constructor fills the boxes from the TraceMultipleEditor's Form. OnOK reads
 * them back into a form, lets the editor check and store it, and hands the ending and any refusal
 * text to Finish.
 */
#include "editors/trace/DlgTraceMultiple.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "controls/WindowText.h"
#include "editors/trace/TraceStartBox.h"

namespace vellumora::editors {

DlgTraceMultiple::DlgTraceMultiple(model::TraceM& trace, render::SheetGrid sheet,
                                   const controls::DialogServices& services, QWidget* parent)
    : EditorDialog(parent, services, TraceMultipleEditor::kHelpTopic), editor_(trace, sheet) {
  setWindowTitle(TraceMultipleEditor::kCaption);
  RemoveCloseCommand();

  start_ = new TraceStartBox("place", this);
  auto* records = new QGroupBox("Records", this);
  auto* grid = new QGridLayout(records);
  from_ = NewControl<QLineEdit>(kFromId, records);
  to_ = NewControl<QLineEdit>(kToId, records);
  for (QLineEdit* edit : {from_, to_}) edit->setMaximumWidth(70);
  // The captions are plain labels without ids; only the two edits are created as numbered
  // controls.
  grid->addWidget(new QLabel("From", records), 0, 0);
  grid->addWidget(from_, 0, 1);
  grid->addWidget(new QLabel("To", records), 1, 0);
  grid->addWidget(to_, 1, 1);

  LayOutColumns(start_, records);

  const TraceMultipleForm form = editor_.Form();
  start_->Show(form.start);
  controls::SetWindowText(from_, form.from);
  controls::SetWindowText(to_, form.to);
}

void DlgTraceMultiple::OnOK() {
  const TraceMultipleForm form{start_->Read(), controls::WindowText(from_),
                               controls::WindowText(to_)};
  std::string refusal;
  const EditEnding ending = editor_.Confirm(form, &refusal);
  Finish(ending, refusal);
}

}  // namespace vellumora::editors
