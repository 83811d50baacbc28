// A new project of each kind as the New command makes it from its template (border,
// background and images in use), its first labels drawn by the preview at twice their size:
// to see that the sample text and the sample images keep clear of each other.

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <array>
#include <string>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/CrtRandom.h"
#include "model/ThumbnailRefresher.h"
#include "pages/MainPage.h"
#include "pages/preview/PreviewPageRender.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "settings/AppOptions.h"
#include "support/ShotRegistry.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace {

using namespace vellumora;

std::string Template(const char* name) { return util::JoinPath(util::FilesDirectory(), name); }

// What New sets with its three boxes ticked.
void AsNew(model::Base& project) {
  project.common.border.used = 1;
  project.common.bkgnd.used = 1;
  project.common.images[0].used = project.common.images[1].used = 1;
}

// The top-left part of the preview's first page (the first row of labels whole, the top of the
// second), doubled.
QImage FirstLabels(const pages::PreviewedLayout& layout, const model::Base& project) {
  render::LabelImageSet images;
  pages::LoadProjectImages(images, project.common.images);
  settings::AppOptions options;
  options.PaperColor = 0xFFFFFF;
  const QImage page = pages::RenderPreviewPage(
      layout, images, pages::PreviewLook::From(0, pages::kHideEdges, false, options));
  const QImage part = page.copy(0, 28, 560, 120);
  return part.scaled(part.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

VELLUMORA_SHOTS(ShootNewProjectTemplates) {
  model::LibraryThumbnails thumbnails;
  render::FixedDeviceMeasurer measurer;
  platform::ScriptedMessageBoxService messages;
  settings::PrinterSettings printer;
  printer.edge_left = printer.edge_top = printer.edge_right = printer.edge_bottom = 0;
  const render::PaperSetup paper = render::PaperSetup::Fill(printer);
  int32_t version = 0;

  model::BaseSingle single;
  single.Open(Template("default.vqs"), &version, &thumbnails);
  AsNew(single);
  render::SinglePrintLayout single_layout;
  single_layout.Build(measurer, paper, single, single.text, single.align, messages);
  model::BaseMultiple multiple;
  multiple.Open(Template("default.vqm"), false, &version, &thumbnails);
  AsNew(multiple);
  render::MultiplePrintLayout multiple_layout;
  multiple_layout.Build(measurer, paper, multiple, messages);
  model::BaseFormat format;
  format.Open(Template("default.vqf"), &version, &thumbnails);
  AsNew(format);
  format.trace.count_kind = model::TraceSF::kByLabels;
  format.trace.label_count = 4;
  model::CrtRandom random;
  render::FormatPrintLayout format_layout;
  format_layout.Build(measurer, paper, format, format.align, random, messages);

  QWidget window;
  window.setWindowTitle("New projects from the templates");
  auto* layout = new QVBoxLayout(&window);
  const struct {
    const char* caption;
    pages::PreviewedLayout layout;
    const model::Base* project;
  } kinds[] = {{"Single", pages::PreviewedLayout(single_layout), &single},
               {"Multiple", pages::PreviewedLayout(multiple_layout), &multiple},
               {"Format", pages::PreviewedLayout(format_layout), &format}};
  for (const auto& kind : kinds) {
    layout->addWidget(new QLabel(QString::fromLatin1(kind.caption), &window));
    auto* picture = new QLabel(&window);
    picture->setPixmap(QPixmap::fromImage(FirstLabels(kind.layout, *kind.project)));
    layout->addWidget(picture);
  }
  context.shooter.Shoot(&window, "new-project-templates");
}

}  // namespace
