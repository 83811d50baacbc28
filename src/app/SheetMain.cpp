/*
 * The sheet's main window is a fixed-size QDialog that paints its own row of menu captions, holds
 * the pages in a QTabWidget with a column of buttons beside it, and hands every rule to
 * SheetController, for which it also serves as the SheetView. The constructor replaces each
 * missing service with one the sheet owns, builds the pages and buttons, lays them out, reads the
 * settings and queues the automatic update check. A click on a caption builds a QMenu from the
 * controller's popup entries and passes the chosen entry back to it. Closing goes through the
 * controller's exit question, and the settings are written once in Finish.
 */
#include "app/SheetMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include "app/QtSheetDialogs.h"
#include "app/SheetIcon.h"
#include "controls/ControlId.h"
#include "controls/QtColorChooser.h"
#include "controls/QtFileDialogService.h"
#include "pages/MenuCommands.h"
#include "pages/PageWidget.h"
#include "pages/PreviewRunner.h"
#include "pages/QtPropertyEditors.h"
#include "pages/format/SheetMainPgFormat.h"
#include "pages/multiple/SheetMainPgMultiple.h"
#include "pages/single/SheetMainPgSingle.h"
#include "platform/HelpWindow.h"
#include "platform/QtColor.h"
#include "platform/QtFontChooser.h"
#include "platform/QtMessageBoxService.h"
#include "platform/QtProgressService.h"
#include "render/printers/PrinterList.h"
#include "render/printjob/DlgStartPrinting.h"
#include "settings/AppBrushes.h"

namespace vellumora::app {
namespace {

// Width of the button column right of the tabs; LayOut adds it to the sheet's width.
constexpr int kButtonColumnWidth = 80;

// Top and left edges take one colour, bottom and right the other; black over white gives the
// sunken frame around the tabs and around a caption whose menu is open.
void FrameRect(QPainter& painter, const QRect& rect, const QColor& top_left,
               const QColor& bottom_right) {
  painter.setPen(top_left);
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  painter.setPen(bottom_right);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
}

// A path shown as a menu item: "&" would be taken as a mnemonic.
QString MenuText(const MenuEntry& entry) {
  QString text = QString::fromStdString(entry.text);
  // Only entries with a path are doubled, so a recent project "C:/A&B.prj" shows as written
  // instead of underlining B.
  if (!entry.path.empty()) text.replace(u'&', QStringLiteral("&&"));
  return text;
}

}  // namespace

SheetMain::SheetMain(const QString& caption, settings::AppOptions& options,
                     render::PrinterList& printers, const SheetMainServices& given, QWidget* parent)
    : QDialog(parent), options_(options), printers_(&printers) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, platform::ToQColor(settings::AppBrushes::SheetBrush));
  setPalette(colors);

  setWindowIcon(SheetIcon());
  if (given.instance != nullptr) given.instance->SetWindow(this);

  // A copy, so MakeOwnServices can fill the null services without changing the caller's struct.
  SheetMainServices services = given;
  MakeOwnServices(services);
  SheetServices sheet_services{services.messages, services.files,         services.help,
                               services.dialogs,  services.open_document, services.today};
  // The controller gets this window as its view and the settings of the printer list; it must
  // exist before the pages, buttons and key handlers that call it.
  controller_ =
      std::make_unique<SheetController>(*this, options, printers.Settings(), sheet_services);
  // Order matters: LayOut sizes the sheet from the tab widget and the Preview button, so both must
  // be built first.
  BuildPages(services, printers);
  BuildButtons();
  LayOut();
  // F1 opens the help of the page in front, as "In-place help" does; the dialogs answer F1 with
  // their own topics.
  auto* help_key = new QShortcut(QKeySequence::HelpContents, this);
  connect(help_key, &QShortcut::activated, this,
          [this] { controller_->RunCommand(pages::kCmdInPlaceHelp); });

  // Every page is shown once (each sets itself up), then the first.
  for (int i = 0; i < tabs_->count(); ++i) tabs_->setCurrentIndex(i);
  // Selecting page 0 after the loop makes the first page the one in front.
  tabs_->setCurrentIndex(0);
  // Called directly as well, because setCurrentIndex emits currentChanged only when the index
  // actually changes.
  PageActivated(0);

  // Read after the pages exist, since the settings reopen each page's last project and pick the
  // page in front.
  controller_->LoadSettingsAtOpen();
  // The automatic update check runs once the sheet's loop is running.
  QTimer::singleShot(0, this, [this] { controller_->CheckForUpdates(true); });
}

