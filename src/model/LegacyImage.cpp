/*
 * Decodes an old version-1 or version-2 project file from memory into a LegacyImage in the
 * version-2 arrangement. ReadLegacyImage picks the layout, zeroes the common part and decodes the
 * fixed block by version, giving version 1 its conversion defaults first. It then checks the kind
 * tag and the size rule and reads the print range and the kind's content: a counted text, a
 * current record number or format rows. Field reads never stop midway; a failure sticks in the
 * reader and is caught at the ok() checks between stages. LegacyHeadBytes sizes the load per kind,
 * and ConvertLegacyCommon prepares the decoded common part for the current version.
 */
#include "model/LegacyImage.h"

#include <cstring>
#include <type_traits>

#include "model/FormatRowArray.h"
#include "model/ProjectKind.h"
#include "model/TextLimits.h"
#include "model/Trace.h"
#include "util/FixedText.h"

namespace vellumora::model {
namespace {

// ZeroedBase clears Base with memset, which holds only for a trivially copyable type; this stops
// the build if Base gains a member that memset would break.
static_assert(std::is_trivially_copyable_v<Base>, "the common part is cleared byte by byte");

// Where the parts of each old layout lie: the fixed block, and within the print range that
// follows it the counts (or record range) and the range's size for each kind.
struct LegacyLayout {
  int64_t block_bytes;
  int64_t range_counts;
  int64_t range_bytes_counts;   // Single and Format
  int64_t range_bytes_records;  // Multiple
};
// Version 1: the fixed block is 3384 bytes, the counts lie 160 bytes into the range, and the range
// is 176 bytes for Single and Format or 168 for Multiple.
constexpr LegacyLayout kVersion1Layout = {3384, 160, 176, 168};
constexpr LegacyLayout kVersion2Layout = {9200, 76, 92, 84};

// A Format cell of the old files: 24 bytes, then the text as int32 length and bytes.
constexpr int64_t kLegacyCellBytes = 24;

Base ZeroedBase() {
  Base base;
  std::memset(static_cast<void*>(&base), 0, sizeof base);
  return base;
}

template <size_t N>
void CopyText(char (&field)[N], std::string_view text) {
  util::CopyFixedTextCut(field, text);
}

// Checks the tag at offset and, when it matches, stores it in the record's tag.
template <typename Record>
void TakeTag(LegacyBytes& in, int64_t offset, Record& record) {
  // On a mismatch the record's tag is left as it was, and CheckTag has already failed the reading.
  if (in.CheckTag(offset, Record::kName)) CopyText(record.tag, Record::kName);
}

// Place and Align are laid out alike in both old versions; Font as the current record.
void ReadPlace(LegacyBytes& in, int64_t at, Place& place) {
  TakeTag(in, at, place);
  place.margin_x = in.F64(at + 24);
  place.margin_y = in.F64(at + 32);
  place.label_width = in.F64(at + 40);
  place.label_height = in.F64(at + 48);
  place.gap_x = in.F64(at + 56);
  place.gap_y = in.F64(at + 64);
  // Non-finite lengths fail the reading, the same rule Place::Transfer applies to current files.
  if (!place.Finite()) in.Fail();
}

void ReadFont(LegacyBytes& in, int64_t at, Font& font) {
  TakeTag(in, at, font);
  CopyText(font.face, in.Text(at + 20, 32));
  font.point_size = in.I32(at + 52);
  font.height = in.I32(at + 56);
  font.bold = in.U8(at + 60);
  font.italic = in.U8(at + 61);
  font.underline = in.U8(at + 62);
  font.strike_out = in.U8(at + 63);
  font.color = in.U32(at + 64);
}

void ReadAlign(LegacyBytes& in, int64_t at, Align& align) {
  TakeTag(in, at, align);
  align.line_gap = in.F64(at + 24);
  align.horizontal = in.U8(at + 32);
  align.horizontal_margin = in.F64(at + 40);
  align.vertical = in.U8(at + 48);
  align.vertical_margin = in.F64(at + 56);
}

void ReadRect(LegacyBytes& in, int64_t at, MmRect& rect) {
  rect.left = in.F64(at);
  rect.top = in.F64(at + 8);
  rect.right = in.F64(at + 16);
  rect.bottom = in.F64(at + 24);
}

void ReadVersion2Block(LegacyBytes& in, Base& common) {
  ReadPlace(in, 64, common.place);
  ReadFont(in, 176, common.font);
  ReadAlign(in, 288, common.align);
  // Item positions are int16 values packed two bytes apart from offset 392.
  for (int32_t i = 0; i < Zorder::kItemCount; ++i) common.zorder.positions[i] = in.I16(392 + 2 * i);

  Border& border = common.common.border;
  TakeTag(in, 1008, border);
  border.thickness = in.I16(1028);  // 16-bit values, each in a 4-byte slot
  border.gap = in.I16(1032);
  border.count = in.I16(1036);
  border.color = in.U32(1040);
  border.shape = in.I32(1044);
  for (int32_t corner = 0; corner < 4; ++corner) border.slash[corner] = in.U8(1048 + corner);
  border.corner_width = in.F64(1056);
  border.corner_height = in.F64(1064);
  border.used = in.U8(1072);
  border.adjust_left = in.I16(1074);
  border.adjust_top = in.I16(1076);
  border.adjust_right = in.I16(1078);
  border.adjust_bottom = in.I16(1080);
  border.adjust_background = in.U8(1082);
  border.adjust_images = in.U8(1083);
  border.reserved_flags[0] = in.U8(1084);
  border.reserved_flags[1] = in.U8(1085);

  Bkgnd& bkgnd = common.common.bkgnd;
  bkgnd.used = in.U8(1128);
  bkgnd.style = in.U8(1129);
  bkgnd.hatch_type = in.U8(1130);
  bkgnd.mirror_pattern = in.U8(1131);
  bkgnd.flip_pattern = in.U8(1132);
  bkgnd.solid_color = in.U32(1136);
  bkgnd.hatch_color = in.U32(1140);
  bkgnd.pattern_fore_color = in.U32(1144);
  bkgnd.pattern_back_color = in.U32(1148);
  CopyText(bkgnd.fixed_pattern, in.Text(1152, 20));
  CopyText(bkgnd.user_pattern, in.Text(1172, 160));
  bkgnd.ring_limit = in.I16(1332);
  bkgnd.include_last_gap = in.U8(1334);
  TakeTag(in, 1335, bkgnd);  // after the fields in this version

  // Marks lie 1000 bytes apart from 1400, and only their tags are read; images lie 416 bytes apart
  // from 5400, so item 1's image starts at 5816.
  for (int32_t i = 0; i < CommonProps::kItems; ++i) {
    TakeTag(in, 1400 + 1000 * i, common.common.marks[i]);
    Image& image = common.common.images[i];
    const int64_t at = 5400 + 416 * i;
    TakeTag(in, at, image);
    image.fit = in.U8(at + 20);
    image.used = in.U8(at + 21);
    ReadRect(in, at + 24, image.print_rect);
    ReadRect(in, at + 56, image.source_rect);
    for (int32_t c = 0; c < Image::kMaxTransparentColors; ++c) {
      image.transparent_colors[c] = in.U32(at + 88 + 4 * c);
    }
    image.transparent = in.U8(at + 208);
    image.tile_row = in.I16(at + 210);
    image.tile_column = in.I16(at + 212);
    image.library_scroll = in.I16(at + 214);
    CopyText(image.file_name, in.Text(at + 216, 160));
  }
}

// A version-1 block becomes a version-2 image: the defaults of that conversion, then what the
// old block holds (its border colour and its image's transparent colours are not kept).
void ReadVersion1Block(LegacyBytes& in, Base& common) {
  // Default stacking order: each item sits at its own index.
  for (int16_t i = 0; i < Zorder::kItemCount; ++i) common.zorder.positions[i] = i;
  Border& border = common.common.border;
  // Border defaults for fields version 1 lacks; the reads below then overwrite the fields it does
  // hold.
  border.thickness = border.gap = border.count = 1;
  std::memset(border.slash, 1, sizeof border.slash);
  border.corner_width = border.corner_height = 3.0;
  border.adjust_background = border.adjust_images = 1;
  common.common.bkgnd = Bkgnd();
  for (Mark& mark : common.common.marks) mark = Mark();
  for (Image& image : common.common.images) image = Image();

  ReadPlace(in, 144, common.place);
  TakeTag(in, 336, border);
  border.thickness = in.I16(356);
  border.gap = in.I16(360);
  border.count = in.I16(364);
  border.shape = in.I32(372);
  border.corner_width = in.F64(376);
  border.corner_height = in.F64(384);
  border.used = in.U8(392);
  ReadFont(in, 512, common.font);
  ReadAlign(in, 704, common.align);

  // Version 1 holds a single image, stored into item 0; the other items keep their Image()
  // defaults.
  Image& image = common.common.images[0];
  TakeTag(in, 1008, image);
  image.fit = in.U8(1028);
  image.used = in.U8(1029);
  ReadRect(in, 1032, image.print_rect);
  ReadRect(in, 1064, image.source_rect);
  CopyText(image.file_name, in.Text(1096, 160));
}

void ReadRange(LegacyBytes& in, const LegacyLayout& layout, int32_t project_kind,
               LegacyRange& range) {
  const int64_t at = layout.block_bytes;
  range.start_by_place = in.U8(at);  // a byte in a 4-byte slot
  range.start_row = in.I32(at + 4);
  range.start_column = in.I32(at + 8);
  range.start_place = in.I32(at + 12);
  // The result is ignored here: a mismatch has already cleared ok(), which the caller tests next.
  in.CheckTag(at + 16, Trace::kName);
  const int64_t counts = at + layout.range_counts;
  if (project_kind == kProjectMultiple) {
    range.first_record = in.I32(counts);
    range.last_record = in.I32(counts + 4);
  } else {
    range.count_kind = in.I32(counts);
    range.page_count = in.I32(counts + 4);
    range.row_count = in.I32(counts + 8);
    range.label_count = in.I32(counts + 12);
  }
}

// A text stored as int32 length and bytes at offset; the offset moves past it.
bool ReadCountedText(LegacyBytes& in, int64_t& offset, std::string* text) {
  int32_t length = in.I32(offset);
  // Holds checks the span before Bytes reads it, so a text running past the end fails this read
  // without failing the reader.
  if (!in.ok() || length < 0 || length > kMaxTextBytes || !in.Holds(offset + 4, length)) {
    return false;
  }
  *text = std::string(in.Bytes(offset + 4, length));
  // E.g. a 5-byte text whose length sits at offset 100 leaves the offset at 109.
  offset += 4 + int64_t{length};
  return true;
}

bool ReadRows(LegacyBytes& in, int64_t offset, std::vector<FormatRow>* rows) {
  int32_t count = in.I32(offset);
  // The row count is bounded before any row is added, so a damaged count cannot grow the vector
  // past kMaxRows.
  if (!in.ok() || count < 0 || count > FormatRowArray::kMaxRows) return false;
  offset += 4;
  for (int32_t r = 0; r < count; ++r) {
    // The row is added before its cells are read; on a failure the rows read so far stay in the
    // vector.
    FormatRow& row = rows->emplace_back();
    for (FormatCell& cell : row.cells) {
      cell.kind = in.U8(offset);
      cell.letter_case = in.U8(offset + 1);
      cell.gap = in.F64(offset + 8);
      cell.leading = in.U8(offset + 16);
      cell.prezero = in.U8(offset + 17);
      offset += kLegacyCellBytes;
      if (!in.ok() || !ReadCountedText(in, offset, &cell.text)) return false;
    }
  }
  return true;
}

// Any kind other than Single or Multiple is taken as Format, matching the default of
// ReadLegacyImage's content switch.
const char* KindTag(int32_t project_kind) {
  switch (project_kind) {
    case kProjectSingle:
      return kTagSingle;
    case kProjectMultiple:
      return kTagMultiple;
    default:
      return kTagFormat;
  }
}

const LegacyLayout& LayoutOf(int32_t version) {
  return version == 1 ? kVersion1Layout : kVersion2Layout;
}

}  // namespace

int64_t LegacyHeadBytes(int32_t version, int32_t project_kind) {
  const LegacyLayout& layout = LayoutOf(version);
  if (project_kind == kProjectMultiple) {
    // E.g. version 2 Multiple: 9200 + 84 + 4 = 9288 bytes.
    return layout.block_bytes + layout.range_bytes_records + 4;  // up to the current record
  }
  const int64_t content = layout.block_bytes + layout.range_bytes_counts;
  const int64_t counted_text = 4 + int64_t{kMaxTextBytes};
  if (project_kind == kProjectSingle) return content + counted_text;
  // Format: the content and a 4-byte row count, then room for the largest row count times each
  // row's cells, every cell 24 bytes plus a counted text of the largest length.
  return content + 4 +
         int64_t{FormatRowArray::kMaxRows} * FormatRow::kCellCount *
             (kLegacyCellBytes + counted_text);
}

bool ReadLegacyImage(LegacyBytes& in, int32_t version, int32_t project_kind, LegacyImage* image) {
  if (version != 1 && version != 2) return false;
  const LegacyLayout& layout = LayoutOf(version);
  // A file shorter than the fixed block is refused before anything is decoded.
  if (in.Size() < layout.block_bytes) return false;

  image->common = ZeroedBase();
  Base& common = image->common;
  if (version == 1) {
    ReadVersion1Block(in, common);
  } else {
    ReadVersion2Block(in, common);
  }
  // The kind's tag sits at offset 4 in both versions and is checked after the block; the header
  // tag is set only when it matches.
  if (in.CheckTag(4, KindTag(project_kind))) CopyText(common.header.tag, KindTag(project_kind));
  if (!in.ok()) return false;

  const bool multiple = project_kind == kProjectMultiple;
  const int64_t content =
      layout.block_bytes + (multiple ? layout.range_bytes_records : layout.range_bytes_counts);
  if (project_kind == kProjectSingle) {
    // The text runs exactly to the end of the file.
    int32_t length = in.I32(content);
    // E.g. version 1 Single: the content starts at 3384 + 176 = 3560, so a 10-byte text needs a
    // file of exactly 3574 bytes.
    if (!in.ok() || length < 0 || in.Size() != content + 4 + int64_t{length}) return false;
  } else if (multiple && in.Size() < content + 4) {
    return false;
  }
  ReadRange(in, layout, project_kind, image->range);
  if (!in.ok()) return false;

  int64_t offset = content;
  switch (project_kind) {
    case kProjectSingle:
      return ReadCountedText(in, offset, &image->text);
    case kProjectMultiple:
      image->current_record = in.I32(content);
      return in.ok();
    default:
      return ReadRows(in, content, &image->rows);
  }
}

void ConvertLegacyCommon(const LegacyImage& image, Base& base) {
  // Working on a copy means base is assigned once, after every change is made.
  Base converted = image.common;
  converted.header.version = kFileVersionCurrent;
  CopyText(converted.zorder.tag, Zorder::kName);
  // Marks are switched off and the selection goes back to item 0, whatever the old file held.
  for (Mark& mark : converted.common.marks) mark.used = 0;
  converted.common.selected_item = 0;
  base = converted;
}

}  // namespace vellumora::model
