/*
 * Builds the image properties dialog around ImageEditor, which holds the image record, the loaded
 * bitmap with its display rectangle and scale, the picked colour and the transparent colours.
 * Values travel as an ImageForm: ShowForm writes the editor's form into the controls, and ReadForm
 * reads them back as text for Apply and OnOK. A preview canvas draws the bitmap, and four splitter
 * bars over it mark the clip area. Bars and clip edits are kept in step through the ClipArea
 * functions, one way in BarMoved and the other in ClipEntered and PlaceBars. UpdateControls sets
 * enabling from ImageEnableRules again after each change that can affect it.
 */
#include "editors/image/DlgEditImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "controls/ControlValues.h"
#include "controls/KeyEdit.h"
#include "controls/SplitterBar.h"
#include "controls/TextStatic.h"
#include "controls/TipBitmapButton.h"
#include "controls/WindowText.h"
#include "editors/DcCanvas.h"
#include "editors/image/DlgGroupImages.h"
#include "editors/image/DlgImageLibrary.h"
#include "editors/image/DlgPickedColor.h"
#include "editors/polygon/PolygonPreview.h"
#include "model/RecordSummaries.h"
#include "render/dc/DrawingHelpers.h"
#include "util/Units.h"

namespace vellumora::editors {
namespace {

// The preview frame sits 2 pixels inside the canvas, and the image area 12 pixels inside the
// frame.
constexpr int kOuterInset = 2;
constexpr int kImageInset = 12;

util::Rect OuterArea() {
  return {kOuterInset, kOuterInset, DlgEditImage::kPreviewWidth - kOuterInset,
          DlgEditImage::kPreviewHeight - kOuterInset};
}

// The editor is given this area at construction and places the displayed bitmap within it.
util::Rect ImageAreaOf(const util::Rect& outer) {
  return {outer.left + kImageInset, outer.top + kImageInset, outer.right - kImageInset,
          outer.bottom - kImageInset};
}

// Four edits in a row under their names.
QGroupBox* EditGroup(QWidget* parent, const char* title, const std::array<QLineEdit*, 4>& edits) {
  auto* group = new QGroupBox(title, parent);
  auto* grid = new QGridLayout(group);
  const char* names[] = {"Left", "Top", "Right", "Bottom"};
  // The labels sit on row 0 and the edits under them on row 1, in the order left, top, right,
  // bottom.
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(new QLabel(names[i], group), 0, i);
    edits[i]->setMaximumWidth(80);
    grid->addWidget(edits[i], 1, i);
  }
  return group;
}

}  // namespace

