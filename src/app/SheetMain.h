#pragma once

#include <QDialog>
#include <QRect>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/MenuModel.h"
#include "app/SheetController.h"
#include "app/SheetView.h"
#include "app/SingleInstance.h"
#include "pages/PageHost.h"
#include "pages/PageServices.h"
#include "pages/news/SheetMainPgNews.h"

class QMenu;
class QPushButton;
class QTabWidget;

namespace vellumora::render {
class PrinterList;
class StartPrintingPrompt;
}  // namespace vellumora::render

namespace vellumora::pages {
class PageWidget;
class PreviewRunner;
class SheetMainPgSingle;
class SheetMainPgMultiple;
class SheetMainPgFormat;
}  // namespace vellumora::pages

namespace vellumora::app {

class QtSheetDialogs;

// What the main sheet is handed. Every service left empty is made by the sheet itself over Qt
// (message boxes and file dialogs over the sheet, the help window, the font and colour dialogs,
// the "Start printing" question, the print's progress window, the preview and close-up, the
// sheet's dialogs, the library thumbnails); tests hand in scripted ones. The random sequence is the
// program's (none: the pages that draw from it have their own).
struct SheetMainServices {
  util::MessageBoxService* messages = nullptr;
  controls::FileDialogService* files = nullptr;
  util::HelpService* help = nullptr;
  util::FontChooser* fonts = nullptr;
  pages::PropertyEditors* editors = nullptr;
  controls::ColorChooser* colors = nullptr;
  render::StartPrintingPrompt* confirm = nullptr;
  util::ProgressService* progress = nullptr;
  pages::PreviewRunner* previews = nullptr;
  model::CrtRandom* random = nullptr;
  model::ThumbnailRefresher* thumbnails = nullptr;
  SheetDialogs* dialogs = nullptr;
  std::function<bool(const std::string& path)> open_document;
  std::function<int32_t()> today;
  QUrl news_address = pages::SheetMainPgNews::NewsAddress();
  // The running instance that later starts reach (none: the sheet is not published).
  InstanceServer* instance = nullptr;
};

// The program's main window: a sheet of pages (Single, Multiple, Format, then News) under a menu
// bar of four items that it draws itself, with "Preview" and "Print" beside the pages. It opens
// with the settings of the last run and stores them when it closes; only one per user is running.
class SheetMain : public QDialog, public SheetView, public pages::PageHost {
  Q_OBJECT

 public:
  // The sheet's own buttons.
  enum ButtonId { kIdCloseUp = 1, kIdPreview = 2, kIdHelp = 9, kIdPrint = 12321 };

  // The printer list (its settings too) is the program's one; the options are the program's.
  SheetMain(const QString& caption, settings::AppOptions& options, render::PrinterList& printers,
            const SheetMainServices& services, QWidget* parent = nullptr);
  ~SheetMain() override;

  SheetController& Controller() { return *controller_; }
  pages::SheetMainPgSingle* SinglePage() const { return single_; }
  pages::SheetMainPgMultiple* MultiplePage() const { return multiple_; }
  pages::SheetMainPgNews* NewsPage() const { return news_; }
  pages::SheetMainPgFormat* FormatPage() const { return format_; }
  QTabWidget* Tabs() const { return tabs_; }
  const std::array<QRect, kMenuItemCount>& MenuRects() const { return menu_rects_; }
  QRect TabRect() const { return tab_rect_; }
  int HotItem() const { return hot_item_; }
  QtSheetDialogs* OwnDialogs() const { return own_dialogs_.get(); }

  // The popup of a menu-bar item as a menu (each action's objectName is its command id).
  QMenu* BuildMenu(const std::vector<MenuEntry>& entries, QWidget* parent,
                   std::vector<std::pair<QAction*, MenuEntry>>* actions);
  // Pops up the item's menu under it and carries out the chosen command.
  void PopupMenuItem(int item);

  // SheetView
  int PageCount() const override;
  pages::MainPage& PageAt(int index) override;
  pages::PageKind KindAt(int index) const override;
  int ActiveIndex() const override;
  void SetActiveIndex(int index) override;
  void SetNewsPageShown(bool show) override;
  void ApplyAlwaysOnTop(bool on) override;
  void RepaintActivePage() override;

  // PageHost
  void UpdateButtons(pages::MainPage& page) override;
  void SetTitle(std::string_view path) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Slot {
    pages::PageWidget* widget;
    pages::PageKind kind;
  };

  void MakeOwnServices(SheetMainServices& services);
  void BuildPages(const SheetMainServices& services, render::PrinterList& printers);
  void BuildButtons();
  void LayOut();
  void PageActivated(int index);
  // Saves what the sheet keeps and ends its run.
  void Finish();
  pages::PageWidget* WidgetAt(int index) const;

  settings::AppOptions& options_;
  render::PrinterList* printers_ = nullptr;
  // Services the sheet made itself (declared before what uses them).
  std::unique_ptr<util::MessageBoxService> own_messages_;
  std::unique_ptr<util::HelpService> own_help_;
  std::unique_ptr<controls::FileDialogService> own_files_;
  std::unique_ptr<util::FontChooser> own_fonts_;
  std::unique_ptr<model::ThumbnailRefresher> own_thumbnails_;
  std::unique_ptr<QtSheetDialogs> own_dialogs_;
  std::unique_ptr<controls::ColorChooser> own_colors_;
  std::unique_ptr<render::StartPrintingPrompt> own_confirm_;
  std::unique_ptr<util::ProgressService> own_progress_;
  std::unique_ptr<pages::PreviewRunner> own_previews_;
  std::unique_ptr<pages::PropertyEditors> own_editors_;
  pages::PageServices page_services_;

  QTabWidget* tabs_ = nullptr;
  pages::SheetMainPgSingle* single_ = nullptr;
  pages::SheetMainPgMultiple* multiple_ = nullptr;
  pages::SheetMainPgNews* news_ = nullptr;
  pages::SheetMainPgFormat* format_ = nullptr;
  std::vector<Slot> slots_;
  QPushButton* preview_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* close_up_ = nullptr;
  QPushButton* help_ = nullptr;
  std::array<QRect, kMenuItemCount> menu_rects_;
  QRect tab_rect_;
  int hot_item_ = -1;
  bool finished_ = false;
  std::unique_ptr<SheetController> controller_;
};

}  // namespace vellumora::app
