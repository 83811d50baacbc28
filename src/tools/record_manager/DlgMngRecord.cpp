/*
 * Builds the record manager window and turns every button, menu item and strip click into a
 * command id sent to RecordManager. The manager calls back through the RecordManagerView overrides
 * to read and set the selection, run the add, edit and import dialogs, show the path, enable
 * editing and end the window. StartForFile or StartForProject must run before exec. Started then
 * sets the caption, help topic, mode-specific widgets and menu state, and lays out the controls.
 * Placement is done by hand in LayOut, on start and on every resize.
 */
#include "tools/record_manager/DlgMngRecord.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "controls/ButtonStrip.h"
#include "controls/ControlId.h"
#include "controls/TipBitmapButton.h"
#include "tools/record_manager/DlgAddRecord.h"
#include "tools/record_manager/DlgEditRecord.h"
#include "tools/record_manager/DlgImportRecords.h"

namespace vellumora::tools {
namespace {

constexpr int kInset = 10;
constexpr int kPathHeight = 18;
// The vertical arrow strip's commands, from top to bottom, in the order CreateVerticalStrip
// receives them.
constexpr int kStripCommands[] = {RecordManager::kCmdTop,    RecordManager::kCmdUp10,
                                  RecordManager::kCmdUp1,    RecordManager::kCmdDown1,
                                  RecordManager::kCmdDown10, RecordManager::kCmdBottom};

struct MenuItem {
  const char* text;  // null: a separator
  int command;
};

}  // namespace

// The manager is handed this dialog as its view, so its callbacks land in the overrides below.
DlgMngRecord::DlgMngRecord(const RecordManagerServices& services, QWidget* parent)
    : BaseDialog(parent, controls::DialogServices{services.messages, services.help, nullptr},
                 std::string()),
      manager_(services, *this) {
  setWindowTitle(QString::fromLatin1(RecordManager::kCaption));
  // Maximizing is allowed because LayOut recomputes every control from the window size.
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  HelpButton()->hide();
  BuildMenus();

  path_ = new QLabel(this);
  controls::SetControlId(path_, kIdPath);
  path_->setFrameShape(QFrame::StyledPanel);
  list_caption_ = new QLabel(QStringLiteral("Record list"), this);
  controls::SetControlId(list_caption_, kIdListCaption);

  list_ = new QTableView(this);
  controls::SetControlId(list_, kIdList);
  list_->setModel(&manager_.Model());
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setShowGrid(true);
  list_->setWordWrap(false);
  // Editing in place is off; records change only through the manager's commands.
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->verticalHeader()->hide();
  // Rows of one height: the view never measures a hundred thousand rows.
  list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Each row is the font height plus 6 pixels of padding.
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
  list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list_->horizontalHeader()->setHighlightSections(false);

  // The button's control id is also the command it sends, so ids and commands must stay equal.
  auto make_button = [this](int id, int bitmap, const char* tip) {
    auto* button = new controls::TipBitmapButton(bitmap, tip, this);
    controls::SetControlId(button, id);
    connect(button, &QAbstractButton::clicked, this, [this, id] { manager_.RunCommand(id); });
    return button;
  };
  add_ = make_button(RecordManager::kCmdAdd, 288, "Add a new record");
  edit_ = make_button(RecordManager::kCmdEdit, 264, "Edit the record");
  delete_ = make_button(RecordManager::kCmdDelete, 271, "Delete selected records");
  help_ = make_button(RecordManager::kCmdHelp, 190, "View help document");
  apply_ = new QPushButton(QStringLiteral("Apply"), this);
  controls::SetControlId(apply_, RecordManager::kCmdApply);
  connect(apply_, &QPushButton::clicked, this,
          [this] { manager_.RunCommand(RecordManager::kCmdApply); });

  strip_ = new controls::ButtonStrip(this);
  strip_->CreateVerticalStrip(this, 0, 0, 17, 17, 281, kStripCommands);
  // The strip reports the ids listed in kStripCommands, which go straight to the manager.
  connect(strip_, &controls::ButtonStrip::Command, this,
          [this](int command) { manager_.RunCommand(command); });

  // The starting size only; LayOut is skipped until Started and resizeEvent call it.
  resize(640, 460);
  setMinimumSize(420, 320);
}

void DlgMngRecord::BuildMenus() {
  menus_ = new RecordMenuBar(this);
  struct Popup {
    const char* title;
    int width;
    std::vector<MenuItem> items;
  };
  // Each popup gets its title, its width in the menu bar, and its items. A null text marks the
  // separator between the save group and the import group.
  const std::vector<Popup> menus = {
      {"File",
       45,
       {{"Open", RecordManager::kCmdOpen},
        {"Save", RecordManager::kCmdSave},
        {"Close", RecordManager::kCmdClose},
        {nullptr, 0},
        {"Import records from a file", RecordManager::kCmdImport},
        {"Export records as a record file", RecordManager::kCmdExport}}},
      {"Ascend-Sort",
       70,
       {{"By line 1", RecordManager::kCmdAscendLine1},
        {"By line 2", RecordManager::kCmdAscendLine2},
        {"By line 3", RecordManager::kCmdAscendLine3},
        {"By line 4", RecordManager::kCmdAscendLine4}}},
      {"Descend-Sort",
       80,
       {{"By line 1", RecordManager::kCmdDescendLine1},
        {"By line 2", RecordManager::kCmdDescendLine2},
        {"By line 3", RecordManager::kCmdDescendLine3},
        {"By line 4", RecordManager::kCmdDescendLine4}}},
  };
  for (const Popup& popup : menus) {
    QMenu* menu = menus_->AddMenu(QString::fromLatin1(popup.title), popup.width);
    menu->setObjectName(QString::fromLatin1(popup.title));
    for (const MenuItem& item : popup.items) {
      if (item.text == nullptr) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(QString::fromLatin1(item.text));
      action->setObjectName(controls::ControlName(item.command));
      // The command id rides in the action's data so that UpdateMenu can ask the manager about it.
      action->setData(item.command);
      const int command = item.command;
      connect(action, &QAction::triggered, this, [this, command] { manager_.RunCommand(command); });
    }
    // Visibility and enabling are refreshed each time a menu opens, so they follow the manager's
    // state without extra signals.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
  }
}

void DlgMngRecord::UpdateMenu(QMenu* menu) {
  // Starts false, so a separator at the top of a menu, or one following only hidden items, stays
  // hidden.
  bool previous_shown = false;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      // A separator shows only after an item that shows.
      action->setVisible(previous_shown);
      continue;
    }
    const int command = action->data().toInt();
    previous_shown = manager_.CommandShown(command);
    action->setVisible(previous_shown);
    action->setEnabled(manager_.CommandEnabled(command));
  }
}