SheetMain::~SheetMain() = default;

// Each null service is replaced by one held in an own_ pointer, so it lives as long as the sheet.
// The order matters: files needs help, the preview runner needs messages, help and colors, and the
// editors need dialogs and files, so those are filled first. The random and news_address entries
// are left as given.
void SheetMain::MakeOwnServices(SheetMainServices& services) {
  if (services.messages == nullptr) {
    own_messages_ = std::make_unique<platform::QtMessageBoxService>(this);
    services.messages = own_messages_.get();
  }
  if (services.help == nullptr) {
    own_help_ = std::make_unique<platform::HelpWindow>();
    services.help = own_help_.get();
  }
  if (services.files == nullptr) {
    own_files_ = std::make_unique<controls::QtFileDialogService>(this, services.help);
    services.files = own_files_.get();
  }
  if (services.fonts == nullptr) {
    own_fonts_ = std::make_unique<platform::QtFontChooser>(this);
    services.fonts = own_fonts_.get();
  }
  if (services.thumbnails == nullptr) {
    own_thumbnails_ = std::make_unique<model::LibraryThumbnails>();
    services.thumbnails = own_thumbnails_.get();
  }
  if (services.colors == nullptr) {
    own_colors_ = std::make_unique<controls::QtColorChooser>(this);
    services.colors = own_colors_.get();
  }
  if (services.confirm == nullptr) {
    own_confirm_ = std::make_unique<render::QtStartPrintingPrompt>(this);
    services.confirm = own_confirm_.get();
  }
  if (services.progress == nullptr) {
    own_progress_ = std::make_unique<platform::QtProgressService>(this);
    services.progress = own_progress_.get();
  }
  if (services.previews == nullptr) {
    own_previews_ = std::make_unique<pages::QtPreviewRunner>(
        this, controls::DialogServices{services.messages, services.help, services.colors},
        &options_);
    services.previews = own_previews_.get();
  }
  if (services.dialogs == nullptr) {
    own_dialogs_ =
        std::make_unique<QtSheetDialogs>(this, services.messages, services.help, printers_);
    services.dialogs = own_dialogs_.get();
  }
  if (services.editors == nullptr) {
    editors::EditorServices editor_services;
    editor_services.dialogs = {services.messages, services.help, services.colors};
    editor_services.files = services.files;
    SheetDialogs* dialogs = services.dialogs;
    // The lambda captures the dialogs pointer by value, so it works only while that dialogs object
    // lives.
    editor_services.show_unit_exchange = [dialogs] { dialogs->ShowUnitExchange(); };
    editor_services.printer_settings = &printers_->Settings();
    own_editors_ = std::make_unique<pages::QtPropertyEditors>(this, editor_services);
    services.editors = own_editors_.get();
  }
}

void SheetMain::BuildPages(const SheetMainServices& services, render::PrinterList& printers) {
  page_services_.messages = services.messages;
  page_services_.files = services.files;
  page_services_.help = services.help;
  page_services_.fonts = services.fonts;
  page_services_.colors = services.colors;
  page_services_.confirm = services.confirm;
  page_services_.progress = services.progress;
  page_services_.previews = services.previews;
  page_services_.random = services.random;
  page_services_.editors = services.editors;
  page_services_.thumbnails = services.thumbnails;
  page_services_.options = &options_;
  page_services_.printers = &printers;
  page_services_.host = this;

  tabs_ = new QTabWidget(this);
  single_ = new pages::SheetMainPgSingle(page_services_, tabs_);
  multiple_ = new pages::SheetMainPgMultiple(page_services_, tabs_);
  news_ = new pages::SheetMainPgNews(services.news_address, tabs_);
  // slots_ lets KindAt turn a tab's widget into its kind. It lists the news page even while that
  // page is not a tab, and the format page is appended after it.
  slots_ = {{single_, pages::PageKind::kSingle},
            {multiple_, pages::PageKind::kMultiple},
            {news_, pages::PageKind::kNews}};
  // The news page is a tab only once the settings have been read.
  tabs_->addTab(single_, single_->TabCaption());
  tabs_->addTab(multiple_, multiple_->TabCaption());
  format_ = new pages::SheetMainPgFormat(page_services_, tabs_);
  slots_.push_back({format_, pages::PageKind::kFormat});
  tabs_->addTab(format_, format_->TabCaption());
  // A plain child of the tab widget until SetNewsPageShown adds it as a tab, so it is hidden until
  // then.
  news_->hide();
  // Connected after the tabs are added, so adding the first tab does not call PageActivated before
  // layout.
  connect(tabs_, &QTabWidget::currentChanged, this, &SheetMain::PageActivated);
}

