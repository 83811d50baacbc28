#pragma once

#include <string>

#include "controls/BaseDialog.h"
#include "controls/FileDialogService.h"
#include "editors/image/GroupPicker.h"
#include "util/Rect.h"

class QComboBox;
class QLabel;
class QListWidget;

namespace vellumora::controls {
class TextStatic;
}

namespace vellumora::render {
class Dc;
}

namespace vellumora::editors {

class DcCanvas;

// "Group images": picks one bitmap of the program's group folders, with a preview and its size.
class DlgGroupImages : public controls::BaseDialog {
  Q_OBJECT

 public:
  enum ControlId {
    kGroupId = 1236,
    kFilesLabelId = 1237,
    kFileListId = 1238,
    kPreviewId = 1064,
    kInfoId = 1147,
    kSaveAsId = 1039,
  };

  DlgGroupImages(const controls::DialogServices& services, controls::FileDialogService* files,
                 QWidget* parent = nullptr);

  // Shows the dialog modally starting from the editor's file name; the chosen path after OK.
  int Pick(const std::string& initial_path);
  // Fills the lists and selects as Pick does, without running the dialog.
  void Start(const std::string& initial_path);
  const std::string& ChosenPath() const { return picker_.ChosenPath(); }
  const GroupPicker& Picker() const { return picker_; }

 protected:
  void OnOK() override;

 private:
  void OnGroupChanged(int index);
  void LoadSelected(int row);
  void ShowPicker();
  void DrawPreview(render::Dc& dc);
  // The picture area and the bitmap's scale in it.
  util::Rect PictureArea() const;
  double PictureScale() const;

  GroupPicker picker_;
  controls::FileDialogService* files_;
  QLabel* files_label_ = nullptr;
  controls::TextStatic* info_ = nullptr;
  QComboBox* groups_ = nullptr;
  DcCanvas* preview_ = nullptr;
  QListWidget* files_list_ = nullptr;
  bool filling_ = false;
};

}  // namespace vellumora::editors