DlgEditImage::DlgEditImage(model::Image& image, int32_t project_kind, int32_t index,
                           const EditorServices& services, ImageEditor::Reload reload,
                           QWidget* parent)
    : EditorDialog(parent, services.dialogs, ImageEditor::kHelpTopic),
      services_(services),
      editor_(image, project_kind, index,
              {services.dialogs.messages, services.dialogs.colors, services.files},
              std::move(reload), ImageAreaOf(OuterArea())) {
  setWindowTitle("Edit image properties");
  RemoveCloseCommand();

  preview_ = NewControl<DcCanvas>(kPreviewId, this);
  preview_->setFixedSize(kPreviewWidth, kPreviewHeight);
  // The canvas paints only through DrawPreview.
  preview_->SetPainter([this](render::Dc& dc) { DrawPreview(dc); });
  // A right press on the preview picks a colour at that point.
  connect(preview_, &DcCanvas::RightPressed, this, &DlgEditImage::PickColor);
  // Vertical bars first, as their order in Bars() says.
  for (int i = 0; i < 4; ++i) {
    // The bars are children of the preview, so their geometry is in preview pixels. bars_ runs
    // left, right, top, bottom, unlike the clip edits' left, top, right, bottom.
    bars_[i] = new controls::SplitterBar(preview_, i < 2);
    // Hidden until PlaceBars finds a bitmap.
    bars_[i]->hide();
    connect(bars_[i], &controls::SplitterBar::Moved, this, &DlgEditImage::BarMoved);
  }

  use_ = NewControl<QCheckBox>(kUseId, "Use image", this);
  file_ = NewControl<controls::TextStatic>(kFileId, this);
  file_->setMinimumSize(260, 22);
  open_file_ = Button(kOpenFileId, 137, "Open bitmap file");
  library_ = Button(kLibraryId, 315, "Use library images");
  group_ = Button(kGroupId, 367, "Open group images");
  fit_ = NewControl<QComboBox>(kFitId, this);
  std::vector<std::string> fit_names;
  model::ListFitNames(fit_names);
  for (const std::string& name : fit_names) fit_->addItem(QString::fromStdString(name));
  // Both id lists follow the ClipEdge order, so clip_[i] holds edge i.
  const int clip_ids[] = {kClipLeftId, kClipTopId, kClipRightId, kClipBottomId};
  const int print_ids[] = {kPrintLeftId, kPrintTopId, kPrintRightId, kPrintBottomId};
  for (int i = 0; i < 4; ++i) {
    clip_[i] = NewControl<controls::KeyEdit>(clip_ids[i], this);
    // EnterPressed passes the edit itself; ClipEntered finds which edge it is from its place in
    // clip_.
    connect(clip_[i], &controls::KeyEdit::EnterPressed, this, &DlgEditImage::ClipEntered);
    print_[i] = NewControl<QLineEdit>(print_ids[i], this);
  }
  auto* unit_exchange = Button(kUnitExchangeId, 364, "Use unit exchange");
  transparent_ = NewControl<QCheckBox>(kTransparentId, "Transparent colors", this);
  colors_ = NewControl<QComboBox>(kColorsId, this);
  colors_->setMinimumWidth(100);
  picked_ = NewControl<controls::TextStatic>(kPickedId, this);
  picked_->setMinimumSize(80, 22);
  use_picked_ = Button(kUsePickedId, 350, "Use picked color for transparent color");
  edit_color_ = Button(kEditColorId, 309, "Edit selected transparent color");
  add_color_ = Button(kAddColorId, 344, "Add a new transparent color");
  delete_color_ = Button(kDeleteColorId, 347, "Delete selected transparent color");
  info_ = NewControl<controls::TextStatic>(kInfoId, this);
  info_->setMinimumHeight(22);
  auto* apply = NewControl<QPushButton>(kApplyId, "Apply", this);

  auto* file_row = new QHBoxLayout();
  file_row->addWidget(new QLabel("File", this));
  file_row->addWidget(file_, 1);
  file_row->addWidget(open_file_);
  file_row->addWidget(library_);
  file_row->addWidget(group_);
  auto* fit_row = new QHBoxLayout();
  fit_row->addWidget(new QLabel("Fit to", this));
  fit_row->addWidget(fit_, 1);
  fit_row->addWidget(unit_exchange);
  QGroupBox* clip_group =
      EditGroup(this, "Clip area info (mm)", {clip_[0], clip_[1], clip_[2], clip_[3]});
  QGroupBox* print_group = EditGroup(this, "Print rectangle on label  (mm) ", print_);
  auto* colors_group = new QGroupBox(this);
  auto* colors_grid = new QGridLayout(colors_group);
  colors_grid->addWidget(transparent_, 0, 0, 1, 2);
  colors_grid->addWidget(colors_, 1, 0);
  auto* color_buttons = new QHBoxLayout();
  color_buttons->addWidget(add_color_);
  color_buttons->addWidget(edit_color_);
  color_buttons->addWidget(delete_color_);
  color_buttons->addStretch(1);
  colors_grid->addLayout(color_buttons, 1, 1);
  colors_grid->addWidget(new QLabel("Picked", colors_group), 2, 0);
  auto* picked_row = new QHBoxLayout();
  picked_row->addWidget(picked_);
  picked_row->addWidget(use_picked_);
  picked_row->addStretch(1);
  colors_grid->addLayout(picked_row, 2, 1);

  auto* left = new QVBoxLayout();
  left->addWidget(use_);
  left->addLayout(file_row);
  left->addLayout(fit_row);
  left->addWidget(clip_group);
  left->addWidget(print_group);
  left->addWidget(colors_group);
  left->addStretch(1);
  auto* right = new QVBoxLayout();
  right->addWidget(preview_);
  right->addStretch(1);
  auto* columns = new QHBoxLayout();
  columns->addLayout(left);
  columns->addLayout(right);
  // The information line runs under both columns: it is longer than the preview is wide.
  auto* info_row = new QHBoxLayout();
  info_row->addWidget(new QLabel("Info", this));
  info_row->addWidget(info_, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(HelpButton());
  buttons->addStretch(1);
  buttons->addWidget(apply);
  buttons->addWidget(MakeCancelButton());
  buttons->addWidget(MakeOkButton());
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(info_row);
  layout->addLayout(buttons);

  // Values go in before any signal is connected, so no handler runs during setup. The picked
  // colour starts empty, since nothing has been picked yet.
  ShowForm(editor_.Form());
  picked_->SetText("");
  UpdateControls();

  connect(use_, &QCheckBox::toggled, this, &DlgEditImage::UseToggled);
  connect(transparent_, &QCheckBox::toggled, this, &DlgEditImage::UpdateControls);
  connect(fit_, &QComboBox::currentIndexChanged, this, &DlgEditImage::UpdateControls);
  connect(open_file_, &QAbstractButton::clicked, this, &DlgEditImage::ChooseUserFile);
  connect(library_, &QAbstractButton::clicked, this, &DlgEditImage::ChooseLibraryImage);
  connect(group_, &QAbstractButton::clicked, this, &DlgEditImage::ChooseGroupImage);
  connect(unit_exchange, &QAbstractButton::clicked, this, [this] {
    if (services_.show_unit_exchange) services_.show_unit_exchange();
  });
  connect(add_color_, &QAbstractButton::clicked, this, &DlgEditImage::AddColor);
  connect(edit_color_, &QAbstractButton::clicked, this, &DlgEditImage::EditColor);
  connect(delete_color_, &QAbstractButton::clicked, this, &DlgEditImage::DeleteColor);
  connect(use_picked_, &QAbstractButton::clicked, this, &DlgEditImage::UsePickedColor);
  connect(apply, &QPushButton::clicked, this, &DlgEditImage::Apply);
}

controls::TipBitmapButton* DlgEditImage::Button(int id, int bitmap, const char* tip) {
  return NewControl<controls::TipBitmapButton>(id, bitmap, tip, this);
}

ImageForm DlgEditImage::ReadForm() const {
  ImageForm form;
  form.used = use_->isChecked();
  form.fit = fit_->currentIndex();
  // Clip and print edges are read as raw text; the editor parses and checks them when applying.
  for (size_t i = 0; i < 4; ++i) {
    form.clip[i] = controls::WindowText(clip_[i]);
    form.print[i] = controls::WindowText(print_[i]);
  }
  form.transparent = transparent_->isChecked();
  return form;
}

void DlgEditImage::ShowForm(const ImageForm& form) {
  // Blocked so that the checkboxes and the fit combo do not run UseToggled or UpdateControls
  // halfway through; callers run UpdateControls afterwards.
  const QSignalBlocker block_use(use_);
  const QSignalBlocker block_fit(fit_);
  const QSignalBlocker block_transparent(transparent_);
  use_->setChecked(form.used);
  // A fit value outside the combo's range gives -1, so no fit is selected.
  fit_->setCurrentIndex(form.fit >= 0 && form.fit < fit_->count() ? form.fit : -1);
  for (size_t i = 0; i < 4; ++i) {
    controls::SetWindowText(clip_[i], form.clip[i]);
    controls::SetWindowText(print_[i], form.print[i]);
  }
  transparent_->setChecked(form.transparent);
  // The file name shows only while the image is used, as in UseToggled.
  file_->SetText(form.used ? editor_.FileText() : std::string());
  info_->SetText(editor_.Info());
  // The list is rebuilt from the record with the default row selected, and the bars follow the
  // clip texts just written.
  ShowColors(std::nullopt);
  PlaceBars();
  preview_->update();
}

void DlgEditImage::ShowColors(std::optional<util::ColorRef> select, int row) {
  const model::Image& image = editor_.Record();
  std::vector<std::string> texts;
  // Only values up to 0xFFFFFF are listed; larger entries in the record are left out.
  for (int32_t i = 0; i < image.CountTransparentColors(); ++i)
    if (image.transparent_colors[i] <= 0xFFFFFF)
      texts.push_back(util::ColorToHex(image.transparent_colors[i]));
  // Sorted by hex text, so a colour's row depends on its text, and selections are found again by
  // text, not by row.
  std::sort(texts.begin(), texts.end());
  colors_->clear();
  for (const std::string& text : texts) colors_->addItem(QString::fromStdString(text));
  // A colour not in the list gives -1, which the clamp below turns into row 0.
  if (select) row = colors_->findText(QString::fromStdString(util::ColorToHex(*select)));
  // The row is kept inside the list: row 5 of three items selects row 2, and an empty list selects
  // nothing.
  colors_->setCurrentIndex(colors_->count() == 0 ? -1 : std::clamp(row, 0, colors_->count() - 1));
}

std::optional<util::ColorRef> DlgEditImage::SelectedColor() const {
  if (colors_->currentIndex() < 0) return std::nullopt;
  // The colour is read back from the selected item's hex text.
  return util::HexToColor(colors_->currentText().toStdString());
}

void DlgEditImage::UpdateControls() {
  const ImageEnabling enabling = ImageEnableRules(use_->isChecked(), editor_.HasBitmap(),
                                                  fit_->currentIndex(), transparent_->isChecked());
  for (QWidget* button : {static_cast<QWidget*>(open_file_), static_cast<QWidget*>(library_),
                          static_cast<QWidget*>(group_)})
    button->setEnabled(enabling.bitmap_buttons);
  fit_->setEnabled(enabling.fit);
  print_[0]->setEnabled(enabling.print_left_top);
  print_[1]->setEnabled(enabling.print_left_top);
  print_[2]->setEnabled(enabling.print_right_bottom);
  print_[3]->setEnabled(enabling.print_right_bottom);
  for (QWidget* edit : clip_) edit->setEnabled(enabling.clip);
  transparent_->setEnabled(enabling.transparent_box);
  for (QWidget* control : {static_cast<QWidget*>(colors_), static_cast<QWidget*>(picked_),
                           static_cast<QWidget*>(edit_color_), static_cast<QWidget*>(add_color_),
                           static_cast<QWidget*>(delete_color_)})
    control->setEnabled(enabling.colors);
  const std::optional<util::ColorRef> picked = editor_.Picked();
  // Offered only when a colour has been picked and it is not already a transparent colour.
  use_picked_->setEnabled(enabling.colors && picked && !editor_.IsListed(*picked));
}

void DlgEditImage::PlaceBars() {
  const bool shown = editor_.HasBitmap();
  // Without a bitmap the bars are hidden and left where they are.
  for (controls::SplitterBar* bar : bars_) bar->setVisible(shown);
  if (!shown) return;
  const util::Rect& image = editor_.DisplayRect();
  ClipEdges edges;
  // The bars follow the clip edits' current text, not the record, so typed values show before they
  // are applied.
  for (int i = 0; i < 4; ++i) edges[i] = controls::GetControlDouble(clip_[i]);
  const util::Rect at =
      KeepBarsInside(ClipToBarPositions(edges, editor_.Scale(), image.left, image.top), image);
  // Each bar is 2 pixels thick, starting one pixel before its position; BarMoved adds that pixel
  // back.
  bars_[0]->setGeometry(at.left - 1, image.top, 2, image.Height());
  bars_[1]->setGeometry(at.right - 1, image.top, 2, image.Height());
  bars_[2]->setGeometry(image.left, at.top - 1, image.Width(), 2);
  bars_[3]->setGeometry(image.left, at.bottom - 1, image.Width(), 2);
}

void DlgEditImage::BarMoved() {
  if (!editor_.HasBitmap()) return;
  const util::Rect& image = editor_.DisplayRect();
  const util::Rect bars = KeepBarsInside(
      {bars_[0]->x() + 1, bars_[2]->y() + 1, bars_[1]->x() + 1, bars_[3]->y() + 1}, image);
  const ClipEdges edges = BarPositionsToClip(bars, editor_.Scale(), image.left, image.top);
  for (int i = 0; i < 4; ++i) controls::SetControlDouble(clip_[i], edges[i]);
  // The bars are placed again from the edits just written, so they snap to where the rounded edges
  // put them.
  PlaceBars();
}

void DlgEditImage::ClipEntered(controls::KeyEdit* edit) {
  const auto found = std::find(clip_.begin(), clip_.end(), edit);
  // Not one of the clip edits, or no bitmap to clip: the edits are left as typed.
  if (found == clip_.end() || !editor_.HasBitmap()) return;
  ClipEdges edges;
  for (int i = 0; i < 4; ++i) edges[i] = controls::GetControlDouble(clip_[i]);
  // The edit's place in clip_ is the ClipEdge index of the edge typed, so only that edge is
  // corrected.
  edges = CorrectClipEdge(edges, static_cast<int>(found - clip_.begin()), editor_.WidthMm(),
                          editor_.HeightMm());
  for (int i = 0; i < 4; ++i) controls::SetControlDouble(clip_[i], edges[i]);
  PlaceBars();
}

void DlgEditImage::UseToggled(bool checked) {
  file_->SetText(checked ? editor_.FileText() : std::string());
  // The stored bitmap is loaded only when the image is switched on with no bitmap yet, and only if
  // loading succeeds.
  if (checked && !editor_.HasBitmap() && editor_.LoadStoredBitmap()) {
    // The clip edits were disabled without a bitmap: they show the record's clip, which an
    // empty one now shows as the whole bitmap.
    const ImageForm shown = editor_.Form();
    for (size_t i = 0; i < clip_.size(); ++i) controls::SetWindowText(clip_[i], shown.clip[i]);
    info_->SetText(editor_.Info());
    PlaceBars();
    preview_->update();
  }
  UpdateControls();
}

void DlgEditImage::BitmapChosen(bool loaded) {
  if (loaded) {
    file_->SetText(editor_.FileText());
    // A newly loaded bitmap resets the clip to the whole bitmap. After a failed choice the edits
    // keep their values, but info, bars and enabling are still refreshed.
    const ClipEdges whole = editor_.WholeClip();
    for (int i = 0; i < 4; ++i) controls::SetControlDouble(clip_[i], whole[i]);
  }
  info_->SetText(editor_.Info());
  PlaceBars();
  UpdateControls();
  preview_->update();
}

void DlgEditImage::ChooseUserFile() {
  const bool loaded = editor_.ChooseUserFile();
  BitmapChosen(loaded);
}

void DlgEditImage::ChooseLibraryImage() {
  DlgImageLibrary dialog(editor_.ProjectKind(), editor_.Index(), editor_.TileRow(),
                         editor_.TileColumn(), editor_.LibraryScroll(), services_.dialogs,
                         services_.files, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const LibraryPicker& picker = dialog.Picker();
  // The tile row and column are narrowed to 16 bits for the editor.
  BitmapChosen(editor_.UseLibraryTile(picker.ResultPath(), static_cast<int16_t>(picker.TileRow()),
                                      static_cast<int16_t>(picker.TileColumn()), picker.Scroll()));
}

void DlgEditImage::ChooseGroupImage() {
  DlgGroupImages dialog(services_.dialogs, services_.files, this);
  // The group dialog starts from the current file text.
  if (dialog.Pick(editor_.FileText()) != QDialog::Accepted) return;
  BitmapChosen(editor_.UseGroupImage(dialog.ChosenPath()));
}

void DlgEditImage::AddColor() {
  // The list is rebuilt with the new colour selected; a declined add leaves it as it is.
  if (std::optional<util::ColorRef> added = editor_.AddColor()) ShowColors(added);
  UpdateControls();
}

void DlgEditImage::EditColor() {
  const std::optional<util::ColorRef> selected = SelectedColor();
  if (!selected) return;
  if (std::optional<util::ColorRef> edited = editor_.EditColor(*selected)) ShowColors(edited);
  UpdateControls();
}

void DlgEditImage::DeleteColor() {
  const std::optional<util::ColorRef> selected = SelectedColor();
  if (!selected) {
    // Only the last-colour refusal needs no selection.
    if (colors_->count() <= 1) editor_.DeleteColor(0);
    return;
  }
  // The row is taken before the list is rebuilt.
  const int row = colors_->currentIndex();
  if (editor_.DeleteColor(*selected))
    ShowColors(std::nullopt, row >= colors_->count() - 1 ? 0 : row);
  UpdateControls();
}

void DlgEditImage::UsePickedColor() {
  const std::optional<util::ColorRef> picked = editor_.Picked();
  if (!picked) return;
  // The picked-colour dialog is told whether another colour can be added.
  DlgPickedColor dialog(*picked, editor_.CanAddColor(), services_.dialogs, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The choice and the current selection go to the editor, which returns the colour to select, if
  // any.
  if (std::optional<util::ColorRef> used = editor_.UsePickedColor(dialog.Choice(), SelectedColor()))
    ShowColors(used);
  UpdateControls();
}

void DlgEditImage::PickColor(QPoint at) {
  // The click point is in preview pixels, and the editor is told whether the image is in use.
  const std::optional<util::ColorRef> color = editor_.PickColor(at.x(), at.y(), use_->isChecked());
  if (!color) return;
  picked_->SetText(util::ColorToHex(*color));
  UpdateControls();
}

void DlgEditImage::Apply() {
  std::string refusal;
  // A stopped apply leaves the controls as typed and shows why. Otherwise the controls are
  // refilled from the record.
  if (editor_.Apply(ReadForm(), &refusal) == ImageEditor::ApplyResult::kStopped) {
    ShowMessage(refusal);
    return;
  }
  ShowForm(editor_.Form());
  UpdateControls();
}

void DlgEditImage::OnOK() {
  std::string refusal;
  // Three endings: stay open with the editor's message, close as cancelled when nothing changed,
  // or accept after writing.
  switch (editor_.Confirm(ReadForm(), &refusal)) {
    case EditEnding::kStayOpen:
      ShowMessage(refusal);
      return;
    case EditEnding::kCancelled:
      // QDialog's own reject, so this dialog's reject override and the editor's Cancel are not
      // run.
      QDialog::reject();
      return;
    case EditEnding::kWritten:
      accept();
      return;
  }
}

void DlgEditImage::reject() {
  // When the editor's Cancel returns true, the dialog ends as accepted even though cancel was
  // chosen; otherwise it is rejected as usual.
  if (editor_.Cancel()) {
    done(QDialog::Accepted);
    return;
  }
  QDialog::reject();
}

void DlgEditImage::DrawPreview(render::Dc& dc) {
  const util::Rect outer = OuterArea();
  // Two frames, the second one pixel further out, with the colours given as colour references.
  Draw3dFrame(dc, outer, 0x000000, 0xFFFFFF);
  Draw3dFrame(dc, {outer.left - 1, outer.top - 1, outer.right + 1, outer.bottom + 1}, 0x000000,
              0xFFFFFF);
  if (!editor_.HasBitmap()) return;
  const util::Rect& shown = editor_.DisplayRect();
  // The whole bitmap is drawn stretched into the editor's display rectangle.
  render::DrawDibWhole(dc, editor_.Bitmap(), shown.left, shown.top, shown.right, shown.bottom);
}

}  // namespace vellumora::editors
