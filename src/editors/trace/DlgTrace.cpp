/*
 * Window for a single or format project's trace settings, built around a TraceEditor that holds
 * the rules. The constructor lays out the start box beside a "To" group of three radio buttons and
 * three count edits, fills them from the editor's Form and then shows the box of the checked kind.
 * Clicking any radio button re-runs UpdateCountBox, which sets the caption and shows only the
 * matching box. OnOK gathers the whole form, lets the editor decide, and passes its ending and
 * refusal text to Finish.
 */
#include "editors/trace/DlgTrace.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "controls/RadioGroups.h"
#include "controls/WindowText.h"
#include "editors/trace/TraceStartBox.h"

namespace vellumora::editors {

DlgTrace::DlgTrace(model::TraceSF& trace, bool single, render::SheetGrid sheet,
                   const controls::DialogServices& services, QWidget* parent)
    : EditorDialog(parent, services, TraceEditor::kHelpTopic), editor_(trace, single, sheet) {
  setWindowTitle(QString::fromStdString(editor_.Caption()));
  RemoveCloseCommand();

  start_ = new TraceStartBox("label", this);

  auto* to = new QGroupBox("To", this);
  auto* grid = new QGridLayout(to);
  const std::array<const char*, 3> kind_names = {"pages", "rows", "labels"};
  const std::array<int, 3> count_ids = {kPageCountId, kRowCountId, kLabelCountId};
  // Index i ties together a radio button, its name, its count box and its id; kPagesId + i gives
  // kPagesId, kRowsId and kLabelsId in order, so the checked kind indexes counts_ directly.
  for (size_t i = 0; i < kinds_.size(); ++i) {
    kinds_[i] = NewControl<QRadioButton>(kPagesId + static_cast<int>(i), kind_names[i], to);
    grid->addWidget(kinds_[i], static_cast<int>(i), 0, 1, 2);
    connect(kinds_[i], &QRadioButton::clicked, this, &DlgTrace::UpdateCountBox);
    // The three boxes lie on one another; the checked kind's shows.
    counts_[i] = NewControl<QLineEdit>(count_ids[i], to);
    counts_[i]->setMaximumWidth(70);
    grid->addWidget(counts_[i], 3, 1);
  }
  count_caption_ = NewControl<QLabel>(kCountCaptionId, to);
  count_caption_->setMinimumWidth(80);
  grid->addWidget(count_caption_, 3, 0);

  LayOutColumns(start_, to);

  const TraceForm form = editor_.Form();
  start_->Show(form.start);
  controls::CheckRadio3(form.count_kind, kinds_[0], kinds_[1], kinds_[2]);
  for (size_t i = 0; i < counts_.size(); ++i) controls::SetWindowText(counts_[i], form.counts[i]);
  // Runs after the radio is checked, so the caption and visible box match the loaded kind from the
  // start.
  UpdateCountBox();
}

int32_t DlgTrace::CheckedKind() const {
  return controls::GetCheckedRadio3(kinds_[0], kinds_[1], kinds_[2]);
}

void DlgTrace::UpdateCountBox() {
  const int32_t kind = CheckedKind();
  count_caption_->setText(TraceEditor::CountCaption(kind));
  for (size_t i = 0; i < counts_.size(); ++i)
    counts_[i]->setVisible(static_cast<int32_t>(i) == kind);
}

void DlgTrace::OnOK() {
  TraceForm form;
  form.start = start_->Read();
  form.count_kind = CheckedKind();
  // All three boxes are read, hidden ones too, so the other kinds' counts are kept as typed.
  for (size_t i = 0; i < counts_.size(); ++i) form.counts[i] = controls::WindowText(counts_[i]);
  std::string refusal;
  const EditEnding ending = editor_.Confirm(form, &refusal);
  Finish(ending, refusal);
}

}  // namespace vellumora::editors
