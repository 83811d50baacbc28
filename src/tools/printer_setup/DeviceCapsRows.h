#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/dc/DeviceCaps.h"

namespace vellumora::tools {

// One row of the capability list: its four columns.
struct DeviceCapsRow {
  std::string capability;
  std::string name;
  std::string printer;
  std::string monitor;
  friend bool operator==(const DeviceCapsRow&, const DeviceCapsRow&) = default;
};

// The list of "Device capabilities", top to bottom: one row per value item with both values;
// then the technology and the clipping ability, one row per value either device has ("Yes"
// under the device that has it); then each capability word, one row per bit, "Yes" under the
// device whose word has it; empty rows between the groups. Without a printer the list is empty.
std::vector<DeviceCapsRow> BuildDeviceCapsRows(const std::optional<render::DeviceCaps>& printer,
                                               const render::DeviceCaps& monitor);

}  // namespace vellumora::tools
