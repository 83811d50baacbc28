/*
 * Runs the preview sheet's "Preview" page: a column of controls along the right edge and a framed,
 * scrolled area that shows one page of the layout. SetLayout replaces the layout, the paging and
 * the image slots, then resets the scroll axes from the paper's bitmap size. PageImage renders the
 * page only when the PreviewLook built from page, draw mode, false border and options differs from
 * the one last drawn. paintEvent then copies just the visible part, as the two PreviewScrollAxis
 * objects place it. Image edits reload one slot and drop the cached look so the page is drawn
 * again.
 */
#include "pages/preview/SheetPreviewPgGragh.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "controls/ButtonStrip.h"
#include "controls/ControlId.h"
#include "controls/DlgPreviewLooking.h"
#include "controls/HideButton.h"
#include "controls/TipBitmapButton.h"
#include "pages/preview/Frame3d.h"
#include "pages/preview/PreviewImageChoice.h"
#include "settings/SettingsFile.h"
#include "util/HelpService.h"

namespace vellumora::pages {
namespace {

// The column of controls at the right edge.
constexpr int kColumnWidth = 150;
// Height of each one-line row in the column: the three mode buttons, the check box and the page
// text; the overflow notice gets two of them.
constexpr int kLineHeight = 22;
constexpr int kStripBitmapId = 342;
constexpr int kStripBitmapWidth = 10;
constexpr int kStripBitmapHeight = 15;
// Shown only when the paper has a non-empty bitmap size but rendering gave a null image.
constexpr const char* kNoMemoryText = "Not enough memory to draw the page";

// The general options as a new settings file gives them.
settings::AppOptions DefaultOptions() {
  // Fallback for services that carry no options; LoadGlobalGeneral fills printer settings too, and
  // those are thrown away here.
  settings::AppOptions options;
  settings::PrinterSettings printer;
  settings::SettingsFile none;  // not open: every key takes its default
  none.LoadGlobalGeneral(options, printer);
  return options;
}

}  // namespace

SheetPreviewPgGragh::SheetPreviewPgGragh(const PreviewServices& services, QWidget* parent)
    : QWidget(parent), services_(services), fallback_options_(DefaultOptions()) {
  // fallback_options_ is already built by the initialiser list, so the pointer is valid.
  // DlgPreviewLooking edits *options_ in place, so with services options its changes reach the
  // shared options, and otherwise only this page's copy.
  options_ = services_.options != nullptr ? services_.options : &fallback_options_;
  setObjectName("140");
  // The controls must exist first: UpdatePaging writes to the strip and both labels, and
  // FillImageChoices to the combo and the edit button. Positions come later, from resizeEvent.
  CreateControls();
  UpdatePaging();
  FillImageChoices();
}

SheetPreviewPgGragh::~SheetPreviewPgGragh() = default;

void SheetPreviewPgGragh::CreateControls() {
  // Stays at the top-left corner; LayoutControls never moves it.
  hide_ = new controls::HideButton(this);
  hide_->move(0, 0);

  edit_image_ = new controls::TipBitmapButton(264, "Edit image properties", this);
  controls::SetControlId(edit_image_, kEditImageId);
  help_ = new controls::TipBitmapButton(359, "View help file", this);
  controls::SetControlId(help_, kHelpId);
  looking_ = new controls::TipBitmapButton(353, "Edit preview looking", this);
  controls::SetControlId(looking_, kPreviewLookingId);
  connect(edit_image_, &QAbstractButton::clicked, this, &SheetPreviewPgGragh::OnEditImage);
  connect(help_, &QAbstractButton::clicked, this, &SheetPreviewPgGragh::OnHelp);
  connect(looking_, &QAbstractButton::clicked, this, &SheetPreviewPgGragh::OnPreviewLooking);

  // Each radio button's id in the group is its index i, so idClicked hands OnDrawModeClicked a
  // value from 0 to 2, which is stored as draw_mode_ and used again to index modes_.
  mode_group_ = new QButtonGroup(this);
  const std::array<const char*, 3> mode_texts = {"Draw real page", "Draw edge lines", "Hide them"};
  const std::array<int, 3> mode_ids = {kDrawRealPageId, kDrawEdgeLinesId, kHideEdgesId};
  for (int i = 0; i < 3; ++i) {
    modes_[i] = new QRadioButton(QString::fromLatin1(mode_texts[i]), this);
    controls::SetControlId(modes_[i], mode_ids[i]);
    mode_group_->addButton(modes_[i], i);
  }
  modes_[draw_mode_]->setChecked(true);
  // idClicked fires on clicks, not on setChecked, so SetDrawMode can check a button without coming
  // back here.
  connect(mode_group_, &QButtonGroup::idClicked, this, &SheetPreviewPgGragh::OnDrawModeClicked);

  false_border_box_ = new QCheckBox("Draw false border", this);
  controls::SetControlId(false_border_box_, kFalseBorderId);
  // toggled fires on setChecked too, which is why SetFalseBorder blocks this box's signals while
  // it sets it.
  connect(false_border_box_, &QCheckBox::toggled, this, &SheetPreviewPgGragh::OnFalseBorderToggled);

  strip_ = new controls::ButtonStrip(this);
  // Built at 0,0; LayoutControls moves it under the check box.
  strip_->CreateHorizontalStrip(this, 0, 0, kStripBitmapWidth, kStripBitmapHeight, kStripBitmapId,
                                kPagingCommands);
  // Strip buttons go through the same public entry point that callers use.
  connect(strip_, &controls::ButtonStrip::Command, this, &SheetPreviewPgGragh::RunPagingCommand);

  page_text_ = new QLabel(this);
  controls::SetControlId(page_text_, kPageTextId);

  overflow_text_ = new QLabel(this);
  overflow_text_->setObjectName(kOverflowName);
  overflow_text_->setWordWrap(true);
  QPalette warning = overflow_text_->palette();
  // Dark red text marks the overflow notice as a warning.
  warning.setColor(QPalette::WindowText, QColor(0xA0, 0, 0));
  overflow_text_->setPalette(warning);

  image_combo_ = new QComboBox(this);
  controls::SetControlId(image_combo_, kImageComboId);

  vertical_bar_ = new QScrollBar(Qt::Vertical, this);
  controls::SetControlId(vertical_bar_, kVerticalScrollId);
  horizontal_bar_ = new QScrollBar(Qt::Horizontal, this);
  controls::SetControlId(horizontal_bar_, kHorizontalScrollId);
  // ResetScrollBars blocks these signals while it sets ranges and values, so the axes are not
  // scrolled again by their own reset.
  connect(vertical_bar_, &QScrollBar::valueChanged, this, &SheetPreviewPgGragh::OnVerticalScroll);
  connect(horizontal_bar_, &QScrollBar::valueChanged, this,
          &SheetPreviewPgGragh::OnHorizontalScroll);
}

// The column sits 8 px in from the right edge: in a 600 px wide page client.right() is 599, so
// column_left is 600 - 8 - 150 = 442. Rows are stacked down from y = 8, and each block adds its
// height plus a gap.
void SheetPreviewPgGragh::LayoutControls() {
  const QRect client = rect();
  const int column_left = client.right() + 1 - 8 - kColumnWidth;
  int y = 8;
  help_->move(column_left, y);
  looking_->move(column_left + help_->width() + 6, y);
  y += std::max(help_->height(), looking_->height()) + 8;
  for (QRadioButton* mode : modes_) {
    mode->setGeometry(column_left, y, kColumnWidth, kLineHeight);
    y += kLineHeight;
  }
  false_border_box_->setGeometry(column_left, y, kColumnWidth, kLineHeight);
  y += kLineHeight + 8;
  strip_->move(column_left, y);
  y += strip_->height() + 4;
  page_text_->setGeometry(column_left, y, kColumnWidth, kLineHeight);
  y += kLineHeight + 8;
  // The combo and the edit button share the column's width, with a 4 px gap between them.
  const int combo_width = kColumnWidth - edit_image_->width() - 4;
  image_combo_->setGeometry(column_left, y, combo_width, image_combo_->sizeHint().height());
  edit_image_->move(column_left + combo_width + 4, y);
  y += std::max(image_combo_->height(), edit_image_->height()) + 8;
  overflow_text_->setGeometry(column_left, y, kColumnWidth, 2 * kLineHeight);

  // The drawing area: what is left, in 8 and then 3 more, less the scroll bars.
  const int bar_width = vertical_bar_->sizeHint().width();
  const int bar_height = horizontal_bar_->sizeHint().height();
  const int left = client.left() + 11;
  const int top = client.top() + 11;
  const int right = column_left - 11;  // exclusive
  const int bottom = client.bottom() + 1 - 11;
  // With a 600x400 page, column_left 442 and 16 px bars: right is 431, the corners are (11,11) and
  // (414,372), so the area is 404x362. The vertical bar then covers x 415..430, ending just before
  // right.
  area_ = QRect(QPoint(left, top), QPoint(right - bar_width - 1, bottom - bar_height - 1));
  // A page too small for its margins gives crossed corners; the area collapses to an empty rect,
  // so the bars get zero length and paintEvent stops after the frame.
  if (!area_.isValid()) area_ = QRect(left, top, 0, 0);
  vertical_bar_->setGeometry(area_.right() + 1, area_.top(), bar_width, area_.height());
  horizontal_bar_->setGeometry(area_.left(), area_.bottom() + 1, area_.width(), bar_height);
  // The page step depends on the area's size, so every resize resets both axes.
  ResetScrollBars();
}

void SheetPreviewPgGragh::ResetScrollBars() {
  PreviewBitmapSize size;
  // Without a layout the size is left at its default.
  if (!layout_.Empty()) size = PreviewBitmapSizeFor(*layout_.Paper());
  horizontal_.Reset(size.width, area_.width());
  vertical_.Reset(size.height, area_.height());
  const auto apply = [](QScrollBar* bar, const PreviewScrollAxis& axis) {
    const QSignalBlocker quiet(bar);
    bar->setRange(0, axis.MaxPosition());
    // The step is kept at least 1 even when the axis reports 0.
    bar->setPageStep(std::max(axis.PageStep(), 1));
    bar->setSingleStep(1);
    bar->setValue(axis.Position());
    bar->setEnabled(axis.Enabled());
  };
  apply(horizontal_bar_, horizontal_);
  apply(vertical_bar_, vertical_);
}

void SheetPreviewPgGragh::SetLayout(const PreviewedLayout& layout, render::LabelImageSet& images) {
  // The layout is copied. The caller's image slots are used only when the layout has a project,
  // else the empty no_images_ set.
  layout_ = layout;
  images_ = layout_.Project() != nullptr ? &images : &no_images_;
  paging_ = PreviewPaging(layout_.PageCount());
  // Dropping the drawn look forces a render even if the new look equals the old, since the layout
  // behind it changed.
  drawn_look_.reset();
  page_image_ = QImage();
  UpdatePaging();
  FillImageChoices();
  // Scroll axes are reset after the layout is stored because their size comes from its paper.
  ResetScrollBars();
  Redraw();
}

void SheetPreviewPgGragh::ReloadImage(const model::Image& image) {
  const model::Base* project = layout_.Project();
  if (project == nullptr) return;
  // The record is found by address among the project's images; a record of another project gives a
  // negative index and is ignored.
  const int index = project->common.IndexOfImage(&image);
  if (index < 0) return;
  images_->Reload(index, project->common.images);
  // The page must be rendered again with the reloaded bitmap, though the look is unchanged.
  drawn_look_.reset();
  Redraw();
}

void SheetPreviewPgGragh::SetDrawMode(int32_t mode) {
  // A mode outside the range falls back to kDrawRealPage before it is used to index modes_.
  if (mode < kDrawRealPage || mode > kHideEdges) mode = kDrawRealPage;
  draw_mode_ = mode;
  modes_[mode]->setChecked(true);
  Redraw();
}

void SheetPreviewPgGragh::SetFalseBorder(bool draw) {
  false_border_ = draw;
  const QSignalBlocker quiet(false_border_box_);
  false_border_box_->setChecked(draw);
  Redraw();
}

void SheetPreviewPgGragh::RunPagingCommand(int command_id) {
  // RunCommand answers whether the page changed. The strip and labels are refreshed either way,
  // but only a page change needs a repaint, and the new page in CurrentLook makes PageImage render
  // again.
  const bool changed = paging_.RunCommand(command_id);
  UpdatePaging();
  if (changed) Redraw();
}

void SheetPreviewPgGragh::UpdatePaging() {
  for (int command : kPagingCommands) strip_->EnableButton(command, paging_.IsEnabled(command));
  page_text_->setText(QString::fromStdString(paging_.PageText()));
  // The overflow notice follows the current page.
  overflow_text_->setText(QString::fromStdString(layout_.PageOverflow(paging_.Current()).Notice()));
}

void SheetPreviewPgGragh::FillImageChoices() {
  // The selection is kept across the refill as KeptImageChoice decides for the new item count. The
  // edit button also needs an image editor and a layout.
  const int previous = image_combo_->currentIndex();
  image_combo_->clear();
  if (const model::Base* project = layout_.Project()) {
    for (const std::string& choice : PreviewImageChoices(project->common))
      image_combo_->addItem(QString::fromStdString(choice));
  }
  image_combo_->setCurrentIndex(KeptImageChoice(previous, image_combo_->count()));
  edit_image_->setEnabled(services_.image_editor != nullptr && !layout_.Empty());
}

PreviewLook SheetPreviewPgGragh::CurrentLook() const {
  // Any change of page, draw mode, false border or options gives a different look and so a new
  // render.
  return PreviewLook::From(paging_.Current(), draw_mode_, false_border_, *options_);
}

const QImage& SheetPreviewPgGragh::PageImage() {
  const PreviewLook look = CurrentLook();
  if (!drawn_look_ || !(*drawn_look_ == look)) {
    // Even a null result is cached with its look, so a page with nothing to draw is not rendered
    // again on every paint.
    page_image_ = paging_.HasPage() ? RenderPreviewPage(layout_, *images_, look) : QImage();
    drawn_look_ = look;
  }
  return page_image_;
}

// Only the drawing area is invalidated; rendering waits for the next paint, through PageImage.
void SheetPreviewPgGragh::Redraw() { update(area_); }

void SheetPreviewPgGragh::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
}

