/*
 * Keeps a working copy of a border's polygon in a fixed array of kMaxPoints slots, of which the
 * first count_ are the points. Each edit checks the selection first, turns typed text into a
 * stored point through ParseUserPoint and StoredUserPoint, refuses duplicates, and reports
 * refusals or asks questions through the message service before changing anything. Confirm copies
 * the slots back into the border only when the counted points differ from it. The free functions
 * convert between typed coordinates 1..256, stored values and the text shown in the list and the
 * input edit.
 */
#include "editors/polygon/UserPolygon.h"

#include <algorithm>

#include "controls/NumberText.h"
#include "editors/EditorMessages.h"

namespace vellumora::editors {
namespace {

constexpr const char* kInputFormat =
    "Please input a point in the format:\nx , y\nwhere 1<= x and y <=256\nsuch as:\n12 , 37 or "
    "1 , 240\n";
constexpr const char* kExists = "The point exists already";

bool InUserRange(int32_t value) { return value >= 1 && value <= 256; }

}  // namespace

std::optional<UserPoint> ParseUserPoint(std::string_view input) {
  std::string text;
  // Only spaces and tabs are removed; the text is then split at its first comma.
  for (char c : input)
    if (c != ' ' && c != '\t') text += c;
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const UserPoint point{controls::ParseIntText(std::string_view(text).substr(0, comma)),
                        controls::ParseIntText(std::string_view(text).substr(comma + 1))};
  // Numbers out of range on either side refuse the point, so "0 , 5" or "257 , 1" give none.
  if (!InUserRange(point.x) || !InUserRange(point.y)) return std::nullopt;
  return point;
}

model::BorderPoint StoredUserPoint(const UserPoint& point) {
  // Example: user 12 stores (12 - 1) × 256 = 2816; 256 stores 65280, which still fits uint16_t.
  return model::BorderPoint{static_cast<uint16_t>((point.x - 1) * 256),
                            static_cast<uint16_t>((point.y - 1) * 256)};
}

// Typed points read back unchanged: 2816 / 255 = 11 shows as 12, and 65280 / 255 = 256 would show
// as 257, so the cap returns 256; library points up to 65024 show as at most 255.
int32_t ShownUserCoordinate(uint16_t stored) { return std::min(stored / 255 + 1, 256); }

std::string ListedPointText(const model::BorderPoint& point) {
  return std::to_string(ShownUserCoordinate(point.x)) + ", " +
         std::to_string(ShownUserCoordinate(point.y));
}

std::string PickedPointText(int32_t dx, int32_t dy) {
  // Offsets outside the preview clamp to its edge: dx -3 gives 1, dx 300 gives 256.
  return std::to_string(std::clamp(dx, 0, 255) + 1) + ", " +
         std::to_string(std::clamp(dy, 0, 255) + 1);
}

UserPolygon::UserPolygon(const model::Border& border, util::MessageBoxService* messages)
    : messages_(messages), count_(std::clamp<int32_t>(border.point_count, 0, kMaxPoints)) {
  std::copy(std::begin(border.points), std::end(border.points), points_.begin());
}

std::optional<model::BorderPoint> UserPolygon::PointOfInput(std::string_view input) const {
  std::optional<UserPoint> point = ParseUserPoint(input);
  if (!point) {
    TellUser(messages_, kInputFormat);
    return std::nullopt;
  }
  const model::BorderPoint stored = StoredUserPoint(*point);
  // Only the counted points are searched, so stale slots past count_ are never taken as
  // duplicates.
  if (Exists(stored)) {
    TellUser(messages_, kExists);
    return std::nullopt;
  }
  return stored;
}

bool UserPolygon::Exists(const model::BorderPoint& point) const {
  const std::span<const model::BorderPoint> points = Points();
  return std::find(points.begin(), points.end(), point) != points.end();
}

bool UserPolygon::Add(std::string_view input, int32_t& selected) {
  // The limit is checked before parsing, so a full polygon answers even bad input with the limit
  // message.
  if (count_ == kMaxPoints) {
    TellUser(messages_, "Maximum points are " + std::to_string(kMaxPoints) +
                            ",\nnew point can not be sdded.\n");
    return false;
  }
  std::optional<model::BorderPoint> point = PointOfInput(input);
  if (!point) return false;
  // Example: selected 2 inserts at 3; -1 or an index at or past count_ inserts at 0.
  const int32_t at = selected >= 0 && selected < count_ ? selected + 1 : 0;
  // The slot past the last point takes the shifted one; the last of the 1024 slots drops out.
  std::copy_backward(points_.begin() + at, points_.end() - 1, points_.end());
  // count_ is below kMaxPoints here, so the slot dropped by the shift is never a counted point.
  points_[at] = *point;
  ++count_;
  selected = at;
  return true;
}

bool UserPolygon::Replace(std::string_view input, int32_t selected) {
  if (selected < 0 || selected >= count_) {
    TellUser(messages_, "Plese select a point for replacing.");
    return false;
  }
  // Exists also scans the selected slot, so typing the selected point's own coordinates is refused
  // as existing.
  std::optional<model::BorderPoint> point = PointOfInput(input);
  if (!point) return false;
  points_[selected] = *point;
  return true;
}

bool UserPolygon::Delete(int32_t& selected) {
  if (selected < 0 || selected >= count_) {
    TellUser(messages_, "Plese select a point for deleting.");
    return false;
  }
  if (!AskUserYesNo(messages_, "Delete the point?")) return false;
  // Later points shift down one; the old last slot keeps its copy beyond count_.
  std::copy(points_.begin() + selected + 1, points_.begin() + count_, points_.begin() + selected);
  --count_;
  // The selection is cleared rather than moved to a neighbour.
  selected = -1;
  return true;
}

bool UserPolygon::Move(int32_t& selected, int32_t by) {
  if (selected < 0 || selected >= count_) {
    TellUser(messages_, "Plese select a point for moving.");
    return false;
  }
  const int32_t to = selected + by;
  // Example: MoveUp on point 0 gives to = -1 and is refused, as is MoveDown on the last point.
  if (to < 0 || to >= count_) {
    TellUser(messages_, "Can not move the point.");
    return false;
  }
  std::swap(points_[selected], points_[to]);
  selected = to;
  return true;
}

bool UserPolygon::MoveUp(int32_t& selected) { return Move(selected, -1); }
bool UserPolygon::MoveDown(int32_t& selected) { return Move(selected, 1); }

bool UserPolygon::DeleteAll(int32_t& selected) {
  if (!AskUserYesNo(messages_, "Delete all of points?")) return false;
  // Only the count is reset; the slots keep their old points until overwritten.
  count_ = 0;
  selected = -1;
  return true;
}

void UserPolygon::LoadFrom(const PolygonPointList& result) {
  if (result.Count() <= 0) return;
  count_ = result.Count();
  // The whole slot array is taken over, not only the counted points.
  points_ = result.Slots();
}

EditEnding UserPolygon::Confirm(model::Border& border) const {
  if (count_ < 3) {
    TellUser(messages_, "You must add at least 3 points.");
    return EditEnding::kStayOpen;
  }
  // Only the counted points are compared; an unchanged polygon ends as kCancelled without touching
  // the border.
  if (count_ == border.point_count &&
      std::equal(points_.begin(), points_.begin() + count_, std::begin(border.points)))
    return EditEnding::kCancelled;
  border.point_count = static_cast<uint16_t>(count_);
  // All slots are written, including stale ones past count_.
  std::copy(points_.begin(), points_.end(), std::begin(border.points));
  return EditEnding::kWritten;
}

}  // namespace vellumora::editors
