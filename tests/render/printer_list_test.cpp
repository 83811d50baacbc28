/*
 * Tests PrinterList, the CUPS connection helpers and the shared list against a private server with
 * the file queues "labels" and "office". A PrinterList built with no arguments reads the queues at
 * construction, and EnumerateInstalled reads them again. The order of queues is not fixed, so each
 * test finds its index by name. Queue states are changed through the test server before or after
 * listing, to show which snapshot a call sees. Tests that point the CUPS library at a missing
 * socket restore the setting before returning.
 */
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/printers/CupsConnection.h"
#include "render/printers/PrinterDc.h"
#include "render/printers/PrinterList.h"
#include "support/CupsTestServer.h"
#include "support/TempDir.h"

// The printer list against a real CUPS server started by the test.
namespace vellumora::render {
namespace {

using vellumora::testing::CupsTestServer;

class PrinterListCups : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cups_.Start()) << cups_.LastError();
    labels_pdf_ = cups_.AddFileQueue("labels", "Room 3");
    office_pdf_ = cups_.AddFileQueue("office");
    ASSERT_FALSE(labels_pdf_.empty() || office_pdf_.empty()) << cups_.LastError();
  }

  // Searches linearly and returns -1 when the name is absent.
  int IndexOf(const PrinterList& printers, const std::string& name) {
    for (int i = 0; i < printers.InstalledCount(); ++i)
      if (printers.Installed()[static_cast<size_t>(i)].name == name) return i;
    return -1;
  }

  CupsTestServer cups_;
  std::string labels_pdf_;
  std::string office_pdf_;
};

TEST_F(PrinterListCups, ListsTheQueuesWithDeviceLocationDriverAndState) {
  PrinterList printers;
  ASSERT_EQ(printers.InstalledCount(), 2);
  const int labels = IndexOf(printers, "labels");
  const int office = IndexOf(printers, "office");
  ASSERT_GE(labels, 0);
  ASSERT_GE(office, 0);

  const InstalledPrinter& printer = printers.Installed()[static_cast<size_t>(labels)];
  EXPECT_EQ(printer.port, "file://" + labels_pdf_);
  EXPECT_EQ(printer.location, "Room 3");
  EXPECT_EQ(printer.driver, "Generic PDF Printer");
  // The location follows the port after a comma. Office has no location, so its line has no comma.
  EXPECT_EQ(printers.GetDisplayLine(labels),
            "labels   on   file://" + labels_pdf_ + ",Room 3   with type   Generic PDF Printer");
  EXPECT_EQ(printers.GetDisplayLine(office),
            "office   on   file://" + office_pdf_ + "   with type   Generic PDF Printer");
  EXPECT_EQ(printers.GetStatusLine(labels), "ready,   local");

  // GetDisplayLines appends to the vector and keeps "kept", so each queue's line sits one index
  // after the queue's own index.
  std::vector<std::string> lines = {"kept"};
  printers.GetDisplayLines(lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "kept");
  EXPECT_EQ(lines[1 + static_cast<size_t>(labels)], printers.GetDisplayLine(labels));
}

TEST_F(PrinterListCups, StatusFollowsPausingRejectingAndTheDefaultQueue) {
  ASSERT_TRUE(cups_.DisableQueue("labels")) << cups_.LastError();
  ASSERT_TRUE(cups_.RejectQueue("office")) << cups_.LastError();
  PrinterList printers;
  // A disabled queue reads "paused," and a rejecting one reads "not available,".
  EXPECT_EQ(printers.GetStatusLine(IndexOf(printers, "labels")), "paused,   local");
  EXPECT_EQ(printers.GetStatusLine(IndexOf(printers, "office")), "not available,   local");

  // The list is taken when the object is made; EnumerateInstalled takes it again.
  ASSERT_TRUE(cups_.EnableQueue("labels")) << cups_.LastError();
  ASSERT_TRUE(cups_.SetDefaultQueue("labels")) << cups_.LastError();
  // This is still the snapshot taken before the queue was enabled and made default.
  EXPECT_EQ(printers.GetStatusLine(IndexOf(printers, "labels")), "paused,   local");
  printers.EnumerateInstalled();
  // Being the default adds "default," before "local" in the short attributes.
  EXPECT_EQ(printers.GetStatusLine(IndexOf(printers, "labels")), "ready,   default, local");
}

