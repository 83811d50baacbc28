// The print layout of project files of every kind from fuzzed bytes, as a print run makes it:
// the bytes are opened through the project readers (the current one, then the old-version
// import for versions 1 and 2), and a project that opens is laid out on a paper, paginated, and
// its labels' texts measured against their labels. A Format run's pages are made again, each
// twice and out of order, and must give the texts and flags the run gave. Where the build has
// Qt's Gui module, the labels are measured in their real fonts and the first and last pages are
// drawn, for the printer and for the preview, on a device context that keeps nothing.
//
// The first byte chooses the kind (value % 3) and the paper ((value / 3) % 4: A4 without
// edges; A5 with edges; a custom 30 x 20 mm paper; B2 calibrated by 1.1 x 0.9); the rest is
// the file. A project whose label geometry the pages would refuse is not laid out (no run lays
// one out). However much the file asks for, a Single or Format run is held to the layout's own
// cap on labels, a Multiple run lays out a sheet at a time (its first, last and middle sheets
// here, each twice), and time and memory follow what lands on the pages drawn, not what the
// project holds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzMemoryFile.h"
#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/CrtRandom.h"
#include "model/LabelGeometry.h"
#include "model/LegacyProjectImport.h"
#include "render/layout/FormatPrintLayout.h"
#include "render/layout/MultiplePrintLayout.h"
#include "render/layout/SinglePrintLayout.h"
#include "render/layout/TextOverflow.h"
#include "util/MessageBoxService.h"

#ifdef VELLUMORA_FUZZ_DRAWING
#include <QGuiApplication>

#include "render/dc/Dc.h"
#include "render/dc/DeviceCaps.h"
#include "render/drawing/LabelGdiState.h"
#include "render/drawing/LabelImageSet.h"
#include "render/drawing/LabelPainter.h"
#include "render/drawing/SheetDrawing.h"
#include "render/layout/FixedDeviceMeasurer.h"
#endif

namespace {

using namespace vellumora;

// The run's "Too many labels" message goes nowhere.
class SilentMessages : public util::MessageBoxService {
 public:
  util::MessageResult Show(const std::string&, const std::string&, util::MessageButtons,
                           util::MessageIcon) override {
    return util::MessageResult::Ok;
  }
};

#ifdef VELLUMORA_FUZZ_DRAWING
using Measurer = render::FixedDeviceMeasurer;

// A device context that draws nothing and keeps nothing: the drawing code runs in full.
class NullDc final : public render::Dc {
 public:
  explicit NullDc(const render::DeviceCaps& caps) : Dc(caps) {}

 protected:
  bool OnLine(render::DcPoint, render::DcPoint) override { return true; }
  bool OnPolyline(std::span<const render::DcPoint>) override { return true; }
  bool OnPolygon(std::span<const render::DcPoint>) override { return true; }
  bool OnRectangle(const util::Rect&) override { return true; }
  bool OnEllipse(const util::Rect&) override { return true; }
  bool OnRoundRect(const util::Rect&, int32_t, int32_t) override { return true; }
  bool OnFillRect(const util::Rect&, const render::Brush&) override { return true; }
  bool OnFillRgn(const render::Region&, const render::Brush&) override { return true; }
  bool OnFrameRgn(const render::Region&, const render::Brush&, int32_t, int32_t) override {
    return true;
  }
  bool OnTextOut(int32_t, int32_t, std::string_view, const QString&) override { return true; }
  bool OnShapedLine(int32_t, int32_t, const render::ShapedLine&,
                    const render::ShapedLine::Part&) override {
    return true;
  }
  bool OnStretchDIBits(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                       const render::DeviceImage&) override {
    return true;
  }
};

// The first and the last page for the printer (600 dpi, y up, moved by the printable corner),
// the first for the preview (a pixel per hundredth of an inch). No image files are read: the
// label images stay empty, and background patterns come from files, so only solid and hatched
// backgrounds are drawn.
template <typename Layout, typename DrawSheet>
void Draw(const Layout& layout, model::Base& project, DrawSheet draw_sheet) {
  if (layout.PageCount() == 0) return;
  if (project.common.bkgnd.style > model::Bkgnd::kHatch) project.common.bkgnd.used = 0;
  const render::LabelImageSet images;
  const render::LabelPainter painter(project, images);
  for (const bool for_printer : {true, false}) {
    NullDc dc(
        render::ImageDeviceCaps(4961, 7016, for_printer ? 600 : 100, for_printer ? 600 : 100));
    render::ScopedLabelGdi gdi(dc, project.font, project.common.border, for_printer);
    draw_sheet(dc, painter, layout, 0, for_printer, !for_printer);
    if (for_printer && layout.PageCount() > 1)
      draw_sheet(dc, painter, layout, layout.PageCount() - 1, for_printer, false);
  }
}
#else
// 7 units a byte, lines 13 high.
class Measurer final : public render::LabelMeasurer {
 public:
  render::LogFont SelectFont(const render::LogFont& font) override {
    render::LogFont previous = font_;
    font_ = font;
    return previous;
  }
  model::TextExtent Measure(std::string_view line) override {
    return {static_cast<int32_t>(line.size()) * 7, 13};
  }

