#pragma once

#include <vector>

#include "render/printers/InstalledPrinter.h"

namespace vellumora::render {

// How long listing the queues may take before the list is given up as empty.
inline constexpr int kListQueuesTimeoutMs = 3000;

// The queues of the CUPS server (its printers and classes, not printers found on the network
// and not lpoptions instances), in the server's order, with their state. Empty when the server
// cannot be reached or does not answer in time: no server means no printers.
std::vector<InstalledPrinter> ListLocalQueues(int timeout_ms = kListQueuesTimeoutMs);

}  // namespace vellumora::render
