#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/BaseDialog.h"
#include "tools/resaver/ResaveOptions.h"
#include "tools/resaver/ResaveWorker.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vellumora::controls {
class TextStatic;
class TipBitmapButton;
}  // namespace vellumora::controls

namespace vellumora::tools {

class FolderBrowser;

// "Resave images as bitmap files": lists the image files of the checked types in a source
// folder and re-saves them as BMP or GIF files in a target folder, on a worker thread, with a
// result per file. The choices are remembered in the settings file (read when the dialog is
// made, written when it goes). While a run goes on the dialog cannot be closed and only "Stop"
// and "Visible when saving" are usable.
class DlgResaveImage : public controls::BaseDialog {
  Q_OBJECT

 public:
  static constexpr const char* kHelpTopic = "tools/assistant/resave.htm";
  static constexpr const char* kStopQuestion = "Stop resaving files?";
  static constexpr const char* kMustStop = "Process of saving files must be stopped.";

  // Without a folder browser the desktop's folder chooser is used.
  explicit DlgResaveImage(const controls::DialogServices& services,
                          FolderBrowser* browser = nullptr, QWidget* parent = nullptr);
  ~DlgResaveImage() override;

  bool Running() const { return worker_.Running(); }
  // The choices as the controls show them now.
  ResaveOptions ReadControls() const;

  // Lists the files of the source folder again and counts them in the info line.
  void ScanSource();
  void OnBrowseSource();
  void OnBrowseTarget();
  // Checks the choices, asks before emptying the saving folder, and starts a run.
  void OnStart();
  // Asks whether to stop the run; the file in progress is finished first.
  void OnStop();
  // Escape, the close button and the window manager end here: refused while a run goes on.
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void LoadSettings();
  void SaveSettings();
  void ShowOptions(const ResaveOptions& options);
  // Every choice usable (or not, during a run); "Stop" the other way round. "Start index"
  // only in "As index" naming.
  void EnableControls(bool enable);
  void OnNamingChanged();
  void SetColumnWidths();
  void ClearResults();
  void OnRowDone(int row, const QString& saving_name, const QString& size_text, int result);
  void OnFinished(const QString& summary);
  bool AskYes(const std::string& question);
  // Shows the folder in its box and keeps its name.
  void SetFolder(QLineEdit* box, std::string* kept, const std::string& folder);

  std::unique_ptr<FolderBrowser> own_browser_;
  FolderBrowser* browser_ = nullptr;

  // The folders and the files found are names as the system gives them, kept beside the boxes
  // and the list that show them: a name that is not UTF-8 does not come back from a text.
  std::string source_path_;
  std::string target_path_;
  std::vector<std::string> scanned_files_;
  QLineEdit* source_folder_ = nullptr;
  QLineEdit* target_folder_ = nullptr;
  controls::TipBitmapButton* browse_source_ = nullptr;
  controls::TipBitmapButton* browse_target_ = nullptr;
  QCheckBox* type_gif_ = nullptr;
  QCheckBox* type_jpg_ = nullptr;
  QCheckBox* type_ico_ = nullptr;
  QCheckBox* type_bmp_ = nullptr;
  QCheckBox* type_png_ = nullptr;
  QCheckBox* type_wmf_ = nullptr;
  QCheckBox* type_j2k_ = nullptr;
  QCheckBox* type_wbmp_ = nullptr;
  QCheckBox* include_sub_folders_ = nullptr;
  QLineEdit* min_width_ = nullptr;
  QLineEdit* min_height_ = nullptr;
  QLineEdit* max_width_ = nullptr;
  QLineEdit* max_height_ = nullptr;
  QCheckBox* add_source_folder_ = nullptr;
  QCheckBox* add_sub_folder_ = nullptr;
  QCheckBox* group_by_size_ = nullptr;
  QCheckBox* clear_target_ = nullptr;
  QRadioButton* as_index_ = nullptr;
  QRadioButton* as_original_ = nullptr;
  QLineEdit* start_index_ = nullptr;
  QRadioButton* save_bmp_ = nullptr;
  QRadioButton* save_gif_ = nullptr;
  QTableWidget* files_ = nullptr;
  controls::TextStatic* info_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* stop_ = nullptr;
  QPushButton* save_files_ = nullptr;
  QCheckBox* visible_when_saving_ = nullptr;

  ResaveWorker worker_;
};

}  // namespace vellumora::tools