void SheetMain::BuildButtons() {
  auto make = [this](const char* text, int id) {
    auto* button = new QPushButton(QString::fromLatin1(text), this);
    controls::SetControlId(button, id);
    // With neither autoDefault nor default, a focused button ignores Enter, which then reaches
    // keyPressEvent and the close-up.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
  };
  preview_ = make("Preview", kIdPreview);
  print_ = make("Print", kIdPrint);
  close_up_ = make("OK", kIdCloseUp);
  help_ = make("Help", kIdHelp);
  // Both start hidden; mousePressEvent uncovers the close-up button.
  close_up_->hide();
  help_->hide();
  connect(help_, &QPushButton::clicked, this, [this] { controller_->RunPolygonLibrary(); });
  connect(preview_, &QPushButton::clicked, this, [this] { controller_->PreviewOrPrint(false); });
  connect(print_, &QPushButton::clicked, this, [this] { controller_->PreviewOrPrint(true); });
  connect(close_up_, &QPushButton::clicked, this, [this] { controller_->ShowCloseUpGuarded(); });
}

void SheetMain::LayOut() {
  // At least 20 pixels, otherwise font height plus 6; a 16-pixel font gives 22.
  int menu_height = std::max(20, fontMetrics().height() + 6);
  int left = 0;
  for (int i = 0; i < kMenuItemCount; ++i) {
    menu_rects_[i] = QRect(left, 0, kMenuItemWidths[i], menu_height);
    // Captions sit left to right with 4-pixel gaps: widths 40 and 50 give rectangles starting at 0
    // and 44.
    left += kMenuItemWidths[i] + 4;
  }
  tabs_->adjustSize();
  // The tab area is at least the single page's size hint grown by 8 by 40 pixels.
  QSize tab_size = tabs_->sizeHint().expandedTo(single_->sizeHint() + QSize(8, 40));
  // The area starts 4 pixels from the left and 10 below the captions, leaving room for the two
  // frames paintEvent draws around it.
  tab_rect_ = QRect(QPoint(4, menu_height + 10), tab_size);
  tabs_->setGeometry(tab_rect_);

  // The column starts 8 pixels right of the tabs. A tab area from x 4 that is 400 wide ends at
  // 403, so the column starts at 412 and the sheet is 502 wide.
  int column_left = tab_rect_.right() + 1 + 8;
  int width = column_left + kButtonColumnWidth + 10;
  int height = tab_rect_.bottom() + 1 + 10;
  setFixedSize(width, height);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    // Centred horizontally, with a third of the spare height above the sheet and two thirds below.
    move(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 3);
  }

  int button_height = preview_->sizeHint().height() + 2;
  // Buttons start a third of the way down the tab area, 12 pixels apart; hidden buttons keep their
  // slots.
  int y = tab_rect_.top() + tab_rect_.height() / 3;
  for (QPushButton* button : {preview_, print_, close_up_, help_}) {
    button->setGeometry(column_left, y, kButtonColumnWidth, button_height);
    y += button_height + 12;
  }
}

int SheetMain::PageCount() const { return tabs_->count(); }

pages::PageWidget* SheetMain::WidgetAt(int index) const {
  // Null when the index has no tab or the tab is not a PageWidget.
  return qobject_cast<pages::PageWidget*>(tabs_->widget(index));
}

