/*
 * Implements an image record. Transfer moves its fields in file order through a FieldSequence,
 * then transfers the tile and scroll bytes, and finally checks the tag. The transparent-colour
 * methods keep the listed colours together at the front of the fixed slots. The path methods turn
 * a stored name into a native path under the images folder, and turn a path inside that folder
 * back into a relative stored name.
 */
#include "model/Image.h"

#include "util/FieldTransfer.h"
#include "util/FixedText.h"
#include "util/LittleEndian.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace vellumora::model {
namespace {

bool TransferRect(util::FieldSequence& fields, MmRect& rect) {
  fields.F64(rect.left).F64(rect.top).F64(rect.right).F64(rect.bottom);
  return fields.ok();
}

bool SameRect(const MmRect& a, const MmRect& b) {
  return SameBits(a.left, b.left) && SameBits(a.top, b.top) && SameBits(a.right, b.right) &&
         SameBits(a.bottom, b.bottom);
}

}  // namespace

bool Image::Transfer(util::Win32File& file, util::TransferDirection direction, int32_t) {
  util::FieldSequence fields(file, direction);
  fields.Bytes(tag).U8(used).U8(fit);
  TransferRect(fields, print_rect);
  TransferRect(fields, source_rect);
  fields.U32Array(transparent_colors).U8(transparent).Bytes(file_name).Bytes(reserved);
  // The tile and the picker's scroll position move as one step: a file that ends inside them
  // changes none of them.
  if (fields.ok()) {
    // Packs the three values little-endian into one 8-byte buffer, at offsets 0 and 2 for the tile
    // and 4 for the scroll position.
    uint8_t bytes[8];
    if (direction == util::TransferDirection::kWrite) {
      util::StoreI16(bytes, tile_row);
      util::StoreI16(bytes + 2, tile_column);
      util::StoreI32(bytes + 4, library_scroll);
    }
    // The bytes are decoded only after the whole buffer transferred, so a short read leaves all
    // three fields as they were.
    if (!file.Transfer(bytes, 8, direction)) {
      // Marking the sequence failed makes the whole Transfer return false.
      fields.Fail();
    } else if (direction == util::TransferDirection::kRead) {
      tile_row = util::LoadI16(bytes);
      tile_column = util::LoadI16(bytes + 2);
      library_scroll = util::LoadI32(bytes + 4);
    }
  }
  // A record whose tag is not kName fails even when every byte transferred.
  return fields.ok() && TagIs(tag, kName);
}

bool Image::Equals(const Image& other) const {
  // The names are compared as text first, which ends the comparison early when they differ.
  if (util::FixedTextView(file_name) != util::FixedTextView(other.file_name)) return false;
  return SameArray(tag, other.tag) && used == other.used && fit == other.fit &&
         SameRect(print_rect, other.print_rect) && SameRect(source_rect, other.source_rect) &&
         SameArray(transparent_colors, other.transparent_colors) &&
         transparent == other.transparent && SameArray(file_name, other.file_name) &&
         SameArray(reserved, other.reserved) && tile_row == other.tile_row &&
         tile_column == other.tile_column && library_scroll == other.library_scroll;
}

int32_t Image::CountTransparentColors() const {
  int32_t count = 0;
  while (count < kMaxTransparentColors && transparent_colors[count] <= kListEnd) ++count;
  // Example: the default list holds 0xFFFFFF followed by kNoColor, so the count is 1.
  return count;
}

bool Image::AddTransparentColor(util::ColorRef color) {
  int32_t count = CountTransparentColors();
  for (int32_t i = 0; i < count; ++i) {
    // A colour already listed is refused, so the list holds no duplicates from this method.
    if (transparent_colors[i] == color) return false;
  }
  // Duplicates are checked first, so a full list that already holds the colour also returns false.
  if (count == kMaxTransparentColors) return false;
  // Written just past the listed part, which keeps the listed colours together at the front.
  transparent_colors[count] = color;
  return true;
}

bool Image::ReplaceTransparentColor(util::ColorRef new_color, util::ColorRef old_color,
                                    int32_t* index) {
  int32_t count = CountTransparentColors();
  for (int32_t i = 0; i < count; ++i) {
    // Only the listed slots are searched, and only the first match is replaced.
    if (transparent_colors[i] == old_color) {
      transparent_colors[i] = new_color;
      if (index != nullptr) *index = i;
      return true;
    }
  }
  return false;
}

bool Image::RemoveTransparentColor(util::ColorRef color) {
  // Every slot is scanned; after a match the later slots shift down one and the last becomes
  // kNoColor, so a packed list stays packed.
  for (int32_t i = 0; i < kMaxTransparentColors; ++i) {
    if (transparent_colors[i] != color) continue;
    for (int32_t j = i; j + 1 < kMaxTransparentColors; ++j) {
      transparent_colors[j] = transparent_colors[j + 1];
    }
    transparent_colors[kMaxTransparentColors - 1] = kNoColor;
    return true;
  }
  return false;
}

std::string Image::GetFullPath() const {
  std::string_view name = util::FixedTextView(file_name);
  if (util::IsAbsoluteStoredName(name)) return std::string(name);
  std::string relative = util::NativePath(name);
  // A name counts as having a folder when its native form contains '/'. For example, a bare
  // "a.bmp" is looked for at "library/a.bmp" below the images folder.
  if (relative.find('/') == std::string::npos) relative = "library/" + relative;
  return util::JoinPath(util::ImagesDirectory(), relative);
}

bool Image::SetFilePath(std::string_view path) {
  return util::CopyFixedTextWhole(file_name, MakeImagesRelativePath(path));
}

std::string MakeImagesRelativePath(std::string_view path) {
  std::string native = util::NativePath(path);
  std::string prefix = util::ImagesDirectory() + "/";
  // The size test rejects the folder itself with only its separator, so something always follows
  // the prefix.
  if (native.size() > prefix.size() && native.starts_with(prefix)) {
    return util::StoredPath(std::string_view(native).substr(prefix.size()));
  }
  // Outside the folder, the caller's text is returned as given, not its native form.
  return std::string(path);
}

}  // namespace vellumora::model
