#include "pages/MainPage.h"

#include "controls/ProjectQuestions.h"
#include "model/ImageBitmaps.h"
#include "model/ProjectFileIo.h"

namespace vellumora::pages {

void LoadProjectImages(std::span<util::Dib, 4> slots, std::span<const model::Image, 4> images) {
  for (const model::Image& image : images) model::LoadImageBitmap(image, slots, images);
}

void FreeProjectImages(std::span<util::Dib, 4> slots) {
  for (util::Dib& slot : slots) slot.Clear();
}

bool IsOpenProject(const MainPage& page, const std::string& path) {
  return page.HasProject() && model::SameFilePath(page.GetProjectPath(), path);
}

bool SaveChangesFirst(MainPage& page, std::string_view kind, util::MessageBoxService& messages) {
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