TEST_F(PrinterListCups, StoredChoiceSurvivesAChangedLocationButNotADeletedQueue) {
  PrinterList printers;
  const int labels = IndexOf(printers, "labels");
  // The stored choice is the full display line. That line includes the location "Room 3".
  printers.Settings().printer_name = printers.GetDisplayLine(labels);

  ASSERT_TRUE(cups_.SetQueueLocation("labels", "Hall 9")) << cups_.LastError();
  PrinterList later;
  later.Settings() = printers.Settings();
  // The queue is still found by its name, even though its display line now differs from the stored
  // one.
  const int found = later.FindSelectedPrinter();
  ASSERT_EQ(found, IndexOf(later, "labels"));
  EXPECT_NE(later.GetDisplayLine(found), printers.Settings().printer_name);
  std::unique_ptr<PrinterDc> dc;
  EXPECT_TRUE(later.CreatePrinterDC(&dc));
  EXPECT_EQ(dc->QueueName(), "labels");

  ASSERT_TRUE(cups_.DeleteQueue("labels")) << cups_.LastError();
  PrinterList after;
  after.Settings() = printers.Settings();
  EXPECT_EQ(after.FindSelectedPrinter(), -1);
  // A failed CreatePrinterDC also empties a pointer that held a device context before.
  EXPECT_FALSE(after.CreatePrinterDC(&dc));
  EXPECT_EQ(dc, nullptr);
}

TEST_F(PrinterListCups, QueueRemovedAfterListingGivesNoDeviceContext) {
  PrinterList printers;
  // A bare queue name works as a stored choice too.
  printers.Settings().printer_name = "office";
  ASSERT_TRUE(cups_.DeleteQueue("office")) << cups_.LastError();
  std::unique_ptr<PrinterDc> dc;
  std::string why;
  EXPECT_FALSE(printers.CreatePrinterDC(&dc, &why));
  EXPECT_NE(why.find("office"), std::string::npos) << why;
}

TEST_F(PrinterListCups, NoServerMeansNoPrinters) {
  cups_.Stop();
  vellumora::testing::TempDir nowhere;
  setenv("CUPS_SERVER", nowhere.File("no.sock").c_str(), 1);
  cupsSetServer(nowhere.File("no.sock").c_str());
  PrinterList printers;
  EXPECT_EQ(printers.InstalledCount(), 0);
  printers.Settings().printer_name = "labels";
  std::unique_ptr<PrinterDc> dc;
  EXPECT_FALSE(printers.CreatePrinterDC(&dc));
  unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
}

TEST_F(PrinterListCups, OwnConnectionsReachTheServerAndAFailedOneIsNeverTheShared) {
  // An own connection holds its own HTTP handle rather than CUPS_HTTP_DEFAULT.
  CupsConnection own = CupsConnection::Open(2000);
  ASSERT_FALSE(own.Failed()) << LastCupsError();
  EXPECT_NE(own.Get(), CUPS_HTTP_DEFAULT);
  CupsDestPtr dest = FindCupsQueue(own, "labels");
  ASSERT_NE(dest, nullptr) << LastCupsError();
  EXPECT_NE(CopyCupsQueueInfo(own, dest.get()), nullptr) << LastCupsError();
  EXPECT_EQ(FindCupsQueue(own, "missing"), nullptr);

  // The shared connection still reaches the server; a connection that could not be made must
  // not quietly use it.
  vellumora::testing::TempDir nowhere;
  const std::string server = cupsServer();
  // The bad server is in effect only while Open runs. It is restored before any lookup, so a
  // lookup through the failed connection that fell back to the shared one would find "labels".
  cupsSetServer(nowhere.File("no.sock").c_str());
  CupsConnection failed = CupsConnection::Open(500);
  cupsSetServer(server.c_str());
  EXPECT_TRUE(failed.Failed());
  EXPECT_EQ(FindCupsQueue(failed, "labels"), nullptr);
  EXPECT_EQ(CopyCupsQueueInfo(failed, dest.get()), nullptr);
  EXPECT_NE(FindCupsQueue(CupsConnection::Default(), "labels"), nullptr);
}

TEST_F(PrinterListCups, TheProgramsListIsMadeOnFirstUse) {
  // Both calls return the same object. It lists the two queues that exist when it is made.
  PrinterList& printers = ThePrinterList();
  EXPECT_EQ(&printers, &ThePrinterList());
  EXPECT_EQ(printers.InstalledCount(), 2);
  EXPECT_GE(IndexOf(printers, "labels"), 0);
}

}  // namespace
}  // namespace vellumora::render
