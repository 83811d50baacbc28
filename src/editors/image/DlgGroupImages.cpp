/*
 * Runs the group image picker: a GroupPicker holds the group names, the files of the selected
 * group, the loaded bitmap and the chosen path, and the dialog only mirrors that state into the
 * group box, the file list, the preview canvas and the info line. Pick or Start replaces the
 * picker with a fresh one for the initial path and fills every control from it. A change of group
 * or file row is passed back to the picker, and the controls are then refreshed from it. The
 * filling_ flag keeps the signals raised during a refill away from the picker. OK closes the
 * dialog only when the picker's Ok agrees.
 */
#include "editors/image/DlgGroupImages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/TextStatic.h"
#include "editors/DcCanvas.h"
#include "editors/EditorDialog.h"
#include "editors/polygon/PolygonPreview.h"
#include "render/dc/DrawingHelpers.h"
#include "util/Geometry.h"
#include "util/Units.h"

namespace vellumora::editors {

DlgGroupImages::DlgGroupImages(const controls::DialogServices& services,
                               controls::FileDialogService* files, QWidget* parent)
    : BaseDialog(parent, services, GroupPicker::kHelpTopic),
      picker_(std::string(), services.messages, files),
      files_(files) {
  setWindowTitle("Group images");
  groups_ = NewControl<QComboBox>(kGroupId, this);
  files_label_ = NewControl<QLabel>(kFilesLabelId, "Files", this);
  files_list_ = NewControl<QListWidget>(kFileListId, this);
  files_list_->setMinimumWidth(180);
  preview_ = NewControl<DcCanvas>(kPreviewId, this);
  preview_->setMinimumSize(320, 260);
  // The canvas calls DrawPreview each time it is repainted, so each repaint() below redraws from
  // the picker's current bitmap.
  preview_->SetPainter([this](render::Dc& dc) { DrawPreview(dc); });
  info_ = NewControl<controls::TextStatic>(kInfoId, this);
  info_->setMinimumHeight(22);
  auto* save_as = NewControl<QPushButton>(kSaveAsId, "Save as", this);
  connect(save_as, &QPushButton::clicked, this, [this] { picker_.SaveAs(); });

  auto* left = new QVBoxLayout();
  left->addWidget(new QLabel("Group", this));
  left->addWidget(groups_);
  left->addWidget(files_label_);
  left->addWidget(files_list_, 1);
  auto* right = new QVBoxLayout();
  right->addWidget(preview_, 1);
  auto* columns = new QHBoxLayout();
  columns->addLayout(left);
  columns->addLayout(right, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(HelpButton());
  buttons->addStretch(1);
  buttons->addWidget(save_as);
  buttons->addWidget(MakeOkButton());
  buttons->addWidget(MakeCancelButton());
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  // The size line is longer than the preview is wide.
  layout->addWidget(info_);
  layout->addLayout(buttons);

  // Both handlers return at once while filling_ is set, so ShowPicker's own clear and set calls do
  // not feed indexes back into the picker.
  connect(groups_, &QComboBox::currentIndexChanged, this, &DlgGroupImages::OnGroupChanged);
  connect(files_list_, &QListWidget::currentRowChanged, this, &DlgGroupImages::LoadSelected);
}

int DlgGroupImages::Pick(const std::string& initial_path) {
  Start(initial_path);
  return exec();
}

void DlgGroupImages::Start(const std::string& initial_path) {
  // A new picker on each start, so a second Pick begins from the new path instead of the previous
  // selection.
  picker_ = GroupPicker(initial_path, Services().messages, files_);
  picker_.Start();
  ShowPicker();
}

void DlgGroupImages::ShowPicker() {
  // clear() and the setCurrent calls emit the signals connected in the constructor, which would
  // hand passing indexes such as -1 to the picker. While filling_ is set, those handlers ignore
  // them.
  filling_ = true;
  groups_->clear();
  for (const std::string& group : picker_.Groups()) groups_->addItem(QString::fromStdString(group));
  groups_->setCurrentIndex(picker_.SelectedGroup());
  files_list_->clear();
  for (const std::string& file : picker_.Files())
    files_list_->addItem(QString::fromStdString(file));
  files_list_->setCurrentRow(picker_.SelectedFile());
  filling_ = false;
  files_label_->setText(QString::fromStdString(picker_.FilesLabel()));
  info_->SetText(picker_.InfoLine(PictureScale()));
  preview_->repaint();
}

void DlgGroupImages::OnGroupChanged(int index) {
  if (filling_) return;
  // A new group brings a new file list, so the whole view is refilled, not just the preview, and
  // focus moves to the list for keyboard choice.
  picker_.SelectGroup(index);
  ShowPicker();
  files_list_->setFocus();
}

void DlgGroupImages::LoadSelected(int row) {
  if (filling_) return;
  // Only the file changed, so the lists are left as they are, and the info line and preview follow
  // the new bitmap.
  picker_.SelectFile(row);
  info_->SetText(picker_.InfoLine(PictureScale()));
  preview_->repaint();
}

void DlgGroupImages::OnOK() {
  if (picker_.Ok()) accept();
}

util::Rect DlgGroupImages::PictureArea() const {
  // Inside the two sunken frames.
  return {4, 4, preview_->width() - 4, preview_->height() - 4};
}

// The info line's scale and the drawn rectangle both use this value, so the size shown matches the
// picture.
double DlgGroupImages::PictureScale() const {
  const util::Dib& dib = picker_.Bitmap();
  // An empty bitmap has no size to fit, and 1 keeps the info line's scale defined.
  if (dib.Empty()) return 1;
  return util::FitScale(dib.Width(), dib.AbsHeight(), PictureArea());
}

void DlgGroupImages::DrawPreview(render::Dc& dc) {
  // The two frames run one and two pixels in from the canvas edge, which is why PictureArea starts
  // at 4, e.g. {4, 4, 316, 256} on a 320 by 260 canvas.
  const util::Rect edge{1, 1, preview_->width() - 1, preview_->height() - 1};
  Draw3dFrame(dc, edge, 0x000000, 0xFFFFFF);
  Draw3dFrame(dc, {edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1}, 0x000000,
              0xFFFFFF);
  const util::Dib& dib = picker_.Bitmap();
  if (dib.Empty()) return;
  // The bitmap is scaled by the fit scale and centred in the picture area, so it never overlaps
  // the frames.
  const util::Rect shown =
      util::CenterScaledRect(PictureScale(), dib.Width(), dib.AbsHeight(), PictureArea());
  render::DrawDibWhole(dc, dib, shown.left, shown.top, shown.right, shown.bottom);
}

}  // namespace vellumora::editors
