#include "pages/ProjectPage.h"

#include <QTimer>

#include "model/ImageBitmaps.h"
#include "pages/MenuCommands.h"
#include "pages/PreviewRunner.h"
#include "pages/PropertyEditors.h"

namespace vellumora::pages {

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
  return OpenRecentCommon(
      *this, KindName(), path, *services_.messages,
      [this](const std::string& open_path) { return OpenByPath(open_path, true) ? 1 : 0; });
}

void ProjectPage::ReloadImage(const model::Image& image) {
  model::LoadImageBitmap(image, images_, ProjectBase().common.images);
  RefreshLabelImages();
  RepaintLivePreview();
}

bool ProjectPage::EditImage(int index, int project_kind, const ImageReload& reload) {
  model::Image* image = ProjectBase().common.GetImage(index);
  if (services_.editors == nullptr || image == nullptr) return false;
  return services_.editors->EditImage(*image, project_kind, index, reload);
}

void ProjectPage::LoadImages() {
  unreadable_images_ = LoadProjectImages(images_, ProjectBase().common.images);
  RefreshLabelImages();
}

void ProjectPage::FreeImages() {
  FreeProjectImages(images_);
  unreadable_images_.clear();
  RefreshLabelImages();
}

void ProjectPage::TellUnreadableImages() const {
  if (unreadable_images_.empty()) return;
  services_.messages->Show(
      UnreadableImagesMessage(KindName(), GetProjectPath(), unreadable_images_),
      util::kMessageCaption, util::MessageButtons::Ok, util::MessageIcon::Warning);
}

void ProjectPage::TellUnreadableImagesLater() {
  if (unreadable_images_.empty()) return;
  QTimer::singleShot(0, &later_, [this, path = GetProjectPath()] {
    if (HasProject() && GetProjectPath() == path) TellUnreadableImages();
  });
}

std::string UnreadableImagesMessage(std::string_view kind, std::string_view project_path,
                                    const std::vector<std::string>& files) {
  const bool one = files.size() == 1;
  std::string text = one ? "Can not read the image file\n" : "Can not read the image files\n";
  for (const std::string& file : files) text += file + "\n";
  text += "of the " + std::string(kind) + " project " + std::string(project_path) + ".\n";
  text += one ? "The labels are shown and printed without it until the file can be read."
              : "The labels are shown and printed without them until the files can be read.";
  return text;
}

void ProjectPage::RefreshLabelImages() {
  label_images_ = render::LabelImageSet(images_, ProjectBase().common.images);
}

int ProjectPage::RunPreview(const char* caption, const PreviewedLayout& layout) {
  if (services_.previews == nullptr) return 0;
  ImageEditLauncher* editor = services_.editors != nullptr ? this : nullptr;
  bool changed = services_.previews->RunPreview(caption, images_, layout, editor);
  // An image edited in the preview was reloaded into the page's slots there.
  RefreshLabelImages();
  if (changed) SetModifiedFlag(true);
  RepaintLivePreview();
  return 1;
}

render::SheetGrid ProjectPage::CurrentSheet() {
  if (services_.printers == nullptr) return {};
  return render::SheetGrid::Of(render::PaperSetup::Fill(*services_.printers), ProjectBase().place);
}

int ProjectPage::RunCloseUp(const PreviewedLayout& layout) {
  if (services_.previews == nullptr) return 0;
  services_.previews->RunCloseUp(images_, layout);
  return 1;
}

}  // namespace vellumora::pages
