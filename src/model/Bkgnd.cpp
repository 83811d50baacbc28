/*
 * Moves the background record to or from a file field by field and turns its stored fixed-pattern
 * name into a bitmap path, refusing names that could leave the pattern folder. The tag is checked
 * only after every field has moved.
 */
#include "model/Bkgnd.h"

#include "util/FieldTransfer.h"
#include "util/FixedText.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace vellumora::model {

bool Bkgnd::Transfer(util::Win32File& file, util::TransferDirection direction, int32_t) {
  util::FieldSequence fields(file, direction);
  // The order of these calls is the record's byte order in the file.
  fields.Bytes(tag)
      .U8(used)
      .U8(style)
      .U8(hatch_type)
      .U8(mirror_pattern)
      .U8(flip_pattern)
      .U32(solid_color)
      .U32(hatch_color)
      .U32(pattern_fore_color)
      .U32(pattern_back_color)
      .Bytes(fixed_pattern)
      .Bytes(user_pattern)
      .I16(ring_limit)
      .U8(include_last_gap)
      .Bytes(reserved);
  return fields.ok() && TagIs(tag, kName);
}

std::string Bkgnd::GetFixedPatternPath() const {
  const std::string_view name = util::FixedTextView(fixed_pattern);
  if (!IsPlainPatternName(name)) return std::string();
  // The default "wave_1" becomes "wave_1.bmp" joined to the pattern folder.
  return util::JoinPath(util::PatternDirectory(), std::string(name) + ".bmp");
}

bool Bkgnd::IsPlainPatternName(std::string_view name) {
  return name.find_first_of("/\\") == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace vellumora::model
