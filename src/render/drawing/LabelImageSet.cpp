#include "render/drawing/LabelImageSet.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <utility>

#include "model/ProjectFileIo.h"
#include "util/FixedText.h"

namespace vellumora::render {
namespace {

// The colours a slot makes transparent, as the conversion compares them (red, green and blue),
// sorted and each once, so that slots asking for the same ones are found alike.
std::vector<ColorRef> TransparencyKey(const model::Image& record) {
  std::vector<ColorRef> key;
  for (ColorRef color : TransparentColorsOf(record)) key.push_back(color & 0xFFFFFF);
  std::sort(key.begin(), key.end());
  key.erase(std::unique(key.begin(), key.end()), key.end());
  return key;
}

// The slots whose records ask for the bitmap of that file, in slot order.
std::vector<int> SlotsNaming(const std::string& path,
                             std::span<const model::Image, LabelImageSet::kCount> records) {
  std::vector<int> named;
  for (int j = 0; j < LabelImageSet::kCount; ++j) {
    if (NamesBitmapFile(records[j]) && model::SameFilePath(records[j].GetFullPath(), path))
      named.push_back(j);
  }
  return named;
}

}  // namespace

LabelImageSet::LabelImageSet(std::span<const util::Dib, kCount> dibs,
                             std::span<const model::Image, kCount> images) {
  for (int i = 0; i < kCount; ++i) {
    if (!dibs[i].Empty())
      images_[i] = DeviceImage::FromDib(dibs[i], TransparentColorsOf(images[i]));
  }
}

std::vector<std::string> LabelImageSet::Load(std::span<const model::Image, kCount> records) {
  Clear();
  std::vector<std::string> unreadable;
  std::array<bool, kCount> done{};
  for (int i = 0; i < kCount; ++i) {
    if (done[i] || !NamesBitmapFile(records[i])) continue;
    const std::string path = records[i].GetFullPath();
    const std::vector<int> slot_numbers = SlotsNaming(path, records);
    for (int slot : slot_numbers) done[slot] = true;
    if (!LoadFile(path, slot_numbers, records) &&
        std::find(unreadable.begin(), unreadable.end(), path) == unreadable.end()) {
      unreadable.push_back(path);
    }
  }
  return unreadable;
}

bool LabelImageSet::Reload(int i, std::span<const model::Image, kCount> records) {
  if (i < 0 || i >= kCount) return true;
  images_[i] = DeviceImage();
  if (!NamesBitmapFile(records[i])) return true;
  const std::string path = records[i].GetFullPath();
  // The other slots' hold on the old picture goes first, so that the old and the new one are
  // never held together.
  const std::vector<int> slot_numbers = SlotsNaming(path, records);
  for (int slot : slot_numbers) images_[slot] = DeviceImage();
  return LoadFile(path, slot_numbers, records);
}

bool LabelImageSet::LoadFile(const std::string& path, std::span<const int> slot_numbers,
                             std::span<const model::Image, kCount> records) {
  const auto fail = [&] {
    for (int slot : slot_numbers) images_[slot] = DeviceImage();
    return false;
  };
  try {
    DeviceImage picture = DeviceImage::FromBitmapFile(path);
    if (picture.IsNull()) return false;
    // Only the colours that occur change the picture: slots whose colours differ in others
    // alone draw it alike.
    std::vector<std::vector<ColorRef>> keys;
    std::vector<ColorRef> asked;
    for (int slot : slot_numbers) {
      keys.push_back(TransparencyKey(records[slot]));
      asked.insert(asked.end(), keys.back().begin(), keys.back().end());
    }
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    const std::vector<ColorRef> present = picture.ColorsIn(asked);
    // Slots that make none of them transparent draw the picture as it is; the others are
    // grouped by the colours they make transparent, one conversion a group.
    std::vector<std::pair<std::vector<ColorRef>, std::vector<int>>> groups;
    bool picture_shown = false;
    for (size_t k = 0; k < slot_numbers.size(); ++k) {
      const int slot = slot_numbers[k];
      std::vector<ColorRef> key;
      std::set_intersection(keys[k].begin(), keys[k].end(), present.begin(), present.end(),
                            std::back_inserter(key));
      if (key.empty()) {
        images_[slot] = picture;
        picture_shown = true;
        continue;
      }
      auto group = std::find_if(groups.begin(), groups.end(),
                                [&](const auto& known) { return known.first == key; });
      if (group == groups.end()) {
        groups.emplace_back(std::move(key), std::vector<int>{slot});
      } else {
        group->second.push_back(slot);
      }
    }
    for (size_t g = 0; g < groups.size(); ++g) {
      // The last conversion works on the file's picture itself when no slot shows it as it is.
      const bool last = g + 1 == groups.size();
      DeviceImage converted = DeviceImage::WithTransparentColors(
          last && !picture_shown ? std::move(picture) : picture, groups[g].first);
      if (converted.IsNull()) return fail();
      for (int slot : groups[g].second) images_[slot] = converted;
    }
    return true;
  } catch (const std::bad_alloc&) {
    return fail();
  }
}

void LabelImageSet::Clear() {
  for (DeviceImage& image : images_) image = DeviceImage();
}

const DeviceImage& LabelImageSet::At(int i) const {
  static const DeviceImage kNone;
  return i >= 0 && i < kCount ? images_[i] : kNone;
}

bool NamesBitmapFile(const model::Image& image) {
  return image.used != 0 && util::FixedTextLength(image.file_name) != 0;
}

std::span<const util::ColorRef> TransparentColorsOf(const model::Image& image) {
  if (image.transparent == 0) return {};
  return std::span<const util::ColorRef>(image.transparent_colors,
                                         static_cast<size_t>(image.CountTransparentColors()));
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

}  // namespace vellumora::render
