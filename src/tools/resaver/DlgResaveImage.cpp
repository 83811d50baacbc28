/*
 * Builds the resave dialog's controls and moves the choices between the settings file,
 * ResaveOptions and the controls: LoadSettings and ShowOptions at construction, ReadControls and
 * SaveSettings in the destructor. Clicking a source type or the sub-folder box rescans the source
 * folder into the file list and scanned_files_. OnStart checks the folders, creates the saving
 * folder, can empty it, and hands the worker a ResaveJob with the scanned names. The worker
 * reports back through queued RowDone and Finished signals; these fill in the result columns and
 * progress bar and enable the controls again. The worker's running state governs starting,
 * stopping, closing and which controls can be used.
 */
#include "tools/resaver/DlgResaveImage.h"

#include <sys/stat.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "controls/ControlValues.h"
#include "controls/RadioGroups.h"
#include "controls/TextStatic.h"
#include "controls/TipBitmapButton.h"
#include "controls/WindowText.h"
#include "platform/LocalPaths.h"
#include "settings/SettingsFile.h"
#include "tools/resaver/QtFolderBrowser.h"
#include "tools/resaver/ResavePaths.h"
#include "tools/resaver/ResaveScan.h"
#include "tools/resaver/ResaveStartCheck.h"

namespace vellumora::tools {
namespace {

constexpr int kFolderBitmap = 137;
// Shares of the usable width for the four list columns; they add up to 1.0, so together the
// columns fill it.
constexpr double kColumnShares[4] = {0.36, 0.36, 0.17, 0.11};

QCheckBox* MakeCheck(QWidget* parent, const char* text, const char* name) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setObjectName(name);
  return box;
}

QLineEdit* MakeNumber(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  // Number fields are capped at 60 pixels wide; their values are read and written as integers
  // through GetControlInt and SetControlInt.
  field->setMaximumWidth(60);
  return field;
}

// A group of a "Width" and a "Height" field.
QGroupBox* MakeSizeGroup(QWidget* parent, const char* title, QLineEdit*& width, QLineEdit*& height,
                         const char* width_name, const char* height_name) {
  auto* group = new QGroupBox(QString::fromUtf8(title), parent);
  auto* grid = new QGridLayout(group);
  width = MakeNumber(group, width_name);
  height = MakeNumber(group, height_name);
  grid->addWidget(new QLabel(QStringLiteral("Width"), group), 0, 0);
  grid->addWidget(width, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Height"), group), 1, 0);
  grid->addWidget(height, 1, 1);
  return group;
}

void SetCell(QTableWidget* list, int row, int column, const QString& text) {
  auto* item = new QTableWidgetItem(text);
  // Clearing the editable flag makes each cell read-only on its own, apart from the table's edit
  // triggers.
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  list->setItem(row, column, item);
}

}  // namespace

DlgResaveImage::DlgResaveImage(const controls::DialogServices& services, FolderBrowser* browser,
                               QWidget* parent)
    : BaseDialog(parent, services, kHelpTopic), browser_(browser) {
  // A browser passed in is not owned. The fallback lives in own_browser_ for as long as the
  // dialog, and browser_ points to it, so browser_ is never null after this.
  if (browser_ == nullptr) {
    own_browser_ = std::make_unique<QtFolderBrowser>();
    browser_ = own_browser_.get();
  }
  setWindowTitle(QStringLiteral("Resave images as bitmap files"));
  BuildControls();

  // Queued connections deliver the worker's reports on this dialog's thread, so the slots may
  // touch widgets.
  connect(&worker_, &ResaveWorker::RowDone, this, &DlgResaveImage::OnRowDone, Qt::QueuedConnection);
  connect(&worker_, &ResaveWorker::Finished, this, &DlgResaveImage::OnFinished,
          Qt::QueuedConnection);
  // Each of these boxes changes which files match, so a click rescans at once. The size fields
  // trigger no rescan; their values only count at the next scan.
  for (QCheckBox* box : {type_gif_, type_jpg_, type_ico_, type_bmp_, type_png_, type_wmf_,
                         type_j2k_, type_wbmp_, include_sub_folders_}) {
    connect(box, &QCheckBox::clicked, this, &DlgResaveImage::ScanSource);
  }
  connect(as_index_, &QRadioButton::clicked, this, &DlgResaveImage::OnNamingChanged);
  connect(as_original_, &QRadioButton::clicked, this, &DlgResaveImage::OnNamingChanged);
  connect(browse_source_, &QAbstractButton::clicked, this, &DlgResaveImage::OnBrowseSource);
  connect(browse_target_, &QAbstractButton::clicked, this, &DlgResaveImage::OnBrowseTarget);
  connect(save_files_, &QPushButton::clicked, this, &DlgResaveImage::OnStart);
  connect(stop_, &QPushButton::clicked, this, &DlgResaveImage::OnStop);

  // The order matters: the settings must be shown first, because EnableControls reads as_original_
  // and ScanSource reads source_path_ and the controls.
  LoadSettings();
  EnableControls(true);
  ScanSource();
}

// The choices are written back however the dialog was closed, since this runs on destruction.
DlgResaveImage::~DlgResaveImage() { SaveSettings(); }

void DlgResaveImage::BuildControls() {
  source_folder_ = new QLineEdit(this);
  source_folder_->setObjectName("sourceFolder");
  source_folder_->setReadOnly(true);
  target_folder_ = new QLineEdit(this);
  target_folder_->setObjectName("targetFolder");
  target_folder_->setReadOnly(true);
  browse_source_ = new controls::TipBitmapButton(kFolderBitmap, "Open source directory", this);
  browse_source_->setObjectName("browseSource");
  browse_target_ = new controls::TipBitmapButton(kFolderBitmap, "Open target directory", this);
  browse_target_->setObjectName("browseTarget");
  auto* folders = new QGridLayout();
  folders->addWidget(new QLabel(QStringLiteral("Source directory"), this), 0, 0);
  folders->addWidget(source_folder_, 0, 1);
  folders->addWidget(browse_source_, 0, 2);
  folders->addWidget(new QLabel(QStringLiteral("Target directory"), this), 1, 0);
  folders->addWidget(target_folder_, 1, 1);
  folders->addWidget(browse_target_, 1, 2);

  auto* types = new QGroupBox(QStringLiteral("Source type "), this);
  auto* type_grid = new QGridLayout(types);
  type_gif_ = MakeCheck(types, "gif", "typeGif");
  type_jpg_ = MakeCheck(types, "jpg, jpeg", "typeJpg");
  type_ico_ = MakeCheck(types, "ico", "typeIco");
  type_bmp_ = MakeCheck(types, "bmp", "typeBmp");
  type_png_ = MakeCheck(types, "png", "typePng");
  type_wmf_ = MakeCheck(types, "wmf, emf", "typeWmf");
  type_j2k_ = MakeCheck(types, "j2k, jp2", "typeJ2k");
  type_wbmp_ = MakeCheck(types, "wbmp", "typeWbmp");
  QCheckBox* const order[] = {type_gif_, type_jpg_, type_ico_, type_bmp_,
                              type_png_, type_wmf_, type_j2k_, type_wbmp_};
  // Two columns of four: i % 4 picks the row and i / 4 the column, so gif to bmp go on the left
  // and png to wbmp on the right.
  for (int i = 0; i < 8; ++i) type_grid->addWidget(order[i], i % 4, i / 4);
  include_sub_folders_ = MakeCheck(this, "Include sub-directory", "includeSubFolders");
  auto* sizes = new QHBoxLayout();
  sizes->addWidget(
      MakeSizeGroup(this, "Source minimum", min_width_, min_height_, "minWidth", "minHeight"));
  sizes->addWidget(
      MakeSizeGroup(this, "Source maximum", max_width_, max_height_, "maxWidth", "maxHeight"));
  auto* source_side = new QVBoxLayout();
  source_side->addWidget(include_sub_folders_);
  source_side->addLayout(sizes);
  auto* source_row = new QHBoxLayout();
  source_row->addWidget(types);
  source_row->addLayout(source_side, 1);

  auto* saving_folder = new QGroupBox(QStringLiteral("Saving directory "), this);
  auto* saving_column = new QVBoxLayout(saving_folder);
  add_source_folder_ = MakeCheck(saving_folder, "Add source folder", "addSourceFolder");
  add_sub_folder_ = MakeCheck(saving_folder, "Add sud-directory", "addSubFolder");
  group_by_size_ = MakeCheck(saving_folder, "Group by size", "groupBySize");
  clear_target_ = MakeCheck(saving_folder, "Clear directory", "clearFolder");
  for (QCheckBox* box : {add_source_folder_, add_sub_folder_, group_by_size_, clear_target_})
    saving_column->addWidget(box);
  auto* title = new QGroupBox(QStringLiteral("Saving title"), this);
  auto* title_grid = new QGridLayout(title);
  as_index_ = new QRadioButton(QStringLiteral("As index"), title);
  as_index_->setObjectName("asIndex");
  as_original_ = new QRadioButton(QStringLiteral("As original"), title);
  as_original_->setObjectName("asOriginal");
  start_index_ = MakeNumber(title, "startIndex");
  title_grid->addWidget(as_index_, 0, 0);
  title_grid->addWidget(as_original_, 1, 0);
  title_grid->addWidget(new QLabel(QStringLiteral("Start index"), title), 2, 0);
  title_grid->addWidget(start_index_, 2, 1);
  auto* type = new QGroupBox(QStringLiteral("Saving type"), this);
  auto* type_column = new QVBoxLayout(type);
  save_bmp_ = new QRadioButton(QStringLiteral("bmp"), type);
  save_bmp_->setObjectName("saveBmp");
  save_gif_ = new QRadioButton(QStringLiteral("gif"), type);
  save_gif_->setObjectName("saveGif");
  type_column->addWidget(save_bmp_);
  type_column->addWidget(save_gif_);
  type_column->addStretch(1);
  auto* saving_row = new QHBoxLayout();
  saving_row->addWidget(saving_folder);
  saving_row->addWidget(title);
  saving_row->addWidget(type);

  // The scan fills the source names; the worker fills the saving name, size and result row by row.
  files_ = new QTableWidget(0, 4, this);
  files_->setObjectName("files");
  files_->setHorizontalHeaderLabels({QStringLiteral("Source files"), QStringLiteral("Saving files"),
                                     QStringLiteral("Size"), QStringLiteral("Result")});
  files_->setShowGrid(true);
  files_->setSelectionBehavior(QAbstractItemView::SelectRows);
  files_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  files_->verticalHeader()->hide();
  files_->verticalHeader()->setDefaultSectionSize(files_->fontMetrics().height() + 4);
  files_->setMinimumSize(560, 180);
  info_ = new controls::TextStatic(this);
  info_->setObjectName("info");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("progress");
  progress_->setTextVisible(false);
  // A range of 0 to 1 at value 0 shows an empty bar until OnStart sets the range to the file
  // count.
  progress_->setRange(0, 1);
  progress_->setValue(0);

  visible_when_saving_ = MakeCheck(this, "Visible when saving", "visibleWhenSaving");
  stop_ = new QPushButton(QStringLiteral("Stop"), this);
  stop_->setObjectName("stop");
  save_files_ = new QPushButton(QStringLiteral("Save files"), this);
  save_files_->setObjectName("saveFiles");
  auto* buttons = new QHBoxLayout();
  // The base dialog's help button is moved into this row.
  buttons->addWidget(HelpButton());
  buttons->addWidget(visible_when_saving_);
  buttons->addStretch(1);
  buttons->addWidget(stop_);
  buttons->addWidget(save_files_);

  // From top to bottom; only the file list, with stretch factor 1, grows with the dialog.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(folders);
  layout->addLayout(source_row);
  layout->addLayout(saving_row);
  layout->addWidget(files_, 1);
  layout->addWidget(info_);
  layout->addWidget(progress_);
  layout->addLayout(buttons);
}

void DlgResaveImage::LoadSettings() {
  settings::ResaveSource source;
  settings::ResaveTarget target;
  settings::SettingsFile file;
  // Without an existing settings file the default-built source and target settings are shown, and
  // no file is created.
  if (file.OpenExisting()) {
    source = file.LoadResaveSource();
    target = file.LoadResaveTarget();
  }
  ShowOptions(OptionsFromSettings(source, target));
  SetFolder(source_folder_, &source_path_, source.folder);
  SetFolder(target_folder_, &target_path_, target.folder);
}

void DlgResaveImage::SaveSettings() {
  settings::SettingsFile file;
  // Nothing is saved if the settings file cannot be created or opened.
  if (!file.CreateOrOpen()) return;
  const ResaveOptions options = ReadControls();
  file.SaveResaveSource(SourceSettingsFrom(options, source_path_));
  file.SaveResaveTarget(TargetSettingsFrom(options, target_path_));
}

void DlgResaveImage::ShowOptions(const ResaveOptions& options) {
  type_gif_->setChecked(options.type_gif);
  type_jpg_->setChecked(options.type_jpg);
  type_ico_->setChecked(options.type_ico);
  type_bmp_->setChecked(options.type_bmp);
  type_png_->setChecked(options.type_png);
  type_wmf_->setChecked(options.type_wmf);
  type_j2k_->setChecked(options.type_j2k);
  type_wbmp_->setChecked(options.type_wbmp);
  include_sub_folders_->setChecked(options.include_sub_folders);
  controls::SetControlInt(min_width_, options.min_width);
  controls::SetControlInt(min_height_, options.min_height);
  controls::SetControlInt(max_width_, options.max_width);
  controls::SetControlInt(max_height_, options.max_height);
  add_source_folder_->setChecked(options.add_source_folder);
  add_sub_folder_->setChecked(options.add_sub_folder);
  group_by_size_->setChecked(options.group_by_size);
  clear_target_->setChecked(options.clear_target);
  visible_when_saving_->setChecked(options.visible_when_saving);
  controls::CheckRadioInGroup(options.naming,
                              std::array<QAbstractButton*, 2>{as_index_, as_original_});
  controls::SetControlInt(start_index_, options.start_index);
  controls::CheckRadioInGroup(options.saving_type,
                              std::array<QAbstractButton*, 2>{save_bmp_, save_gif_});
}

ResaveOptions DlgResaveImage::ReadControls() const {
  ResaveOptions options;
  // Anything other than "As original" counts as index naming, even when neither button is checked.
  options.naming = as_original_->isChecked() ? ResaveOptions::kAsOriginal : ResaveOptions::kAsIndex;
  options.type_bmp = type_bmp_->isChecked();
  options.type_ico = type_ico_->isChecked();
  options.type_jpg = type_jpg_->isChecked();
  options.type_gif = type_gif_->isChecked();
  options.include_sub_folders = include_sub_folders_->isChecked();
  options.type_j2k = type_j2k_->isChecked();
  options.type_png = type_png_->isChecked();
  options.type_wbmp = type_wbmp_->isChecked();
  options.type_wmf = type_wmf_->isChecked();
  options.clear_target = clear_target_->isChecked();
  options.group_by_size = group_by_size_->isChecked();
  options.add_source_folder = add_source_folder_->isChecked();
  // With neither saving type button checked, saving_type is -1.
  options.saving_type = save_gif_->isChecked()   ? ResaveOptions::kSaveGif
                        : save_bmp_->isChecked() ? ResaveOptions::kSaveBmp
                                                 : -1;
  options.add_sub_folder = add_sub_folder_->isChecked();
  options.start_index = controls::GetControlInt(start_index_);
  options.max_height = controls::GetControlInt(max_height_);
  options.max_width = controls::GetControlInt(max_width_);
  options.min_height = controls::GetControlInt(min_height_);
  options.min_width = controls::GetControlInt(min_width_);
  options.visible_when_saving = visible_when_saving_->isChecked();
  return options;
}

void DlgResaveImage::EnableControls(bool enable) {
  stop_->setEnabled(!enable);
  for (QWidget* control : std::initializer_list<QWidget*>{
           save_files_,        browse_source_,  browse_target_, include_sub_folders_,
           type_gif_,          type_jpg_,       type_ico_,      type_bmp_,
           type_png_,          type_wmf_,       type_j2k_,      type_wbmp_,
           min_width_,         min_height_,     max_width_,     max_height_,
           add_source_folder_, add_sub_folder_, group_by_size_, clear_target_,
           as_index_,          as_original_,    save_bmp_,      save_gif_}) {
    control->setEnabled(enable);
  }
  // Start index is usable only while the controls are enabled and "As original" is not checked.
  start_index_->setEnabled(enable && !as_original_->isChecked());
}

void DlgResaveImage::OnNamingChanged() {
  // The Running() test keeps the field disabled if a naming click arrives during a run.
  start_index_->setEnabled(!Running() && !as_original_->isChecked());
}

void DlgResaveImage::ScanSource() {
  // Everything from the last scan is cleared first. setRowCount(0) drops all cells, results
  // included, and Save is off until files are found.
  progress_->setValue(0);
  files_->setRowCount(0);
  scanned_files_.clear();
  info_->SetText("");
  save_files_->setEnabled(false);
  // The tools:: prefix reaches the free function, which this member's own name would otherwise
  // hide.
  ResaveScanResult scan = tools::ScanSource(source_path_, ReadControls());
  files_->setRowCount(static_cast<int>(scan.files.size()));
  for (size_t row = 0; row < scan.files.size(); ++row) {
    // Only column 0 is filled: PathText gives the text to show, while the system's own names are
    // kept in scanned_files_.
    SetCell(files_, static_cast<int>(row), 0, platform::PathText(scan.files[row]));
  }
  scanned_files_ = std::move(scan.files);
  info_->SetText(scan.summary);
  // Save stays disabled when no files were found or while a run goes on.
  save_files_->setEnabled(files_->rowCount() > 0 && !Running());
}

void DlgResaveImage::OnBrowseSource() {
  // The old name is copied before browsing, because SetFolder overwrites source_path_ and the
  // comparison below needs it.
  const std::string current = source_path_;
  std::optional<std::string> chosen = browser_->Browse(this, "Open source directory", current);
  if (!chosen) return;
  // A trailing slash is dropped unless the name is only "/": "/data/" becomes "/data", and "/"
  // stays.
  if (chosen->size() > 1 && chosen->back() == '/') chosen->pop_back();
  SetFolder(source_folder_, &source_path_, *chosen);
  // Folder names differ by case here: only the very same text needs no new scan.
  if (*chosen != current) ScanSource();
}

void DlgResaveImage::OnBrowseTarget() {
  std::optional<std::string> chosen = browser_->Browse(this, "Open target directory", target_path_);
  if (!chosen) return;
  if (chosen->size() > 1 && chosen->back() == '/') chosen->pop_back();
  SetFolder(target_folder_, &target_path_, *chosen);
}

void DlgResaveImage::SetFolder(QLineEdit* box, std::string* kept, const std::string& folder) {
  *kept = folder;
  controls::SetWindowText(box, folder);
}

bool DlgResaveImage::AskYes(const std::string& question) {
  // Without a message service every question counts as No, so nothing is cleared or stopped.
  if (Services().messages == nullptr) return false;
  return Services().messages->Show(question, util::kMessageCaption, util::MessageButtons::YesNo,
                                   util::MessageIcon::Question) == util::MessageResult::Yes;
}

void DlgResaveImage::OnStart() {
  // OnStart is public and can be called directly, so it checks for a run itself rather than
  // relying on the disabled button.
  if (Running()) return;
  const ResaveOptions options = ReadControls();
  const std::string source = source_path_;
  const std::string target = target_path_;
  // The row count equals the number of scanned files, since ScanSource sets both from the same
  // list.
  std::string refusal = CheckResaveStart(source, target, static_cast<size_t>(files_->rowCount()));
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  // The saving folder is created with mkdir, mode 0777 less the process umask, before
  // CheckSavingFolder examines it.
  const std::string saving_folder = SavingFolder(source, target, options.add_source_folder);
  ::mkdir(saving_folder.c_str(), 0777);
  // The added folder may already exist as a link into the source.
  refusal = CheckSavingFolder(source, saving_folder);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  if (options.clear_target) {
    // Answering No cancels the whole start, not only the clearing.
    if (!AskYes(ClearFolderQuestion(saving_folder))) return;
    DeleteFolderContents(saving_folder, false);
  }

  ResaveJob job;
  job.source_folder = source;
  job.saving_folder = saving_folder;
  job.rule = RuleFromOptions(options);
  // The job gets its own copy of the scanned names.
  job.files = scanned_files_;
  // The result columns from the last run are emptied, while the source names stay.
  ClearResults();
  progress_->setRange(0, static_cast<int>(job.files.size()));
  progress_->setValue(0);
  EnableControls(false);
  // Running is set before Start, so Running() is already true for reject, OnStop and ScanSource
  // before the worker reports anything.
  worker_.SetRunning(true);
  worker_.Start(std::move(job));
}

void DlgResaveImage::ClearResults() {
  files_->setUpdatesEnabled(false);
  for (int row = 0; row < files_->rowCount(); ++row) {
    // takeItem removes the item from the table and the dialog deletes it; updates stay off so the
    // table does not repaint per cell.
    for (int column = 1; column < 4; ++column) delete files_->takeItem(row, column);
  }
  files_->setUpdatesEnabled(true);
  if (files_->rowCount() > 0) files_->scrollToItem(files_->item(0, 0));
}

void DlgResaveImage::OnStop() {
  // Like OnStart, this is public and checks for a run itself.
  if (!Running()) return;
  // The run may end while the question is open: the answer then stops nothing.
  if (AskYes(kStopQuestion) && Running()) worker_.RequestStop();
}

void DlgResaveImage::OnRowDone(int row, const QString& saving_name, const QString& size_text,
                               int result) {
  // Rows outside the list are ignored. When row 0 finishes the bar shows 1 of the file count.
  if (row < 0 || row >= files_->rowCount()) return;
  progress_->setValue(row + 1);
  SetCell(files_, row, 1, saving_name);
  SetCell(files_, row, 2, size_text);
  SetCell(files_, row, 3, QString::fromUtf8(ResultText(result)));
  // The list follows the finished row only while "Visible when saving" is checked, and that box
  // stays usable during a run.
  if (visible_when_saving_->isChecked()) files_->scrollToItem(files_->item(row, 0));
}

void DlgResaveImage::OnFinished(const QString& summary) {
  const std::string text = summary.toStdString();
  // The info line is rebuilt from its current text and the run's summary.
  info_->SetText(InfoLineAfterRun(info_->Text(), text));
  // Running is cleared here, on the dialog's thread, before the controls are enabled again, so
  // Save and Start index see the run as over.
  worker_.SetRunning(false);
  EnableControls(true);
  if (Services().messages != nullptr) {
    Services().messages->Show(FinishedMessage(text), util::kMessageCaption,
                              util::MessageButtons::Ok, util::MessageIcon::Information);
  }
}

void DlgResaveImage::reject() {
  // While a run goes on, closing shows kMustStop and the dialog stays open.
  if (Running()) {
    ShowMessage(kMustStop);
    return;
  }
  BaseDialog::reject();
}

void DlgResaveImage::SetColumnWidths() {
  // Example: 600 wide with a 16-pixel bar leaves 579, giving columns of 208, 208, 98 and 63
  // because the cast truncates.
  const int usable = files_->contentsRect().width() -
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, files_) - 5;
  for (int column = 0; column < 4; ++column) {
    files_->setColumnWidth(column, static_cast<int>(usable * kColumnShares[column]));
  }
}

void DlgResaveImage::resizeEvent(QResizeEvent* event) {
  BaseDialog::resizeEvent(event);
  SetColumnWidths();
}

void DlgResaveImage::showEvent(QShowEvent* event) {
  // As with resizing, the widths are set once the list has its shown size.
  BaseDialog::showEvent(event);
  SetColumnWidths();
}

}  // namespace vellumora::tools
