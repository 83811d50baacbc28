/*
 * Builds the "From" group: two radio buttons, row-and-column or place, each on a row of a
 * four-column grid above its number fields. Show copies a TraceStartForm into the fields and
 * radios, Read turns them back into a form, and UpdateControls enables only the fields of the
 * checked way, both after Show and on each radio click.
 */
#include "editors/trace/TraceStartBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>

#include "controls/RadioGroups.h"
#include "controls/WindowText.h"
#include "editors/EditorDialog.h"

namespace vellumora::editors {

TraceStartBox::TraceStartBox(const char* place_name, QWidget* parent) : QGroupBox("From", parent) {
  by_row_column_ = NewControl<QRadioButton>(kByRowColumnId, "row and col", this);
  by_place_ = NewControl<QRadioButton>(kByPlaceId, place_name, this);
  row_ = NewControl<QLineEdit>(kRowId, this);
  column_ = NewControl<QLineEdit>(kColumnId, this);
  place_ = NewControl<QLineEdit>(kPlaceId, this);
  for (QLineEdit* edit : {row_, column_, place_}) edit->setMaximumWidth(70);

  auto* grid = new QGridLayout(this);
  // Each radio spans all four columns, so its caption sits on a row of its own above its numbers.
  grid->addWidget(by_row_column_, 0, 0, 1, 4);
  grid->addWidget(new QLabel("row", this), 1, 0);
  grid->addWidget(row_, 1, 1);
  grid->addWidget(new QLabel("col", this), 1, 2);
  grid->addWidget(column_, 1, 3);
  grid->addWidget(by_place_, 2, 0, 1, 4);
  grid->addWidget(new QLabel(place_name, this), 3, 0);
  grid->addWidget(place_, 3, 1);

  // Show calls UpdateControls itself after setting the radios, so the enabling matches whichever
  // way started out checked.
  connect(by_row_column_, &QRadioButton::clicked, this, &TraceStartBox::UpdateControls);
  connect(by_place_, &QRadioButton::clicked, this, &TraceStartBox::UpdateControls);
}

void TraceStartBox::Show(const TraceStartForm& form) {
  controls::SetWindowText(row_, form.row);
  controls::SetWindowText(column_, form.column);
  controls::SetWindowText(place_, form.place);
  // Index 0 checks by_row_column_ and 1 checks by_place_, in the order of the array.
  controls::CheckRadioInGroup(form.by_place ? 1 : 0,
                              std::array<QAbstractButton*, 2>{by_row_column_, by_place_});
  UpdateControls();
}

TraceStartForm TraceStartBox::Read() const {
  // by_place is read as "row and column not checked", so with neither radio checked the form
  // counts as by place.
  return {!by_row_column_->isChecked(), controls::WindowText(row_), controls::WindowText(column_),
          controls::WindowText(place_)};
}

void TraceStartBox::UpdateControls() {
  const TraceStartEnabling enabling = TraceStartEnableRules(!by_row_column_->isChecked());
  row_->setEnabled(enabling.row_column);
  column_->setEnabled(enabling.row_column);
  place_->setEnabled(enabling.place);
}

}  // namespace vellumora::editors