pages::MainPage& SheetMain::PageAt(int index) { return WidgetAt(index)->Page(); }

pages::PageKind SheetMain::KindAt(int index) const {
  pages::PageWidget* widget = WidgetAt(index);
  for (const Slot& slot : slots_) {
    if (slot.widget == widget) return slot.kind;
  }
  // A widget found in no slot, including null for a bad index, counts as the news page.
  return pages::PageKind::kNews;
}

int SheetMain::ActiveIndex() const { return tabs_->currentIndex(); }

void SheetMain::SetActiveIndex(int index) {
  // An index of -1 or past the last tab is ignored.
  if (index >= 0 && index < tabs_->count()) tabs_->setCurrentIndex(index);
}

void SheetMain::SetNewsPageShown(bool show) {
  // -1 while the news page is not a tab, so showing it twice or hiding it twice changes nothing.
  int at = tabs_->indexOf(news_);
  if (show && at < 0) {
    // The page loads when it is first looked at; the page in front stays in front.
    int remembered = tabs_->currentIndex();
    tabs_->addTab(news_, news_->TabCaption());
    news_->Navigate();
    tabs_->setCurrentIndex(remembered);
  } else if (!show && at >= 0) {
    // removeTab does not delete the widget; news_ stays a child of the tabs and can be added
    // again.
    tabs_->removeTab(at);
  }
}

