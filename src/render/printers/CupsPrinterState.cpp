/*
 * Turns what CUPS reports for a queue into the status and attribute words of PrinterTexts.h. Each
 * comma-separated state reason is trimmed, stripped of at most one severity suffix and looked up
 * in kReasonBits. After that, the printer-state value and the accepting-jobs flag add their own
 * bits.
 */
#include "render/printers/CupsPrinterState.h"

#include "render/printers/PrinterTexts.h"

namespace vellumora::render {
namespace {

struct ReasonBit {
  std::string_view keyword;
  uint32_t bit;
};

// IPP and CUPS state reasons that have a word of their own in the status line. Anything else
// counts only when its severity is "error".
constexpr ReasonBit kReasonBits[] = {
    {"paused", kPrinterStatusPaused},
    {"media-jam", kPrinterStatusPaperJam},
    {"media-empty", kPrinterStatusPaperOut},
    {"media-needed", kPrinterStatusPaperOut},
    {"input-tray-missing", kPrinterStatusPaperProblem},
    {"output-tray-missing", kPrinterStatusPaperProblem},
    {"offline", kPrinterStatusOffline},
    {"shutdown", kPrinterStatusOffline},
    {"timed-out", kPrinterStatusOffline},
    {"connecting-to-device", kPrinterStatusWaiting},
    {"output-area-full", kPrinterStatusOutputBinFull},
    {"deactivated", kPrinterStatusNotAvailable},
    {"fuser-under-temp", kPrinterStatusWarmingUp},
    {"toner-low", kPrinterStatusTonerLow},
    {"marker-supply-low", kPrinterStatusTonerLow},
    {"developer-low", kPrinterStatusTonerLow},
    {"toner-empty", kPrinterStatusNoToner},
    {"marker-supply-empty", kPrinterStatusNoToner},
    {"developer-empty", kPrinterStatusNoToner},
    {"spool-area-full", kPrinterStatusOutOfMemory},
    {"door-open", kPrinterStatusDoorOpen},
    {"cover-open", kPrinterStatusDoorOpen},
    {"interlock-open", kPrinterStatusDoorOpen},
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The text must be longer than the suffix, so a reason that is only "-error" is kept whole rather
// than emptied.
bool RemoveSuffix(std::string_view& text, std::string_view suffix) {
  if (text.size() <= suffix.size() || !text.ends_with(suffix)) return false;
  text.remove_suffix(suffix.size());
  return true;
}

// The -error suffix is tried first, and then -warning or -report. A known keyword takes its own
// bit whatever its severity: "cover-open-error" gives DoorOpen and "media-jam-warning" gives
// PaperJam. An unknown keyword gives Error only with -error ("foo-error"), else 0 ("foo-warning").
uint32_t ReasonStatus(std::string_view reason) {
  const bool error = RemoveSuffix(reason, "-error");
  if (!error && !RemoveSuffix(reason, "-warning")) RemoveSuffix(reason, "-report");
  for (const ReasonBit& entry : kReasonBits)
    if (entry.keyword == reason) return entry.bit;
  return error ? kPrinterStatusError : 0;
}

}  // namespace

uint32_t PrinterStatusFromCups(int printer_state, std::string_view reasons, bool accepting_jobs) {
  uint32_t status = 0;
  // The remainder becomes empty after the last piece, so a trailing comma ends the loop. Empty
  // pieces such as the one in "a,,b" and the "none" keyword add nothing.
  while (!reasons.empty()) {
    size_t comma = reasons.find(',');
    std::string_view reason = Trim(reasons.substr(0, comma));
    reasons = comma == std::string_view::npos ? std::string_view() : reasons.substr(comma + 1);
    if (!reason.empty() && reason != "none") status |= ReasonStatus(reason);
  }
  if (printer_state == kCupsStateProcessing) status |= kPrinterStatusPrinting;
  // A stopped queue whose reasons include "paused" shows only as paused, not as in error.
  if (printer_state == kCupsStateStopped && (status & kPrinterStatusPaused) == 0)
    status |= kPrinterStatusError;
  if (!accepting_jobs) status |= kPrinterStatusNotAvailable;
  return status;
}

uint32_t PrinterAttributesFromCups(bool is_default, bool is_shared, bool is_remote) {
  // Local and network are exclusive: exactly one of them is set, and the default and shared bits
  // are added on top.
  uint32_t attributes = is_remote ? kPrinterAttributeNetwork : kPrinterAttributeLocal;
  if (is_default) attributes |= kPrinterAttributeDefault;
  if (is_shared) attributes |= kPrinterAttributeShared;
  return attributes;
}

}  // namespace vellumora::render
