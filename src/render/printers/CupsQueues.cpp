/*
 * Lists the CUPS server's own queues as InstalledPrinter records. cupsEnumDests calls CollectQueue
 * once per destination. CollectQueue skips removed destinations and lpoptions instances and builds
 * each record with FromDest from the destination's options, using the state helpers for its status
 * and attributes.
 */
#include "render/printers/CupsQueues.h"

#include <cups/cups.h>

#include <cstdlib>
#include <string_view>

#include "render/printers/CupsPrinterState.h"

namespace vellumora::render {
namespace {

std::string Option(const cups_dest_t* dest, const char* name) {
  const char* value = cupsGetOption(name, dest->num_options, dest->options);
  return value != nullptr ? value : "";
}

// Falls back when the option is missing or does not start with a number; "12abc" still gives 12.
int IntOption(const cups_dest_t* dest, const char* name, int fallback) {
  std::string value = Option(dest, name);
  if (value.empty()) return fallback;
  char* end = nullptr;
  long number = std::strtol(value.c_str(), &end, 10);
  return end != value.c_str() ? static_cast<int>(number) : fallback;
}

InstalledPrinter FromDest(const cups_dest_t* dest) {
  InstalledPrinter printer;
  printer.name = dest->name;
  printer.port = Option(dest, "device-uri");
  printer.location = Option(dest, "printer-location");
  printer.driver = Option(dest, "printer-make-and-model");
  const std::string accepting = Option(dest, "printer-is-accepting-jobs");
  const unsigned type = static_cast<unsigned>(IntOption(dest, "printer-type", 0));
  printer.status =
      PrinterStatusFromCups(IntOption(dest, "printer-state", kCupsStateIdle),
                            Option(dest, "printer-state-reasons"), accepting != "false");
  printer.attributes =
      PrinterAttributesFromCups(dest->is_default != 0, Option(dest, "printer-is-shared") == "true",
                                (type & CUPS_PRINTER_REMOTE) != 0);
  return printer;
}

int CollectQueue(void* data, unsigned flags, cups_dest_t* dest) {
  auto* printers = static_cast<std::vector<InstalledPrinter>*>(data);
  if ((flags & CUPS_DEST_FLAGS_REMOVED) == 0 && dest->instance == nullptr)
    printers->push_back(FromDest(dest));
  // Returning 1 tells libcups to go on with the next destination.
  return 1;
}

}  // namespace

std::vector<InstalledPrinter> ListLocalQueues(int timeout_ms) {
  std::vector<InstalledPrinter> printers;
  // Only queues of the server itself: masking out remote and discovered printers also keeps
  // libcups from browsing the network (which answers failure without a DNS-SD daemon).
  const int ok =
      cupsEnumDests(CUPS_DEST_FLAGS_NONE, timeout_ms, nullptr, CUPS_PRINTER_LOCAL,
                    CUPS_PRINTER_REMOTE | CUPS_PRINTER_DISCOVERED, CollectQueue, &printers);
  // A failed enumeration also discards the queues collected before the failure, so a partial list
  // is never shown.
  if (!ok) printers.clear();
  return printers;
}

}  // namespace vellumora::render
