#pragma once

#include <QImage>
#include <QString>

#include "controls/HookFileDialog.h"
#include "util/Dib.h"
#include "util/HelpService.h"

namespace vellumora::controls {

class TextStatic;

// The image editor's open dialog: below the file list, a framed preview of the chosen bitmap,
// shrunk to fit when it is larger, and a line with its size, colours and display scale. The
// preview follows the file chosen in the dialog; F1 and the Help button open the topic.
class ImageOpenDialog : public HookFileDialog {
  Q_OBJECT

 public:
  static constexpr const char* kHelpTopic = "property/common/image/user.htm";

  ImageOpenDialog(QWidget* owner, const FileDialogRequest& request, util::HelpService* help);

  // Loads the file as a bitmap for the preview, unless it is the one already loaded. A file
  // that is not a usable bitmap leaves no bitmap and the line "can not open the file".
  void PreviewFile(const QString& path);

  bool HasBitmap() const { return !dib_.Empty(); }
  const QString& LoadedPath() const { return loaded_path_; }
  // How many times a file was read for the preview.
  int LoadCount() const { return load_count_; }
  TextStatic* SizeLine() const { return size_line_; }
  QWidget* PreviewArea() const;

 private:
  class Preview;

  void ShowHelp();
  // The preview's inner rectangle (inside the frames) in the preview widget's coordinates.
  QRect InnerRect() const;
  void PaintPreview(QPainter& painter);
  void UpdateSizeLine();

  util::HelpService* help_;
  Preview* preview_ = nullptr;
  TextStatic* size_line_ = nullptr;
  QString loaded_path_;
  util::Dib dib_;
  QImage picture_;
  int load_count_ = 0;
};

}  // namespace vellumora::controls
