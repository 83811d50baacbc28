#pragma once

#include <cstdint>
#include <string_view>

namespace vellumora::render {

// CUPS printer-state values.
inline constexpr int kCupsStateIdle = 3;
inline constexpr int kCupsStateProcessing = 4;
inline constexpr int kCupsStateStopped = 5;

// The status word (PrinterTexts.h) of a queue from what CUPS reports: its printer-state, its
// printer-state-reasons (comma-separated keywords, each perhaps ending in -error, -warning or
// -report) and whether it accepts jobs. Idle with no reasons is 0 ("ready,"); a stopped queue
// that was not paused by hand is in error; a queue that refuses jobs is not available.
uint32_t PrinterStatusFromCups(int printer_state, std::string_view reasons, bool accepting_jobs);

// The attribute word: local (or network for a queue of another server), default, shared.
uint32_t PrinterAttributesFromCups(bool is_default, bool is_shared, bool is_remote);

}  // namespace vellumora::render
