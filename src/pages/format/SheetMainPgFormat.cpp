/*
 * Builds the Format tab's widgets at fixed pixel positions and forwards their clicks to the
 * FormatProjectPage held in page_, which drives the window back through the FormatPageView
 * overrides. BuildControls lays the page out from top to bottom: the property rows, then the "Form
 * " group box, whose height follows from the grid's line count, then the grid inside that box, and
 * finally a column of row buttons to the right of the box. sizeHint reads form_, so it gives a
 * usable height only after BuildControls has set form_.
 */
#include "pages/format/SheetMainPgFormat.h"

#include <QGroupBox>

#include "controls/ControlId.h"
#include "controls/HideButton.h"
#include "controls/ProjectSummaries.h"
#include "controls/TipBitmapButton.h"
#include "controls/WindowText.h"

namespace vellumora::pages {
namespace {

constexpr int kPageWidth = 600;
// The row buttons stand clear of the box, whose right edge is at kFormLeft + kFormWidth = 550.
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

}  // namespace

SheetMainPgFormat::SheetMainPgFormat(const PageServices& services, QWidget* parent)
    : PageWidget(parent), page_(services, *this) {
  FillWithDialogColour();
  BuildControls();
  // The controls start in the no-project state and stay disabled until a project is opened.
  ResetControls();
  EnableControls(false);
}

QSize SheetMainPgFormat::sizeHint() const {
  // QRect::bottom() is top + height - 1, so adding 1 gives the box's lower edge. For example, a
  // box at y 200 with height 229 has bottom 428, which gives a hint height of 439.
  return QSize(kPageWidth, form_->geometry().bottom() + 1 + kBottomMargin);
}

// Places the button at x 560 and the running y, then advances y by the button's height plus 6 so
// the next button stacks below it. A click calls handler on page_, and the button is kept in
// row_buttons_ so EnableControls can switch it.
controls::TipBitmapButton* SheetMainPgFormat::AddRowButton(int id, int bitmap, const char* tip,
                                                           int& y,
                                                           void (FormatProjectPage::*handler)()) {
  auto* button = new controls::TipBitmapButton(bitmap, tip, this);
  controls::SetControlId(button, id);
  button->setGeometry(QRect(QPoint(kButtonLeft, y), button->sizeHint()));
  connect(button, &QAbstractButton::clicked, this, [this, handler] { (page_.*handler)(); });
  row_buttons_.push_back(button);
  y += button->sizeHint().height() + kRowButtonGap;
  return button;
}

void SheetMainPgFormat::BuildControls() {
  properties_ = new PropertyRows(this, &page_.Project().common, HandlersOf(page_));
  const int y = PropertyRows::kBottom;

  // The grid: eight lines of cells, each line as high as a property button and one pixel more.
  const QSize cell_button =
      controls::FindControl<controls::TipBitmapButton>(this, PropertyRows::kIdFontButton)
          ->sizeHint();
  // For example, with kMaxLines 8 and a button 22 high, the grid height is 8 * 23 = 184 and the
  // box height is 25 + 184 + 20 = 229.
  const int grid_height = FormatGrid::kMaxLines * (cell_button.height() + 1);
  form_ = new QGroupBox(QStringLiteral("Form "), this);
  controls::SetControlId(form_, kIdFormBox);
  form_->setGeometry(kFormLeft, y, kFormWidth, kGridInsetTop + grid_height + kGridInsetBottom);
  // Lowering the box puts it beneath its sibling widgets, so the grid cells placed over its area
  // stay on top.
  form_->lower();
  // Shrinking the box by the insets gives the grid area. With the 540-wide box from the example
  // above, the area is 510 wide and 184 high, starting 25 pixels below the box's top.
  const QRect area = form_->geometry().adjusted(kGridInsetLeft, kGridInsetTop, -kGridInsetRight,
                                                -kGridInsetBottom);
  grid_.Setup(this, area, cell_button, kGridIdBase, [this](int id) { page_.GridCommand(id); });

  // The first row button lines up with the top of the grid.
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
  // The 8x8 button sits 12 pixels in from the right and bottom edges of the page's hinted size;
  // form_ is already set here, so sizeHint is valid.
  hide->setGeometry(kPageWidth - 12, sizeHint().height() - 12, 8, 8);
  controls::FindControl<QWidget>(this, PropertyRows::kIdCommonSummary)->raise();
}

void SheetMainPgFormat::ShowSummaries(const model::BaseFormat& project) {
  controls::ShowFormatSummaries(project, properties_->Summaries());
  properties_->ShowCommon(project.common);
}

void SheetMainPgFormat::ResetControls() { properties_->Reset(); }

void SheetMainPgFormat::EnableControls(bool enable) {
  properties_->Enable(enable);
  // The row buttons are not part of PropertyRows, so they are enabled and redrawn one by one here.
  for (QWidget* control : row_buttons_) controls::EnableAndRedraw(control, enable);
}

}  // namespace vellumora::pages
