#include "pages/single/SheetMainPgSingle.h"

#include <QLabel>
#include <QPalette>

#include "controls/ControlId.h"
#include "controls/HideButton.h"
#include "controls/LabelRichEdit.h"
#include "controls/ProjectSummaries.h"
#include "controls/TextStatic.h"
#include "controls/TipBitmapButton.h"
#include "controls/WindowText.h"
#include "controls/ZorderPopup.h"
#include "platform/QtColor.h"
#include "render/drawing/LabelGdiState.h"
#include "render/drawing/SheetDrawing.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/layout/LabelFont.h"
#include "render/layout/TextOverflow.h"
#include "settings/AppBrushes.h"
#include "util/Units.h"

namespace vellumora::pages {
namespace {

constexpr int kPageWidth = 600;
constexpr int kPageHeight = 420;
constexpr int kRowTop = 8;
constexpr int kRowHeight = 22;
constexpr int kRowGap = 6;
// The alignment summary has a line for each direction and one for the line spacing.
constexpr int kAlignRowHeight = 46;
constexpr int kSummaryLeft = 92;
constexpr int kButtonLeft = 560;
constexpr int kEditorTop = 226;
constexpr int kEditorHeight = 164;
// What the common-property summary shows for a mark.
constexpr const char* kMarkText = "the mark is not used";

}  // namespace

SheetMainPgSingle::SheetMainPgSingle(const PageServices& services, QWidget* parent)
    : PageWidget(parent), page_(services, *this) {
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, platform::ToQColor(settings::AppBrushes::DialogBrush));
  setPalette(colors);
  BuildControls();
  ResetControls();
  EnableControls(false);
}

QSize SheetMainPgSingle::sizeHint() const { return QSize(kPageWidth, kPageHeight); }

controls::TextStatic* SheetMainPgSingle::AddSummaryRow(const char* caption, int summary_id,
                                                       int button_id, int bitmap, const char* tip,
                                                       int& y, int height,
                                                       void (SingleProjectPage::*handler)()) {
  auto* label = new QLabel(QString::fromUtf8(caption), this);
  label->setGeometry(10, y + 3, kSummaryLeft - 14, 18);
  auto* summary = new controls::TextStatic(this);
  controls::SetControlId(summary, summary_id);
  summary->setGeometry(kSummaryLeft, y, kButtonLeft - kSummaryLeft - 8, height);
  auto* button = new controls::TipBitmapButton(bitmap, tip, this);
  controls::SetControlId(button, button_id);
  button->setGeometry(QRect(QPoint(kButtonLeft, y), button->sizeHint()));
  connect(button, &QAbstractButton::clicked, this, [this, handler] { (page_.*handler)(); });
  project_controls_.push_back(summary);
  project_controls_.push_back(button);
  y += height + kRowGap;
  return summary;
}

void SheetMainPgSingle::BuildControls() {
  int y = kRowTop;
  place_ = AddSummaryRow("Place", kIdPlaceSummary, kIdPlaceButton, 309, "Edit place properties", y,
                         kRowHeight, &SingleProjectPage::EditPlace);
  trace_ = AddSummaryRow("Print range", kIdTraceSummary, kIdTraceButton, 309,
                         "Edit trace properties", y, kRowHeight, &SingleProjectPage::EditTrace);
  font_ = AddSummaryRow("Font", kIdFontSummary, kIdFontButton, 264, "Edit font properties", y,
                        kRowHeight, &SingleProjectPage::EditFont);
  align_ = AddSummaryRow("Align", kIdAlignSummary, kIdAlignButton, 264, "Edit align properties", y,
                         kAlignRowHeight, &SingleProjectPage::EditAlign);
  zorder_ =
      AddSummaryRow("Z-order", kIdZorderSummary, kIdZorderButton, 309, "Edit background properties",
                    y, kRowHeight, &SingleProjectPage::EditZorder);

  common_caption_ = new QLabel(QStringLiteral("Common"), this);
  controls::SetControlId(common_caption_, kIdCommonCaption);
  common_caption_->setGeometry(10, y + 3, kSummaryLeft - 14, 18);
  common_summary_ = new controls::TextStatic(this);
  controls::SetControlId(common_summary_, kIdCommonSummary);
  pick_button_ = new controls::TipBitmapButton(330, "Select a property for editing", this);
  controls::SetControlId(pick_button_, kIdPickButton);
  int pick_left = kButtonLeft - pick_button_->sizeHint().width() - 4;
  pick_button_->setGeometry(QRect(QPoint(pick_left, y), pick_button_->sizeHint()));
  common_summary_->setGeometry(kSummaryLeft, y, pick_left - kSummaryLeft - 4, kRowHeight);
  common_button_ = new controls::TipBitmapButton(309, "Edit mark properties", this);
  controls::SetControlId(common_button_, kIdCommonButton);
  common_button_->setGeometry(QRect(QPoint(kButtonLeft, y), common_button_->sizeHint()));
  connect(common_button_, &QAbstractButton::clicked, this, [this] { page_.EditCommonProperty(); });
  connect(pick_button_, &QAbstractButton::clicked, this, &SheetMainPgSingle::ShowPickList);
  project_controls_.push_back(common_summary_);
  project_controls_.push_back(pick_button_);
  project_controls_.push_back(common_button_);

  auto* text_caption = new QLabel(QStringLiteral("Label text"), this);
  text_caption->setGeometry(10, kEditorTop - 18, 200, 16);
  label_text_ = new controls::LabelRichEdit(this);
  controls::SetControlId(label_text_, kIdLabelText);
  label_text_->setGeometry(10, kEditorTop, 330, kEditorHeight);
  connect(label_text_, &QPlainTextEdit::textChanged, this, [this] { page_.LabelTextChanged(); });

  overflow_ = new QLabel(this);
  overflow_->setObjectName(kOverflowName);
  QPalette warning = overflow_->palette();
  warning.setColor(QPalette::WindowText, QColor(0xA0, 0, 0));
  overflow_->setPalette(warning);
  overflow_->setGeometry(10, kEditorTop + kEditorHeight + 4, 330, 18);

  preview_ = new LabelPreviewBox(*this, this);
  controls::SetControlId(preview_, kIdPreview);
  preview_->setGeometry(350, kEditorTop, kPageWidth - 360, kEditorHeight);
  resize_ = new QLabel(this);
  controls::SetControlId(resize_, kIdResize);
  resize_->setAlignment(Qt::AlignCenter);
  resize_->setGeometry(350, kEditorTop + kEditorHeight + 4, kPageWidth - 360, 18);

  auto* hide = new controls::HideButton(this);
  hide->setGeometry(kPageWidth - 12, kPageHeight - 12, 8, 8);

  // The pick list drops from the common-property caption across its summary.
  pick_list_ = new controls::ZorderPopup(this);
  pick_list_->Create(this, common_caption_, pick_button_, &page_.Project().common);
  connect(pick_list_, &controls::ZorderPopup::Picked, this,
          [this] { page_.CommonPropertyPicked(); });
}

