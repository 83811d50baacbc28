/*
 * Maps the re-saver's options to and from the two remembered settings groups, and derives the list
 * of source extensions and the rule one run works with. The settings flag arrays are positional.
 * OptionsFromSettings reads them by index, and SourceSettingsFrom and TargetSettingsFrom write
 * them back in the same order, so a round trip keeps each choice. RuleFromOptions replaces
 * out-of-range numbers with the rule's defaults, so a run never sees a negative minimum or a zero
 * maximum.
 */
#include "tools/resaver/ResaveOptions.h"

#include <utility>

#include "tools/resaver/ResavePaths.h"

namespace vellumora::tools {

ResaveOptions OptionsFromSettings(const settings::ResaveSource& source,
                                  const settings::ResaveTarget& target) {
  ResaveOptions options;
  // Source flags by index: 0 is sub-folders, then 1 to 8 are gif, jpg, ico, bmp, png, wmf, j2k and
  // wbmp. SourceSettingsFrom must keep this order.
  options.include_sub_folders = source.flags[0];
  options.type_gif = source.flags[1];
  options.type_jpg = source.flags[2];
  options.type_ico = source.flags[3];
  options.type_bmp = source.flags[4];
  options.type_png = source.flags[5];
  options.type_wmf = source.flags[6];
  options.type_j2k = source.flags[7];
  options.type_wbmp = source.flags[8];
  options.min_width = source.min_width;
  options.min_height = source.min_height;
  options.max_width = source.max_width;
  options.max_height = source.max_height;
  options.start_index = target.start_index;
  options.naming = target.saving_choice;
  options.saving_type = target.target_type;
  // Target flags by index: 0 clear, 1 group by size, 2 add source folder, 3 add sub-folder, 4
  // visible when saving.
  options.clear_target = target.flags[0];
  options.group_by_size = target.flags[1];
  options.add_source_folder = target.flags[2];
  options.add_sub_folder = target.flags[3];
  options.visible_when_saving = target.flags[4];
  return options;
}

settings::ResaveSource SourceSettingsFrom(const ResaveOptions& options, std::string folder) {
  settings::ResaveSource source;
  source.folder = std::move(folder);
  source.min_width = options.min_width;
  source.min_height = options.min_height;
  source.max_width = options.max_width;
  source.max_height = options.max_height;
  // Written in the order OptionsFromSettings reads them; a swap here would move choices between
  // types after a reload.
  source.flags = {options.include_sub_folders,
                  options.type_gif,
                  options.type_jpg,
                  options.type_ico,
                  options.type_bmp,
                  options.type_png,
                  options.type_wmf,
                  options.type_j2k,
                  options.type_wbmp};
  return source;
}

settings::ResaveTarget TargetSettingsFrom(const ResaveOptions& options, std::string folder) {
  settings::ResaveTarget target;
  target.folder = std::move(folder);
  target.start_index = options.start_index;
  target.saving_choice = options.naming;
  target.target_type = options.saving_type;
  target.flags = {options.clear_target, options.group_by_size, options.add_source_folder,
                  options.add_sub_folder, options.visible_when_saving};
  return target;
}

std::vector<std::string> SourceExtensions(const ResaveOptions& options) {
  std::vector<std::string> extensions;
  // A checked type adds all of its names. The order of the calls below sets the scanning order,
  // and with it the order of the files in a run.
  auto add = [&extensions](bool checked, std::initializer_list<const char*> names) {
    if (checked) extensions.insert(extensions.end(), names.begin(), names.end());
  };
  add(options.type_gif, {"gif"});
  add(options.type_jpg, {"jpg", "jpeg"});
  add(options.type_ico, {"ico"});
  add(options.type_bmp, {"bmp"});
  add(options.type_png, {"png"});
  add(options.type_wmf, {"wmf", "emf"});
  add(options.type_j2k, {"j2k", "jp2"});
  add(options.type_wbmp, {"wbmp"});
  return extensions;
}

ResaveRule RuleFromOptions(const ResaveOptions& options) {
  ResaveRule rule;
  // Only kSaveGif changes the type. Any other value, including -1 before settings load, keeps the
  // rule's BMP default.
  if (options.saving_type == ResaveOptions::kSaveGif) {
    rule.extension = "gif";
    rule.format = imagelib::ImageFormat::kGif;
  }
  // Negative minima become 0, so every size passes the lower bound.
  rule.min_width = options.min_width < 0 ? 0 : options.min_width;
  rule.min_height = options.min_height < 0 ? 0 : options.min_height;
  // A maximum of 0 or less leaves the rule's large default, so that side has no upper limit.
  if (options.max_width > 0) rule.max_width = options.max_width;
  if (options.max_height > 0) rule.max_height = options.max_height;
  // A start index of 0 or less keeps the rule's default of 1.
  if (options.start_index > 0) rule.start_index = options.start_index;
  // Any naming other than kAsIndex saves under the source file's title.
  rule.as_index = options.naming == ResaveOptions::kAsIndex;
  rule.add_sub_folder = options.add_sub_folder;
  rule.group_by_size = options.group_by_size;
  return rule;
}

std::string SavingFolder(const std::string& source, const std::string& target,
                         bool add_source_folder) {
  // Example: source "/pics/holiday" with target "/out" gives "/out/holiday".
  if (!add_source_folder) return target;
  return target + "/" + LastPathComponent(source);
}

}  // namespace vellumora::tools
