/*
 * Carries out the main sheet's menu commands and settings round-trips between the SheetView, its
 * pages, the settings file and the dialogs. A fresh SettingsFile is opened for each operation
 * rather than one being held open. LoadSettingsAtOpen sets settings_loaded_, and
 * SaveSettingsAtExit writes only when that flag is set. A chosen menu entry goes first to the
 * active page as a project command, which may update a recent list, and then to the sheet's own
 * command switch.
 */
#include "app/SheetController.h"

#include "app/DefaultApplication.h"
#include "app/SheetDialogs.h"
#include "app/SheetView.h"
#include "app/UpdateCheck.h"
#include "controls/FileNames.h"
#include "controls/ProjectQuestions.h"
#include "pages/MenuCommands.h"
#include "settings/SettingsFile.h"
#include "util/Paths.h"

namespace vellumora::app {
namespace {

using pages::PageKind;

// Both ends are inclusive.
bool IsRecentCommand(int id) { return id >= pages::kCmdRecentFirst && id <= pages::kCmdRecentLast; }

}  // namespace

SheetController::SheetController(SheetView& view, settings::AppOptions& options,
                                 settings::PrinterSettings& printer, const SheetServices& services)
    : view_(view), options_(options), printer_(printer), services_(services) {
  // Only open_document and today get defaults; messages and files are later dereferenced without a
  // check, so the caller must supply them.
  if (!services_.open_document) services_.open_document = OpenWithDefaultApplication;
  if (!services_.today) services_.today = TodayDayNumber;
}

pages::MainPage& SheetController::ActivePage() { return view_.PageAt(view_.ActiveIndex()); }

PageKind SheetController::ActiveKind() const { return view_.KindAt(view_.ActiveIndex()); }

void SheetController::LoadSettingsAtOpen() {
  settings::SettingsFile settings;
  if (!settings.CreateOrOpen()) {
    // The sheet runs on the defaults; told once, here, and nothing is saved at exit.
    options_ = settings::AppOptions();
    printer_ = settings::PrinterSettings();
    services_.messages->Show(kSettingsNotKept + settings.LastError(), util::kMessageCaption,
                             util::MessageButtons::Ok, util::MessageIcon::Warning);
    return;
  }
  settings_loaded_ = true;
  // Options load before the pages reopen their projects, and always-on-top is applied from the
  // loaded value.
  settings.LoadGlobalGeneral(options_, printer_);
  for (int i = 0; i < view_.PageCount(); ++i) view_.PageAt(i).ReopenLastProject(settings);
  view_.ApplyAlwaysOnTop(options_.AlwaysOnTop != 0);
  // The news page is switched on at every open, whatever was stored.
  options_.ShowNewsPage = 1;
  view_.SetNewsPageShown(true);
  view_.SetActiveIndex(settings.LoadMainLastPage(view_.PageCount()));
}

void SheetController::SaveSettingsAtExit() {
  // Settings that start-up did not read are never written over with the defaults.
  if (!settings_loaded_) return;
  settings::SettingsFile settings;
  bool saved = settings.OpenExisting();
  if (saved) {
    saved = settings.SaveGlobalGeneral(options_, printer_);
    for (int i = 0; i < view_.PageCount(); ++i) view_.PageAt(i).StoreLastProject(settings);
    // SaveMainLastPage is called before && so the last page is stored even when the general save
    // failed. The pages' StoreLastProject results are not counted in saved.
    saved = settings.SaveMainLastPage(view_.ActiveIndex()) && saved;
  }
  if (!saved) {
    services_.messages->Show(kSettingsNotSaved + settings::SettingsFilePath(false),
                             util::kMessageCaption, util::MessageButtons::Ok,
                             util::MessageIcon::Warning);
  }
}

bool SheetController::ConfirmExit() {
  // Modified pages are collected first so the user is asked only once for all of them.
  std::vector<int> modified;
  for (int i = 0; i < view_.PageCount(); ++i) {
    if (view_.PageAt(i).IsModified()) modified.push_back(i);
  }
  if (modified.empty()) return true;
  util::MessageResult answer =
      services_.messages->Show(kSaveBeforeExit, util::kMessageCaption,
                               util::MessageButtons::YesNoCancel, util::MessageIcon::Question);
  if (answer == util::MessageResult::Cancel) return false;
  // "No" exits without saving. "Yes" saves in page order and stops at the first failure, so later
  // pages are not tried.
  if (answer == util::MessageResult::Yes) {
    // A page that could not be saved has said so; closing now would lose its changes.
    for (int index : modified) {
      if (!view_.PageAt(index).SaveProject()) return false;
    }
  }
  return true;
}

std::vector<MenuEntry> SheetController::Popup(int popup, bool shift_held) const {
  MenuContext context;
  context.page = ActiveKind();
  context.has_project = view_.PageAt(view_.ActiveIndex()).HasProject() != 0;
  context.always_on_top = options_.AlwaysOnTop != 0;
  context.shift_held = shift_held;
  // The settings file is read each time a popup opens. If it cannot be opened, recent stays empty
  // and Recent shows the "Empty" placeholder.
  settings::SettingsFile settings;
  if (settings.OpenExisting()) {
    if (popup == 0) {
      settings.ReadRecentList(RecentKindOf(context.page), context.recent, options_.MaxRecentCount);
    } else if (popup == 2) {
      context.last_document = settings.LoadLastDocument();
    }
  }
  return BuildPopup(popup, context);
}

void SheetController::RunCommand(const MenuEntry& chosen) {
  // Separators and placeholders carry id 0 and do nothing.
  if (chosen.id == 0) return;
  if (IsRecentCommand(chosen.id)) {
    OpenRecent(chosen.path);
    return;
  }
  std::string path;
  int status = ActivePage().DoProjectCommand(chosen.id, path);
  // A positive status names a recent-list change: odd adds the path and even removes it, so 1 adds
  // and 2 removes. RunSheetCommand then runs for every command, whether or not the page handled
  // it.
  if (status > 0) UpdateRecentList(RecentKindOf(ActiveKind()), status % 2 == 1, path);
  RunSheetCommand(chosen);
}

void SheetController::RunCommand(int command) {
  MenuEntry entry;
  entry.id = command;
  RunCommand(entry);
}

void SheetController::OpenRecent(const std::string& path) {
  PageKind kind = ActiveKind();
  int result = ActivePage().OpenRecentProject(path);
  // The news page opens nothing; its answer says nothing about the project.
  if (result < 0 || kind == PageKind::kNews) return;
  // A zero result passes add false, taking the path off the list; a negative result changes
  // nothing.
  UpdateRecentList(RecentKindOf(kind), result != 0, path);
}

void SheetController::UpdateRecentList(int recent_kind, bool add, const std::string& path) {
  settings::SettingsFile settings;
  // The stored list is kept to the configured length, so the file cannot grow without end.
  if (settings.OpenExisting()) {
    settings.UpdateRecentList(recent_kind, add ? 1 : 0, path, options_.MaxRecentCount);
  }
}

void SheetController::RunSheetCommand(const MenuEntry& chosen) {
  SheetDialogs* dialogs = services_.dialogs;
  switch (chosen.id) {
    case pages::kCmdHelpContents:
      util::ShowHelpTopic(services_.help, "about/about.htm");
      break;
    case pages::kCmdGeneralOptions:
      if (dialogs != nullptr && dialogs->RunGeneralOptions(options_)) {
        view_.SetNewsPageShown(options_.ShowNewsPage != 0);
        view_.RepaintActivePage();
      }
      break;
    case pages::kCmdUnitExchange:
      if (dialogs != nullptr) dialogs->ShowUnitExchange();
      break;
    case pages::kCmdSetupPrinter:
      if (dialogs != nullptr) dialogs->RunSetupPrinter();
      break;
    case pages::kCmdInPlaceHelp:
      util::ShowHelpTopic(services_.help, InPlaceHelpTopic());
      break;
    case pages::kCmdGetStart:
      util::ShowHelpTopic(services_.help, "project/getstart.htm");
      break;
    case pages::kCmdAbout:
      if (dialogs != nullptr) dialogs->RunAbout();
      break;
    case pages::kCmdAlwaysOnTop:
      // Only the in-memory option changes here; it reaches the file through SaveGlobalGeneral at
      // exit.
      options_.AlwaysOnTop = options_.AlwaysOnTop != 0 ? 0 : 1;
      view_.ApplyAlwaysOnTop(options_.AlwaysOnTop != 0);
      break;
    case pages::kCmdTestSize:
      if (dialogs != nullptr) dialogs->RunRecordSize();
      break;
    case pages::kCmdDeviceCapabilities:
      if (dialogs != nullptr) dialogs->RunDeviceCapabilities();
      break;
    case pages::kCmdPrintingImage:
      if (dialogs != nullptr) dialogs->RunPrintingImage();
      break;
    case pages::kCmdOpenDocument:
      OpenDocument();
      break;
    case pages::kCmdLastDocument:
      // No settings file is passed, so reopening the last document does not write it again.
      OpenDocumentPath(chosen.path, nullptr);
      break;
    case pages::kCmdHome:
      if (dialogs != nullptr) dialogs->OpenHomePage();
      break;
    case pages::kCmdResaveImages:
      if (dialogs != nullptr) dialogs->RunResaveImages();
      break;
    case pages::kCmdLiveUpdate:
      CheckForUpdates(false);
      break;
    default:
      break;
  }
}

std::string SheetController::InPlaceHelpTopic() const {
  switch (ActiveKind()) {
    case PageKind::kSingle:
      return "project/single/single.htm";
    case PageKind::kMultiple:
      return "project/multiple/multiple.htm";
    case PageKind::kFormat:
      return "project/format/format.htm";
    default:
      return "about/about.htm";
  }
}

void SheetController::PreviewOrPrint(bool to_printer) {
  render::PaperSetup paper = render::PaperSetup::Fill(printer_);
  // The paper is filled from the printer settings each time, so setup changes apply to the next
  // preview.
  if (PaperAllowsRun(paper, kNoProjectToPreview)) ActivePage().PrintProject(paper, to_printer);
}

void SheetController::ShowCloseUpGuarded() {
  render::PaperSetup paper = render::PaperSetup::Fill(printer_);
  if (PaperAllowsRun(paper, kNoProjectForCloseUp)) ActivePage().ShowCloseUp(paper);
}

bool SheetController::PaperAllowsRun(const render::PaperSetup& paper,
                                     const char* no_project_message) {
  // Checks run in order: project present, offsets not negative, sizes positive; the first failure
  // ends the run.
  if (!ActivePage().HasProject()) {
    ShowMessage(no_project_message);
    return false;
  }
  if (paper.offset_left < 0 || paper.offset_top < 0) {
    util::MessageResult answer =
        services_.messages->Show(kNegativeUnprintable, util::kMessageCaption,
                                 util::MessageButtons::YesNo, util::MessageIcon::Question);
    // Even after "Yes" opens printer setup, this run is cancelled; the user must start it again.
    if (answer == util::MessageResult::Yes && services_.dialogs != nullptr) {
      services_.dialogs->RunSetupPrinter();
    }
    return false;
  }
  // Written as "not (positive)" so that a size that is not a number is refused too.
  if (!(paper.paper_width > 0) || !(paper.paper_height > 0)) {
    ShowMessage(kPaperNotPositive);
    return false;
  }
  return true;
}

void SheetController::RunPolygonLibrary() {
  if (services_.dialogs != nullptr) services_.dialogs->RunPolygonLibrary();
}

void SheetController::OpenDocument() {
  settings::SettingsFile settings;
  bool open = settings.OpenExisting();
  // The dialog starts in the folder of the last opened document, or at an empty folder when none
  // is stored or the file could not be opened.
  std::string last = open ? settings.LoadLastDocument() : std::string();
  controls::FileDialogRequest request;
  request.kind = controls::FileDialogKind::kOpen;
  request.title = "Open";
  request.filter = kDocumentFilter;
  request.initial_folder = util::NativePath(util::FolderOfPath(last));
  controls::FileDialogResult chosen = services_.files->Run(request);
  if (!chosen.accepted) return;
  if (controls::GuardAppDirectory(chosen.path, *services_.messages)) return;
  // The last document is remembered only if the settings file opened.
  OpenDocumentPath(chosen.path, open ? &settings : nullptr);
}

void SheetController::OpenDocumentPath(const std::string& path, settings::SettingsFile* settings) {
  // The default application is chosen by the file's extension, so a name without one cannot be
  // matched.
  if (controls::FileExtensionOf(path).empty()) {
    ShowMessage(kCannotOpenDocument);
    return;
  }
  // The path is stored only when the launcher reports that the application started.
  if (services_.open_document(path) && settings != nullptr) settings->SaveLastDocument(path);
}

void SheetController::CheckForUpdates(bool automatic) {
  settings::SettingsFile settings;
  // Without a settings file the check is skipped silently.
  if (!settings.OpenExisting()) return;
  SheetDialogs* dialogs = services_.dialogs;
  app::CheckForUpdates(settings, automatic, services_.today(),
                       [dialogs](int32_t days, bool is_automatic, bool& auto_prompt) {
                         // The dialogs pointer is captured by value; without dialogs the callback
                         // answers false.
                         return dialogs != nullptr &&
                                dialogs->RunLiveUpdate(days, is_automatic, auto_prompt);
                       });
}

void SheetController::ShowMessage(const char* text) const {
  // Plain information messages use no icon.
  services_.messages->Show(text, util::kMessageCaption, util::MessageButtons::Ok,
                           util::MessageIcon::None);
}

}  // namespace vellumora::app
