/*
 * Converts between the background record and its form and decides which controls take input. It
 * also builds the fixed-pattern list from the pattern folder's ".bmp" files and adds the record's
 * own name when the folder lacks it.
 */
#include "editors/background/BkgndForm.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "util/FixedText.h"
#include "util/ProgramFolders.h"

namespace vellumora::editors {
namespace {

constexpr std::string_view kPatternEnding = ".bmp";

}  // namespace

BkgndForm ShowBkgnd(const model::Bkgnd& bkgnd) {
  BkgndForm form;
  // Any nonzero byte shows as checked.
  form.used = bkgnd.used != 0;
  form.style = bkgnd.style;
  form.hatch = bkgnd.hatch_type;
  form.solid_color = bkgnd.solid_color;
  form.hatch_color = bkgnd.hatch_color;
  form.fore_color = bkgnd.pattern_fore_color;
  form.back_color = bkgnd.pattern_back_color;
  form.pattern = util::FixedTextString(bkgnd.fixed_pattern);
  form.mirror = bkgnd.mirror_pattern != 0;
  form.flip = bkgnd.flip_pattern != 0;
  form.user_file = util::FixedTextString(bkgnd.user_pattern);
  form.ring = ShowRing(bkgnd.ring_limit);
  form.prefer_gap = bkgnd.include_last_gap != 0;
  return form;
}

// For example, a stored 2 shows as "3" and -1 as "1"; Read turns a typed "3" back into 2.
std::string ShowRing(int16_t ring_limit) {
  return std::to_string(ring_limit < 0 ? 1 : ring_limit + 1);
}

BkgndEnabling BkgndEnableRules(bool used, int32_t style, bool polygon_border) {
  BkgndEnabling enabling;
  if (!used) return enabling;
  enabling.style = true;
  enabling.ring = !polygon_border;
  enabling.solid = style == model::Bkgnd::kSolid;
  enabling.hatch = style == model::Bkgnd::kHatch;
  enabling.pattern = style == model::Bkgnd::kFixedPattern;
  enabling.user = style == model::Bkgnd::kUserPattern;
  return enabling;
}

std::vector<std::string> ListPatternNames() {
  std::vector<std::string> names;
  const std::string folder = util::PatternDirectory();
  if (folder.empty()) return names;
  std::error_code error;
  // Errors end the listing instead of throwing, so an unreadable folder yields the names found so
  // far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string file = it->path().filename().string();
    // The name before ".bmp" must not be empty, so a file called just ".bmp" is skipped.
    if (file.size() <= kPatternEnding.size() || !file.ends_with(kPatternEnding)) continue;
    const std::string name = file.substr(0, file.size() - kPatternEnding.size());
    // Hidden files (and the dot entries) are no patterns.
    if (name.starts_with('.')) continue;
    // The name must be shorter than the record's field, so it fits whole with a byte to spare.
    if (name.size() < sizeof(model::Bkgnd::fixed_pattern) && model::Bkgnd::IsPlainPatternName(name))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> PatternChoices(const std::vector<std::string>& listed,
                                        std::string_view stored) {
  std::vector<std::string> choices = listed;
  // A stored name that fails the plain-name check is not appended, so such a name is missing from
  // the combo.
  if (model::Bkgnd::IsPlainPatternName(stored) &&
      std::find(choices.begin(), choices.end(), stored) == choices.end())
    choices.emplace_back(stored);
  return choices;
}

}  // namespace vellumora::editors