 private:
  render::LogFont font_;
};

template <typename Layout, typename DrawSheet>
void Draw(const Layout&, model::Base&, DrawSheet) {}
#endif

render::PaperSetup PaperOf(int choice) {
  const struct {
    double width, height, left, top, right, bottom, ratio_x, ratio_y;
  } papers[] = {{210, 297, 0, 0, 0, 0, 1, 1},
                {148, 210, 4.2, 3.1, 5, 6.5, 1, 1},
                {30, 20, 0, 0, 0, 0, 1, 1},
                {500, 707, 0, 0, 0, 0, 1.1, 0.9}};
  const auto& p = papers[choice];
  return render::PaperSetup{p.left,  p.top,    p.ratio_x,         p.ratio_y,
                            p.width, p.height, p.width - p.right, p.height - p.bottom};
}

template <typename Page>
void UseSheetOverflows(const Page& page, const model::Base& project) {
  for (const auto& row : page.rows)
    for (const auto& item : row.items) {
      if constexpr (requires { item.text; }) {
        (void)render::TextOverflow::Of(item.text.GetRect(), project.place, project.common.border)
            .Notice();
      } else if constexpr (requires { item.wider; }) {
        (void)render::TextOverflow::Of(item).Notice();
      }
    }
}

template <typename Layout>
void UseOverflows(const Layout& layout, const model::Base& project) {
  for (const auto& page : layout.Pages()) UseSheetOverflows(page, project);
}

void LayOut(model::BaseSingle& project, const render::PaperSetup& paper) {
  Measurer measurer;
  SilentMessages messages;
  render::SinglePrintLayout layout;
  if (!layout.Build(measurer, paper, project, project.text, project.align, messages)) return;
  (void)layout.Overflow().Notice();
  Draw(layout, project, render::DrawSingleSheet);
}

// A Multiple sheet is laid out when it is wanted: laid out twice, out of order, it is the same.
void LayOut(model::BaseMultiple& project, const render::PaperSetup& paper) {
  Measurer measurer;
  SilentMessages messages;
  render::MultiplePrintLayout layout;
  if (!layout.Build(measurer, paper, project, messages)) return;
  const int pages = layout.PageCount();
  for (int page : {pages - 1, 0, pages / 2}) {
    if (page < 0 || page >= pages) continue;
    const render::MultipleLayoutPage first = layout.PageWithTexts(page);
    const render::MultipleLayoutPage again = layout.PageWithTexts(page);
    if (first.rows.size() != again.rows.size()) __builtin_trap();
    for (size_t r = 0; r < first.rows.size(); ++r) {
      if (first.rows[r].items.size() != again.rows[r].items.size()) __builtin_trap();
      for (size_t i = 0; i < first.rows[r].items.size(); ++i) {
        const render::MultipleLabelItem& a = first.rows[r].items[i];
        const render::MultipleLabelItem& b = again.rows[r].items[i];
        if (a.skip != b.skip || !(a.rect == b.rect) || a.text.Lines() != b.text.Lines())
          __builtin_trap();
      }
    }
    UseSheetOverflows(first, project);
  }
  Draw(layout, project, render::DrawMultipleSheet);
}

// The texts and flags of a page made again must be the run's: made twice, they agree.
void CheckPageTexts(const render::FormatPrintLayout& layout, int page) {
  const render::FormatLayoutPage first = layout.PageWithTexts(page);
  const render::FormatLayoutPage again = layout.PageWithTexts(page);
  const render::FormatLayoutPage& stored = layout.Pages()[static_cast<size_t>(page)];
  if (first.rows.size() != stored.rows.size() || again.rows.size() != stored.rows.size())
    __builtin_trap();
  for (size_t r = 0; r < stored.rows.size(); ++r) {
    for (size_t i = 0; i < stored.rows[r].items.size(); ++i) {
      const render::FormatLabelItem& a = first.rows[r].items[i];
      const render::FormatLabelItem& b = again.rows[r].items[i];
      const render::FormatLabelItem& s = stored.rows[r].items[i];
      if (a.skip != s.skip || a.wider != s.wider || a.taller != s.taller ||
          a.wider_with_border != s.wider_with_border ||
          a.taller_with_border != s.taller_with_border || !(a.rect == s.rect)) {
        __builtin_trap();
      }
      if (a.block.Rows().size() != b.block.Rows().size()) __builtin_trap();
      for (size_t row = 0; row < a.block.Rows().size(); ++row)
        for (size_t c = 0; c < a.block.Rows()[row].size(); ++c)
          if (a.block.Rows()[row][c].Text() != b.block.Rows()[row][c].Text()) __builtin_trap();
    }
  }
}

void LayOut(model::BaseFormat& project, const render::PaperSetup& paper) {
  Measurer measurer;
  SilentMessages messages;
  model::CrtRandom random;
  render::FormatPrintLayout layout;
  if (!layout.Build(measurer, paper, project, project.align, random, messages)) return;
  UseOverflows(layout, project);
  const int pages = layout.PageCount();
  for (int page : {pages - 1, 0, pages / 2})
    if (page >= 0 && page < pages) CheckPageTexts(layout, page);
  Draw(layout, project, render::DrawFormatSheet);
}

template <typename Project, typename Open, typename Import>
void Run(const std::string& path, const render::PaperSetup& paper, Open open, Import import) {
  Project project;
  int32_t version = 0;
  bool opened = open(project, path, &version);
  if (!opened && (version == 1 || version == 2)) opened = import(project, path, version);
  // Every run checks the label geometry first, as the pages and the print operation do.
  SilentMessages messages;
  if (opened && model::ValidateLabelGeometry(messages, project.place)) LayOut(project, paper);
}

}  // namespace