void DlgMngRecord::StartForFile(const std::string& reference_path) {
  manager_.StartForFile(reference_path);
  // Started reads the mode, caption and help topic from the manager, so it must follow the
  // manager's start.
  Started();
}

void DlgMngRecord::StartForProject(const model::BaseMultiple& project) {
  manager_.StartForProject(project);
  Started();
}

void DlgMngRecord::Started() {
  SetHelpTopic(manager_.HelpTopic());
  setWindowTitle(QString::fromStdString(manager_.Caption()));
  // The path label belongs to file mode and Apply to project mode; LayOut places only the one that
  // shows.
  path_->setVisible(manager_.FileMode());
  apply_->setVisible(!manager_.FileMode());
  for (QMenu* menu : menus_->findChildren<QMenu*>()) UpdateMenu(menu);
  LayOut();
}

void DlgMngRecord::RunForFile(const std::string& reference_path,
                              const RecordManagerServices& services, QWidget* parent) {
  DlgMngRecord dialog(services, parent);
  dialog.StartForFile(reference_path);
  // The exec result is not used in file mode.
  dialog.exec();
}

bool DlgMngRecord::RunForProject(model::BaseMultiple& project,
                                 const RecordManagerServices& services, QWidget* parent) {
  DlgMngRecord dialog(services, parent);
  dialog.StartForProject(project);
  // A window that ends without acceptance leaves the caller's project as it was.
  if (dialog.exec() != QDialog::Accepted) return false;
  // The project is copied back only after acceptance.
  CopyProjectKeepingRecords(project, dialog.Manager().Project());
  return true;
}

