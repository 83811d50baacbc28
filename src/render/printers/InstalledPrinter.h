#pragma once

#include <cstdint>
#include <string>

namespace vellumora::render {

// One installed printer as the printer list shows it: a local CUPS queue.
struct InstalledPrinter {
  std::string name;         // the queue name
  std::string port;         // the device URI
  std::string location;     // printer-location
  std::string driver;       // printer-make-and-model
  uint32_t status = 0;      // status bits (PrinterTexts.h)
  uint32_t attributes = 0;  // attribute bits (PrinterTexts.h)

  bool operator==(const InstalledPrinter&) const = default;
};

}  // namespace vellumora::render
