#include "pages/MainPage.h"

#include <algorithm>
#include <utility>

#include "controls/ProjectQuestions.h"
#include "model/ImageBitmaps.h"
#include "model/ProjectFileIo.h"
#include "util/FixedText.h"

namespace vellumora::pages {

std::vector<std::string> LoadProjectImages(std::span<util::Dib, 4> slots,
                                           std::span<const model::Image, 4> images) {
  std::vector<std::string> unreadable;
  for (const model::Image& image : images) {
    if (model::LoadImageBitmap(image, slots, images) || image.used == 0 ||
        util::FixedTextLength(image.file_name) == 0) {
      continue;
    }
    std::string path = image.GetFullPath();
    if (std::find(unreadable.begin(), unreadable.end(), path) == unreadable.end()) {
      unreadable.push_back(std::move(path));
    }
  }
  return unreadable;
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
