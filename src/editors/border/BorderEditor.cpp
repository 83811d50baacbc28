/*
 * Holds the border editor's rules apart from its window. The constructor takes a snapshot of the
 * record's polygon points. Read turns a typed BorderForm into a candidate Border on a copy, and
 * Check validates a used candidate shape by shape. Confirm then either ends as cancelled, stays
 * open with a message, or writes the copy over the record. The polygon editors change the record's
 * points directly, so points_changed_ notes that they did, and Cancel restores the snapshot.
 */
#include "editors/border/BorderEditor.h"

#include <algorithm>
#include <limits>

#include "controls/NumberText.h"
#include "editors/ShownLength.h"

namespace vellumora::editors {
namespace {

// The int16_t bounds are widened to int32_t so a parsed value can be compared with them before any
// narrowing could wrap it.
constexpr int32_t kShortMin = std::numeric_limits<int16_t>::min();
constexpr int32_t kShortMax = std::numeric_limits<int16_t>::max();

// Reads a whole number typed for a 16-bit field; a value outside the field's range is refused
// rather than wrapped.
int16_t ReadShort(const std::string& text, const char* name, std::string* refusal) {
  const int32_t value = controls::ParseIntText(text);
  // Example: "40000" is above 32767, so it is refused and 0 is stored in its place. Only the first
  // refused field is named, because an existing message is never overwritten.
  if (value < kShortMin || value > kShortMax) {
    if (refusal->empty())
      *refusal = std::string(name) + " must be from " + std::to_string(kShortMin) + " to " +
                 std::to_string(kShortMax);
    return 0;
  }
  return static_cast<int16_t>(value);
}

// The ring shapes are the stored values from rectangle through corner slash. The user polygon lies
// outside this range, so it skips the gap and count checks.
bool IsRingShape(int32_t shape) {
  return shape >= model::Border::kShapeRectangle && shape <= model::Border::kShapeCornerSlash;
}

std::string CheckRings(const model::Border& border) {
  if (border.count < 1) return "Border count must >= 1";
  if (border.count > BorderEditor::kMaxRings)
    return "Border count must <= " + std::to_string(BorderEditor::kMaxRings);
  if (border.gap < 0 || border.gap > BorderEditor::kMaxLine)
    return "Border gap must be from 0 to " + std::to_string(BorderEditor::kMaxLine);
  return std::string();
}

std::string CheckCorner(const model::Border& border) {
  // The tests are negated positives so that a NaN width or height also fails, since NaN fails
  // every comparison.
  if (!(border.corner_width > 0) || !(border.corner_height > 0))
    return "Corner width and height must be positive value";
  return std::string();
}

}  // namespace

BorderEditor::BorderEditor(model::Border& border, std::optional<LabelSize> label)
    : border_(border), label_(label), original_count_(border.point_count) {
  std::copy(std::begin(border.points), std::end(border.points), original_points_);
}

std::string BorderEditor::PointsText() const {
  return "Points = " + std::to_string(border_.point_count);
}

void BorderEditor::UserPolygonEnded(bool written) {
  if (written) points_changed_ = true;
}

void BorderEditor::TakeLibraryResult(const PolygonPointList& result) {
  // An empty result leaves both the record and points_changed_ untouched.
  if (result.Count() <= 0) return;
  border_.point_count = static_cast<uint16_t>(result.Count());
  std::copy(result.Slots().begin(), result.Slots().end(), std::begin(border_.points));
  points_changed_ = true;
}

void BorderEditor::Cancel() {
  // Only the count and points need restoring, because every other field is changed only by
  // Confirm.
  border_.point_count = original_count_;
  std::copy(std::begin(original_points_), std::end(original_points_), std::begin(border_.points));
}

model::Border BorderEditor::Read(const BorderForm& form, std::string* refusal) const {
  model::Border copy = border_;
  copy.used = form.used ? 1 : 0;
  // Index 5 is stored as the polygon shape and 0-4 as the shape itself. Any other index, such as
  // -1 for a shape the combo did not know, keeps the copy's current shape.
  if (form.shape_index == kPolygonsIndex) {
    copy.shape = model::Border::kShapeUserPolygon;
  } else if (form.shape_index >= 0 && form.shape_index < kPolygonsIndex) {
    copy.shape = form.shape_index;
  }
  copy.thickness = ReadShort(form.thickness, "Border thickness", refusal);
  copy.gap = ReadShort(form.gap, "Border gap", refusal);
  copy.count = ReadShort(form.count, "Border count", refusal);
  copy.color = form.color;
  copy.corner_width = ReadShownLength(form.corner_width, border_.corner_width);
  copy.corner_height = ReadShownLength(form.corner_height, border_.corner_height);
  for (size_t i = 0; i < 4; ++i) copy.slash[i] = form.slash[i] ? 1 : 0;
  // All four sides share one field name, so a refusal names the adjustments without saying which
  // side.
  copy.adjust_left = ReadShort(form.adjust[0], "Border adjustments", refusal);
  copy.adjust_top = ReadShort(form.adjust[1], "Border adjustments", refusal);
  copy.adjust_right = ReadShort(form.adjust[2], "Border adjustments", refusal);
  copy.adjust_bottom = ReadShort(form.adjust[3], "Border adjustments", refusal);
  copy.adjust_background = form.adjust_background ? 1 : 0;
  copy.adjust_images = form.adjust_images ? 1 : 0;
  // A polygon is drawn once whatever its ring count, but not at all below one ring, and its
  // count cannot be edited: a used one gets the one ring it draws with.
  if (copy.used != 0 && copy.shape == model::Border::kShapeUserPolygon && copy.count < 1)
    copy.count = 1;
  return copy;
}

std::string BorderEditor::Check(const model::Border& border) const {
  if (border.thickness < 1 || border.thickness > kMaxLine)
    return "Border thickness must be from 1 to " + std::to_string(kMaxLine);
  std::string failure;
  if (IsRingShape(border.shape)) failure = CheckRings(border);
  if (!failure.empty()) return failure;
  if (border.shape == model::Border::kShapeCornerEllipse) {
    failure = CheckCorner(border);
  } else if (border.shape == model::Border::kShapeCornerSlash) {
    if (std::none_of(std::begin(border.slash), std::end(border.slash),
                     [](uint8_t flag) { return flag != 0; }))
      return "At lease one slash-at must be selected.";
    failure = CheckCorner(border);
  } else if (border.shape == model::Border::kShapeUserPolygon && border.point_count < 3) {
    return "Polygons need at least 3 points:\nedit the user polygon or load points from the "
           "polygon library";
  }
  if (!failure.empty()) return failure;
  // Example: a label 300 wide with left 100 and right 200 leaves 0, which is refused. Without a
  // known label size this check is skipped.
  if (label_ && (label_->width - border.adjust_left - border.adjust_right <= 0 ||
                 label_->height - border.adjust_top - border.adjust_bottom <= 0))
    return "Border adjustments leave nothing of the label inside them";
  return std::string();
}

EditEnding BorderEditor::Confirm(const BorderForm& form, std::string* refusal) {
  std::string failure;
  model::Border copy = Read(form, &failure);
  // Nothing to write needs three things: no refusal, no points written by the polygon editors, and
  // an equal copy. A refusal from Read bypasses this and is reported even for an unused border.
  if (failure.empty() && !points_changed_ && copy.Equals(border_)) return EditEnding::kCancelled;
  // Only a used border is checked, so an unused one is written with whatever in-range values were
  // typed.
  if (failure.empty() && copy.used != 0) failure = Check(copy);
  if (!failure.empty()) {
    *refusal = "Error\n" + failure + "\n";
    return EditEnding::kStayOpen;
  }
  border_ = copy;
  return EditEnding::kWritten;
}

}  // namespace vellumora::editors
