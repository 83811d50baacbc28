/*
 * Tests the printer device context in two layers. PrinterDc::PageFor and CustomMediaKeyword are
 * pure functions, so they are checked without a server. The fixture tests start a private CUPS
 * server, add one file queue, list it, select it and store edges of 5, 6, 7 and 8 mm. They then
 * check that PrinterList::CreatePrinterDC yields a PrinterDc whose queue info comes from the
 * server, while its device caps come from the stored edges. The last test draws a square, ends the
 * document and reads the PDF back through poppler's tools.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <regex>
#include <string>

#include "render/dc/Brush.h"
#include "render/dc/GdiConstants.h"
#include "render/printers/PrinterDc.h"
#include "render/printers/PrinterList.h"
#include "support/ChildProcess.h"
#include "support/CupsTestServer.h"
#include "support/ScopedLocale.h"
#include "support/TempDir.h"

// Printer device contexts: the page they draw is the chosen paper with its printable corner at
// the unprintable edges, and what the queue itself says (media, resolution, colour) comes from
// a real CUPS server.
namespace vellumora::render {
namespace {

using vellumora::testing::CupsTestServer;
using vellumora::testing::RunProcess;

// Rounds to the nearest device pixel. For example, 5 mm at 600 dpi is 118.11, which gives 118, and
// 210 mm at 600 dpi is 4960.6, which gives 4961.
int32_t Pixels(double mm, int dpi) { return static_cast<int32_t>(std::lround(mm / 25.4 * dpi)); }

// The right and bottom margins are the paper size minus the usable size: 210 - 203 = 7 and 297 -
// 289 = 8. The left and top margins are the offsets as they stand.
TEST(PrinterPage, PaperEdgesAndResolutionMakeThePage) {
  PaperSetup paper;
  paper.paper_width = 210;
  paper.paper_height = 297;
  paper.offset_left = 5;
  paper.offset_top = 6;
  paper.usable_width = 203;
  paper.usable_height = 289;
  PrinterDeviceInfo info;
  info.color = true;
  struct Case {
    int x, y, dpi;
  };
  // The queue's resolution when it is a usual printer's; 600 dpi otherwise.
  const Case cases[] = {{0, 0, 600},       {300, 300, 300}, {1200, 1200, 1200},
                        {2400, 2400, 600}, {150, 150, 600}, {600, 1200, 600}};
  // Of these resolutions, only 300 and 1200 with equal axes pass through unchanged. Zero, 2400,
  // 150 and the unequal 600x1200 all give 600.
  for (const Case& c : cases) {
    info.resolution_x = c.x;
    info.resolution_y = c.y;
    PaperGeometry page = PrinterDc::PageFor(paper, info);
    EXPECT_EQ(page.dpi, c.dpi) << c.x << "x" << c.y;
    EXPECT_EQ(page.width_mm, 210);
    EXPECT_EQ(page.height_mm, 297);
    EXPECT_EQ(page.margin_left_mm, 5);
    EXPECT_EQ(page.margin_top_mm, 6);
    EXPECT_EQ(page.margin_right_mm, 7);
    EXPECT_EQ(page.margin_bottom_mm, 8);
    EXPECT_TRUE(page.color);
  }
}

// With a decimal comma in effect, the keyword still uses a dot. Whole sizes carry no fraction, as
// 500 shows.
TEST(PrinterPage, CustomMediaKeywordIgnoresTheUsersLocale) {
  vellumora::testing::ScopedDecimalCommaLocale comma;
  EXPECT_EQ(CustomMediaKeyword(500, 707), "custom_500x707mm_500x707mm");
  EXPECT_EQ(CustomMediaKeyword(68.79, 95.25), "custom_68.79x95.25mm_68.79x95.25mm");
  EXPECT_EQ(CustomMediaKeyword(101.6, 50.8), "custom_101.6x50.8mm_101.6x50.8mm");
}

// Members are built before SetUp starts the server. This is why the list begins from an explicit
// empty vector and is filled by EnumerateInstalled once the queue exists.
class PrinterDcCups : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cups_.Start()) << cups_.LastError();
    ASSERT_FALSE(cups_.AddFileQueue("labels", "Room 3").empty()) << cups_.LastError();
    printers_.EnumerateInstalled();
    settings::PrinterSettings& settings = printers_.Settings();
    // Index 0 is the one queue added above. The choice is stored as its display line, not its bare
    // name.
    settings.printer_name = printers_.GetDisplayLine(0);
    settings.edge_left = 5;
    settings.edge_top = 6;
    settings.edge_right = 7;
    settings.edge_bottom = 8;
  }

  CupsTestServer cups_;
  PrinterList printers_{std::vector<InstalledPrinter>{}};
  vellumora::testing::TempDir dir_;
};

TEST_F(PrinterDcCups, StandardPaperTakesTheQueuesMediaResolutionAndColour) {
  std::unique_ptr<PrinterDc> printer;
  std::string why;
  // On failure, `why` receives the reason and is printed with the assertion.
  ASSERT_TRUE(printers_.CreatePrinterDC(&printer, &why)) << why;
  const PrinterDeviceInfo& info = printer->DeviceInfo();
  // cups-filters' generic PDF printer: A4 listed with 1/4 inch and 1/2 inch margins, 600 dpi by
  // default, colour offered.
  EXPECT_EQ(info.media, "iso_a4_210x297mm");
  EXPECT_TRUE(info.media_listed);
  // These are the queue's own margins, 1/4 inch and 1/2 inch. The device caps below ignore them
  // and use the stored edges instead.
  EXPECT_DOUBLE_EQ(info.margin_left_mm, 6.35);
  EXPECT_DOUBLE_EQ(info.margin_top_mm, 12.7);
  EXPECT_EQ(info.resolution_x, 600);
  EXPECT_TRUE(info.color);

  Dc& dc = printer->dc();
  EXPECT_EQ(dc.GetDeviceCaps(kTechnology), kDtRasPrinter);
  EXPECT_EQ(dc.GetDeviceCaps(kLogPixelsX), 600);
  EXPECT_EQ(dc.GetDeviceCaps(kLogPixelsY), 600);
  EXPECT_EQ(dc.GetDeviceCaps(kPhysicalWidth), Pixels(210, 600));
  EXPECT_EQ(dc.GetDeviceCaps(kPhysicalHeight), Pixels(297, 600));
  EXPECT_EQ(dc.GetDeviceCaps(kPhysicalOffsetX), Pixels(5, 600));
  EXPECT_EQ(dc.GetDeviceCaps(kPhysicalOffsetY), Pixels(6, 600));
  // The printable width is the physical width minus both edges in pixels: 4961 - 118 - 165 = 4678.
  EXPECT_EQ(dc.GetDeviceCaps(kHorzRes), Pixels(210, 600) - Pixels(5, 600) - Pixels(7, 600));
  EXPECT_EQ(dc.GetDeviceCaps(kVertRes), Pixels(297, 600) - Pixels(6, 600) - Pixels(8, 600));
  EXPECT_EQ(dc.GetDeviceCaps(kBitsPixel), 24);
}

TEST_F(PrinterDcCups, PaperTheQueueDoesNotListGetsACustomSize) {
  // Paper index 4 is B2, which the queue does not list, so the media keyword is built from the
  // size.
  printers_.Settings().paper_selection = 4;  // B2, 500 x 707 mm
  std::unique_ptr<PrinterDc> printer;
  std::string why;
  ASSERT_TRUE(printers_.CreatePrinterDC(&printer, &why)) << why;
  EXPECT_EQ(printer->DeviceInfo().media, "custom_500x707mm_500x707mm");
  EXPECT_FALSE(printer->DeviceInfo().media_listed);
  EXPECT_EQ(printer->dc().GetDeviceCaps(kPhysicalWidth), Pixels(500, 600));

  // A custom size takes precedence over paper_selection. The second CreatePrinterDC replaces the
  // object held in `printer`.
  printers_.Settings().use_custom_paper = 1;
  printers_.Settings().custom_paper_width = 101.6;
  printers_.Settings().custom_paper_height = 50.8;
  ASSERT_TRUE(printers_.CreatePrinterDC(&printer, &why)) << why;
  EXPECT_EQ(printer->Page().width_mm, 101.6);
  EXPECT_EQ(printer->Page().height_mm, 50.8);
}

// A one-inch square drawn at the logical origin lands at the unprintable edges of the page,
// and the document is the paper's size.
TEST_F(PrinterDcCups, DrawingStartsAtThePrintableCorner) {
  for (const char* tool : {"pdfinfo", "pdftoppm"})
    ASSERT_TRUE(vellumora::testing::HaveProgram(tool)) << tool;
  std::unique_ptr<PrinterDc> printer;
  ASSERT_TRUE(printers_.CreatePrinterDC(&printer));
  ASSERT_TRUE(printer->StartDoc("Labels")) << printer->LastError();
  ASSERT_TRUE(printer->StartPage()) << printer->LastError();
  Dc& dc = printer->dc();
  // Under MM_LOENGLISH a logical unit is 0.01 inch and y grows upward, so the rectangle is one
  // inch square reaching down from the origin.
  dc.SetMapMode(kMmLoEnglish);
  dc.FillRect(util::Rect{0, 0, 100, -100}, Brush::Solid(0x000000));
  ASSERT_TRUE(printer->EndPage()) << printer->LastError();
  ASSERT_TRUE(printer->EndDoc()) << printer->LastError();
  EXPECT_EQ(printer->DocumentName(), "Labels");
  EXPECT_EQ(printer->PageCount(), 1);

  const std::string pdf = printer->DocumentPath();
  vellumora::testing::ProcessResult info = RunProcess({"pdfinfo", pdf});
  ASSERT_EQ(info.exit_code, 0) << info.err;
  // A4 in points is 595.28 x 841.89, so poppler may print either 841 or 842.
  EXPECT_TRUE(std::regex_search(
      info.out, std::regex(R"(Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\))")))
      << info.out;
  const std::string base = dir_.File("page");
  // -singlefile writes base.png with no page-number suffix.
  ASSERT_EQ(RunProcess({"pdftoppm", "-r", "100", "-png", "-singlefile", pdf, base}).exit_code, 0);
  QImage page(QString::fromStdString(base + ".png"));
  ASSERT_FALSE(page.isNull());
  // Edges 5 and 6 mm are 19.7 and 23.6 pixels at 100 dpi; the square is 100 pixels wide.
  EXPECT_EQ(qGray(page.pixel(17, 30)), 255);
  EXPECT_EQ(qGray(page.pixel(30, 21)), 255);
  // Both of these probes are inside the square, one near its top-left corner and one near its
  // bottom-right corner. The probe after them lies just beyond the square.
  EXPECT_LT(qGray(page.pixel(22, 26)), 64);
  EXPECT_LT(qGray(page.pixel(117, 121)), 64);
  EXPECT_EQ(qGray(page.pixel(122, 126)), 255);

  // The document goes with the device context.
  printer.reset();
  // Destroying the PrinterDc deletes its PDF.
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace vellumora::render
