/*
 * Tests the free functions that build a printer's display line, status text and attribute text.
 * The same functions map CUPS printer state, reasons and queue kind to status and attribute bits.
 * The last test checks how PrinterList matches a stored choice to a queue by name alone. All
 * inputs are literals, and no server is used.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/printers/CupsPrinterState.h"
#include "render/printers/PrinterList.h"
#include "render/printers/PrinterTexts.h"

namespace vellumora::render {
namespace {

struct DisplayCase {
  const char* name;
  const char* port;
  const char* location;
  const char* driver;
  const char* line;
};

// The "on" part appears only with a port or a location. The comma appears only when both are
// present. "with type" appears only with a driver. Separators are three blanks on each side.
TEST(PrinterTexts, DisplayLineJoinsPortLocationAndDriver) {
  const DisplayCase cases[] = {
      {"labels", "file:///tmp/l.pdf", "Room 3", "Generic PDF Printer",
       "labels   on   file:///tmp/l.pdf,Room 3   with type   Generic PDF Printer"},
      {"labels", "usb://Brother/QL", "", "Brother QL",
       "labels   on   usb://Brother/QL   with type   Brother QL"},
      // No port: the location stands alone, without a comma.
      {"labels", "", "Room 3", "Brother QL", "labels   on   Room 3   with type   Brother QL"},
      {"labels", "", "", "Brother QL", "labels   with type   Brother QL"},
      {"labels", "", "", "", "labels"},
      {"labels", "socket://10.0.0.9", "Hall", "", "labels   on   socket://10.0.0.9,Hall"},
  };
  for (const DisplayCase& c : cases)
    EXPECT_EQ(PrinterDisplayLine(c.name, c.port, c.location, c.driver), c.line) << c.line;
}

// Each set bit adds its word in the order shown. Bits that have no word of their own give
// "unknown,".
TEST(PrinterTexts, StatusWordsEachEndInACommaWithoutBlanks) {
  const std::pair<uint32_t, const char*> cases[] = {
      {0, "ready,"},
      {0x1, "paused,"},
      {0x9, "paused,jamed,"},
      {0x400, "printing,"},
      {0x1000000, "power save,"},
      {0x2000000, "unknown,"},
      {0x80000010, "paper out,unknown,"},
      {0x420010, "paper out,toner low,door open,"},
  };
  for (const auto& [status, text] : cases) EXPECT_EQ(PrinterStatusText(status), text) << status;
}

// Words are joined by a comma and a blank. In these cases the short form is empty whenever
// "hidden" is among the words, and otherwise equals the full text.
TEST(PrinterTexts, AttributeWordsJoinedAndTheShortFormLeavesSomeOut) {
  struct Case {
    uint32_t attributes;
    const char* full;
    const char* short_form;
  };
  const Case cases[] = {
      {0, "", ""},
      {0x44, "default, local", "default, local"},
      {0x20, "hidden", ""},
      {0x1DA0, "hidden, enable devq, keep printed jobs, work offline, enable bidi, raw only", ""},
      {0x2208, "shared, do complete first, published", "shared, do complete first, published"},
      {0xC041, "queued, local, unknown, unknown", "queued, local, unknown, unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrinterAttributeText(c.attributes), c.full) << c.attributes;
    EXPECT_EQ(PrinterAttributeText(c.attributes, true), c.short_form) << c.attributes;
  }
}

// The three blanks and the short attributes are added only when the short form is not empty. For
// 0x20 the status text stands alone.
TEST(PrinterTexts, StatusLineAddsTheShortAttributesAfterThreeBlanks) {
  EXPECT_EQ(PrinterStatusLine(0, 0x44), "ready,   default, local");
  EXPECT_EQ(PrinterStatusLine(0x9, 0), "paused,jamed,");
  EXPECT_EQ(PrinterStatusLine(0x1, 0x20), "paused,");
}

// The states are IPP printer-state values: 3 is idle, 4 is processing and 5 is stopped. Reasons
// are split at commas and trimmed. "none" and the empty string give no bits. A stopped queue
// without "paused" is an error. A queue that is not accepting jobs adds NotAvailable on top of its
// other bits.
TEST(PrinterTexts, CupsStateAndReasonsGiveTheStatusBits) {
  struct Case {
    int state;
    const char* reasons;
    bool accepting;
    uint32_t status;
  };
  const Case cases[] = {
      {3, "none", true, 0},
      {3, "", true, 0},
      {4, "none", true, kPrinterStatusPrinting},
      // cupsdisable stops the queue with the reason "paused".
      {5, "paused", true, kPrinterStatusPaused},
      // Stopped by itself (a backend failure): an error.
      {5, "none", true, kPrinterStatusError},
      {5, "paused,media-empty-error", true, kPrinterStatusPaused | kPrinterStatusPaperOut},
      {3, "toner-low-warning", true, kPrinterStatusTonerLow},
      {3, " offline-report , door-open-error", true,
       kPrinterStatusOffline | kPrinterStatusDoorOpen},
      {3, "media-jam-error,marker-supply-empty-error", true,
       kPrinterStatusPaperJam | kPrinterStatusNoToner},
      // Unknown reasons count only when they are errors.
      {3, "cups-missing-filter-error", true, kPrinterStatusError},
      {3, "something-new-warning,other-report", true, 0},
      // The suffix alone is not a keyword.
      {3, "-error", true, 0},
      {3, "none", false, kPrinterStatusNotAvailable},
      {4, "paused", false,
       kPrinterStatusPaused | kPrinterStatusPrinting | kPrinterStatusNotAvailable},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrinterStatusFromCups(c.state, c.reasons, c.accepting), c.status)
        << c.state << " " << c.reasons;
}

// The first two flags together add Default and Shared. The third flag gives Network in place of
// Local.
TEST(PrinterTexts, CupsQueueKindGivesTheAttributeBits) {
  EXPECT_EQ(PrinterAttributesFromCups(false, false, false), kPrinterAttributeLocal);
  EXPECT_EQ(PrinterAttributesFromCups(true, true, false),
            kPrinterAttributeLocal | kPrinterAttributeDefault | kPrinterAttributeShared);
  EXPECT_EQ(PrinterAttributesFromCups(false, false, true), kPrinterAttributeNetwork);
}

TEST(PrinterTexts, StoredChoiceIsMatchedByItsQueueName) {
  const std::pair<const char*, const char*> cases[] = {
      {"labels   on   file:///tmp/l.pdf,Room 3   with type   Generic PDF Printer", "labels"},
      {"labels   with type   Generic PDF Printer", "labels"},
      {"labels", "labels"},
      {"", ""},
      // A name from the old program's settings keeps its blanks and so matches no queue.
      {"HP LaserJet 4   on   LPT1:", "HP LaserJet 4"},
  };
  // The name is the text before the separator that follows it. Single blanks inside a name are
  // kept, as the last case shows.
  for (const auto& [stored, queue] : cases) EXPECT_EQ(PrinterList::QueueNameOf(stored), queue);

  // This list comes from the vector alone, so no server is involved.
  PrinterList printers(
      {{"office", "", "", "", 0, 0}, {"labels", "file:///old.pdf", "Room 3", "Generic", 0, 0}});
  printers.Settings().printer_name = "labels   on   file:///new.pdf,Hall 9   with type   Other";
  // Only the name decides the match. Port, location and driver all differ from the stored line
  // here.
  EXPECT_EQ(printers.FindSelectedPrinter(), 1);
  printers.Settings().printer_name = "Labels";  // queue names are case-sensitive
  EXPECT_EQ(printers.FindSelectedPrinter(), -1);
  printers.Settings().printer_name = "";
  EXPECT_EQ(printers.FindSelectedPrinter(), -1);
  // Index 2 is past the end of this list and -1 is below it, so both give an empty string.
  EXPECT_EQ(printers.GetDisplayLine(2), "");
  EXPECT_EQ(printers.GetStatusLine(-1), "");
}

}  // namespace
}  // namespace vellumora::render