void SheetPreviewPgGragh::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The frame takes in the scroll bars.
  const QRect framed = area_.adjusted(0, 0, vertical_bar_->width(), horizontal_bar_->height());
  // Two 3D rectangles 5 and 4 px outside the area, with their colours swapped, give a sunken
  // border; it is drawn even when there is nothing to show.
  Draw3dRect(painter, framed.adjusted(-5, -5, 5, 5), Qt::white, Qt::black);
  Draw3dRect(painter, framed.adjusted(-4, -4, 4, 4), Qt::black, Qt::white);
  if (layout_.Empty() || !paging_.HasPage() || area_.isEmpty()) return;

  const QImage& page = PageImage();
  // Clipping keeps the copied part from spilling over the scroll bars.
  painter.setClipRect(area_);
  if (page.isNull()) {
    // A paper of some size whose bitmap could not be had: say so rather than show nothing.
    if (!PreviewBitmapSizeFor(*layout_.Paper()).Empty())
      painter.drawText(area_, Qt::AlignCenter, QString::fromLatin1(kNoMemoryText));
    return;
  }
  // Scrolling changes only these offsets and extents, so a scrolled page is copied again rather
  // than rendered again.
  const QPoint to(area_.left() + horizontal_.DestinationOffset(),
                  area_.top() + vertical_.DestinationOffset());
  const QRect from(horizontal_.SourceStart(), vertical_.SourceStart(), horizontal_.CopyExtent(),
                   vertical_.CopyExtent());
  painter.drawImage(to, page, from);
}

