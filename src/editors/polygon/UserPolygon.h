#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editors/EditEnding.h"
#include "editors/polygon/PolygonPointList.h"
#include "model/Border.h"
#include "util/MessageBoxService.h"

namespace vellumora::editors {

// The user polygon editor's rules apart from its window: a working copy of a Border record's
// polygon, edited point by point on a 256 x 256 grid of user coordinates (1..256), and written
// back into the record on OK. Refusals and questions go through the message service; a
// refused edit leaves the polygon as it was.
//
// A user point (ux, uy) is stored as ((ux - 1) x 256, (uy - 1) x 256); a stored value v shows
// as v / 255 + 1, at most 256, so points of the polygon library (0..65024) show too.
class UserPolygon {
 public:
  static constexpr int32_t kMaxPoints = model::Border::kMaxPoints;
  static constexpr const char* kHelpTopic = "property/common/border/polygon/polygonuser.htm";

  UserPolygon(const model::Border& border, util::MessageBoxService* messages);

  int32_t Count() const { return count_; }
  std::span<const model::BorderPoint> Points() const {
    return std::span<const model::BorderPoint>(points_.data(), static_cast<size_t>(count_));
  }

  // Each edit takes the selected point (-1: none) and moves the selection where the edited
  // point went; true when the polygon changed.
  // Adds the typed point after the selected one, or first when none is selected.
  bool Add(std::string_view input, int32_t& selected);
  bool Replace(std::string_view input, int32_t selected);
  // Asks first.
  bool Delete(int32_t& selected);
  bool MoveUp(int32_t& selected);
  bool MoveDown(int32_t& selected);
  // Asks first.
  bool DeleteAll(int32_t& selected);
  // Takes the polygon library's result; an empty result keeps the points.
  void LoadFrom(const PolygonPointList& result);

  // OK: at least 3 points, then the record is written when the polygon differs from it.
  EditEnding Confirm(model::Border& border) const;

 private:
  bool Move(int32_t& selected, int32_t by);
  // The stored point of the input, or none after saying why.
  std::optional<model::BorderPoint> PointOfInput(std::string_view input) const;
  bool Exists(const model::BorderPoint& point) const;

  util::MessageBoxService* messages_;
  int32_t count_ = 0;
  std::array<model::BorderPoint, kMaxPoints> points_{};
};

// A typed point: blanks are ignored; "x,y" with both numbers in 1..256.
struct UserPoint {
  int32_t x = 0;
  int32_t y = 0;
};
std::optional<UserPoint> ParseUserPoint(std::string_view input);
model::BorderPoint StoredUserPoint(const UserPoint& point);
int32_t ShownUserCoordinate(uint16_t stored);
// A list row's coordinates as the input edit takes them: "x, y".
std::string ListedPointText(const model::BorderPoint& point);
// The input for a double-click at offset (dx, dy) from the preview's top-left pixel.
std::string PickedPointText(int32_t dx, int32_t dy);

}  // namespace vellumora::editors
