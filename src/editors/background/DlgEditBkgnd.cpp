/*
 * Builds the background dialog around a BackgroundEditor. The constructor lays out one group per
 * style, fills every control from the editor's form and sets the enabling once. Only then does it
 * connect signals, so filling does not count as user changes. Every change that alters the picture
 * repaints the preview, which reads the current form through the editor's Read without touching
 * the record. OK hands the read form to Confirm, which decides whether the dialog closes.
 */
#include "editors/background/DlgEditBkgnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ControlId.h"
#include "controls/ControlValues.h"
#include "controls/TextStatic.h"
#include "controls/TipBitmapButton.h"
#include "controls/WindowText.h"
#include "editors/DcCanvas.h"
#include "editors/background/BackgroundPreview.h"
#include "editors/polygon/PolygonPreview.h"
#include "model/RecordSummaries.h"
#include "util/Units.h"

namespace vellumora::editors {
namespace {

// Must match the six hatch values BackgroundEditor::Read accepts, since the combo index is written
// as the hatch type.
constexpr int32_t kHatchCount = 6;

controls::TextStatic* ColorText(QWidget* parent, int id) {
  auto* text = NewControl<controls::TextStatic>(id, parent);
  text->setMinimumSize(70, 20);
  return text;
}

}  // namespace

// The label size is converted once to hundredths of an inch, the unit DrawBackgroundPreview takes.
DlgEditBkgnd::DlgEditBkgnd(const model::Border& border, model::Bkgnd& bkgnd, double label_width_mm,
                           double label_height_mm, const EditorServices& services, QWidget* parent)
    : EditorDialog(parent, services.dialogs, BackgroundEditor::kHelpTopic),
      border_(border),
      editor_(bkgnd, services.dialogs.messages, services.files),
      label_width_(util::MmToHundredthsInch(label_width_mm)),
      label_height_(util::MmToHundredthsInch(label_height_mm)) {
  setWindowTitle("Edit Background properties");
  RemoveCloseCommand();

  preview_ = NewControl<DcCanvas>(kPreviewId, this);
  preview_->setMinimumSize(300, 150);
  // The canvas's painter is DrawPreview, so each repaint draws from the controls as they stand.
  preview_->SetPainter([this](render::Dc& dc) { DrawPreview(dc); });

  use_ = NewControl<QCheckBox>(kUseId, "Use background", this);
  style_ = NewControl<QComboBox>(kStyleId, this);
  // Listed in style order, so the combo's index is the style value the form carries.
  for (const char* name : kBkgndStyleNames) style_->addItem(name);

  auto* solid = new QGroupBox("Colorful solid", this);
  auto* solid_row = new QHBoxLayout(solid);
  solid_color_ = ColorText(solid, kSolidColorId);
  solid_button_ = ColorButton(solid, kSolidButtonId, "edit color of colorful solid", solid_color_);
  solid_row->addWidget(new QLabel("color", solid));
  solid_row->addWidget(solid_color_, 1);
  solid_row->addWidget(solid_button_);

  auto* hatch = new QGroupBox("Colorful hatch", this);
  auto* hatch_grid = new QGridLayout(hatch);
  hatch_ = NewControl<QComboBox>(kHatchId, hatch);
  // Each index from 0 up to 5 takes its name from the model, so the item index is the hatch type.
  for (int32_t i = 0; i < kHatchCount; ++i) {
    std::string name;
    model::GetHatchName(i, &name);
    hatch_->addItem(QString::fromStdString(name));
  }
  hatch_color_ = ColorText(hatch, kHatchColorId);
  hatch_button_ = ColorButton(hatch, kHatchButtonId, "edit color of colorful hatch", hatch_color_);
  hatch_grid->addWidget(new QLabel("type", hatch), 0, 0);
  hatch_grid->addWidget(hatch_, 0, 1, 1, 2);
  hatch_grid->addWidget(new QLabel("color", hatch), 1, 0);
  hatch_grid->addWidget(hatch_color_, 1, 1);
  hatch_grid->addWidget(hatch_button_, 1, 2);

  auto* fixed = new QGroupBox("Fixed pattern", this);
  auto* fixed_grid = new QGridLayout(fixed);
  pattern_ = NewControl<QComboBox>(kPatternId, fixed);
  // The record's own plain name is added when the folder lacks it, so ShowForm can select it.
  const std::vector<std::string> choices =
      PatternChoices(ListPatternNames(), util::FixedTextView(bkgnd.fixed_pattern));
  for (const std::string& name : choices) pattern_->addItem(QString::fromStdString(name));
  fore_color_ = ColorText(fixed, kForeColorId);
  fore_button_ =
      ColorButton(fixed, kForeButtonId, "edit fore ground color for fixed pattern", fore_color_);
  back_color_ = ColorText(fixed, kBackColorId);
  back_button_ =
      ColorButton(fixed, kBackButtonId, "edit back ground color for fixed pattern", back_color_);
  mirror_ = NewControl<QCheckBox>(kMirrorId, "Flip horz", fixed);
  flip_ = NewControl<QCheckBox>(kFlipId, "Flip vert", fixed);
  fixed_grid->addWidget(new QLabel("pattern", fixed), 0, 0);
  fixed_grid->addWidget(pattern_, 0, 1, 1, 2);
  fixed_grid->addWidget(new QLabel("fore", fixed), 1, 0);
  fixed_grid->addWidget(fore_color_, 1, 1);
  fixed_grid->addWidget(fore_button_, 1, 2);
  fixed_grid->addWidget(new QLabel("back", fixed), 2, 0);
  fixed_grid->addWidget(back_color_, 2, 1);
  fixed_grid->addWidget(back_button_, 2, 2);
  fixed_grid->addWidget(mirror_, 3, 0, 1, 2);
  fixed_grid->addWidget(flip_, 3, 2);

  auto* user = new QGroupBox("User pattern", this);
  auto* user_row = new QHBoxLayout(user);
  user_file_ = NewControl<controls::TextStatic>(kUserFileId, user);
  user_file_->setMinimumSize(220, 20);
  user_button_ = NewControl<controls::TipBitmapButton>(
      kUserButtonId, 333, "edit color for solid and hatch bkgnd", user);
  // Runs the editor's file dialog; the shown file changes only when a path comes back.
  connect(user_button_, &QAbstractButton::clicked, this, &DlgEditBkgnd::ChooseUserPattern);
  user_row->addWidget(user_file_, 1);
  user_row->addWidget(user_button_);

  ring_ = NewControl<QLineEdit>(kRingId, this);
  ring_->setMaximumWidth(70);
  prefer_gap_ = NewControl<QCheckBox>(kPreferGapId, "Prefer border gap", this);

  auto* ring_row = new QHBoxLayout();
  ring_row->addWidget(new QLabel("Border ring", this));
  ring_row->addWidget(ring_);
  ring_row->addWidget(prefer_gap_);
  ring_row->addStretch(1);
  auto* style_row = new QHBoxLayout();
  style_row->addWidget(use_);
  style_row->addWidget(style_, 1);
  auto* left = new QVBoxLayout();
  left->addLayout(style_row);
  left->addWidget(solid);
  left->addWidget(hatch);
  left->addWidget(user);
  left->addLayout(ring_row);
  left->addStretch(1);
  auto* right = new QVBoxLayout();
  right->addWidget(fixed);
  right->addWidget(preview_, 1);
  LayOutColumns(left, right);

  // The controls are filled before any signal is connected, so this triggers neither
  // UpdateControls nor repaints. The one call after it sets the enabling and draws the first
  // picture.
  ShowForm(editor_.Form());
  UpdateControls();
  connect(use_, &QCheckBox::toggled, this, &DlgEditBkgnd::UpdateControls);
  connect(style_, &QComboBox::currentIndexChanged, this, &DlgEditBkgnd::UpdateControls);
  // Hatch and pattern changes only repaint, because the enabling does not depend on them.
  for (QComboBox* combo : {hatch_, pattern_})
    connect(combo, &QComboBox::currentIndexChanged, preview_, qOverload<>(&QWidget::repaint));
  for (QCheckBox* box : {mirror_, flip_, prefer_gap_})
    connect(box, &QCheckBox::toggled, preview_, qOverload<>(&QWidget::repaint));
  // Every keystroke in the ring box repaints, and Read holds a changed ring to 0..10000.
  connect(ring_, &QLineEdit::textChanged, preview_, qOverload<>(&QWidget::repaint));
}

controls::TipBitmapButton* DlgEditBkgnd::ColorButton(QWidget* parent, int id, const char* tip,
                                                     controls::TextStatic* text) {
  auto* button = NewControl<controls::TipBitmapButton>(id, 309, tip, parent);
  ConnectColorButton(button, text);
  // After the colour dialog, which is connected first.
  connect(button, &QAbstractButton::clicked, this, [this] { preview_->repaint(); });
  return button;
}

void DlgEditBkgnd::ShowForm(const BkgndForm& form) {
  use_->setChecked(form.used);
  // A style outside the combo shows no item, so ReadForm gives -1 and Read keeps the stored style.
  // For example, a stored 7 survives an OK.
  style_->setCurrentIndex(form.style >= 0 && form.style < style_->count() ? form.style : -1);
  hatch_->setCurrentIndex(form.hatch >= 0 && form.hatch < hatch_->count() ? form.hatch : -1);
  controls::SetControlColorAndRedraw(solid_color_, form.solid_color);
  controls::SetControlColorAndRedraw(hatch_color_, form.hatch_color);
  controls::SetControlColorAndRedraw(fore_color_, form.fore_color);
  controls::SetControlColorAndRedraw(back_color_, form.back_color);
  // A name the combo lacks selects the first item.
  const int pattern = pattern_->findText(QString::fromStdString(form.pattern), Qt::MatchExactly);
  pattern_->setCurrentIndex(pattern >= 0 ? pattern : 0);
  mirror_->setChecked(form.mirror);
  flip_->setChecked(form.flip);
  controls::SetTextAndRedraw(user_file_, form.user_file);
  controls::SetWindowText(ring_, form.ring);
  prefer_gap_->setChecked(form.prefer_gap);
}

BkgndForm DlgEditBkgnd::ReadForm() const {
  BkgndForm form;
  form.used = use_->isChecked();
  form.style = style_->currentIndex();
  form.hatch = hatch_->currentIndex();
  form.solid_color = controls::GetControlColor(solid_color_);
  form.hatch_color = controls::GetControlColor(hatch_color_);
  form.fore_color = controls::GetControlColor(fore_color_);
  form.back_color = controls::GetControlColor(back_color_);
  // The pattern is read as the combo's text, not its index, so Read compares names with the stored
  // one.
  form.pattern = controls::WindowText(pattern_);
  form.mirror = mirror_->isChecked();
  form.flip = flip_->isChecked();
  // The user file comes from the static text, which only ChooseUserPattern and ShowForm set.
  form.user_file = user_file_->Text();
  form.ring = controls::WindowText(ring_);
  form.prefer_gap = prefer_gap_->isChecked();
  return form;
}

void DlgEditBkgnd::UpdateControls() {
  const BkgndEnabling enabling = BkgndEnableRules(
      use_->isChecked(), style_->currentIndex(), border_.shape == model::Border::kShapeUserPolygon);
  style_->setEnabled(enabling.style);
  ring_->setEnabled(enabling.ring);
  prefer_gap_->setEnabled(enabling.ring);
  solid_color_->setEnabled(enabling.solid);
  solid_button_->setEnabled(enabling.solid);
  for (QWidget* control : std::initializer_list<QWidget*>{hatch_, hatch_color_, hatch_button_})
    control->setEnabled(enabling.hatch);
  for (QWidget* control : std::initializer_list<QWidget*>{
           pattern_, fore_color_, fore_button_, back_color_, back_button_, mirror_, flip_})
    control->setEnabled(enabling.pattern);
  user_file_->setEnabled(enabling.user);
  user_button_->setEnabled(enabling.user);
  // Repainted after each enabling change, since the use box and the style change the picture.
  preview_->repaint();
}

void DlgEditBkgnd::ChooseUserPattern() {
  // A cancelled or refused choice returns none and leaves the shown file as it was.
  if (std::optional<std::string> path = editor_.ChooseUserPattern()) {
    controls::SetTextAndRedraw(user_file_, *path);
    preview_->repaint();
  }
}

void DlgEditBkgnd::DrawPreview(render::Dc& dc) {
  // The frame sits one pixel inside the canvas, and this rectangle is the area passed to the
  // preview below.
  const util::Rect edge{1, 1, preview_->width() - 1, preview_->height() - 1};
  Draw3dFrame(dc, edge, 0x808080, 0xFFFFFF);
  Draw3dFrame(dc, {edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1}, 0x404040,
              0xDCDCDC);
  // Without the use box only the frame is drawn.
  if (!use_->isChecked()) return;
  std::string ignored;
  // The refusal is dropped: the preview draws the record as far as Read got, even when OK would
  // refuse it.
  const model::Bkgnd scratch = editor_.Read(ReadForm(), &ignored);
  DrawBackgroundPreview(dc, edge, border_, scratch, label_width_, label_height_);
}

void DlgEditBkgnd::OnOK() {
  std::string refusal;
  // On a refusal Confirm returns kStayOpen, and the refusal text goes to Finish with it.
  const EditEnding ending = editor_.Confirm(ReadForm(), &refusal);
  Finish(ending, refusal);
}

}  // namespace vellumora::editors
