#pragma once

// Fixtures of the preview tests: papers, projects whose labels show a solid background so
// their places can be probed, and their layouts built as a project page builds them.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <string>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/CrtRandom.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/layout/FormatPrintLayout.h"
#include "render/layout/MultiplePrintLayout.h"
#include "render/layout/SinglePrintLayout.h"
#include "render/printers/PaperSetup.h"
#include "util/Units.h"

namespace vellumora::pages::testing {

// A sheet's places: kept by Single and Format layouts, laid out when asked by a Multiple one.
inline render::SingleLayoutPage SheetOf(const render::SinglePrintLayout& layout, int page) {
  return layout.Pages()[static_cast<size_t>(page)];
}
inline render::MultipleLayoutPage SheetOf(const render::MultiplePrintLayout& layout, int page) {
  return layout.PageWithTexts(page);
}
inline render::FormatLayoutPage SheetOf(const render::FormatPrintLayout& layout, int page) {
  return layout.Pages()[static_cast<size_t>(page)];
}

// Record colours (0x00BBGGRR) and the pixels they give (0xRRGGBB).
constexpr util::ColorRef kLabelGreenRef = 0x00C000;
constexpr uint32_t kLabelGreen = 0x00C000;
constexpr util::ColorRef kPaperGreyRef = 0xE0E0E0;
constexpr uint32_t kPaperGrey = 0xE0E0E0;
constexpr util::ColorRef kEdgeBlueRef = 0xFF0000;
constexpr uint32_t kEdgeBlue = 0x0000FF;
constexpr util::ColorRef kFalseBorderRedRef = 0x0000FF;
constexpr uint32_t kFalseBorderRed = 0xFF0000;

inline uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// A standard paper (A4 unless told) or a custom one, with the given unprintable left and top
// edges and none at the right and bottom.
inline render::PaperSetup Paper(double left_edge = 0, double top_edge = 0, int selection = 2) {
  settings::PrinterSettings settings;
  settings.paper_selection = selection;
  settings.edge_left = left_edge;
  settings.edge_top = top_edge;
  settings.edge_right = settings.edge_bottom = 0;
  return render::PaperSetup::Fill(settings);
}

inline render::PaperSetup CustomPaper(double width_mm, double height_mm) {
  settings::PrinterSettings settings;
  settings.use_custom_paper = 1;
  settings.custom_paper_width = width_mm;
  settings.custom_paper_height = height_mm;
  settings.edge_left = settings.edge_top = settings.edge_right = settings.edge_bottom = 0;
  return render::PaperSetup::Fill(settings);
}

// Every label filled with a solid green background, no border of its own.
template <typename Project>
void GreenLabels(Project& project) {
  project.common.bkgnd.used = 1;
  project.common.bkgnd.style = model::Bkgnd::kSolid;
  project.common.bkgnd.solid_color = kLabelGreenRef;
  project.common.border.used = 0;
}

// A Single project without text printing `pages` full sheets.
inline model::BaseSingle SingleProject(int32_t pages) {
  model::BaseSingle project;
  project.text.clear();
  project.trace.count_kind = model::TraceSF::kByPages;
  project.trace.page_count = pages;
  GreenLabels(project);
  return project;
}

inline model::BaseMultiple MultipleProject(int records) {
  model::BaseMultiple project;
  for (int i = 0; i < records; ++i) project.records.Append("R" + std::to_string(i + 1));
  GreenLabels(project);
  return project;
}

// A number counting from 1, then "-", then two random letters.
inline model::BaseFormat FormatProject(int32_t labels) {
  model::BaseFormat project;
  project.rows.AddRow();
  model::FormatCell* number = project.rows.GetCell(0, 0);
  number->kind = model::FormatCell::kChangeNumber;
  number->text = "1~1=3";
  project.rows.GetCell(0, 1)->text = "-";
  project.trace.count_kind = model::TraceSF::kByLabels;
  project.trace.label_count = labels;
  GreenLabels(project);
  return project;
}

// Layouts as the pages build them: on the fixed measuring device, failures shown to a
// scripted message box that expects none.
struct LayoutBuilder {
  render::FixedDeviceMeasurer measurer;
  platform::ScriptedMessageBoxService messages;
  model::CrtRandom random;

  void Build(render::SinglePrintLayout& layout, const render::PaperSetup& paper,
             const model::BaseSingle& project) {
    ASSERT_TRUE(layout.Build(measurer, paper, project, project.text, project.align, messages));
  }
  void Build(render::MultiplePrintLayout& layout, const render::PaperSetup& paper,
             const model::BaseMultiple& project) {
    ASSERT_TRUE(layout.Build(measurer, paper, project, messages));
  }
  void Build(render::FormatPrintLayout& layout, const render::PaperSetup& paper,
             const model::BaseFormat& project) {
    ASSERT_TRUE(layout.Build(measurer, paper, project, project.align, random, messages));
  }
};

// A label place's rectangle in pixels of the preview bitmap (one per hundredth of an inch).
struct PixelRect {
  int left, top, right, bottom;  // right and bottom exclusive
};
inline PixelRect ToPixels(const render::LabelRectMm& rect, const model::Place& place) {
  const int left = util::MmToHundredthsInch(rect.left);
  const int top = util::MmToHundredthsInch(rect.top);
  return PixelRect{left, top, left + util::MmToHundredthsInch(place.label_width),
                   top + util::MmToHundredthsInch(place.label_height)};
}

}  // namespace vellumora::pages::testing
