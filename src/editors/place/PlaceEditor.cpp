/*
 * Moves the six place lengths between a record and their shown texts, using one fixed record order
 * in both directions.
 */
#include "editors/place/PlaceEditor.h"

#include "editors/ShownLength.h"
#include "model/LabelGeometry.h"

namespace vellumora::editors {
namespace {

// Returns pointers into the given record, so Form reads and Confirm writes the same fields in
// PlaceForm's order.
std::array<double*, 6> Lengths(model::Place& place) {
  return {&place.margin_x,     &place.margin_y, &place.label_width,
          &place.label_height, &place.gap_x,    &place.gap_y};
}

}  // namespace

PlaceForm PlaceEditor::Form() const {
  PlaceForm form;
  const std::array<double*, 6> lengths = Lengths(place_);
  for (size_t i = 0; i < form.size(); ++i) form[i] = ShowLength(*lengths[i]);
  return form;
}

EditEnding PlaceEditor::Confirm(const PlaceForm& form, std::string* refusal) {
  // The texts are read into a copy, so a refusal leaves the record untouched.
  model::Place read = place_;
  const std::array<double*, 6> stored = Lengths(place_);
  const std::array<double*, 6> lengths = Lengths(read);
  for (size_t i = 0; i < form.size(); ++i) *lengths[i] = ReadShownLength(form[i], *stored[i]);
  // Because the test is !(x > 0), a NaN size is refused as well.
  if (!(read.label_width > 0) || !(read.label_height > 0)) {
    *refusal = model::kLabelSizeNotPositive;
    return EditEnding::kStayOpen;
  }
  place_ = read;
  return EditEnding::kWritten;
}

}  // namespace vellumora::editors
