/*
 * Builds the place editor's window around a PlaceEditor: six length edits in three titled groups,
 * plus a unit exchange button. The constructor fills the edits from the editor's form. OK reads
 * them back in the same order and lets the editor accept or refuse them.
 */
#include "editors/place/DlgEditPlace.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/TipBitmapButton.h"
#include "controls/WindowText.h"

namespace vellumora::editors {

DlgEditPlace::DlgEditPlace(model::Place& place, const EditorServices& services, QWidget* parent)
    : EditorDialog(parent, services.dialogs, PlaceEditor::kHelpTopic),
      editor_(place),
      show_unit_exchange_(services.show_unit_exchange) {
  setWindowTitle("Edit place properties");
  RemoveCloseCommand();

  struct Row {
    int id;
    const char* group;
    const char* name;
  };
  // In the order of the record (and of the form).
  const std::array<Row, 6> rows = {{{kMarginLeftId, "Margin", "left"},
                                    {kMarginTopId, "Margin", "top"},
                                    {kLabelWidthId, "Label size", "width"},
                                    {kLabelHeightId, "Label size", "height"},
                                    {kGapXId, "Gap between labels", "horizontal"},
                                    {kGapYId, "Gap between labels", "vertical"}}};
  auto* groups = new QVBoxLayout();
  QGridLayout* grid = nullptr;
  // Each even index opens a new group, so the six rows give three groups of two: margins, label
  // size and gaps.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i % 2 == 0) {
      auto* group = new QGroupBox(QString::fromLatin1(rows[i].group) + " (mm)", this);
      grid = new QGridLayout(group);
      groups->addWidget(group);
    }
    // lengths_ shares its index with the rows and with PlaceForm, which both the fill below and
    // ReadForm rely on.
    lengths_[i] = NewControl<QLineEdit>(rows[i].id, this);
    lengths_[i]->setMaximumWidth(90);
    // Odd rows sit to the right: row 3 (label height) puts its label in column 2 and its edit in
    // column 3.
    const int column = static_cast<int>(i % 2) * 2;
    grid->addWidget(new QLabel(rows[i].name, this), 0, column);
    grid->addWidget(lengths_[i], 0, column + 1);
  }
  unit_exchange_ =
      NewControl<controls::TipBitmapButton>(kUnitExchangeId, 364, "Use unit exchange", this);
  auto* tools = new QVBoxLayout();
  tools->addWidget(unit_exchange_);
  tools->addStretch(1);
  LayOutColumns(groups, tools);

  const PlaceForm form = editor_.Form();
  for (size_t i = 0; i < form.size(); ++i) controls::SetWindowText(lengths_[i], form[i]);
  connect(unit_exchange_, &QAbstractButton::clicked, this, [this] {
    // The callback may be empty, so it is only called when set.
    if (show_unit_exchange_) show_unit_exchange_();
  });
}

PlaceForm DlgEditPlace::ReadForm() const {
  PlaceForm form;
  for (size_t i = 0; i < form.size(); ++i) form[i] = controls::WindowText(lengths_[i]);
  return form;
}

void DlgEditPlace::OnOK() {
  std::string refusal;
  const EditEnding ending = editor_.Confirm(ReadForm(), &refusal);
  Finish(ending, refusal);
}

}  // namespace vellumora::editors
