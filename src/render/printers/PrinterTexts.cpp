/*
 * Turns a printer's status and attribute bit words, and its name, port, location and driver, into
 * the readable text of the printer list. Each set bit, lowest first, is looked up in a word table
 * indexed by bit number. The display line joins the parts with the separators that
 * PrinterList::QueueNameOf later splits on.
 */
#include "render/printers/PrinterTexts.h"

#include <array>
#include <string_view>

namespace vellumora::render {
namespace {

// Entry n is the word for bit n, so the order must follow the kPrinterStatus constants: 0x80 is
// bit 7, "offline".
constexpr std::array<std::string_view, 25> kStatusWords = {
    "paused",        "error",      "deletion",
    "jamed",         "paper out",  "manual need",
    "paper problem", "offline",    "io active",
    "busy",          "printing",   "bin full",
    "not available", "waiting",    "processing",
    "initializing",  "warming up", "toner low",
    "no toner",      "page punt",  "user intervention",
    "out of memory", "door open",  "server unknown",
    "power save"};

constexpr std::array<std::string_view, 14> kAttributeWords = {"queued",
                                                              "direct",
                                                              "default",
                                                              "shared",
                                                              "network",
                                                              "hidden",
                                                              "local",
                                                              "enable devq",
                                                              "keep printed jobs",
                                                              "do complete first",
                                                              "work offline",
                                                              "enable bidi",
                                                              "raw only",
                                                              "published"};

constexpr uint32_t kShortFormHidden =
    kPrinterAttributeHidden | kPrinterAttributeEnableDevq | kPrinterAttributeKeepPrintedJobs |
    kPrinterAttributeWorkOffline | kPrinterAttributeEnableBidi | kPrinterAttributeRawOnly;

template <size_t N>
std::string_view WordOf(const std::array<std::string_view, N>& words, int bit) {
  // Bits past a table's end give "unknown": bits 25..31 of the status word and bits 14..31 of the
  // attribute word.
  return bit < static_cast<int>(N) ? words[static_cast<size_t>(bit)] : "unknown";
}

}  // namespace

std::string PrinterStatusText(uint32_t status) {
  // Every other result also ends in a comma: 0x81 gives "paused,offline,".
  if (status == 0) return "ready,";
  std::string text;
  for (int bit = 0; bit < 32; ++bit) {
    if ((status & (uint32_t{1} << bit)) == 0) continue;
    text += WordOf(kStatusWords, bit);
    text += ',';
  }
  return text;
}

std::string PrinterAttributeText(uint32_t attributes, bool short_form) {
  // For example, 0x60 (hidden and local) gives "local" in the short form and "hidden, local" in
  // the long one.
  if (short_form) attributes &= ~kShortFormHidden;
  std::string text;
  for (int bit = 0; bit < 32; ++bit) {
    if ((attributes & (uint32_t{1} << bit)) == 0) continue;
    text += WordOf(kAttributeWords, bit);
    text += ", ";
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == ',')) text.pop_back();
  return text;
}

std::string PrinterStatusLine(uint32_t status, uint32_t attributes) {
  std::string line = PrinterStatusText(status);
  std::string short_attributes = PrinterAttributeText(attributes, true);
  // Status 0 with attributes 0x4 gives "ready,   default"; attributes made only of hidden bits add
  // nothing.
  if (!short_attributes.empty()) line += "   " + short_attributes;
  return line;
}

std::string PrinterDisplayLine(const std::string& name, const std::string& port,
                               const std::string& location, const std::string& driver) {
  std::string port_text = port;
  if (!location.empty()) {
    if (!port_text.empty()) port_text += ',';
    port_text += location;
  }
  std::string line = name;
  // These are exactly the separators QueueNameOf cuts at: "q1", "usb" and "lab" give "q1   on
  // usb,lab".
  if (!port_text.empty()) line += "   on   " + port_text;
  if (!driver.empty()) line += "   with type   " + driver;
  return line;
}

}  // namespace vellumora::render
