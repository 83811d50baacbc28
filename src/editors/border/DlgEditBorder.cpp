/*
 * Builds the border editor's window and wires it to a BorderEditor that holds the rules. The
 * constructor lays out the controls, fills them from the editor's form and sets which of them take
 * input. Afterwards, toggling Use border or choosing a shape recomputes the enabling. The two
 * polygon buttons open dialogs that write points into the record, OK passes the read form to
 * Confirm, and reject lets the editor restore the points before closing. The controls only hold
 * text and flags; all parsing and checking happen in the editor.
 */
#include "editors/border/DlgEditBorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ControlId.h"
#include "controls/ControlValues.h"
#include "controls/HideButton.h"
#include "controls/TextStatic.h"
#include "controls/TipBitmapButton.h"
#include "controls/WindowText.h"
#include "editors/polygon/DlgPolygonLib.h"
#include "editors/polygon/DlgUserPolygon.h"
#include "editors/polygon/FunGenerator.h"
#include "render/dc/ImageDc.h"
#include "render/drawing/BorderDrawing.h"

namespace vellumora::editors {
namespace {

// The icon's pixel size, also given to the combo as its icon size so the pictures are shown at
// this size.
constexpr int kIconWidth = 50;
constexpr int kIconHeight = 22;

// The picture of a shape in the combo, drawn by the label drawing itself.
QIcon ShapeIcon(int32_t index) {
  // Each call builds a throwaway used border with the given shape. Corner sizes, all four slashes
  // and a generated star polygon are filled in so that every shape, Polygons included, has
  // something to draw.
  QImage image(kIconWidth, kIconHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  model::Border border;
  border.used = 1;
  border.thickness = 2;
  border.color = 0x800000;
  border.shape = index == kPolygonsIndex ? model::Border::kShapeUserPolygon : index;
  border.corner_width = border.corner_height = 2.5;
  for (uint8_t& slash : border.slash) slash = 1;
  const PolygonPointList star = GenerateFun(settings::PolygonLibFun{kFunStar, 5, 0.0, 50});
  border.point_count = static_cast<uint16_t>(star.Count());
  std::copy(star.Slots().begin(), star.Slots().end(), std::begin(border.points));
  {
    // The inner braces end the Dc before the image is turned into a pixmap, so the icon is taken
    // only after the Dc is gone.
    render::ImageDc dc(&image, 100, 100);
    render::DrawBorder(dc, 2, 2, kIconWidth - 2, kIconHeight - 2, border, false);
  }
  return QIcon(QPixmap::fromImage(image));
}

QLineEdit* Edit(QWidget* parent, int id) {
  // Every numeric edit shares this width cap, which keeps the grid columns narrow.
  auto* edit = NewControl<QLineEdit>(id, parent);
  edit->setMaximumWidth(70);
  return edit;
}

}  // namespace

DlgEditBorder::DlgEditBorder(model::Border& border, std::optional<BorderEditor::LabelSize> label,
                             const controls::DialogServices& services, QWidget* parent)
    : EditorDialog(parent, services, BorderEditor::kHelpTopic), editor_(border, label) {
  setWindowTitle("Edit border properties");
  RemoveCloseCommand();

  use_ = NewControl<QCheckBox>(kUseId, "Use border", this);
  shape_ = NewControl<QComboBox>(kShapeId, this);
  shape_->setIconSize(QSize(kIconWidth, kIconHeight));
  // Items are added in kBorderShapeNames order, so the combo index is the same number as
  // BorderForm's shape_index.
  for (int32_t i = 0; i < static_cast<int32_t>(kBorderShapeNames.size()); ++i)
    shape_->addItem(ShapeIcon(i), kBorderShapeNames[static_cast<size_t>(i)]);

  auto* line = new QGroupBox("Border line", this);
  auto* line_grid = new QGridLayout(line);
  thickness_ = Edit(line, kThicknessId);
  gap_ = Edit(line, kGapId);
  count_ = Edit(line, kCountId);
  color_ = NewControl<controls::TextStatic>(kColorId, line);
  color_->setMinimumSize(70, 20);
  color_button_ =
      NewControl<controls::TipBitmapButton>(kColorButtonId, 309, "Edit border color", line);
  ConnectColorButton(color_button_, color_);
  line_grid->addWidget(new QLabel("shape", line), 0, 0);
  line_grid->addWidget(shape_, 0, 1, 1, 3);
  line_grid->addWidget(new QLabel("thick", line), 1, 0);
  line_grid->addWidget(thickness_, 1, 1);
  line_grid->addWidget(new QLabel("pixel", line), 1, 2);
  line_grid->addWidget(new QLabel("gap", line), 2, 0);
  line_grid->addWidget(gap_, 2, 1);
  line_grid->addWidget(new QLabel("pixel", line), 2, 2);
  line_grid->addWidget(new QLabel("count", line), 3, 0);
  line_grid->addWidget(count_, 3, 1);
  line_grid->addWidget(new QLabel("color", line), 4, 0);
  line_grid->addWidget(color_, 4, 1);
  line_grid->addWidget(color_button_, 4, 2);

  auto* corner = new QGroupBox("Corner (mm) ", this);
  auto* corner_grid = new QGridLayout(corner);
  corner_width_ = Edit(corner, kCornerWidthId);
  corner_height_ = Edit(corner, kCornerHeightId);
  corner_grid->addWidget(new QLabel("width", corner), 0, 0);
  corner_grid->addWidget(corner_width_, 0, 1);
  corner_grid->addWidget(new QLabel("height", corner), 1, 0);
  corner_grid->addWidget(corner_height_, 1, 1);

  auto* slash = new QGroupBox("Corner slash at ... ", this);
  auto* slash_grid = new QGridLayout(slash);
  const char* corners[] = {"Top-Left", "Top-Right", "Bottom-Left", "Bottom-Right"};
  for (size_t i = 0; i < slash_.size(); ++i) {
    // The check boxes take consecutive ids from kSlashTopLeftId in the order top-left, top-right,
    // bottom-left, bottom-right, matching BorderForm::slash. i/2 and i%2 place them two to a row.
    slash_[i] = NewControl<QCheckBox>(kSlashTopLeftId + static_cast<int>(i), corners[i], slash);
    slash_grid->addWidget(slash_[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
  }

  auto* adjust = new QGroupBox("Border adjustments   (pixel) ", this);
  auto* adjust_grid = new QGridLayout(adjust);
  const char* sides[] = {"Left", "Top", "Right", "Bottom"};
  for (size_t i = 0; i < adjust_.size(); ++i) {
    // Each side takes two grid columns, a label and then its edit. For example, i=3 (Bottom) lands
    // in row 1, columns 2 and 3.
    adjust_[i] = Edit(adjust, kAdjustLeftId + static_cast<int>(i));
    adjust_grid->addWidget(new QLabel(sides[i], adjust), static_cast<int>(i / 2),
                           static_cast<int>(i % 2) * 2);
    adjust_grid->addWidget(adjust_[i], static_cast<int>(i / 2), static_cast<int>(i % 2) * 2 + 1);
  }
  adjust_background_ = NewControl<QCheckBox>(kAdjustBackgroundId, "Adjust background", adjust);
  adjust_images_ = NewControl<QCheckBox>(kAdjustImagesId, "Adjust images", adjust);
  // The two check boxes go in row 2, under the four sides, each spanning a side's two columns.
  adjust_grid->addWidget(adjust_background_, 2, 0, 1, 2);
  adjust_grid->addWidget(adjust_images_, 2, 2, 1, 2);

  auto* polygons = new QGroupBox("Polygons", this);
  auto* polygon_row = new QHBoxLayout(polygons);
  points_ = NewControl<controls::TextStatic>(kPointsId, polygons);
  points_->setMinimumSize(110, 22);
  user_polygon_ =
      NewControl<controls::TipBitmapButton>(kUserPolygonId, 356, "Edit user polygon", polygons);
  library_ = NewControl<controls::TipBitmapButton>(kLibraryId, 315,
                                                   "Load points from polygon library", polygons);
  polygon_row->addWidget(points_, 1);
  polygon_row->addWidget(user_polygon_);
  polygon_row->addWidget(library_);

  auto* left = new QVBoxLayout();
  left->addWidget(use_);
  left->addWidget(line);
  left->addWidget(polygons);
  left->addStretch(1);
  auto* right = new QVBoxLayout();
  right->addWidget(corner);
  right->addWidget(slash);
  right->addWidget(adjust);
  right->addStretch(1);
  LayOutColumns(left, right);

  // The controls are filled and enabled before any signal is connected, so filling them calls no
  // slot; UpdateControls is run once by hand instead.
  ShowForm(editor_.Form());
  // The points count is not part of the form, so it is shown separately here and after each
  // polygon dialog.
  controls::SetTextAndRedraw(points_, editor_.PointsText());
  UpdateControls();
  connect(use_, &QCheckBox::toggled, this, &DlgEditBorder::UpdateControls);
  connect(shape_, &QComboBox::currentIndexChanged, this, &DlgEditBorder::ShapeChosen);
  connect(user_polygon_, &QAbstractButton::clicked, this, &DlgEditBorder::EditUserPolygon);
  connect(library_, &QAbstractButton::clicked, this, &DlgEditBorder::LoadFromLibrary);
}

void DlgEditBorder::ShowForm(const BorderForm& form) {
  use_->setChecked(form.used);
  // An index of -1 leaves the combo with no item chosen. ReadForm then returns -1, and the editor
  // keeps the stored shape.
  shape_->setCurrentIndex(form.shape_index);
  controls::SetWindowText(thickness_, form.thickness);
  controls::SetWindowText(gap_, form.gap);
  controls::SetWindowText(count_, form.count);
  controls::SetControlColorAndRedraw(color_, form.color);
  controls::SetWindowText(corner_width_, form.corner_width);
  controls::SetWindowText(corner_height_, form.corner_height);
  for (size_t i = 0; i < slash_.size(); ++i) slash_[i]->setChecked(form.slash[i]);
  for (size_t i = 0; i < adjust_.size(); ++i) controls::SetWindowText(adjust_[i], form.adjust[i]);
  adjust_background_->setChecked(form.adjust_background);
  adjust_images_->setChecked(form.adjust_images);
}

BorderForm DlgEditBorder::ReadForm() const {
  BorderForm form;
  form.used = use_->isChecked();
  form.shape_index = shape_->currentIndex();
  form.thickness = controls::WindowText(thickness_);
  form.gap = controls::WindowText(gap_);
  form.count = controls::WindowText(count_);
  form.color = controls::GetControlColor(color_);
  form.corner_width = controls::WindowText(corner_width_);
  form.corner_height = controls::WindowText(corner_height_);
  for (size_t i = 0; i < slash_.size(); ++i) form.slash[i] = slash_[i]->isChecked();
  for (size_t i = 0; i < adjust_.size(); ++i) form.adjust[i] = controls::WindowText(adjust_[i]);
  form.adjust_background = adjust_background_->isChecked();
  form.adjust_images = adjust_images_->isChecked();
  return form;
}

void DlgEditBorder::UpdateControls() {
  // Enabling follows the live controls rather than the record, so it reflects edits not yet
  // confirmed.
  const BorderEnabling enabling = BorderEnableRules(use_->isChecked(), shape_->currentIndex());
  for (QWidget* control : std::initializer_list<QWidget*>{shape_, thickness_, color_, color_button_,
                                                          adjust_background_, adjust_images_})
    control->setEnabled(enabling.line);
  // The four adjustment edits follow the line flag like the other line controls.
  for (QLineEdit* edit : adjust_) edit->setEnabled(enabling.line);
  gap_->setEnabled(enabling.rings);
  count_->setEnabled(enabling.rings);
  corner_width_->setEnabled(enabling.corner_size);
  corner_height_->setEnabled(enabling.corner_size);
  for (QCheckBox* box : slash_) box->setEnabled(enabling.slash);
  points_->setEnabled(enabling.polygon);
  user_polygon_->setEnabled(enabling.polygon);
  library_->setEnabled(enabling.polygon);
}

void DlgEditBorder::ShapeChosen() {
  // Focus leaves the combo for the control Hide returns, then the enabling follows the newly
  // chosen shape.
  Hide()->setFocus();
  UpdateControls();
}

void DlgEditBorder::EditUserPolygon() {
  // The user polygon dialog edits the record itself, so when it is accepted the points have
  // already changed; the editor is only told whether that happened. The count is redisplayed
  // either way.
  DlgUserPolygon dialog(editor_.Record(), Services(), this);
  editor_.UserPolygonEnded(dialog.exec() == QDialog::Accepted);
  controls::SetTextAndRedraw(points_, editor_.PointsText());
}

void DlgEditBorder::LoadFromLibrary() {
  DlgPolygonLib dialog(Services(), this);
  // A cancelled library dialog leaves the record and the points text alone.
  if (dialog.exec() != QDialog::Accepted) return;
  editor_.TakeLibraryResult(dialog.Result());
  controls::SetTextAndRedraw(points_, editor_.PointsText());
}

void DlgEditBorder::OnOK() {
  std::string refusal;
  // The editor decides whether to write, cancel or stay open. Finish receives the refusal message,
  // which is empty unless the editor refused.
  const EditEnding ending = editor_.Confirm(ReadForm(), &refusal);
  Finish(ending, refusal);
}

void DlgEditBorder::reject() {
  // Points written by the polygon editors are put back before the base dialog closes. Escape and
  // the window's close both reach reject, as Cancel does.
  editor_.Cancel();
  BaseDialog::reject();
}

}  // namespace vellumora::editors
