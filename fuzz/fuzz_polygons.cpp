// Fuzzes the polygon library's generators and the user polygon editor with whatever parameters
// the settings file remembers. The input is the settings file, then a NUL byte, then the steps:
// which outline goes into a border record (and with what point count), the centre it is
// stretched from, and a run of user polygon edits with their typed points, selections and
// answers. Every point must stay on its grid, every list within the record's 1024 points.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editors/polygon/PolygonLibrary.h"
#include "editors/polygon/PolygonPointList.h"
#include "editors/polygon/UserPolygon.h"
#include "fuzz_settings_common.h"
#include "model/Border.h"
#include "util/MessageBoxService.h"

namespace {

using vellumora::editors::EditEnding;
using vellumora::editors::PolygonLibrary;
using vellumora::editors::PolygonPointList;
using vellumora::editors::UserPolygon;
using vellumora::model::Border;
using vellumora::model::BorderPoint;

// A user point (1..256 on each axis) lies at most at 255 x 256.
constexpr int32_t kUserGridMax = 255 * 256;
constexpr int kMaxSteps = 2048;

// Yes or No as the steps say; every message is read to its end.
class Answers final : public vellumora::util::MessageBoxService {
 public:
  explicit Answers(FuzzedDataProvider& steps) : steps_(steps) {}
  vellumora::util::MessageResult Show(const std::string& text, const std::string& caption,
                                      vellumora::util::MessageButtons buttons,
                                      vellumora::util::MessageIcon) override {
    if (text.empty() || caption.empty()) abort();
    if (buttons != vellumora::util::MessageButtons::YesNo)
      return vellumora::util::MessageResult::Ok;
    return steps_.ConsumeBool() ? vellumora::util::MessageResult::Yes
                                : vellumora::util::MessageResult::No;
  }

 private:
  FuzzedDataProvider& steps_;
};

void CheckOnGrid(const PolygonPointList& list) {
  if (list.Count() < 0 || list.Count() > PolygonPointList::kMaxPoints) abort();
  for (const BorderPoint& p : list.Points())
    if (p.x > PolygonPointList::kGridMax || p.y > PolygonPointList::kGridMax) abort();
  // The slots past the count stay empty, so a result copied whole brings no stray points.
  for (size_t i = static_cast<size_t>(list.Count()); i < list.Slots().size(); ++i)
    if (list.Slots()[i] != BorderPoint{}) abort();
}

void CheckUserPolygon(const UserPolygon& polygon) {
  if (polygon.Count() < 0 || polygon.Count() > UserPolygon::kMaxPoints) abort();
  for (const BorderPoint& p : polygon.Points())
    if (p.x > kUserGridMax || p.y > kUserGridMax) abort();
}

// A typed point: mostly numbers near the grid, sometimes any text.
std::string TypedPoint(FuzzedDataProvider& steps) {
  if (steps.ConsumeBool()) return steps.ConsumeRandomLengthString(24);
  const int x = steps.ConsumeIntegralInRange(-2, 260);
  const int y = steps.ConsumeIntegralInRange(-2, 260);
  return std::to_string(x) + (steps.ConsumeBool() ? " , " : ",") + std::to_string(y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t settings_size = end != nullptr ? static_cast<size_t>(end - data) : size;
  if (!fuzz_settings::PutSettingsFile(data, settings_size)) return 0;
  const size_t rest = end != nullptr ? size - settings_size - 1 : 0;
  FuzzedDataProvider steps(data + settings_size + (end != nullptr ? 1 : 0), rest);

  PolygonLibrary library;
  library.LoadRemembered();
  if (library.Params().tab < 0 || library.Params().tab >= PolygonLibrary::kTabCount) abort();
  std::array<PolygonPointList, PolygonLibrary::kTabCount> outlines;
  for (int32_t tab = 0; tab < PolygonLibrary::kTabCount; ++tab) {
    library.Params().tab = tab;
    outlines[static_cast<size_t>(tab)] = library.Regenerate();
    CheckOnGrid(outlines[static_cast<size_t>(tab)]);
    if (library.PointsText().empty() || library.ConfirmQuestion().empty()) abort();
  }

  // Stretched from any centre on the grid, the points stay on it.
  PolygonPointList stretched =
      outlines[steps.ConsumeIntegralInRange<size_t>(0, outlines.size() - 1)];
  stretched.StretchToEdges(steps.ConsumeIntegralInRange(0, PolygonPointList::kGridMax),
                           steps.ConsumeIntegralInRange(0, PolygonPointList::kGridMax));
  CheckOnGrid(stretched);

  // A record holding one of the outlines, with a point count as a file may give it.
  Border border;
  const PolygonPointList& start = steps.ConsumeBool() ? stretched : outlines[0];
  std::copy(start.Slots().begin(), start.Slots().end(), std::begin(border.points));
  border.point_count = steps.ConsumeBool() ? static_cast<uint16_t>(start.Count())
                                           : steps.ConsumeIntegral<uint16_t>();
  Answers answers(steps);
  UserPolygon polygon(border, &answers);
  CheckUserPolygon(polygon);

  int32_t selected = -1;
  for (int step = 0; step < kMaxSteps && steps.remaining_bytes() > 0; ++step) {
    if (steps.ConsumeBool()) {
      selected = steps.ConsumeIntegralInRange(-2, polygon.Count() + 1);
    }
    switch (steps.ConsumeIntegralInRange(0, 7)) {
      case 0:
        polygon.Add(TypedPoint(steps), selected);
        break;
      case 1:
        polygon.Replace(TypedPoint(steps), selected);
        break;
      case 2:
        polygon.Delete(selected);
        break;
      case 3:
        polygon.MoveUp(selected);
        break;
      case 4:
        polygon.MoveDown(selected);
        break;
      case 5:
        polygon.DeleteAll(selected);
        break;
      case 6:
        polygon.LoadFrom(outlines[steps.ConsumeIntegralInRange<size_t>(0, outlines.size() - 1)]);
        break;
      default: {
        const EditEnding ending = polygon.Confirm(border);
        if (ending == EditEnding::kWritten &&
            (border.point_count != polygon.Count() || border.point_count < 3)) {
          abort();
        }
        if (ending == EditEnding::kStayOpen && polygon.Count() >= 3) abort();
        break;
      }
    }
    CheckUserPolygon(polygon);
  }
  return 0;
}
