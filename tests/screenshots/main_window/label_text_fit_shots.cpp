// A new Single project whose label text is far too long for its label: the page's editor
// scrolls sideways instead of wrapping, the page says the text does not fit, its live preview
// and the preview sheet cut the text at each label's edge and the sheet says so as well.

#include <QTabWidget>
#include <array>

#include "pages/MainPage.h"
#include "pages/MenuCommands.h"
#include "pages/preview/SheetPreview.h"
#include "pages/preview/SheetPreviewPgGragh.h"
#include "pages/single/SheetMainPgSingle.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "support/ScriptedSheet.h"
#include "support/ShotRegistry.h"

namespace {

using namespace vellumora;

constexpr const char* kTooLong =
    "From:\nVellumora Label Works and Sons, Printers and Stationers since 1887\n"
    "27 Mill Lane, Riverside Industrial Estate, Unit 4\nLN4 7QT, United Kingdom";

VELLUMORA_SHOTS(ShootLabelTextTooWide) {
  testing::ScriptedSheet window;
  app::SheetMain& sheet = window.sheet;
  platform::ScriptedMessageBoxService& messages = window.messages;
  window.files.ExpectChoose(controls::FileDialogKind::kNewProject,
                            (context.scratch / "too long.vqs").string());
  sheet.Controller().RunCommand(pages::kCmdNew);
  sheet.SinglePage()->SetEditorText(kTooLong);
  context.shooter.Shoot(&sheet, "main-single-text-too-wide");

  const model::BaseSingle& project = sheet.SinglePage()->Logic().Project();
  settings::PrinterSettings printer;
  const render::PaperSetup paper = render::PaperSetup::Fill(printer);
  render::FixedDeviceMeasurer measurer;
  render::SinglePrintLayout layout;
  layout.Build(measurer, paper, project, kTooLong, project.align, messages);
  std::array<util::Dib, 4> dibs;
  pages::LoadProjectImages(dibs, project.common.images);
  pages::PreviewServices preview_services;
  preview_services.options = &window.options;
  pages::SheetPreview preview(pages::SheetPreview::kSingleCaption, preview_services);
  preview.SetLayout(dibs, pages::PreviewedLayout(layout));
  preview.GraphPage()->SetFalseBorder(true);
  preview.resize(1060, 800);
  preview.Tabs()->setCurrentIndex(0);
  context.shooter.Shoot(&preview, "preview-text-too-wide");
}

}  // namespace
