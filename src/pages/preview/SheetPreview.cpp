/*
 * Builds the preview dialog: a tab widget holding the graph page and the position page, set inside
 * a doubled 3D frame that paintEvent draws. The constructor restores the draw mode, false border
 * and active tab from the program settings, and the destructor writes them back. Each Show call
 * hands one PreviewedLayout to both pages and then runs the dialog modally, returning the result
 * of exec.
 */
#include "pages/preview/SheetPreview.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <initializer_list>

#include "pages/preview/Frame3d.h"
#include "pages/preview/PreviewSettings.h"
#include "pages/preview/SheetPreviewPgGragh.h"
#include "pages/preview/SheetPreviewPgPosition.h"
#include "platform/QtColor.h"
#include "settings/AppBrushes.h"

namespace vellumora::pages {

SheetPreview::SheetPreview(const std::string& caption, const PreviewServices& services,
                           QWidget* parent)
    : BaseDialog(parent, services.dialogs, SheetPreviewPgGragh::kHelpTopic) {
  setWindowTitle(QString::fromStdString(caption));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  QPalette colors = palette();
  // The dialog's own background takes the application's sheet brush; the pages get the dialog
  // brush below.
  colors.setColor(QPalette::Window, platform::ToQColor(settings::AppBrushes::SheetBrush));
  setPalette(colors);
  // The sheet has no buttons of its own: it is closed from its caption or with Escape.
  HelpButton()->hide();

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("sheetTabs");
  // Both pages are created as children of tabs_, so Qt's parent tree deletes them. The raw
  // pointers are kept for the settings restored below and saved in the destructor.
  graph_ = new SheetPreviewPgGragh(services, tabs_);
  position_ = new SheetPreviewPgPosition(tabs_);
  // The pages wear the dialog colour: the inert hide button disappears into it and a paper
  // smaller than the drawing area stands out.
  for (QWidget* page : std::initializer_list<QWidget*>{graph_, position_}) {
    QPalette page_colors = page->palette();
    page_colors.setColor(QPalette::Window, platform::ToQColor(settings::AppBrushes::DialogBrush));
    page->setPalette(page_colors);
    page->setAutoFillBackground(true);
  }
  tabs_->addTab(graph_, "Preview");
  tabs_->addTab(position_, "Position");

  // The settings are applied after both tabs exist, since the active page index selects among
  // them. Without a settings file the defaults are used.
  const PreviewState state = LoadProgramPreviewState();
  graph_->SetDrawMode(state.draw_mode);
  graph_->SetFalseBorder(state.false_border);
  tabs_->setCurrentIndex(state.active_page);

  // Example: a 1000x700 available area bounds the default 960x720 to 900x630. Without a primary
  // screen the dialog keeps 960x720.
  QSize size(960, 720);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  resize(size);
}

SheetPreview::~SheetPreview() {
  PreviewState state;
  state.draw_mode = graph_->DrawMode();
  state.false_border = graph_->FalseBorder();
  state.active_page = tabs_->currentIndex();
  // The result is ignored; without a settings file nothing is written.
  SaveProgramPreviewState(state);
}

// Only the graph page receives the image set; the position page needs just the grid and place.
void SheetPreview::SetLayout(render::LabelImageSet& images, const PreviewedLayout& layout) {
  graph_->SetLayout(layout, images);
  position_->SetLayout(layout);
}

int SheetPreview::ShowSingle(render::LabelImageSet& images,
                             const render::SinglePrintLayout& layout) {
  SetLayout(images, PreviewedLayout(layout));
  return exec();
}

int SheetPreview::ShowMultiple(render::LabelImageSet& images,
                               const render::MultiplePrintLayout& layout) {
  SetLayout(images, PreviewedLayout(layout));
  return exec();
}

int SheetPreview::ShowFormat(render::LabelImageSet& images,
                             const render::FormatPrintLayout& layout) {
  SetLayout(images, PreviewedLayout(layout));
  return exec();
}

// Only the graph page's changes count.
bool SheetPreview::IsChanged() const { return graph_->IsChanged(); }

QRect SheetPreview::FrameRect() const { return rect().adjusted(8, 8, -8, -8); }

void SheetPreview::resizeEvent(QResizeEvent* event) {
  BaseDialog::resizeEvent(event);
  // The tabs sit 3 pixels inside the frame, clear of its two 1-pixel lines.
  tabs_->setGeometry(FrameRect().adjusted(3, 3, -3, -3));
}

void SheetPreview::paintEvent(QPaintEvent* event) {
  BaseDialog::paintEvent(event);
  QPainter painter(this);
  const QRect frame = FrameRect();
  // Two rectangles one pixel apart, in the same colours, make a frame two pixels deep.
  Draw3dRect(painter, frame, Qt::black, Qt::white);
  Draw3dRect(painter, frame.adjusted(1, 1, -1, -1), Qt::black, Qt::white);
}

}  // namespace vellumora::pages
