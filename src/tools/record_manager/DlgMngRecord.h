#pragma once

#include <string>
#include <vector>

#include "controls/BaseDialog.h"
#include "tools/record_manager/RecordManager.h"
#include "tools/record_manager/RecordManagerView.h"
#include "tools/record_manager/RecordMenuBar.h"

class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace vellumora::controls {
class ButtonStrip;
class TipBitmapButton;
}  // namespace vellumora::controls

namespace vellumora::tools {

// "Manage records": the record manager's window over its rules (RecordManager). The list is a
// table view over the manager's list model; its own menu bar holds "File", "Ascend-Sort" and
// "Descend-Sort" (45, 70 and 80 pixels wide). Escape and the close button take the same path as
// closing the window (the save question when the list was changed).
class DlgMngRecord : public controls::BaseDialog, public RecordManagerView {
  Q_OBJECT

 public:
  enum Control : int {
    kIdList = 1093,
    kIdPath = 1096,
    kIdListCaption = 1128,
  };

  DlgMngRecord(const RecordManagerServices& services, QWidget* parent = nullptr);

  // File mode; the result does not matter to the caller.
  static void RunForFile(const std::string& reference_path, const RecordManagerServices& services,
                         QWidget* parent);
  // Project mode on the project; true (OK) when the project now holds the managed records.
  static bool RunForProject(model::BaseMultiple& project, const RecordManagerServices& services,
                            QWidget* parent);

  void StartForFile(const std::string& reference_path);
  void StartForProject(const model::BaseMultiple& project);

  RecordManager& Manager() { return manager_; }
  QTableView* List() const { return list_; }
  RecordMenuBar* Menus() const { return menus_; }

  // RecordManagerView
  std::vector<int> SelectedRows() const override;
  void SelectRows(const std::vector<int>& rows, int scroll_to) override;
  std::optional<NewRecord> RunAddRecord(const AddRecordRules& rules) override;
  std::optional<std::string> RunEditRecord(const std::string& bytes) override;
  std::optional<ShowMode> RunImportRecords() override;
  void ShowPath(const std::string& path) override;
  void EnableEditing(bool enable) override;
  void End(bool accepted) override;

 public slots:
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  // Greys and removes the menu items as the manager's state says, before a menu shows.
  void UpdateMenu(QMenu* menu);
  void Started();
  void LayOut();

  RecordManager manager_;
  RecordMenuBar* menus_ = nullptr;
  QTableView* list_ = nullptr;
  QLabel* path_ = nullptr;
  QLabel* list_caption_ = nullptr;
  controls::TipBitmapButton* add_ = nullptr;
  controls::TipBitmapButton* edit_ = nullptr;
  controls::TipBitmapButton* delete_ = nullptr;
  controls::TipBitmapButton* help_ = nullptr;
  QPushButton* apply_ = nullptr;
  controls::ButtonStrip* strip_ = nullptr;
  bool ending_ = false;
};

}  // namespace vellumora::tools
