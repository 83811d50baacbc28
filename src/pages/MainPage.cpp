/*
 * Helpers shared by the project pages: loading and freeing label images, the same-project test,
 * and the save question that gates a change of project.
 */
#include "pages/MainPage.h"

#include "controls/ProjectQuestions.h"
#include "model/ProjectFileIo.h"

namespace vellumora::pages {

std::vector<std::string> LoadProjectImages(render::LabelImageSet& label_images,
                                           std::span<const model::Image, 4> images) {
  return label_images.Load(images);
}

void FreeProjectImages(render::LabelImageSet& label_images) { label_images.Clear(); }

bool IsOpenProject(const MainPage& page, const std::string& path) {
  return page.HasProject() && model::SameFilePath(page.GetProjectPath(), path);
}

bool SaveChangesFirst(MainPage& page, std::string_view kind, util::MessageBoxService& messages) {
  // Any answer other than Yes or No, such as Cancel, stops the caller, and so does a Yes whose
  // save fails.
  switch (controls::ConfirmSaveProject(kind, messages, page.IsModified() != 0)) {
    case util::MessageResult::Yes:
      return page.SaveProject() != 0;
    case util::MessageResult::No:
      return true;
    default:
      return false;
  }
}

}  // namespace vellumora::pages
