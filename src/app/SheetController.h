#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/MenuModel.h"
#include "controls/FileDialogService.h"
#include "pages/MainPage.h"
#include "pages/PageKind.h"
#include "render/printers/PaperSetup.h"
#include "settings/AppOptions.h"
#include "settings/PrinterSettings.h"
#include "util/HelpService.h"
#include "util/MessageBoxService.h"

namespace vellumora::settings {
class SettingsFile;
}

namespace vellumora::app {

class SheetDialogs;
class SheetView;

// What the sheet asks the user and the desktop through. open_document starts the desktop's
// application for a document (true when it started); today gives the update check's day number.
struct SheetServices {
  util::MessageBoxService* messages = nullptr;
  controls::FileDialogService* files = nullptr;
  util::HelpService* help = nullptr;
  SheetDialogs* dialogs = nullptr;
  std::function<bool(const std::string& path)> open_document;
  std::function<int32_t()> today;
};

// The main sheet's rules apart from its window: the menus and their commands, the recent
// projects, the settings read when the sheet opens and written when it closes, the exit
// question, documents and the update check. It drives the pages only through MainPage.
class SheetController {
 public:
  static constexpr const char* kSaveBeforeExit = "Save change before exit?";
  static constexpr const char* kCannotOpenDocument = "Can not open the file.";
  static constexpr const char* kNoProjectToPreview =
      "Please create or open a project for previewing";
  static constexpr const char* kNoProjectForCloseUp = "No project for previewing";
  static constexpr const char* kNegativeUnprintable =
      "Unprintable area can not be nagtive value,\nplease set it properly,\nDo you want to "
      "setup it now?";
  static constexpr const char* kPaperNotPositive =
      "Paper size must be positive value,\nplease set it properly on 'Printer and paper "
      "dialog'.";
  static constexpr const char* kSettingsNotKept =
      "Settings can not be kept, Vellumora runs with its defaults:\n";
  static constexpr const char* kSettingsNotSaved = "Settings could not be saved completely:\n";
  static constexpr const char* kDocumentFilter =
      "MS doc file (*.doc)|*.doc|Text file (*.txt)|*.txt|all file (*.*)|*.*||";

  SheetController(SheetView& view, settings::AppOptions& options,
                  settings::PrinterSettings& printer, const SheetServices& services);

  // The settings when the sheet opens: the general options, each project page's last project,
  // always-on-top, the news page and the page active at the last exit. Without a settings file
  // the sheet keeps its defaults.
  void LoadSettingsAtOpen();
  // The same when the sheet closes, into the existing settings file only.
  void SaveSettingsAtExit();
  // Asks "Save change before exit?" when a page is modified and saves those pages on Yes.
  // True when the sheet may close; Cancel, and a save that failed, keep it open.
  bool ConfirmExit();

  // The popup of a menu-bar item as it shows for the active page now.
  std::vector<MenuEntry> Popup(int popup, bool shift_held) const;
  // A command chosen from a popup (0: dismissed). Project commands go to the active page
  // first; the sheet then carries out its own.
  void RunCommand(const MenuEntry& chosen);
  void RunCommand(int command);
  // A recent project: the active page opens it; the list follows the outcome.
  void OpenRecent(const std::string& path);

  // "Preview" (Escape too) and "Print": the paper of the printer settings, checked, then the
  // active page's print operation.
  void PreviewOrPrint(bool to_printer);
  // The hidden OK button (Enter too): the same checks, then the active page's close-up.
  void ShowCloseUpGuarded();

  // The sheet's hidden Help button: the polygon library, filling no border.
  void RunPolygonLibrary();

  void OpenDocument();
  // settings: where to note the document as the last one (none: not noted).
  void OpenDocumentPath(const std::string& path, settings::SettingsFile* settings);
  void CheckForUpdates(bool automatic);

  // The help topic of the active page.
  std::string InPlaceHelpTopic() const;

  pages::MainPage& ActivePage();
  pages::PageKind ActiveKind() const;

 private:
  void RunSheetCommand(const MenuEntry& chosen);
  // The checks before a preview, print or close-up; true when the page may go on.
  bool PaperAllowsRun(const render::PaperSetup& paper, const char* no_project_message);
  void UpdateRecentList(int recent_kind, bool add, const std::string& path);
  void ShowMessage(const char* text) const;

  SheetView& view_;
  settings::AppOptions& options_;
  settings::PrinterSettings& printer_;
  SheetServices services_;
  // Whether start-up read the settings file; only then does the exit write it.
  bool settings_loaded_ = false;
};

}  // namespace vellumora::app