#ifdef VELLUMORA_FUZZ_DRAWING
// fontconfig keeps blocks it never frees (Qt finds fonts through it); they are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Fonts need a GUI application; it never shows anything.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication* application = new QGuiApplication(*argc, *argv);
  (void)application;
  return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int kind = data[0] % 3;
  const render::PaperSetup paper = PaperOf((data[0] / 3) % 4);
  static FuzzMemoryFile input;
  input.Fill(data + 1, size - 1);
  const std::string path = input.Path();
  using model::BaseFormat;
  using model::BaseMultiple;
  using model::BaseSingle;
  switch (kind) {
    case 0:
      Run<BaseSingle>(
          path, paper,
          [](BaseSingle& p, const std::string& f, int32_t* v) { return p.Open(f, v, nullptr); },
          [](BaseSingle& p, const std::string& f, int32_t v) {
            return model::ImportOldSingleProject(f, v, p);
          });
      break;
    case 1:
      Run<BaseMultiple>(
          path, paper,
          [](BaseMultiple& p, const std::string& f, int32_t* v) {
            return p.Open(f, false, v, nullptr);
          },
          [](BaseMultiple& p, const std::string& f, int32_t v) {
            return model::ImportOldMultipleProject(f, false, v, p);
          });
      break;
    default:
      Run<BaseFormat>(
          path, paper,
          [](BaseFormat& p, const std::string& f, int32_t* v) { return p.Open(f, v, nullptr); },
          [](BaseFormat& p, const std::string& f, int32_t v) {
            return model::ImportOldFormatProject(f, v, p);
          });
      break;
  }
  return 0;
}
