#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imagelib/ImageFormat.h"
#include "settings/SettingsGroups.h"

namespace vellumora::tools {

// The re-saver's choices as its controls hold them. A new object holds the dialog's presets;
// the remembered settings replace them when the dialog opens.
struct ResaveOptions {
  static constexpr int32_t kAsIndex = 0;
  static constexpr int32_t kAsOriginal = 1;
  static constexpr int32_t kSaveBmp = 0;
  static constexpr int32_t kSaveGif = 1;

  int32_t naming = kAsIndex;
  bool type_bmp = true;
  bool type_ico = true;
  bool type_jpg = true;
  bool type_gif = true;
  bool include_sub_folders = true;
  bool type_j2k = false;
  bool type_png = false;
  bool type_wbmp = false;
  bool type_wmf = false;
  bool clear_target = true;
  bool group_by_size = true;
  bool add_source_folder = false;
  int32_t saving_type = -1;  // -1 until the settings are loaded: no choice shown
  bool add_sub_folder = false;
  int32_t start_index = 0;
  int32_t max_height = 0;
  int32_t max_width = 0;
  int32_t min_height = 0;
  int32_t min_width = 0;
  bool visible_when_saving = false;

  friend bool operator==(const ResaveOptions&, const ResaveOptions&) = default;
};

// The options from the two remembered groups, and back (folders are kept by the caller).
ResaveOptions OptionsFromSettings(const settings::ResaveSource& source,
                                  const settings::ResaveTarget& target);
settings::ResaveSource SourceSettingsFrom(const ResaveOptions& options, std::string folder);
settings::ResaveTarget TargetSettingsFrom(const ResaveOptions& options, std::string folder);

// The extensions the checked source types stand for, in scanning order: gif; jpg, jpeg; ico;
// bmp; png; wmf, emf; j2k, jp2; wbmp.
std::vector<std::string> SourceExtensions(const ResaveOptions& options);

// What one run works with: the size window (inclusive; no upper limit unless a maximum above
// 0 was given), the first number, and the saving type's extension and type code.
struct ResaveRule {
  int32_t min_width = 0;
  int32_t min_height = 0;
  int32_t max_width = 0x0FFFFFFF;
  int32_t max_height = 0x0FFFFFFF;
  int32_t start_index = 1;
  bool as_index = true;
  bool add_sub_folder = false;
  bool group_by_size = false;
  std::string extension = "bmp";
  imagelib::ImageFormat format = imagelib::ImageFormat::kBmp;
};
ResaveRule RuleFromOptions(const ResaveOptions& options);

// The folder the files go to: the target, plus the source folder's last component when
// "Add source folder" is set.
std::string SavingFolder(const std::string& source, const std::string& target,
                         bool add_source_folder);

}  // namespace vellumora::tools
