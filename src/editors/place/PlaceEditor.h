#pragma once

#include <array>
#include <string>

#include "editors/EditEnding.h"
#include "model/Place.h"

namespace vellumora::editors {

// The six lengths of the place editor as typed, in the order of the record: left margin, top
// margin, label width, label height, horizontal gap, vertical gap.
using PlaceForm = std::array<std::string, 6>;

// The place editor's rules apart from its window. OK writes every length straight into the
// record and ends with OK even when nothing changed (the page then counts the project as
// modified); only a label width or height that is not above 0 is refused, since no sheet can
// be laid out with it.
class PlaceEditor {
 public:
  static constexpr const char* kHelpTopic = "property/basic/place.htm";

  explicit PlaceEditor(model::Place& place) : place_(place) {}

  // Each length with two decimals.
  PlaceForm Form() const;
  // kWritten, or kStayOpen with the refusal and the record untouched.
  EditEnding Confirm(const PlaceForm& form, std::string* refusal);

 private:
  model::Place& place_;
};

}  // namespace vellumora::editors