void SheetPreviewPgGragh::wheelEvent(QWheelEvent* event) {
  // Shift turns the wheel to the horizontal bar. The bar scrolls itself, and its valueChanged then
  // reaches OnHorizontalScroll or OnVerticalScroll.
  QScrollBar* bar = (event->modifiers() & Qt::ShiftModifier) != 0 ? horizontal_bar_ : vertical_bar_;
  if (bar->isEnabled()) {
    QApplication::sendEvent(bar, event);
  } else {
    // A disabled bar cannot scroll, so the event goes to the base class instead.
    QWidget::wheelEvent(event);
  }
}

void SheetPreviewPgGragh::OnHorizontalScroll(int value) {
  // ScrollTo answers whether the position moved; only then is a repaint needed.
  if (horizontal_.ScrollTo(value)) Redraw();
}

void SheetPreviewPgGragh::OnVerticalScroll(int value) {
  if (vertical_.ScrollTo(value)) Redraw();
}

void SheetPreviewPgGragh::OnDrawModeClicked(int mode) {
  // The group id equals the radio's index in modes_.
  draw_mode_ = mode;
  Redraw();
}

void SheetPreviewPgGragh::OnFalseBorderToggled(bool checked) {
  false_border_ = checked;
  Redraw();
}

void SheetPreviewPgGragh::OnEditImage() {
  if (services_.image_editor == nullptr || layout_.Empty()) return;
  // The combo's index is passed to the editor as the image index.
  const int index = image_combo_->currentIndex();
  if (index < 0) return;
  const bool edited = services_.image_editor->EditImage(
      index, layout_.ProjectKind(), [this](const model::Image& image) { ReloadImage(image); });
  // changed_ stays true once set; a later cancelled edit does not clear it.
  if (edited) changed_ = true;
  // The combo is refilled, the cache dropped and the page repainted whether or not the edit was
  // kept.
  FillImageChoices();
  drawn_look_.reset();
  Redraw();
}

void SheetPreviewPgGragh::OnHelp() { util::ShowHelpTopic(services_.dialogs.help, kHelpTopic); }

void SheetPreviewPgGragh::OnPreviewLooking() {
  // The dialog edits *options_ directly. Redraw only repaints, and PageImage draws again if the
  // look built from the options now differs.
  controls::DlgPreviewLooking dialog(*options_, services_.dialogs, this);
  if (dialog.exec() == QDialog::Accepted) Redraw();
}

}  // namespace vellumora::pages
