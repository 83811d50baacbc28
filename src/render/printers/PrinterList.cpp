/*
 * Keeps the installed CUPS queues beside the stored printer settings and ties them together by
 * queue name. Display and status lines are built from each listed printer. The stored choice,
 * which is a display line, is cut back to its queue name to find the printer. CreatePrinterDC goes
 * from that printer and the settings' paper to a queried device info and then to a PrinterDc.
 * ThePrinterList holds the one shared instance.
 */
#include "render/printers/PrinterList.h"

#include <algorithm>

#include "render/printers/CupsQueues.h"
#include "render/printers/PaperSetup.h"
#include "render/printers/PrinterDc.h"
#include "render/printers/PrinterDeviceInfo.h"
#include "render/printers/PrinterTexts.h"

namespace vellumora::render {

PrinterList::PrinterList() { EnumerateInstalled(); }

PrinterList::PrinterList(std::vector<InstalledPrinter> installed)
    : installed_(std::move(installed)) {}

void PrinterList::EnumerateInstalled() { installed_ = ListLocalQueues(); }

std::string PrinterList::GetDisplayLine(int index) const {
  if (index < 0 || index >= InstalledCount()) return {};
  const InstalledPrinter& printer = installed_[static_cast<size_t>(index)];
  return PrinterDisplayLine(printer.name, printer.port, printer.location, printer.driver);
}

void PrinterList::GetDisplayLines(std::vector<std::string>& lines) const {
  for (int i = 0; i < InstalledCount(); ++i) lines.push_back(GetDisplayLine(i));
}

std::string PrinterList::GetStatusLine(int index) const {
  if (index < 0 || index >= InstalledCount()) return {};
  const InstalledPrinter& printer = installed_[static_cast<size_t>(index)];
  return PrinterStatusLine(printer.status, printer.attributes);
}

std::string PrinterList::QueueNameOf(const std::string& stored_choice) {
  size_t end = stored_choice.size();
  // The string is cut at whichever separator comes first. find returns npos when a separator is
  // absent, so min keeps the whole string: "lab3   with type   X" gives "lab3".
  for (const char* separator : {"   on   ", "   with type   "})
    end = std::min(end, stored_choice.find(separator));
  return stored_choice.substr(0, end);
}

int PrinterList::FindSelectedPrinter() const {
  const std::string queue = QueueNameOf(settings_.printer_name);
  if (queue.empty()) return -1;
  // The first listed queue with that name wins.
  for (int i = 0; i < InstalledCount(); ++i)
    if (installed_[static_cast<size_t>(i)].name == queue) return i;
  return -1;
}

bool PrinterList::CreatePrinterDC(std::unique_ptr<PrinterDc>* dc, std::string* why) const {
  // The output is cleared first, so every failing path leaves it null.
  dc->reset();
  const int index = FindSelectedPrinter();
  if (index < 0) {
    if (why) *why = "No installed printer is chosen";
    return false;
  }
  const std::string& queue = installed_[static_cast<size_t>(index)].name;
  const PaperSetup paper = PaperSetup::Fill(*this);
  PrinterDeviceInfo info;
  if (!QueryPrinterDeviceInfo(queue, paper.paper_width, paper.paper_height, &info, why))
    return false;
  *dc = PrinterDc::Create(queue, paper, info, why);
  return *dc != nullptr;
}

PrinterList& ThePrinterList() {
  // A function-local static is made on the first call, with initialisation guarded by the
  // language, and it lists the queues at that moment.
  static PrinterList printers;
  return printers;
}

}  // namespace vellumora::render