void SheetMainPgSingle::ShowPickList() {
  if (!pick_list_->isVisible()) pick_list_->Show();
}

std::string SheetMainPgSingle::EditorText() const { return label_text_->Text(); }

void SheetMainPgSingle::SetEditorText(std::string_view text) { label_text_->SetText(text); }

void SheetMainPgSingle::ShowSummaries(const model::BaseSingle& project) {
  controls::ShowSingleSummaries(project, {place_, trace_, zorder_, font_, align_});
  controls::ShowSelectedCommonSummary(project.common, kMarkText, common_caption_, common_summary_);
}

void SheetMainPgSingle::ResetControls() {
  for (controls::TextStatic* summary : {place_, trace_, zorder_, font_, align_, common_summary_}) {
    controls::SetTextAndRedraw(summary, "");
  }
  controls::SetWindowText(common_caption_, "Common");
  label_text_->SetText("");
  resize_->setText(QString::fromUtf8(kNoProjectText));
  overflow_->clear();
}

void SheetMainPgSingle::EnableControls(bool enable) {
  for (QWidget* control : project_controls_) controls::EnableAndRedraw(control, enable);
  label_text_->Enable(enable);
}

void SheetMainPgSingle::RepaintPreview() {
  page_.SetRedrawFlag(true);
  preview_->update();
  ShowOverflow();
}

render::TextBlock SheetMainPgSingle::MeasureEditorText(int32_t width, int32_t height) const {
  const model::BaseSingle& project = page_.Project();
  render::FixedDeviceMeasurer measurer;
  render::TextBlock text;
  render::MeasurerFontGuard font(measurer, render::LabelLogFont(project.font));
  text.Measure(measurer, EditorText(), project.align, width, height);
  return text;
}

void SheetMainPgSingle::ShowOverflow() {
  if (page_.HasProject() == 0) {
    overflow_->clear();
    return;
  }
  const model::BaseSingle& project = page_.Project();
  const render::TextBlock text = MeasureEditorText(PreviewLabelWidth(), PreviewLabelHeight());
  const render::TextOverflow overflow =
      render::TextOverflow::Of(text.GetRect(), project.place, project.common.border);
  overflow_->setText(QString::fromStdString(overflow.Notice()));
}

bool SheetMainPgSingle::PreviewHasProject() const { return page_.HasProject() != 0; }

util::ColorRef SheetMainPgSingle::PreviewPaperColor() const {
  const settings::AppOptions* options = page_.Services().options;
  return options != nullptr ? options->PaperColor : util::ColorRef{0xFFFFFF};
}

int32_t SheetMainPgSingle::PreviewLabelWidth() const {
  return util::MmToHundredthsInch(page_.Project().place.label_width);
}

int32_t SheetMainPgSingle::PreviewLabelHeight() const {
  return util::MmToHundredthsInch(page_.Project().place.label_height);
}

void SheetMainPgSingle::DrawPreviewLabel(render::Dc& dc, int32_t width, int32_t height) {
  const model::BaseSingle& project = page_.Project();
  render::ScopedLabelGdi gdi(dc, project.font, project.common.border, false);
  // Measured as the print runs measure it, so the preview breaks and places lines alike.
  const render::TextBlock text = MeasureEditorText(width, height);
  const render::LabelPainter painter(project, page_.LabelImages());
  render::DrawLabel(dc, 0, 0, text, painter, false, false);
}

void SheetMainPgSingle::PreviewScaled(int percent) {
  QString text = QString::asprintf("Resize %d%%", percent);
  if (resize_->text() != text) resize_->setText(text);
}

}  // namespace vellumora::pages
