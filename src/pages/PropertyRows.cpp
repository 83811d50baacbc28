/*
 * Builds a project page's property rows from top to bottom, with y as a running cursor. Each
 * AddRow call places a caption, a summary and an edit button, connects the button to its handler
 * and moves y down by the row's height plus the gap. The common row goes at the final y, with the
 * pick button just left of its edit button. The pop-up is created last and anchored to that row.
 * Enable works only on the controls gathered in controls_.
 */
#include "pages/PropertyRows.h"

#include <QAbstractButton>
#include <QLabel>

#include "controls/ControlId.h"
#include "controls/ProjectSummaries.h"
#include "controls/TextStatic.h"
#include "controls/TipBitmapButton.h"
#include "controls/WindowText.h"
#include "controls/ZorderPopup.h"

namespace vellumora::pages {
namespace {

constexpr int kRowTop = 8;
constexpr int kRowHeight = 22;
// With these values the five rows start at y 8, 36, 64, 92 (the 46-high align row) and 144, and
// the common row lands at y 172.
constexpr int kRowGap = 6;
// The alignment summary has a line for each direction and one for the line spacing.
constexpr int kAlignRowHeight = 46;
constexpr int kSummaryLeft = 92;
// Every edit button's left edge lies in this one column. Summaries end before it: 560 - 92 - 8 =
// 460 pixels wide in the AddRow rows.
constexpr int kButtonLeft = 560;

}  // namespace

PropertyRows::PropertyRows(QWidget* page, model::CommonProps* common,
                           const PropertyRowHandlers& handlers)
    : QObject(page), page_(page), handlers_(handlers) {
  // AddRow takes y by reference and moves it past each row, so the order of these calls is the
  // order on the page.
  int y = kRowTop;
  place_ = AddRow("Place", kIdPlaceSummary, kIdPlaceButton, 309, "Edit place properties", y,
                  kRowHeight, handlers_.place);
  trace_ = AddRow("Print range", kIdTraceSummary, kIdTraceButton, 309, "Edit trace properties", y,
                  kRowHeight, handlers_.trace);
  font_ = AddRow("Font", kIdFontSummary, kIdFontButton, 264, "Edit font properties", y, kRowHeight,
                 handlers_.font);
  align_ = AddRow("Align", kIdAlignSummary, kIdAlignButton, 264, "Edit align properties", y,
                  kAlignRowHeight, handlers_.align);
  zorder_ = AddRow("Z-order", kIdZorderSummary, kIdZorderButton, 309, "Edit background properties",
                   y, kRowHeight, handlers_.zorder);

  // The captions stay out of controls_, so Enable leaves them as they are.
  common_caption_ = new QLabel(QStringLiteral("Common"), page);
  controls::SetControlId(common_caption_, kIdCommonCaption);
  common_caption_->setGeometry(10, y + 3, kSummaryLeft - 14, 18);
  common_summary_ = new controls::TextStatic(page);
  controls::SetControlId(common_summary_, kIdCommonSummary);
  pick_button_ = new controls::TipBitmapButton(330, "Select a property for editing", page);
  controls::SetControlId(pick_button_, kIdPickButton);
  // The pick button sits 4 pixels left of the edit-button column. The common summary is narrowed
  // to end 4 pixels before the pick button.
  int pick_left = kButtonLeft - pick_button_->sizeHint().width() - 4;
  pick_button_->setGeometry(QRect(QPoint(pick_left, y), pick_button_->sizeHint()));
  common_summary_->setGeometry(kSummaryLeft, y, pick_left - kSummaryLeft - 4, kRowHeight);
  auto* common_button = new controls::TipBitmapButton(309, "Edit mark properties", page);
  controls::SetControlId(common_button, kIdCommonButton);
  common_button->setGeometry(QRect(QPoint(kButtonLeft, y), common_button->sizeHint()));
  // The handler is read from handlers_ when the button is clicked, and an empty one is skipped.
  connect(common_button, &QAbstractButton::clicked, this, [this] {
    if (handlers_.common) handlers_.common();
  });
  connect(pick_button_, &QAbstractButton::clicked, this, [this] {
    // Show runs only while the list is hidden, so clicking again while it is open does nothing.
    if (!pick_list_->isVisible()) pick_list_->Show();
  });
  controls_.insert(controls_.end(), {common_summary_, pick_button_, common_button});

  // The pick list drops from the common-property caption across its summary.
  pick_list_ = new controls::ZorderPopup(page);
  // The list gets the caption and pick button to position against, and the project's common
  // properties to list and pick from.
  pick_list_->Create(page, common_caption_, pick_button_, common);
  connect(pick_list_, &controls::ZorderPopup::Picked, this, [this] {
    if (handlers_.picked) handlers_.picked();
  });
}

controls::TextStatic* PropertyRows::AddRow(const char* caption, int summary_id, int button_id,
                                           int bitmap, const char* tip, int& y, int height,
                                           const std::function<void()>& handler) {
  auto* label = new QLabel(QString::fromUtf8(caption), page_);
  label->setGeometry(10, y + 3, kSummaryLeft - 14, 18);
  auto* summary = new controls::TextStatic(page_);
  controls::SetControlId(summary, summary_id);
  summary->setGeometry(kSummaryLeft, y, kButtonLeft - kSummaryLeft - 8, height);
  auto* button = new controls::TipBitmapButton(bitmap, tip, page_);
  controls::SetControlId(button, button_id);
  button->setGeometry(QRect(QPoint(kButtonLeft, y), button->sizeHint()));
  // The handler is captured by value, so the button keeps its own copy of the std::function.
  connect(button, &QAbstractButton::clicked, this, [handler] {
    if (handler) handler();
  });
  controls_.insert(controls_.end(), {summary, button});
  y += height + kRowGap;
  return summary;
}

controls::SummaryControls PropertyRows::Summaries() const {
  // Brace initialization fills SummaryControls' members in declaration order, so this sequence
  // (with zorder before font) must follow that struct, not the rows' order on the page.
  return {place_, trace_, zorder_, font_, align_};
}

void PropertyRows::ShowCommon(const model::CommonProps& common) {
  controls::ShowSelectedCommonSummary(common, kMarkText, common_caption_, common_summary_);
}

void PropertyRows::Reset() {
  // The common summary is cleared along with the five row summaries.
  for (controls::TextStatic* summary : {place_, trace_, zorder_, font_, align_, common_summary_}) {
    controls::SetTextAndRedraw(summary, "");
  }
  // The caption goes back to "Common" whatever ShowCommon last put there.
  controls::SetWindowText(common_caption_, "Common");
}

void PropertyRows::Enable(bool enable) {
  // Each control is redrawn as its state changes.
  for (QWidget* control : controls_) controls::EnableAndRedraw(control, enable);
}

}  // namespace vellumora::pages
