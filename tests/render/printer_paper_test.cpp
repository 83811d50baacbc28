/*
 * Tests PaperSetup::Fill, which turns printer settings, or a PrinterList's settings, into paper
 * size, offsets, usable size and scale ratios. Standard paper comes from an index, and a custom
 * size replaces it. The stored left and top edges become the offsets, and the right and bottom
 * edges are taken off the paper size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/printers/PaperSetup.h"
#include "render/printers/PrinterList.h"

namespace vellumora::render {
namespace {

// Indices 0 to 7 select a paper, and 2 is itself A4. Indices 8, 9 and -1 fall back to A4.
TEST(PaperSetupFill, StandardPaperByIndexAndA4ForAnyOther) {
  const struct {
    int32_t index;
    double width, height;
  } cases[] = {{0, 420, 594}, {1, 297, 420}, {2, 210, 297}, {3, 148, 210},
               {4, 500, 707}, {5, 353, 500}, {6, 250, 353}, {7, 176, 250},
               {8, 210, 297}, {9, 210, 297}, {-1, 210, 297}};
  for (const auto& c : cases) {
    settings::PrinterSettings settings;
    settings.paper_selection = c.index;
    PaperSetup paper = PaperSetup::Fill(settings);
    EXPECT_EQ(paper.paper_width, c.width) << c.index;
    EXPECT_EQ(paper.paper_height, c.height) << c.index;
  }
}

TEST(PaperSetupFill, EdgesGiveTheOffsetsAndTheUsableSize) {
  PrinterList printers(std::vector<InstalledPrinter>{});
  settings::PrinterSettings& settings = printers.Settings();
  settings.use_custom_paper = 1;
  settings.paper_selection = 0;  // ignored with the custom size
  settings.custom_paper_width = 100.5;
  settings.custom_paper_height = 60.25;
  settings.edge_left = 3.5;
  settings.edge_top = 4.0;
  settings.edge_right = 2.5;
  settings.edge_bottom = 1.25;
  settings.rate_x = 177.8 / 178.0;
  settings.rate_y = 254.0 / 253.0;
  PaperSetup paper = PaperSetup::Fill(printers);
  // Usable size is the paper minus the right and bottom edges: 100.5 - 2.5 = 98 and 60.25 - 1.25 =
  // 59.
  EXPECT_EQ(paper, (PaperSetup{3.5, 4.0, 177.8 / 178.0, 254.0 / 253.0, 100.5, 60.25, 98.0, 59.0}));

  // The defaults: A4 with the stored edges -10, -10, 2, 25.4.
  EXPECT_EQ(PaperSetup::Fill(settings::PrinterSettings{}),
            (PaperSetup{-10.0, -10.0, 1.0, 1.0, 210.0, 297.0, 208.0, 297.0 - 25.4}));
}

// Zero, negative, NaN and infinite ratios become 1. Each axis is checked on its own, so rate_y
// stays 0.5.
TEST(PaperSetupFill, ARatioThatIsNotPositiveCountsAsOne) {
  for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    settings::PrinterSettings settings;
    settings.rate_x = bad;
    settings.rate_y = 0.5;
    PaperSetup paper = PaperSetup::Fill(settings);
    EXPECT_EQ(paper.ratio_x, 1.0) << bad;
    EXPECT_EQ(paper.ratio_y, 0.5);
  }
}

}  // namespace
}  // namespace vellumora::render
