#pragma once

#include <cstdint>
#include <string>

namespace vellumora::render {

// The status word of an installed printer: one bit per condition, as the printer list keeps it.
inline constexpr uint32_t kPrinterStatusPaused = 0x1;
inline constexpr uint32_t kPrinterStatusError = 0x2;
inline constexpr uint32_t kPrinterStatusPendingDeletion = 0x4;
inline constexpr uint32_t kPrinterStatusPaperJam = 0x8;
inline constexpr uint32_t kPrinterStatusPaperOut = 0x10;
inline constexpr uint32_t kPrinterStatusManualFeed = 0x20;
inline constexpr uint32_t kPrinterStatusPaperProblem = 0x40;
inline constexpr uint32_t kPrinterStatusOffline = 0x80;
inline constexpr uint32_t kPrinterStatusIoActive = 0x100;
inline constexpr uint32_t kPrinterStatusBusy = 0x200;
inline constexpr uint32_t kPrinterStatusPrinting = 0x400;
inline constexpr uint32_t kPrinterStatusOutputBinFull = 0x800;
inline constexpr uint32_t kPrinterStatusNotAvailable = 0x1000;
inline constexpr uint32_t kPrinterStatusWaiting = 0x2000;
inline constexpr uint32_t kPrinterStatusProcessing = 0x4000;
inline constexpr uint32_t kPrinterStatusInitializing = 0x8000;
inline constexpr uint32_t kPrinterStatusWarmingUp = 0x10000;
inline constexpr uint32_t kPrinterStatusTonerLow = 0x20000;
inline constexpr uint32_t kPrinterStatusNoToner = 0x40000;
inline constexpr uint32_t kPrinterStatusPagePunt = 0x80000;
inline constexpr uint32_t kPrinterStatusUserIntervention = 0x100000;
inline constexpr uint32_t kPrinterStatusOutOfMemory = 0x200000;
inline constexpr uint32_t kPrinterStatusDoorOpen = 0x400000;
inline constexpr uint32_t kPrinterStatusServerUnknown = 0x800000;
inline constexpr uint32_t kPrinterStatusPowerSave = 0x1000000;

// The attribute word: how the queue is set up.
inline constexpr uint32_t kPrinterAttributeQueued = 0x1;
inline constexpr uint32_t kPrinterAttributeDirect = 0x2;
inline constexpr uint32_t kPrinterAttributeDefault = 0x4;
inline constexpr uint32_t kPrinterAttributeShared = 0x8;
inline constexpr uint32_t kPrinterAttributeNetwork = 0x10;
inline constexpr uint32_t kPrinterAttributeHidden = 0x20;
inline constexpr uint32_t kPrinterAttributeLocal = 0x40;
inline constexpr uint32_t kPrinterAttributeEnableDevq = 0x80;
inline constexpr uint32_t kPrinterAttributeKeepPrintedJobs = 0x100;
inline constexpr uint32_t kPrinterAttributeDoCompleteFirst = 0x200;
inline constexpr uint32_t kPrinterAttributeWorkOffline = 0x400;
inline constexpr uint32_t kPrinterAttributeEnableBidi = 0x800;
inline constexpr uint32_t kPrinterAttributeRawOnly = 0x1000;
inline constexpr uint32_t kPrinterAttributePublished = 0x2000;

// "ready," for 0; otherwise the word of every set bit, lowest first, each followed by ",".
std::string PrinterStatusText(uint32_t status);
// The word of every set bit joined by ", "; empty without bits. The short form (the one the
// status line shows) leaves out hidden, enable devq, keep printed jobs, work offline, enable
// bidi and raw only.
std::string PrinterAttributeText(uint32_t attributes, bool short_form = false);
// The status text, then "   " and the short attribute text when there is one.
std::string PrinterStatusLine(uint32_t status, uint32_t attributes);

// "NAME", then "   on   PORT" (the port followed by "," and the location when there is one; the
// location alone when there is no port), then "   with type   DRIVER" when there is a driver.
std::string PrinterDisplayLine(const std::string& name, const std::string& port,
                               const std::string& location, const std::string& driver);

}  // namespace vellumora::render