void SheetMain::ApplyAlwaysOnTop(bool on) {
  // Changing the widget's flags would hide the sheet, and a hidden sheet leaves its modal run,
  // which ends the program. Once the sheet has a native window the flag goes to that window,
  // which keeps it shown, in place and at its size.
  if (QWindow* window = windowHandle()) {
    // Keeps windowFlags() in step with the native window without the widget re-creation that
    // setWindowFlags causes.
    overrideWindowFlags(on ? windowFlags() | Qt::WindowStaysOnTopHint
                           : windowFlags() & ~Qt::WindowStaysOnTopHint);
    window->setFlag(Qt::WindowStaysOnTopHint, on);
    return;
  }
  // With no native window yet, the flag is simply stored and takes effect when the window is
  // created.
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

void SheetMain::RepaintActivePage() {
  if (tabs_->count() == 0) return;
  PageAt(ActiveIndex()).SetRedrawFlag(true);
  tabs_->currentWidget()->repaint();
}

void SheetMain::UpdateButtons(pages::MainPage&) {
  // The buttons and the title always speak for the page in front. A page behind it reports too
  // when its project comes or goes (start-up reopens every page's last project before it brings
  // the last active page to the front, which may be the first page already in front), and its
  // state must not stay on show.
  if (ActiveIndex() < 0) return;
  pages::MainPage& shown = PageAt(ActiveIndex());
  // HasProject returns a number; any nonzero value means a project is open, and only then are
  // Preview and Print enabled.
  bool has_project = shown.HasProject() != 0;
  preview_->setEnabled(has_project);
  print_->setEnabled(has_project);
  SetTitle(shown.GetProjectPath());
}

void SheetMain::SetTitle(std::string_view path) {
  QString title = QStringLiteral("Vellumora");
  // The path "C:/a.prj" gives "Vellumora - C:/a.prj", and an empty path gives just "Vellumora";
  // the path is read as UTF-8.
  if (!path.empty()) title += QStringLiteral(" - ") + QString::fromUtf8(path.data(), path.size());
  setWindowTitle(title);
}

void SheetMain::PageActivated(int index) {
  // currentChanged sends -1 when the last tab is removed.
  if (index < 0 || index >= tabs_->count()) return;
  pages::MainPage& page = PageAt(index);
  // The flag makes the page redraw its content on the update below.
  page.SetRedrawFlag(true);
  UpdateButtons(page);
  tabs_->widget(index)->update();
}

// Builds the menu recursively. Each command action is paired with a copy of its entry in actions,
// so the QAction that exec returns can be mapped back to its entry. Submenus are parented to their
// menu and are deleted with it. Only checked entries are made checkable.
QMenu* SheetMain::BuildMenu(const std::vector<MenuEntry>& entries, QWidget* parent,
                            std::vector<std::pair<QAction*, MenuEntry>>* actions) {
  auto* menu = new QMenu(parent);
  for (const MenuEntry& entry : entries) {
    if (entry.separator) {
      menu->addSeparator();
    } else if (!entry.submenu.empty()) {
      QMenu* submenu = BuildMenu(entry.submenu, menu, actions);
      submenu->setTitle(QString::fromStdString(entry.text));
      submenu->setObjectName(QString::fromStdString(entry.text));
      menu->addMenu(submenu);
    } else {
      QAction* action = menu->addAction(MenuText(entry));
      action->setObjectName(QString::number(entry.id));
      action->setEnabled(entry.enabled);
      if (entry.checked) {
        action->setCheckable(true);
        action->setChecked(true);
      }
      actions->emplace_back(action, entry);
    }
  }
  return menu;
}

void SheetMain::PopupMenuItem(int item) {
  if (item < 0 || item >= kMenuItemCount) return;
  // While hot_item_ is set, paintEvent frames this caption. repaint paints at once, before exec
  // starts the menu's own loop.
  hot_item_ = item;
  repaint(menu_rects_[item]);
  // Shift is read from the keyboard now, since the controller may offer a different popup while it
  // is held.
  bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
  std::vector<std::pair<QAction*, MenuEntry>> actions;
  std::unique_ptr<QMenu> menu(BuildMenu(controller_->Popup(item, shift), this, &actions));
  menu->setObjectName(QString::fromLatin1(kMenuCaptions[item]));
  QAction* chosen = menu->exec(mapToGlobal(menu_rects_[item].bottomLeft() + QPoint(0, 1)));
  hot_item_ = -1;
  repaint(menu_rects_[item]);
  // Stays default-constructed when the menu is dismissed, because a null chosen action matches no
  // entry.
  MenuEntry command;
  for (const auto& [action, entry] : actions) {
    if (action == chosen) command = entry;
  }
  // The menu and its actions are deleted before the command runs; the command works from its own
  // copy of the entry.
  menu.reset();
  controller_->RunCommand(command);
}

void SheetMain::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Two nested frames, one and two pixels outside the tab area.
  FrameRect(painter, tab_rect_.adjusted(-1, -1, 1, 1), Qt::black, Qt::white);
  FrameRect(painter, tab_rect_.adjusted(-2, -2, 2, 2), Qt::black, Qt::white);
  painter.setPen(Qt::black);
  for (int i = 0; i < kMenuItemCount; ++i) {
    painter.setPen(Qt::black);
    painter.drawText(menu_rects_[i], Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromLatin1(kMenuCaptions[i]));
    if (i == hot_item_) {
      FrameRect(painter, menu_rects_[i].adjusted(0, 0, -1, -1), Qt::black, Qt::white);
    }
  }
}

void SheetMain::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  QPoint at = event->position().toPoint();
  for (int i = 0; i < kMenuItemCount; ++i) {
    if (menu_rects_[i].contains(at)) {
      PopupMenuItem(i);
      return;
    }
  }
  // The top right corner of the sheet uncovers the close-up button.
  if (at.y() < 5 && at.x() > width() - 5) close_up_->show();
}

void SheetMain::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // Escape previews instead of letting QDialog reject and close the sheet.
    case Qt::Key_Escape:
      event->accept();
      controller_->PreviewOrPrint(false);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      controller_->ShowCloseUpGuarded();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void SheetMain::closeEvent(QCloseEvent* event) {
  // Always ignored: the sheet ends only through done() in Finish, and after Finish any further
  // close request does nothing.
  event->ignore();
  if (finished_) return;
  if (controller_->ConfirmExit()) Finish();
}

void SheetMain::Finish() {
  // Set first, so a close request that arrives while the settings are written is ignored; the
  // settings are saved before done() ends the modal run.
  finished_ = true;
  controller_->SaveSettingsAtExit();
  done(QDialog::Accepted);
}

void SheetMain::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Each time the sheet becomes the active window, the page in front is marked for redraw and
  // repainted at once.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) RepaintActivePage();
}

}  // namespace vellumora::app
