// The printer dialogs' rules without a print server: what the setup dialog shows of the stored
// settings and what it takes back, the capability list's rows, the image pair as drawn, and
// the image dialog's question when no printer is chosen.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>

#include "platform/ScriptedMessageBoxService.h"
#include "render/dc/ImageDc.h"
#include "render/printers/PrinterTexts.h"
#include "render/printjob/ImagePage.h"
#include "support/TempProgramFolder.h"
#include "tools/printer_setup/DeviceCapsRows.h"
#include "tools/printer_setup/PrintImageLogic.h"
#include "tools/printer_setup/PrinterSetupForm.h"

namespace vellumora::tools {
namespace {

using render::InstalledPrinter;
using render::PrinterList;

// Only "labels" carries the default flag, so with nothing stored the form selects index 1.
// office's location, Hall, appears in its display line after the comma.
std::vector<InstalledPrinter> TwoQueues() {
  InstalledPrinter office{
      "office", "ipp://h/office", "Hall", "Generic PDF", 0, render::kPrinterAttributeLocal};
  InstalledPrinter labels{
      "labels", "file:///dev/null",
      "",       "Generic PDF",
      0,        render::kPrinterAttributeLocal | render::kPrinterAttributeDefault};
  return {office, labels};
}

TEST(PrinterSetupForm, ShowsTheStoredChoiceOrTheDefaultQueue) {
  struct Case {
    const char* what;
    std::string stored;
    int index;
    std::string status;
  } cases[] = {
      {"nothing stored: the server's default", "", 1, "ready,   default, local"},
      {"stored, with another location now", "office   on   ipp://h/office,Attic", 0,
       "ready,   local"},
      {"stored but no longer installed", "gone   on   ipp://h/gone", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh list per case keeps one case's stored name from reaching the next.
    PrinterList printers(TwoQueues());
    printers.Settings().printer_name = c.stored;
    const PrinterSetupForm form = PrinterSetupLogic::Show(printers);
    ASSERT_EQ(form.printer_lines.size(), 2u);
    EXPECT_EQ(form.printer_lines[0], "office   on   ipp://h/office,Hall   with type   Generic PDF");
    EXPECT_EQ(form.printer_index, c.index);
    EXPECT_EQ(form.status_line, c.status);
  }
}

TEST(PrinterSetupForm, PaperAndCalibrationAsShown) {
  // The eight entries fix the indexes: A4 is 2, and B3 is 5.
  EXPECT_EQ(PrinterSetupLogic::PaperEntries(),
            (std::vector<std::string>{"A2 420 x 594 mm", "A3 297 x 420 mm", "A4 210 x 297 mm",
                                      "A5 148 x 210 mm", "B2 500 x 707 mm", "B3 353 x 500 mm",
                                      "B4 250 x 353 mm", "B5 176 x 250 mm"}));
  // The shown lengths are the nominal ones divided by the ratio: 177.8 / 2.0 = 88.9 and 254 / 0.5
  // = 508.
  struct Case {
    int paper;
    double rate_x, rate_y;
    int shown_paper;
    double width, height;
  } cases[] = {
      {5, 1.0, 1.0, 5, 177.8, 254.0},
      {9, 2.0, 0.5, 2, 88.9, 508.0},     // an index outside the table is A4, as printed
      {-1, 0.0, -1.0, 2, 177.8, 254.0},  // ratios that are not positive count as 1
  };
  for (const Case& c : cases) {
    PrinterList printers(TwoQueues());
    printers.Settings().paper_selection = c.paper;
    printers.Settings().rate_x = c.rate_x;
    printers.Settings().rate_y = c.rate_y;
    const PrinterSetupForm form = PrinterSetupLogic::Show(printers);
    EXPECT_EQ(form.paper_index, c.shown_paper);
    EXPECT_DOUBLE_EQ(form.measured_width, c.width);
    EXPECT_DOUBLE_EQ(form.measured_height, c.height);
  }
}

TEST(PrinterSetupForm, ReadTakesEverythingOrRefusesABadMeasure) {
  PrinterList printers(TwoQueues());
  PrinterSetupForm form = PrinterSetupLogic::Show(printers);
  form.printer_index = 0;
  form.paper_index = 3;
  form.use_custom = true;
  form.custom_width = 100;
  form.custom_height = 50;
  form.edge_left = 4.5;
  form.edge_top = 3;
  form.edge_right = 2;
  form.edge_bottom = 1;
  // Read stores the nominal length over the measured one: 177.8 / 177.8 = 1 for the width and 254
  // / 127 = 2 for the height.
  form.measured_width = 177.8;
  form.measured_height = 127.0;
  settings::PrinterSettings settings;
  EXPECT_EQ(PrinterSetupLogic::Read(form, settings), "");
  // The stored name is the whole display line of the chosen row, not the bare queue name.
  EXPECT_EQ(settings.printer_name, form.printer_lines[0]);
  EXPECT_EQ(settings.paper_selection, 3);
  EXPECT_EQ(settings.use_custom_paper, 1);
  EXPECT_EQ(settings.custom_paper_width, 100);
  EXPECT_EQ(settings.edge_left, 4.5);
  EXPECT_EQ(settings.edge_bottom, 1);
  EXPECT_DOUBLE_EQ(settings.rate_x, 1.0);
  EXPECT_DOUBLE_EQ(settings.rate_y, 2.0);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (auto [width, height] :
       {std::pair{0.0, 254.0}, {-3.0, 254.0}, {nan, 254.0}, {177.8, 0.0}, {177.8, -1.0}}) {
    PrinterSetupForm bad = form;
    bad.measured_width = width;
    bad.measured_height = height;
    settings::PrinterSettings untouched;
    const std::string refusal = PrinterSetupLogic::Read(bad, untouched);
    // Any comparison with NaN is false, so NaN counts as not positive. The width is checked before
    // the height, so a bad width is the one reported.
    EXPECT_EQ(refusal, !(width > 0) ? PrinterSetupLogic::kMeasuredWidthMessage
                                    : PrinterSetupLogic::kMeasuredHeightMessage);
    // The settings still equal a default-built value, so nothing was written before the refusal.
    EXPECT_EQ(untouched, settings::PrinterSettings{});
  }
}

// What the program would not keep is refused with the reason and nothing is taken: a custom
// paper size or an unprintable edge out of the bounds the settings hold them to, a measured
// length whose ratio could not scale a place. A custom size that is not used is not asked.
TEST(PrinterSetupForm, ReadRefusesWhatTheProgramWouldNotKeep) {
  PrinterList printers(TwoQueues());
  PrinterSetupForm form = PrinterSetupLogic::Show(printers);
  form.use_custom = true;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double most = std::numeric_limits<double>::max();
  const double denormal = std::numeric_limits<double>::denorm_min();
  enum Field { kWidth, kHeight, kLeft, kTop, kRight, kBottom, kMeasuredX, kMeasuredY };
  struct Case {
    Field field;
    double value;
    const char* refusal;  // nullptr: taken
  };
  const char* size = PrinterSetupLogic::kCustomSizeMessage;
  const char* edges = PrinterSetupLogic::kEdgesMessage;
  const char* across = PrinterSetupLogic::kMeasuredWidthMessage;
  const char* down = PrinterSetupLogic::kMeasuredHeightMessage;
  // The taken and refused neighbours mark the bounds: a custom size from 1 to 10000 is taken,
  // edges from -1000 to 1000 are taken, and a measured length as small as 1e-3 is taken while
  // denormals are refused.
  const Case cases[] = {
      {kWidth, nan, size},
      {kWidth, inf, size},
      {kWidth, most, size},
      {kWidth, 0, size},
      {kWidth, -210, size},
      {kWidth, 0.999, size},
      {kWidth, 10000.01, size},
      {kHeight, -inf, size},
      {kHeight, denormal, size},
      {kWidth, 1, nullptr},
      {kHeight, 10000, nullptr},
      {kLeft, nan, edges},
      {kTop, inf, edges},
      {kRight, -inf, edges},
      {kBottom, most, edges},
      {kLeft, -1000.5, edges},
      {kBottom, 1001, edges},
      {kLeft, -1000, nullptr},
      {kRight, 1000, nullptr},
      {kTop, -10, nullptr},
      {kMeasuredX, inf, across},
      {kMeasuredX, -inf, across},
      {kMeasuredX, denormal, across},
      {kMeasuredY, 1e-310, down},
      {kMeasuredY, inf, down},
      {kMeasuredX, 1e-3, nullptr},
      {kMeasuredY, 1e6, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + ": " + std::to_string(c.value));
    PrinterSetupForm typed = form;
    // This array must stay in the order of Field, because c.field indexes it.
    double* fields[] = {&typed.custom_width,   &typed.custom_height,  &typed.edge_left,
                        &typed.edge_top,       &typed.edge_right,     &typed.edge_bottom,
                        &typed.measured_width, &typed.measured_height};
    *fields[c.field] = c.value;
    settings::PrinterSettings settings;
    settings.printer_name = "kept";
    EXPECT_EQ(PrinterSetupLogic::Read(typed, settings), c.refusal == nullptr ? "" : c.refusal);
    // A refusal must leave the earlier settings alone, which is checked through the name.
    if (c.refusal != nullptr) EXPECT_EQ(settings.printer_name, "kept");
    // When the custom size is not used, its values are not checked at all.
    if (c.field == kWidth || c.field == kHeight) {
      typed.use_custom = false;
      EXPECT_EQ(PrinterSetupLogic::Read(typed, settings), "");
    }
  }
}

TEST(DeviceCapsList, RowsByKindAndDevice) {
  // With no printer, there are no rows even though the monitor's capabilities are known.
  EXPECT_TRUE(BuildDeviceCapsRows(std::nullopt, render::CommonDeviceCaps()).empty());

  render::DeviceCaps printer = render::CommonDeviceCaps();
  printer.technology = render::kDtRasPrinter;
  printer.log_pixels_x = 600;
  printer.curve_caps = 0;
  render::DeviceCaps monitor = render::CommonDeviceCaps();
  monitor.technology = render::kDtRasDisplay;
  std::vector<DeviceCapsRow> rows = BuildDeviceCapsRows(printer, monitor);
  // The columns are capability, flag name, printer value, and monitor value.
  EXPECT_EQ(rows[0], (DeviceCapsRow{"DRIVERVERSION", "", "16384", "16384"}));
  EXPECT_EQ(rows[5], (DeviceCapsRow{"LOGPIXELSX", "", "600", "96"}));
  // An all-empty row separates the plain values from the flag groups.
  EXPECT_EQ(rows[29], DeviceCapsRow{});
  // Different technologies: two rows, in the table's order.
  EXPECT_EQ(rows[30], (DeviceCapsRow{"Technology", "DT_RASDISPLAY", "", "Yes"}));
  EXPECT_EQ(rows[31], (DeviceCapsRow{"", "DT_RASPRINTER", "Yes", ""}));
  EXPECT_EQ(rows[33], (DeviceCapsRow{"Clip", "CP_REGION", "Yes", "Yes"}));
  auto curve = std::find_if(rows.begin(), rows.end(),
                            [](const DeviceCapsRow& r) { return r.capability == "CURVECAPS"; });
  ASSERT_NE(curve, rows.end());
  // A word of 0 still lists every bit, with nothing under the printer.
  for (int bit = 0; bit < 9; ++bit) EXPECT_EQ(curve[bit].printer, "") << curve[bit].name;
  EXPECT_EQ(curve[0].name, "CC_CIRCLES");
  EXPECT_EQ(curve[0].monitor, "Yes");
  // An empty row closes each flag group; the nine CURVECAPS bits are followed by one.
  EXPECT_EQ(curve[9], DeviceCapsRow{});
  EXPECT_EQ(rows.back(), DeviceCapsRow{});

  // The same technology: one row with both.
  monitor.technology = render::kDtRasPrinter;
  rows = BuildDeviceCapsRows(printer, monitor);
  EXPECT_EQ(rows[30], (DeviceCapsRow{"Technology", "DT_RASPRINTER", "Yes", "Yes"}));
  EXPECT_EQ(rows[31], DeviceCapsRow{});
}

// Drops the alpha byte so that colours compare as 0xRRGGBB.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

TEST(ImagePair, LeftOutColoursShowTheGroundAndFramesFollowTheCheckBox) {
  vellumora::testing::TempProgramFolder program;
  PrintImageLogic logic;
  ASSERT_FALSE(logic.Sample().Empty()) << "the shipped allow.bmp";
  const int w = logic.Sample().Width();
  auto draw = [&](std::vector<util::ColorRef> left_out, bool frames) {
    // The canvas holds both copies side by side. The ground colour 0xDFD8A0 appears in no sample
    // colour, so a left-out colour shows as the ground.
    QImage image(2 * w + 120, 160, QImage::Format_RGB32);
    image.fill(QColor(0xDF, 0xD8, 0xA0));
    render::ImageDc dc(&image);
    render::DrawImagePair(dc, logic.Sample(), left_out, render::ImagePairTarget::kScreen, frames);
    return image;
  };
  // The red square's middle, the green one's, the white ground between them, the black bar.
  const int opaque_x = 20, transparent_x = w + 60, y = 10;
  const QImage none = draw({}, true);
  // With nothing left out, the two copies match at the red, green, white and black spots.
  for (auto [dx, dy] : {std::pair{24, 32}, {64, 32}, {44, 32}, {64, 76}})
    EXPECT_EQ(At(none, transparent_x + dx, y + dy), At(none, opaque_x + dx, y + dy));
  EXPECT_EQ(At(none, opaque_x + 24, y + 32), 0xFF0000u);

  const QImage no_red_white =
      draw({render::kImagePageColors[0], render::kImagePageColors[4]}, true);
  EXPECT_EQ(At(no_red_white, transparent_x + 24, y + 32), 0xDFD8A0u);  // red gone
  EXPECT_EQ(At(no_red_white, transparent_x + 44, y + 32), 0xDFD8A0u);  // white gone
  EXPECT_EQ(At(no_red_white, transparent_x + 64, y + 32), 0x00FF00u);  // green stays
  EXPECT_EQ(At(no_red_white, opaque_x + 24, y + 32), 0xFF0000u);       // the opaque copy keeps all

  // The frame's top line lies 3 above the picture.
  EXPECT_EQ(At(none, opaque_x + 10, y - 3), 0x000000u);
  // Without frames, the same spot shows the ground colour.
  EXPECT_EQ(At(draw({}, false), opaque_x + 10, y - 3), 0xDFD8A0u);
}

TEST(ImagePair, PrintWithoutAPrinterOffersTheSetup) {
  vellumora::testing::TempProgramFolder program;
  PrintImageLogic logic;
  PrinterList printers(TwoQueues());  // nothing chosen
  // Either answer makes Print return false; only Yes runs the setup callback, exactly once.
  for (auto answer : {util::MessageResult::Yes, util::MessageResult::No}) {
    platform::ScriptedMessageBoxService messages;
    messages.Expect(PrintImageLogic::kChoosePrinterQuestion, answer);
    int setups = 0;
    EXPECT_FALSE(logic.Print(printers, messages, [&] { ++setups; }));
    EXPECT_EQ(setups, answer == util::MessageResult::Yes ? 1 : 0);
    std::string why;
    EXPECT_TRUE(messages.Done(&why)) << why;
  }
}

}  // namespace
}  // namespace vellumora::tools
