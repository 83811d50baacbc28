// New Single projects whose label text does not fit its label, on the page and in the preview
// sheet: both cut the text at each label's edge and say so.
// - A text far too long for its label: the page's editor scrolls sideways instead of wrapping.
// - From the shipped template (text 12 mm in from the left edge), a line narrower than the
//   label but too wide for the room the margin leaves.

#include <QTabWidget>
#include <array>
#include <functional>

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

constexpr const char* kTooLong =
    "From:\nVellumora Label Works and Sons, Printers and Stationers since 1887\n"
    "27 Mill Lane, Riverside Industrial Estate, Unit 4\nLN4 7QT, United Kingdom";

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

// A new project from the template with the text text_of(project) typed: the page as
// `page_shot`, the preview sheet of its layout as `preview_shot`.
void ShootTextOnPageAndPreview(const testing::ShotContext& context, const char* file_name,
                               const std::function<std::string(const model::Base&)>& text_of,
                               const char* page_shot, const char* preview_shot) {
  testing::ScriptedSheet window;
  app::SheetMain& sheet = window.sheet;
  window.files.ExpectChoose(controls::FileDialogKind::kNewProject,
                            (context.scratch / file_name).string());
  sheet.Controller().RunCommand(pages::kCmdNew);
  const model::BaseSingle& project = sheet.SinglePage()->Logic().Project();
  const std::string text = text_of(project);
  sheet.SinglePage()->SetEditorText(text);
  context.shooter.Shoot(&sheet, page_shot);

  settings::PrinterSettings printer;
  const render::PaperSetup paper = render::PaperSetup::Fill(printer);
  render::FixedDeviceMeasurer measurer;
  render::SinglePrintLayout layout;
  layout.Build(measurer, paper, project, text, project.align, window.messages);
  render::LabelImageSet images;
  pages::LoadProjectImages(images, project.common.images);
  pages::PreviewServices preview_services;
  preview_services.options = &window.options;
  pages::SheetPreview preview(pages::SheetPreview::kSingleCaption, preview_services);
  preview.SetLayout(images, pages::PreviewedLayout(layout));
  preview.GraphPage()->SetFalseBorder(true);
  preview.resize(1060, 800);
  preview.Tabs()->setCurrentIndex(0);
  context.shooter.Shoot(&preview, preview_shot);
}

VELLUMORA_SHOTS(ShootLabelTextTooWide) {
  ShootTextOnPageAndPreview(
      context, "too long.vqs", [](const model::Base&) { return std::string(kTooLong); },
      "main-single-text-too-wide", "preview-text-too-wide");
}

VELLUMORA_SHOTS(ShootTextCutAfterTheMargin) {
  ShootTextOnPageAndPreview(
      context, "cut.vqs",
      [](const model::Base& project) { return "From:\n" + SixtyMillimetreLine(project); },
      "single-page-text-cut-notice", "preview-text-cut-notice");
}

}  // namespace
