#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vellumora::settings {

// The values of the settings groups that hold more than one value. Each default is the value a
// load gives when its key is missing. What each number or flag means on screen belongs to the
// dialog that owns it.

struct UpdateState {
  uint32_t days = 0;  // day of the last check (year x 365 + month x 30 + day); 0 = never
  bool first_check_pending = true;  // the shorter waiting time still applies
  bool auto_check = true;           // check at start-up
  friend bool operator==(const UpdateState&, const UpdateState&) = default;
};

struct ImportLabelOptions {
  int32_t sheet = 4;  // selected sheet row
  int32_t unit = 1;   // 1 millimetres, otherwise inches
  friend bool operator==(const ImportLabelOptions&, const ImportLabelOptions&) = default;
};

struct PreviewOptions {
  int32_t draw = 0;          // drawing choice, 0 to 2 once loaded
  int32_t false_border = 0;  // draw the false border
  friend bool operator==(const PreviewOptions&, const PreviewOptions&) = default;
};

struct PolygonLibHouse {
  std::array<bool, 4> flags = {false, false, false, false};
  int32_t selected = 0;
  friend bool operator==(const PolygonLibHouse&, const PolygonLibHouse&) = default;
};

struct PolygonLibUpDown {
  std::array<int32_t, 4> top = {0, 0, 3, 10};
  std::array<int32_t, 4> bottom = {0, 0, 3, 10};
  friend bool operator==(const PolygonLibUpDown&, const PolygonLibUpDown&) = default;
};

struct PolygonLibFun {
  int32_t selected = 0;
  int32_t count = 5;
  double rotation = 0.0;
  int32_t depth = 50;
  friend bool operator==(const PolygonLibFun&, const PolygonLibFun&) = default;
};

// Per side, in the order left, top, right, bottom.
struct PolygonLibStandard {
  int32_t selected = 0;
  std::array<int32_t, 4> count = {3, 5, 3, 5};
  std::array<int32_t, 4> depth = {4, 4, 4, 4};
  std::array<int32_t, 4> separation = {0, 0, 0, 0};
  std::array<int32_t, 4> degree = {0, 0, 0, 0};
  std::array<bool, 4> use = {true, true, true, true};
  friend bool operator==(const PolygonLibStandard&, const PolygonLibStandard&) = default;
};

struct UnitExchangeOptions {
  int32_t target_unit = 0;  // 0 mm, 1 inch, 2 hundredths of an inch
  int32_t source_unit = 1;
  std::string source_text;
  friend bool operator==(const UnitExchangeOptions&, const UnitExchangeOptions&) = default;
};

struct ResaveSource {
  std::string folder;
  int32_t min_width = 0;
  int32_t min_height = 0;
  int32_t max_width = -1;
  int32_t max_height = -1;
  // include sub-folders, gif, jpg, ico, bmp, png, wmf, j2k, wbmp
  std::array<bool, 9> flags = {true, true, true, true, true, true, true, true, true};
  friend bool operator==(const ResaveSource&, const ResaveSource&) = default;
};

struct ResaveTarget {
  std::string folder;
  int32_t start_index = 1;  // at least 1 once loaded
  int32_t saving_choice = 0;
  int32_t target_type = 0;
  // clear folder, group by size, add source folder, add sub-folder, visible when saving
  std::array<bool, 5> flags = {true, true, true, true, true};
  friend bool operator==(const ResaveTarget&, const ResaveTarget&) = default;
};

}  // namespace vellumora::settings
