/*
 * Maps the page's project commands to the subclass's New, Open, Save as, Close and Import methods
 * and turns their outcomes into status codes. It also keeps the four label image slots in step
 * with the project's Image records. A full load fills every slot and lists the files it could not
 * read, for a message now or once the event loop runs. A reload after an edit checks a single slot
 * and names an unreadable file only once in a row. Preview and close-up runs go through
 * services_.previews and answer 0 when that service is absent.
 */
#include "pages/ProjectPage.h"

#include <QTimer>
#include <optional>

#include "pages/MenuCommands.h"
#include "pages/PreviewRunner.h"
#include "pages/PropertyEditors.h"
#include "util/AllocationFailure.h"

namespace vellumora::pages {

// Save does nothing without a project. Save, Close and Import always answer kStatusOther. Any
// command not listed goes to OtherCommand, which answers -1 unless a page overrides it.
int ProjectPage::DoProjectCommand(int command, std::string& path) {
  switch (command) {
    case kCmdNew:
      return NewProject(path) ? kStatusNewDone : kStatusNewFailed;
    case kCmdOpen:
      return OpenProject(path) ? kStatusOpenDone : kStatusOpenFailed;
    case kCmdSaveAs:
      return SaveProjectAs(path) ? kStatusSaveAsDone : kStatusSaveAsFailed;
    case kCmdSave:
      if (HasProject()) SaveProject();
      return kStatusOther;
    case kCmdClose:
      CloseProject();
      return kStatusOther;
    case kCmdImportLabels:
      ImportLabels();
      return kStatusOther;
    default:
      return OtherCommand(command);
  }
}

int ProjectPage::OpenRecentProject(const std::string& path) {
  // The open runs with messages on, and its bool becomes the 1 or 0 that OpenRecentCommon expects.
  return OpenRecentCommon(
      *this, KindName(), path, *services_.messages,
      [this](const std::string& open_path) { return OpenByPath(open_path, true) ? 1 : 0; });
}

void ProjectPage::ReloadImage(const model::Image& image) {
  // The record is found by its address among the project's images. A record from elsewhere gives a
  // negative index and reloads no slot, but the live preview is still repainted.
  const int index = ProjectBase().common.IndexOfImage(&image);
  if (index >= 0) {
    label_images_.Reload(index, ProjectBase().common.images);
    TellIfUnreadable(index);
  }
  RepaintLivePreview();
}

bool ProjectPage::EditImage(int index, int project_kind, const ImageReload& reload) {
  model::Image* image = ProjectBase().common.GetImage(index);
  // Nothing opens without an editor service or when GetImage finds no record at that index.
  if (services_.editors == nullptr || image == nullptr) return false;
  // The preview reloads the edited image into this page's slots.
  return services_.editors->EditImage(*image, project_kind, index,
                                      [this, index, reload](const model::Image& edited) {
                                        // The reload runs after each write of the record. The slot
                                        // is checked after it, so an unreadable file is named
                                        // while the editor is still open.
                                        if (reload) reload(edited);
                                        TellIfUnreadable(index);
                                      });
}

void ProjectPage::LoadImages() {
  // The old pictures go before the new ones are read.
  FreeImages();
  // The returned list holds the unreadable files that TellUnreadableImages and
  // TellUnreadableImagesLater name.
  unreadable_images_ = LoadProjectImages(label_images_, ProjectBase().common.images);
}

void ProjectPage::FreeImages() {
  FreeProjectImages(label_images_);
  unreadable_images_.clear();
  // Clearing reload_told_ lets the next failed reload name its file again, even when it is the
  // file named last.
  reload_told_.clear();
}

void ProjectPage::TellIfUnreadable(int index) {
  const model::Image* image = ProjectBase().common.GetImage(index);
  // A missing record, a record that names no bitmap, or a slot that did load all reset the
  // remembered file. For example, an unreadable file, then a readable one, then the same
  // unreadable file gives two messages.
  if (image == nullptr || !render::NamesBitmapFile(*image) || !label_images_.At(index).IsNull()) {
    reload_told_.clear();
    return;
  }
  const std::string path = image->GetFullPath();
  // Two writes in a row that leave the same unreadable file show the message once: the first
  // stores the path and the second returns here.
  if (path == reload_told_) return;
  reload_told_ = path;
  services_.messages->Show(render::UnreadableImagesMessage(KindName(), GetProjectPath(), {path}),
                           util::kMessageCaption, util::MessageButtons::Ok,
                           util::MessageIcon::Warning);
}

void ProjectPage::TellUnreadableImages() const {
  if (unreadable_images_.empty()) return;
  services_.messages->Show(
      render::UnreadableImagesMessage(KindName(), GetProjectPath(), unreadable_images_),
      util::kMessageCaption, util::MessageButtons::Ok, util::MessageIcon::Warning);
}

void ProjectPage::TellUnreadableImagesLater() {
  if (unreadable_images_.empty()) return;
  // The zero delay defers the call to the event loop, and later_ as context drops it if the page
  // goes first. The captured path keeps the message from appearing over a project opened in
  // between.
  QTimer::singleShot(0, &later_, [this, path = GetProjectPath()] {
    if (HasProject() && GetProjectPath() == path) TellUnreadableImages();
  });
}

int ProjectPage::RunPreview(const char* caption, const PreviewedLayout& layout) {
  if (services_.previews == nullptr) return 0;
  // This page can launch the image editor only when an editor service exists.
  ImageEditLauncher* editor = services_.editors != nullptr ? this : nullptr;
  // An image edited in the preview is reloaded into the page's slots there.
  bool changed = services_.previews->RunPreview(caption, label_images_, layout, editor);
  if (changed) SetModifiedFlag(true);
  // Repainting comes after the run, because edits in the preview may have reloaded the slots. The
  // answer is 1 whether or not anything changed.
  RepaintLivePreview();
  return 1;
}

render::SheetGrid ProjectPage::CurrentSheet() {
  // Without printers the grid is default-constructed, which EditTraceSF's callers treat as
  // unknown.
  if (services_.printers == nullptr) return {};
  return render::SheetGrid::Of(render::PaperSetup::Fill(*services_.printers), ProjectBase().place);
}

int ProjectPage::WithinMemory(const std::function<int()>& run) {
  // An empty optional means an allocation failed during the run; any other result is passed
  // straight back.
  if (const std::optional<int> ran = util::UnlessAllocationFails(run)) return *ran;
  services_.messages->Show(kNoMemoryToPreview, util::kMessageCaption, util::MessageButtons::Ok,
                           util::MessageIcon::Warning);
  return 0;
}

int ProjectPage::RunCloseUp(const PreviewedLayout& layout) {
  if (services_.previews == nullptr) return 0;
  // The close-up gets the slots read-only and cannot edit images, so nothing marks the page
  // modified.
  services_.previews->RunCloseUp(label_images_, layout);
  return 1;
}

}  // namespace vellumora::pages
