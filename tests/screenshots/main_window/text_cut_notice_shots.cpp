// A new Single project from the shipped template (text 12 mm in from the left edge) with a line
// narrower than the label but too wide for the room the margin leaves: the page's live preview
// and the preview sheet cut it at the label's right edge, and both say so.

#include <QTabWidget>
#include <array>

#include "pages/MainPage.h"
#include "pages/MenuCommands.h"
#include "pages/preview/SheetPreview.h"
#include "pages/preview/SheetPreviewPgGragh.h"
#include "pages/single/SheetMainPgSingle.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/layout/LabelFont.h"
#include "support/ScriptedSheet.h"
#include "support/ShotRegistry.h"
#include "util/Units.h"

namespace {

using namespace vellumora;

// A line the label font draws about 60 mm wide (the template's label is 66.67 mm).
std::string SixtyMillimetreLine(const model::Base& project) {
  render::FixedDeviceMeasurer measurer;
  render::MeasurerFontGuard font(measurer, render::LabelLogFont(project.font));
  const char* const words = "Harbour Lane, Port Ellen ";
  std::string line;
  for (size_t i = 0; measurer.Measure(line).width < util::MmToHundredthsInch(60); ++i)
    line += words[i % 25];
  return line;
}

VELLUMORA_SHOTS(ShootTextCutAfterTheMargin) {
  testing::ScriptedSheet window;
  app::SheetMain& sheet = window.sheet;
  platform::ScriptedMessageBoxService& messages = window.messages;
  window.files.ExpectChoose(controls::FileDialogKind::kNewProject,
                            (context.scratch / "cut.vqs").string());
  sheet.Controller().RunCommand(pages::kCmdNew);
  const model::BaseSingle& project = sheet.SinglePage()->Logic().Project();
  const std::string text = "From:\n" + SixtyMillimetreLine(project);
  sheet.SinglePage()->SetEditorText(text);
  context.shooter.Shoot(&sheet, "single-page-text-cut-notice");

  settings::PrinterSettings printer;
  const render::PaperSetup paper = render::PaperSetup::Fill(printer);
  render::FixedDeviceMeasurer measurer;
  render::SinglePrintLayout layout;
  layout.Build(measurer, paper, project, text, project.align, messages);
  std::array<util::Dib, 4> dibs;
  pages::LoadProjectImages(dibs, project.common.images);
  pages::PreviewServices preview_services;
  preview_services.options = &window.options;
  pages::SheetPreview preview(pages::SheetPreview::kSingleCaption, preview_services);
  preview.SetLayout(dibs, pages::PreviewedLayout(layout));
  preview.GraphPage()->SetFalseBorder(true);
  preview.resize(1060, 800);
  preview.Tabs()->setCurrentIndex(0);
  context.shooter.Shoot(&preview, "preview-text-cut-notice");
}

}  // namespace
