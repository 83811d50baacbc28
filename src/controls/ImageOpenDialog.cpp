/*
 * Extends the hook file dialog with a preview panel: a framed picture of the chosen bitmap with a
 * size line under it. Both a selection in the file list and a typed name go to PreviewFile. It
 * loads the file once into dib_, converts it into picture_ for drawing and refreshes the size
 * line. The Preview widget's paint and resize events call back into the dialog, which draws the
 * frames and picture and recomputes the display scale.
 */
#include "controls/ImageOpenDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/ImagePreviewText.h"
#include "controls/TextStatic.h"
#include "platform/LocalPaths.h"
#include "render/dc/DeviceImage.h"
#include "util/Geometry.h"

namespace vellumora::controls {
namespace {

// The preview's minimum height in pixels.
constexpr int kPreviewHeight = 220;

util::Rect ToRect(const QRect& rect) {
  // util::Rect stores right and bottom as left plus width and top plus height: QRect(0, 0, 10, 5)
  // gives {0, 0, 10, 5}.
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// One 1-pixel frame with black top and left edges and white bottom and right edges.
void SunkenFrame(QPainter& painter, const QRect& rect) {
  painter.setPen(Qt::black);
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  painter.setPen(Qt::white);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace

// The dialog holds the bitmap state, so the preview forwards painting and resizing to it; dialog_
// is not owned.
class ImageOpenDialog::Preview : public QWidget {
 public:
  Preview(ImageOpenDialog* dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setObjectName("imagePreview");
    setMinimumHeight(kPreviewHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    dialog_->PaintPreview(painter);
  }
  // A resize changes the inner rectangle and so the display scale shown in the size line.
  void resizeEvent(QResizeEvent*) override { dialog_->UpdateSizeLine(); }

 private:
  ImageOpenDialog* dialog_;
};

ImageOpenDialog::ImageOpenDialog(QWidget* owner, const FileDialogRequest& request,
                                 util::HelpService* help)
    : HookFileDialog(owner, request), help_(help) {
  auto* panel = new QWidget(this);
  panel->setObjectName("imagePreviewPanel");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(8, 12, 8, 6);
  preview_ = new Preview(this, panel);
  // UpdateSizeLine at the end of the constructor replaces this first text. The fixed one-line
  // height leaves every other pixel of the column to the preview.
  size_line_ = new TextStatic("Hello", panel);
  size_line_->setObjectName("sizeLine");
  size_line_->setFixedHeight(size_line_->sizeHint().height());
  // Stretch 1 gives the preview all the extra height of the panel.
  column->addWidget(preview_, 1);
  column->addWidget(size_line_);
  AddExtraRow(panel);

  // The Help button sits with Open and Cancel.
  if (auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
    QPushButton* help_button = box->addButton(QDialogButtonBox::Help);
    help_button->setObjectName("helpButton");
    // Not auto-default, so Enter still opens the file instead of showing help.
    help_button->setAutoDefault(false);
    connect(help_button, &QPushButton::clicked, this, &ImageOpenDialog::ShowHelp);
  }
  auto* help_key = new QShortcut(QKeySequence::HelpContents, this);
  connect(help_key, &QShortcut::activated, this, &ImageOpenDialog::ShowHelp);
  // currentChanged reports each entry highlighted in the file list.
  connect(this, &QFileDialog::currentChanged, this, &ImageOpenDialog::PreviewFile);
  if (auto* name_edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    // A typed name counts as well: the preview follows what the dialog would open.
    connect(name_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
      // A typed name is resolved against the dialog's current folder; an empty name leaves the
      // preview as it is.
      if (!text.isEmpty()) PreviewFile(directory().filePath(text));
    });
  }
  // Room for the size line at full length.
  resize(std::max(width(), 780), std::max(height(), 580));
  // Before any file is chosen dib_ is empty, so the line reads "can not open the file".
  UpdateSizeLine();
}

QWidget* ImageOpenDialog::PreviewArea() const { return preview_; }

void ImageOpenDialog::ShowHelp() { util::ShowHelpTopic(help_, kHelpTopic); }

void ImageOpenDialog::PreviewFile(const QString& path) {
  // File names differ by letter case on this system, so the comparison is exact.
  if (path == loaded_path_) return;
  // The old bitmap and picture are dropped first, so a failed load leaves both empty. load_count_
  // counts every read, whether or not it succeeds.
  loaded_path_ = path;
  dib_.Clear();
  picture_ = QImage();
  ++load_count_;
  if (dib_.Load(platform::PathBytes(path))) {
    // The same conversion the labels are drawn with.
    const util::MemBlock& block = dib_.Block();
    // If the conversion gives a null image, PaintPreview draws only the frames, while the size
    // line still describes the loaded bitmap.
    picture_ = render::DeviceImage::FromBmpFile(
                   std::span<const uint8_t>(block.Data(), static_cast<size_t>(block.Size())))
                   .Image();
  }
  UpdateSizeLine();
  // Repainted at once rather than scheduled.
  preview_->repaint();
}

QRect ImageOpenDialog::InnerRect() const {
  // Two frames of one pixel, then 3 more pixels of margin.
  return preview_->rect().adjusted(5, 5, -5, -5);
}

void ImageOpenDialog::UpdateSizeLine() {
  if (dib_.Empty()) {
    size_line_->SetText(kCanNotOpenFile);
  } else {
    // For a 400 by 220 preview the inner rectangle is 390 by 210, and the bitmap's width and
    // absolute height are fitted into it.
    double scale = util::FitScale(dib_.Width(), dib_.AbsHeight(), ToRect(InnerRect()));
    size_line_->SetText(PreviewSizeLine(dib_, scale));
  }
  size_line_->repaint();
}

void ImageOpenDialog::PaintPreview(QPainter& painter) {
  QRect frame = preview_->rect();
  SunkenFrame(painter, frame);
  SunkenFrame(painter, frame.adjusted(1, 1, -1, -1));
  // The frames are always drawn; the picture only when the file both loaded and converted.
  if (dib_.Empty() || picture_.isNull()) return;
  util::Rect inner = ToRect(InnerRect());
  double scale = util::FitScale(dib_.Width(), dib_.AbsHeight(), inner);
  util::Rect target = util::CenterScaledRect(scale, dib_.Width(), dib_.AbsHeight(), inner);
  // Smooth filtering is used only when the picture is shrunk.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
  painter.drawImage(QRect(target.left, target.top, target.Width(), target.Height()), picture_);
}

}  // namespace vellumora::controls
