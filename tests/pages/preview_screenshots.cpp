// Shows the preview sheet (both pages) and the close-up view of a Single, a Multiple and a
// Format project and saves a screenshot of each, for people to look at (fonts differ between
// machines, so nothing is compared). Run by tests/screenshots/take-preview-screenshots.sh
// under Xvfb.

#include <unistd.h>

#include <QApplication>
#include <QTabWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/CellKinds.h"
#include "model/CrtRandom.h"
#include "pages/preview/DlgLabelZoom.h"
#include "pages/preview/PreviewPageRender.h"
#include "pages/preview/SheetPreview.h"
#include "pages/preview/SheetPreviewPgGragh.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/DcTestSupport.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "settings/SettingsFile.h"
#include "support/ShotRegistry.h"
#include "support/WindowShots.h"
#include "util/Dib.h"
#include "util/ProgramFolders.h"

namespace {

using namespace vellumora;

// Printer edges are given in millimetres: 6.35 mm is a quarter inch at the left and top, and 3 mm
// at the right and bottom, so every shot shows labels inside unprintable strips of two different
// widths.
render::PaperSetup A4WithEdges() {
  settings::PrinterSettings printer;
  printer.edge_left = 6.35;
  printer.edge_top = 6.35;
  printer.edge_right = 3;
  printer.edge_bottom = 3;
  return render::PaperSetup::Fill(printer);
}

// The options are read through a freshly constructed SettingsFile; the printer settings it fills
// alongside are thrown away, since the paper comes from A4WithEdges.
settings::AppOptions Options() {
  settings::AppOptions options;
  settings::PrinterSettings printer;
  settings::SettingsFile none;
  none.LoadGlobalGeneral(options, printer);
  return options;
}

// A 48 x 48 bitmap: a blue disc on a white square (white is the image's transparent colour).
void LoadDisc(util::Dib& dib) {
  // The callback gives each pixel's colour. A pixel belongs to the disc when its squared distance
  // from (24, 24) is under 400 (radius 20): (24, 5) gives 361 and is inside, while (24, 4) gives
  // 400 and stays white.
  const std::vector<uint8_t> bytes =
      render::testing::BuildBmpFile(render::testing::Fixture(24, 48, 48), [](int x, int y) {
        const int dx = x - 24;
        const int dy = y - 24;
        return dx * dx + dy * dy < 20 * 20 ? 0xD06020u : 0xFFFFFFu;
      });
  dib.LoadBytes(bytes.data(), bytes.size());
}

// Everything a layout and its windows use while being shown is kept in one object. Each Shoot
// function declares it before the layout, so it is destroyed after the layout.
struct Run {
  std::array<util::Dib, 4> dibs;
  render::LabelImageSet images;
  render::FixedDeviceMeasurer measurer;
  platform::ScriptedMessageBoxService messages;
};

// The preview sheet on both pages and the close-up view of one layout.
void ShootLayout(testing::WindowShooter& shooter, const pages::PreviewedLayout& layout, Run& run,
                 settings::AppOptions& options, const char* caption, int32_t draw_mode,
                 bool false_border, const QString& name) {
  pages::PreviewServices services;
  services.options = &options;
  // The image set is rebuilt from the run's bitmaps and the project's image settings before either
  // window receives it, so the sheet and the close-up draw the same pictures.
  run.images = render::LabelImageSet(run.dibs, layout.Project()->common.images);
  pages::SheetPreview sheet(caption, services);
  sheet.SetLayout(run.images, layout);
  // Draw mode and false border are set after SetLayout and before the first shot, so the preview
  // tab is captured with them.
  sheet.GraphPage()->SetDrawMode(draw_mode);
  sheet.GraphPage()->SetFalseBorder(false_border);
  // A fixed window size keeps the screenshots the same size from run to run.
  sheet.resize(1060, 800);
  // Tab 0 holds the preview and tab 1 the position view; each is made current before it is shot.
  sheet.Tabs()->setCurrentIndex(0);
  shooter.Shoot(&sheet, name + "-preview");
  sheet.Tabs()->setCurrentIndex(1);
  shooter.Shoot(&sheet, name + "-position");
  // The close-up dialog gets the same services and images as the sheet.
  pages::DlgLabelZoom zoom(services);
  zoom.SetLayout(run.images, layout);
  shooter.Shoot(&zoom, name + "-closeup");
}

void ShootSingle(testing::WindowShooter& shooter, const render::PaperSetup& paper,
                 settings::AppOptions& options) {
  model::BaseSingle project;  // the sample address
  project.font.height = -12;
  project.common.border.used = 1;
  project.common.border.shape = model::Border::kShapeCornerEllipse;
  project.common.border.thickness = 2;
  project.common.border.color = 0x804000;
  project.common.bkgnd.used = 1;
  project.common.bkgnd.solid_color = 0xE8F8FF;
  project.trace.page_count = 3;
  Run run;
  render::SinglePrintLayout layout;
  layout.Build(run.measurer, paper, project, project.text, project.align, run.messages);
  ShootLayout(shooter, pages::PreviewedLayout(layout), run, options,
              pages::SheetPreview::kSingleCaption, pages::kDrawRealPage, false, "single");
}

void ShootMultiple(testing::WindowShooter& shooter, const render::PaperSetup& paper,
                   settings::AppOptions& options) {
  model::BaseMultiple project;
  // Thirty records of three lines each, which is more than one sheet, so both preview pages hold
  // labels.
  for (int i = 1; i <= 30; ++i)
    project.records.Append("Customer " + std::to_string(i) + "\n" + std::to_string(10 + i) +
                           " Harbour Road\nPortsmouth PO" + std::to_string(i));
  project.font.height = -11;
  project.common.bkgnd.used = 1;
  project.common.bkgnd.style = model::Bkgnd::kHatch;
  project.common.bkgnd.hatch_type = 5;
  project.common.bkgnd.hatch_color = 0xD0D0D0;
  project.common.images[0].used = 1;
  project.common.images[0].print_rect = {2, 2, -1, -1};
  Run run;
  // Only the first bitmap is loaded, matching the only image slot the project turns on.
  LoadDisc(run.dibs[0]);
  render::MultiplePrintLayout layout;
  layout.Build(run.measurer, paper, project, run.messages);
  ShootLayout(shooter, pages::PreviewedLayout(layout), run, options,
              pages::SheetPreview::kMultipleCaption, pages::kDrawEdgeLines, true, "multiple");
}

void ShootFormat(testing::WindowShooter& shooter, const render::PaperSetup& paper,
                 settings::AppOptions& options) {
  model::BaseFormat project;
  project.rows.AddRow();
  project.rows.GetCell(0, 0)->text = "No.";
  // Row 0 gets its second cell only after AddRow has created the row; the same holds for row 1
  // below.
  model::FormatCell* number = project.rows.GetCell(0, 1);
  number->kind = model::FormatCell::kChangeNumber;
  number->text = "1~1=4";
  project.rows.AddRow();
  model::FormatCell* code = project.rows.GetCell(1, 0);
  code->kind = model::FormatCell::kRandomNumber;
  code->text = "6~6=6";
  project.font.height = -16;
  project.place.label_width = 45;
  project.place.label_height = 20;
  project.place.gap_x = 4;
  project.place.gap_y = 3;
  project.common.border.used = 1;
  project.common.border.count = 2;
  project.common.border.color = 0x0000A0;
  project.trace.count_kind = model::TraceSF::kByLabels;
  project.trace.label_count = 50;
  Run run;
  // The random source is needed by the layout for the random-number cell in row 1.
  model::CrtRandom random;
  render::FormatPrintLayout layout;
  layout.Build(run.measurer, paper, project, project.align, random, run.messages);
  ShootLayout(shooter, pages::PreviewedLayout(layout), run, options,
              pages::SheetPreview::kFormatCaption, pages::kHideEdges, false, "format");
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument, the output folder, is expected; anything else exits with code 2 before
  // Qt starts.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  // The QApplication must exist before any widget is built or shot.
  QApplication app(argc, argv);
  testing::WindowShooter shooter(QString::fromLocal8Bit(argv[1]));

  // A scratch program folder with the shipped pictures and no settings file to write into.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("vellumora-preview-" + std::to_string(getpid()));
  // The process id in the folder name keeps simultaneous runs apart.
  std::filesystem::create_directories(scratch / "program");
  // Without VELLUMORA_PROGRAM_DIR no bin link is made, and the scratch program folder stays empty.
  if (const char* program = std::getenv("VELLUMORA_PROGRAM_DIR")) {
    std::filesystem::create_directory_symlink(std::filesystem::path(program) / "bin",
                                              scratch / "program" / "bin");
  }
  // Pointing the module directory at the scratch folder makes program-folder lookups resolve
  // there.
  util::SetModuleDirectoryForTesting((scratch / "program").string());

  settings::AppOptions options = Options();
  const render::PaperSetup paper = A4WithEdges();
  ShootSingle(shooter, paper, options);
  ShootMultiple(shooter, paper, options);
  ShootFormat(shooter, paper, options);
  // The registered shots get the same shooter, output folder and scratch folder as the three
  // above.
  testing::ShotContext context{shooter, QString::fromLocal8Bit(argv[1]), scratch};
  testing::RunRegisteredShots(context);

  // remove_all deletes the bin symlink itself, not the folder it points to.
  std::filesystem::remove_all(scratch);
  // Exit code 1 reports that at least one shot failed.
  return shooter.Failures() == 0 ? 0 : 1;
}
