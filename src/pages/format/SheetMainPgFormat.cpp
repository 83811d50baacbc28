#include "pages/format/SheetMainPgFormat.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>

#include "controls/ControlId.h"
#include "controls/HideButton.h"
#include "controls/ProjectSummaries.h"
#include "controls/TextStatic.h"
#include "controls/TipBitmapButton.h"
#include "controls/WindowText.h"
#include "controls/ZorderPopup.h"
#include "platform/QtColor.h"
#include "settings/AppBrushes.h"

namespace vellumora::pages {
namespace {

constexpr int kPageWidth = 600;
constexpr int kRowTop = 8;
constexpr int kRowHeight = 22;
constexpr int kRowGap = 6;
// The alignment summary has a line for each direction and one for the line spacing.
constexpr int kAlignRowHeight = 46;
constexpr int kSummaryLeft = 92;
constexpr int kButtonLeft = 560;
constexpr int kFormLeft = 10;
constexpr int kFormWidth = 540;
constexpr int kRowButtonGap = 6;
// The grid lies inside the "Form " box, clear of its frame and title.
constexpr int kGridInsetLeft = 20;
constexpr int kGridInsetTop = 25;
constexpr int kGridInsetRight = 10;
constexpr int kGridInsetBottom = 20;
constexpr int kBottomMargin = 10;
// What the common-property summary shows for a mark.
constexpr const char* kMarkText = "the mark is not used";

}  // namespace

SheetMainPgFormat::SheetMainPgFormat(const PageServices& services, QWidget* parent)
    : PageWidget(parent), page_(services, *this) {
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, platform::ToQColor(settings::AppBrushes::DialogBrush));
  setPalette(colors);
  BuildControls();
  ResetControls();
  EnableControls(false);
}

QSize SheetMainPgFormat::sizeHint() const {
  return QSize(kPageWidth, form_->geometry().bottom() + 1 + kBottomMargin);
}

controls::TextStatic* SheetMainPgFormat::AddSummaryRow(const char* caption, int summary_id,
                                                       int button_id, int bitmap, const char* tip,
                                                       int& y, int height,
                                                       void (FormatProjectPage::*handler)()) {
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

controls::TipBitmapButton* SheetMainPgFormat::AddRowButton(int id, int bitmap, const char* tip,
                                                           int& y,
                                                           void (FormatProjectPage::*handler)()) {
  auto* button = new controls::TipBitmapButton(bitmap, tip, this);
  controls::SetControlId(button, id);
  button->setGeometry(QRect(QPoint(kButtonLeft, y), button->sizeHint()));
  connect(button, &QAbstractButton::clicked, this, [this, handler] { (page_.*handler)(); });
  project_controls_.push_back(button);
  y += button->sizeHint().height() + kRowButtonGap;
  return button;
}

void SheetMainPgFormat::BuildControls() {
  int y = kRowTop;
  place_ = AddSummaryRow("Place", kIdPlaceSummary, kIdPlaceButton, 309, "Edit place properties", y,
                         kRowHeight, &FormatProjectPage::EditPlace);
  trace_ = AddSummaryRow("Print range", kIdTraceSummary, kIdTraceButton, 309,
                         "Edit trace properties", y, kRowHeight, &FormatProjectPage::EditTrace);
  font_ = AddSummaryRow("Font", kIdFontSummary, kIdFontButton, 264, "Edit font properties", y,
                        kRowHeight, &FormatProjectPage::EditFont);
  align_ = AddSummaryRow("Align", kIdAlignSummary, kIdAlignButton, 264, "Edit align properties", y,
                         kAlignRowHeight, &FormatProjectPage::EditAlign);
  zorder_ =
      AddSummaryRow("Z-order", kIdZorderSummary, kIdZorderButton, 309, "Edit background properties",
                    y, kRowHeight, &FormatProjectPage::EditZorder);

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
  auto* common_button = new controls::TipBitmapButton(309, "Edit mark properties", this);
  controls::SetControlId(common_button, kIdCommonButton);
  common_button->setGeometry(QRect(QPoint(kButtonLeft, y), common_button->sizeHint()));
  connect(common_button, &QAbstractButton::clicked, this, [this] { page_.EditCommonProperty(); });
  connect(pick_button_, &QAbstractButton::clicked, this, &SheetMainPgFormat::ShowPickList);
  project_controls_.push_back(common_summary_);
  project_controls_.push_back(pick_button_);
  project_controls_.push_back(common_button);
  y += kRowHeight + kRowGap;

  // The grid: eight lines of cells, each line as high as a property button and one pixel more.
  const QSize cell_button =
      controls::FindControl<controls::TipBitmapButton>(this, kIdFontButton)->sizeHint();
  const int grid_height = FormatGrid::kMaxLines * (cell_button.height() + 1);
  form_ = new QGroupBox(QStringLiteral("Form "), this);
  controls::SetControlId(form_, kIdFormBox);
  form_->setGeometry(kFormLeft, y, kFormWidth, kGridInsetTop + grid_height + kGridInsetBottom);
  form_->lower();
  const QRect area = form_->geometry().adjusted(kGridInsetLeft, kGridInsetTop, -kGridInsetRight,
                                                -kGridInsetBottom);
  grid_.Setup(this, area, cell_button, kGridIdBase, [this](int id) { page_.GridCommand(id); });

  int button_y = y + kGridInsetTop;
  AddRowButton(kIdRowUp, 297, "Move the selected row up", button_y, &FormatProjectPage::MoveRowUp);
  AddRowButton(kIdRowDown, 300, "Move the selected row down", button_y,
               &FormatProjectPage::MoveRowDown);
  AddRowButton(kIdRowAdd, 288, "Add a new row after selected row", button_y,
               &FormatProjectPage::AddRow);
  AddRowButton(kIdRowDelete, 271, "Delete the selected row", button_y,
               &FormatProjectPage::DeleteRow);
  AddRowButton(kIdCheck, 246, "Check and look for properties of the form", button_y,
               &FormatProjectPage::CheckFormat);
  AddRowButton(kIdLeading, 303, "Set or remove leading features for specified column", button_y,
               &FormatProjectPage::ModifyLeading);

  auto* hide = new controls::HideButton(this);
  hide->setGeometry(kPageWidth - 12, sizeHint().height() - 12, 8, 8);

  // The pick list drops from the common-property caption across its summary.
  pick_list_ = new controls::ZorderPopup(this);
  pick_list_->Create(this, common_caption_, pick_button_, &page_.Project().common);
  connect(pick_list_, &controls::ZorderPopup::Picked, this,
          [this] { page_.CommonPropertyPicked(); });
  common_summary_->raise();
}

void SheetMainPgFormat::ShowPickList() {
  if (!pick_list_->isVisible()) pick_list_->Show();
}

void SheetMainPgFormat::ShowSummaries(const model::BaseFormat& project) {
  controls::ShowFormatSummaries(project, {place_, trace_, zorder_, font_, align_});
  controls::ShowSelectedCommonSummary(project.common, kMarkText, common_caption_, common_summary_);
}

void SheetMainPgFormat::ResetControls() {
  for (controls::TextStatic* summary : {place_, trace_, zorder_, font_, align_, common_summary_}) {
    controls::SetTextAndRedraw(summary, "");
  }
  controls::SetWindowText(common_caption_, "Common");
}

void SheetMainPgFormat::EnableControls(bool enable) {
  for (QWidget* control : project_controls_) controls::EnableAndRedraw(control, enable);
}

}  // namespace vellumora::pages
