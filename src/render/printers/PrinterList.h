#pragma once

#include <memory>
#include <string>
#include <vector>

#include "render/printers/InstalledPrinter.h"
#include "settings/PrinterSettings.h"

namespace vellumora::render {

class PrinterDc;

// The printer and paper settings of the program (loaded and saved with the general settings)
// and the printers installed on the machine: the local CUPS queues, listed when the object is
// made. A copy (the setup dialog's test page) keeps the copied list; a new object lists afresh.
class PrinterList {
 public:
  // Lists the installed printers at once; settings at their defaults.
  PrinterList();
  // Settings at their defaults and the given printers, listing nothing (tests, and callers
  // that already hold a fresh list).
  explicit PrinterList(std::vector<InstalledPrinter> installed);

  // Lists the local queues again; the list is empty when the server cannot be reached.
  void EnumerateInstalled();

  settings::PrinterSettings& Settings() { return settings_; }
  const settings::PrinterSettings& Settings() const { return settings_; }

  const std::vector<InstalledPrinter>& Installed() const { return installed_; }
  int InstalledCount() const { return static_cast<int>(installed_.size()); }
  // Empty text for an index outside the list.
  std::string GetDisplayLine(int index) const;
  // Appends the display line of every installed printer, in list order.
  void GetDisplayLines(std::vector<std::string>& lines) const;
  std::string GetStatusLine(int index) const;

  // The queue name held by a stored printer choice: the display line up to its " on " or
  // " with type " part (queue names hold no blanks).
  static std::string QueueNameOf(const std::string& stored_choice);
  // The installed printer of the stored choice, matched by queue name so that a changed
  // location or device does not lose the choice; -1 when there is none.
  int FindSelectedPrinter() const;

  // A device context for the chosen printer on the chosen paper. False (with the reason) when
  // no installed printer matches the stored choice or the queue cannot be asked about the
  // paper; the caller then shows "Error: please choose a printer".
  bool CreatePrinterDC(std::unique_ptr<PrinterDc>* dc, std::string* why = nullptr) const;

 private:
  settings::PrinterSettings settings_;
  std::vector<InstalledPrinter> installed_;
};

// The program's one printer list, made (and its printers listed) on first use, never before
// main() runs. Start-up calls it once so the list is there before the main window.
PrinterList& ThePrinterList();

}  // namespace vellumora::render