std::vector<int> DlgMngRecord::SelectedRows() const {
  std::vector<int> rows;
  // Ranges may come in any order and may overlap, so rows are collected, then sorted and
  // deduplicated. For example, ranges 5..6 and 2..3 give 2, 3, 5, 6.
  for (const QItemSelectionRange& range : list_->selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void DlgMngRecord::SelectRows(const std::vector<int>& rows, int scroll_to) {
  QItemSelection selection;
  const QAbstractItemModel* model = list_->model();
  const int last_column = model->columnCount() - 1;
  // Runs of consecutive rows become one range over all columns, which keeps the selection small
  // for long lists. For example, rows 2, 3, 4, 7 give ranges 2..4 and 7..7. Ascending input merges
  // best.
  for (size_t i = 0; i < rows.size();) {
    size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    selection.select(model->index(rows[i], 0), model->index(rows[j], last_column));
    i = j + 1;
  }
  list_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (!rows.empty()) {
    // The current index moves to the first selected row without changing the selection, so
    // keyboard moves continue from there.
    list_->selectionModel()->setCurrentIndex(model->index(rows.front(), 0),
                                             QItemSelectionModel::NoUpdate);
  }
  // A negative scroll_to keeps the current scroll position.
  if (scroll_to >= 0) list_->scrollTo(model->index(scroll_to, 0));
}

std::optional<NewRecord> DlgMngRecord::RunAddRecord(const AddRecordRules& rules) {
  DlgAddRecord dialog(rules, Services(), this);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Result();
}

std::optional<std::string> DlgMngRecord::RunEditRecord(const std::string& bytes) {
  DlgEditRecord dialog(bytes, Services(), this);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Result();
}

std::optional<ShowMode> DlgMngRecord::RunImportRecords() {
  DlgImportRecords dialog(Services(), this);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

void DlgMngRecord::ShowPath(const std::string& path) {
  path_->setText(QString::fromStdString(path));
}

void DlgMngRecord::EnableEditing(bool enable) {
  // Apply and the menu items are left alone; the menus get their state in UpdateMenu.
  for (QWidget* control : {static_cast<QWidget*>(add_), static_cast<QWidget*>(edit_),
                           static_cast<QWidget*>(delete_), static_cast<QWidget*>(strip_)}) {
    control->setEnabled(enable);
  }
}

void DlgMngRecord::End(bool accepted) {
  // Once the manager ends the window, any later reject goes to the base class instead of back to
  // the manager.
  ending_ = true;
  done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

void DlgMngRecord::reject() {
  if (ending_) {
    BaseDialog::reject();
    return;
  }
  // The window stays open unless the manager calls End.
  manager_.CloseWindow();
}

void DlgMngRecord::resizeEvent(QResizeEvent* event) {
  BaseDialog::resizeEvent(event);
  LayOut();
}

void DlgMngRecord::LayOut() {
  // Guards a resize that arrives before the controls exist.
  if (list_ == nullptr) return;
  const int menu_height = menus_->sizeHint().height();
  menus_->setGeometry(0, 0, width(), menu_height);
  QRect area(kInset, menu_height + kInset, width() - 2 * kInset,
             height() - menu_height - 2 * kInset);
  const QSize button = add_->sizeHint();
  int top = area.top();
  if (manager_.FileMode()) {
    path_->setGeometry(area.left(), area.top(), area.width(), kPathHeight);
    // In file mode the path label takes the top row, and the caption starts one button height plus
    // 8 pixels lower.
    top += button.height() + 8;
  }
  int bottom = area.bottom();
  if (!manager_.FileMode()) {
    const QSize apply = apply_->sizeHint().expandedTo(QSize(80, 24));
    apply_->setGeometry(area.left() + (area.width() - apply.width()) / 2,
                        area.bottom() - apply.height() + 1, apply.width(), apply.height());
    // In project mode the list stops 10 pixels above the centred Apply button; in file mode it
    // runs to the bottom of the area.
    bottom = apply_->geometry().top() - 10;
  }
  // The button column is one button wide at the right edge. The caption and list fill the width to
  // its left, less an 8-pixel gap.
  const int column_left = area.right() + 1 - button.width();
  const int caption_height = button.height() * 2 / 3;
  list_caption_->setGeometry(area.left(), top, column_left - 8 - area.left(), caption_height);
  const int list_top = top + caption_height + 4;
  list_->setGeometry(area.left(), list_top, column_left - 8 - area.left(), bottom - list_top + 1);
  int y = list_top;
  help_->setGeometry(QRect(QPoint(column_left, y), button));
  y += button.height() + 2;
  delete_->setGeometry(QRect(QPoint(column_left, y), button));
  // A 20-pixel gap separates help and delete from add and edit.
  y += button.height() + 20;
  add_->setGeometry(QRect(QPoint(column_left, y), button));
  y += button.height() + 2;
  edit_->setGeometry(QRect(QPoint(column_left, y), edit_->sizeHint()));
  // The arrow strip's bottom lines up with the list's bottom.
  strip_->move(column_left, bottom + 1 - strip_->height());

  const int scroll = list_->verticalScrollBar()->sizeHint().width();
  // The client width from the list's own size: its viewport follows only once it is shown.
  const int client = list_->width() - 2 * list_->frameWidth();
  // The client width, less the vertical scroll bar and 5 pixels, is split into quarters of at
  // least 20 pixels. For example, a 400-pixel client with a 17-pixel bar gives (400 − 17 − 5) / 4
  // = 94.
  const int column = std::max(20, (client - scroll - 5) / 4);
  for (int i = 0; i < RecordListModel::kColumns; ++i) list_->setColumnWidth(i, column);
}

}  // namespace vellumora::tools
