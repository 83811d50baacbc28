#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "editors/EditEnding.h"
#include "editors/border/BorderForm.h"
#include "editors/polygon/PolygonPointList.h"
#include "model/Border.h"

namespace vellumora::editors {

// The border editor's rules apart from its window. It edits a Border record in place: the two
// polygon editors write their points into the record as soon as they end with OK, OK writes
// the other fields, and Cancel puts back the points the record had when the editor opened, so
// that a cancelled editor leaves the record as it found it.
class BorderEditor {
 public:
  static constexpr const char* kHelpTopic = "property/common/border/border.htm";
  // The most rings, and the thickest pen and widest gap (hundredths of an inch), taken.
  static constexpr int32_t kMaxRings = 1000;
  static constexpr int32_t kMaxLine = 1000;

  // The label's size in hundredths of an inch, when the caller knows it: the adjustments must
  // then leave some of the label inside them.
  struct LabelSize {
    int32_t width = 0;
    int32_t height = 0;
  };

  explicit BorderEditor(model::Border& border, std::optional<LabelSize> label = std::nullopt);

  model::Border& Record() { return border_; }
  const model::Border& Record() const { return border_; }
  BorderForm Form() const { return ShowBorder(border_); }
  // "Points = %d" of the record's polygon.
  std::string PointsText() const;
  bool PointsChanged() const { return points_changed_; }

  // The user polygon editor ended; written: it wrote new points into the record.
  void UserPolygonEnded(bool written);
  // The polygon library ended with OK: a non-empty result replaces the record's points.
  void TakeLibraryResult(const PolygonPointList& result);

  // OK. The form is read over a copy of the record; a number that does not fit its field is
  // refused whatever the use. Unchanged (and no new points): cancelled. An unused border is
  // written as it is; a used one is checked first. A refusal comes back as the message to show
  // and the record is left alone.
  EditEnding Confirm(const BorderForm& form, std::string* refusal);
  // Cancel: the points the editor found are put back.
  void Cancel();

 private:
  // The form read over a copy of the record; empty refusal when every number fits.
  model::Border Read(const BorderForm& form, std::string* refusal) const;
  std::string Check(const model::Border& border) const;

  model::Border& border_;
  std::optional<LabelSize> label_;
  uint16_t original_count_ = 0;
  model::BorderPoint original_points_[model::Border::kMaxPoints];
  bool points_changed_ = false;
};

}  // namespace vellumora::editors
