// Importing project files of the old versions 1 and 2 from hand-built fixtures.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "LegacyFixture.h"
#include "RecordBytes.h"
#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/LegacyProjectImport.h"
#include "support/TempDir.h"
#include "util/FixedText.h"

namespace vellumora::model {
namespace {

using namespace testing;  // NOLINT: the byte helpers
using vellumora::testing::ReadFileBytes;
using vellumora::testing::TempDir;
using vellumora::testing::WriteFileBytes;

class LegacyImport : public ::testing::Test {
 protected:
  // The name defaults to old.bin, so each call replaces the previous file unless another name is
  // given.
  std::string Put(const std::string& bytes, const std::string& name = "old.bin") {
    std::string path = dir_.File(name);
    WriteFileBytes(path, bytes);
    return path;
  }
  TempDir dir_;
};

// A version-2 Single file whose every imported field holds a value of its own.
OldFile RichVersion2Single(const std::string& text) {
  OldFile f(2, "SINGLE");
  // Six distinct doubles, so a field read from the wrong slot would show; the first, fourth and
  // sixth come back as margin_x, label_height and gap_y.
  f.Put(88, F64(1.5) + F64(2.5) + F64(50.0) + F64(20.0) + F64(3.5) + F64(4.5));
  f.Put(196, Text("Courier New", 32)).Put(228, I32(120) + I32(-16));
  // Flags 1, 1, 0, 1 and a colour: bold, italic and underline sum to 2, and strike_out is 1.
  f.Put(236, U8(1) + U8(1) + U8(0) + U8(1) + U32(0x00336699));
  f.Put(312, F64(0.75)).Put(320, U8(4)).Put(328, F64(1.25)).Put(336, U8(2)).Put(344, F64(2.25));
  // Positions run 9 down to 0, the reverse of the default order, so an order left unread would be
  // seen.
  for (int i = 0; i < 10; ++i) f.Put(392 + 2 * i, I16(static_cast<int16_t>(9 - i)));
  f.Put(1028, I16(3)).Put(1032, I16(2)).Put(1036, I16(4));
  f.Put(1040, U32(0x0000FF)).Put(1044, I32(4)).Put(1048, U8(1) + U8(0) + U8(1) + U8(0));
  f.Put(1056, F64(2.0) + F64(2.75)).Put(1072, U8(1));
  f.Put(1074, I16(1) + I16(2) + I16(3) + I16(4) + U8(0) + U8(1) + U8(7) + U8(8));
  f.Put(1128, U8(1) + U8(1) + U8(5) + U8(1) + U8(1));
  f.Put(1136, U32(0x111111) + U32(0x222222) + U32(0x333333) + U32(0x444444));
  f.Put(1152, Text("brick", 20)).Put(1172, Text("user\\dots.bmp", 160));
  f.Put(1332, I16(2) + U8(1));
  f.Put(1400 + 20, U8(1));  // a used mark imports unused
  // Images lie 416 bytes apart from offset 5400, so this is the second one, imported as images[1].
  const size_t image2 = 5400 + 416;
  f.Put(image2 + 20, U8(1) + U8(1));  // fit 1, used
  f.Put(image2 + 24, F64(1) + F64(2) + F64(30) + F64(40));
  f.Put(image2 + 56, F64(0) + F64(0) + F64(31) + F64(31));
  // Only the first colour counts; slots 1 to 29 hold 0xFF000000, which CountTransparentColors
  // leaves out, giving 1.
  f.Put(image2 + 88, U32(0x00FF00) + U32(0xFF000000));
  for (int c = 2; c < 30; ++c) f.Put(image2 + 88 + 4 * c, U32(0xFF000000));
  f.Put(image2 + 208, U8(0)).Put(image2 + 210, I16(3) + I16(7) + I16(-2));
  f.Put(image2 + 216, Text("library\\single1.bmp", 160));
  // The eight values land in the trace as start_by_place, start_row, start_column, start_place,
  // count_kind, page_count, row_count and label_count.
  f.CountsRange(1, 2, 3, 17, 2, 5, 6, 7);
  // The project text comes last, as a counted string.
  f.Append(OldFile::Counted(text));
  return f;
}

TEST_F(LegacyImport, Version2SingleMapsEveryField) {
  const std::string path = Put(RichVersion2Single("From:\r\nold text").bytes());
  BaseSingle project;
  int32_t version = 0;
  // Open refuses the old file but still reports its version, 2, which is then passed to the
  // import.
  EXPECT_FALSE(project.Open(path, &version, nullptr));
  EXPECT_EQ(version, 2);
  // The import is given a reset project.
  project.Reset();
  ASSERT_TRUE(ImportOldSingleProject(path, version, project));

  // The imported project carries the current version, 4, and the SINGLE tag.
  EXPECT_EQ(project.header.version, 4);
  EXPECT_TRUE(util::FixedTextEquals(project.header.tag, "SINGLE"));
  EXPECT_EQ(project.path, path);
  // A Single project's text keeps its CR LF pair, unlike the Multiple records below.
  EXPECT_EQ(project.text, "From:\r\nold text");

  const Place& place = project.place;
  EXPECT_EQ(place.margin_x, 1.5);
  EXPECT_EQ(place.label_height, 20.0);
  EXPECT_EQ(place.gap_y, 4.5);
  EXPECT_EQ(util::FixedTextView(project.font.face), "Courier New");
  EXPECT_EQ(project.font.point_size, 120);
  EXPECT_EQ(project.font.height, -16);
  EXPECT_EQ(project.font.bold + project.font.italic + project.font.underline, 2);
  EXPECT_EQ(project.font.strike_out, 1);
  EXPECT_EQ(project.font.color, 0x00336699u);
  EXPECT_EQ(project.align.line_gap, 0.75);
  EXPECT_EQ(project.align.horizontal, 4);
  EXPECT_EQ(project.align.horizontal_margin, 1.25);
  EXPECT_EQ(project.align.vertical, 2);
  EXPECT_EQ(project.align.vertical_margin, 2.25);
  EXPECT_TRUE(util::FixedTextEquals(project.zorder.tag, "ZORDER"));
  EXPECT_EQ(project.zorder.positions[0], 9);
  EXPECT_EQ(project.zorder.positions[9], 0);

  const Border& border = project.common.border;
  EXPECT_EQ(border.used, 1);
  EXPECT_EQ(border.shape, 4);
  EXPECT_EQ(border.thickness, 3);
  EXPECT_EQ(border.gap, 2);
  EXPECT_EQ(border.count, 4);
  EXPECT_EQ(border.color, 0x0000FFu);
  EXPECT_EQ(border.slash[0] + border.slash[2], 2);
  EXPECT_EQ(border.slash[1] + border.slash[3], 0);
  EXPECT_EQ(border.corner_height, 2.75);
  EXPECT_EQ(border.adjust_bottom, 4);
  EXPECT_EQ(border.adjust_background, 0);
  EXPECT_EQ(border.adjust_images, 1);
  EXPECT_EQ(border.reserved_flags[0], 7);
  EXPECT_EQ(border.reserved_flags[1], 8);
  // No border points come from a version-2 file.
  EXPECT_EQ(border.point_count, 0);
  EXPECT_EQ(border.points[0], BorderPoint());

  const Bkgnd& bkgnd = project.common.bkgnd;
  EXPECT_EQ(bkgnd.used, 1);
  EXPECT_EQ(bkgnd.hatch_type, 5);
  EXPECT_EQ(bkgnd.flip_pattern, 1);
  EXPECT_EQ(bkgnd.solid_color, 0x111111u);
  EXPECT_EQ(bkgnd.pattern_back_color, 0x444444u);
  EXPECT_EQ(util::FixedTextView(bkgnd.fixed_pattern), "brick");
  EXPECT_EQ(util::FixedTextView(bkgnd.user_pattern), "user\\dots.bmp");
  EXPECT_EQ(bkgnd.ring_limit, 2);
  EXPECT_EQ(bkgnd.include_last_gap, 1);

  // Every mark keeps its tag and is unused, though the file marked the first as used.
  for (const Mark& mark : project.common.marks) {
    EXPECT_TRUE(util::FixedTextEquals(mark.tag, "MARK"));
    EXPECT_EQ(mark.used, 0);
  }
  const Image& image = project.common.images[1];
  EXPECT_EQ(image.fit, 1);
  EXPECT_EQ(image.used, 1);
  EXPECT_EQ(image.print_rect, (MmRect{1, 2, 30, 40}));
  EXPECT_EQ(image.source_rect, (MmRect{0, 0, 31, 31}));
  EXPECT_EQ(image.CountTransparentColors(), 1);
  EXPECT_EQ(image.transparent_colors[0], 0x00FF00u);
  EXPECT_EQ(image.transparent, 0);
  EXPECT_EQ(image.tile_row, 3);
  EXPECT_EQ(image.tile_column, 7);
  EXPECT_EQ(image.library_scroll, -2);
  EXPECT_EQ(util::FixedTextView(image.file_name), "library\\single1.bmp");
  // The first image slot was left zero in the file and imports unused.
  EXPECT_EQ(project.common.images[0].used, 0);
  EXPECT_EQ(project.common.selected_item, 0);

  EXPECT_EQ(project.trace.start_by_place, 1);
  EXPECT_EQ(project.trace.start_row, 2);
  EXPECT_EQ(project.trace.start_column, 3);
  EXPECT_EQ(project.trace.start_place, 17);
  EXPECT_EQ(project.trace.count_kind, 2);
  EXPECT_EQ(project.trace.page_count, 5);
  EXPECT_EQ(project.trace.label_count, 7);

  // Saved again, it is a current file that reads back the same.
  ASSERT_TRUE(project.Save());
  // Saved, the file is in the current form: a plain Open succeeds with version 4 and an equal
  // project.
  BaseSingle again;
  ASSERT_TRUE(again.Open(path, &version, nullptr));
  EXPECT_EQ(version, 4);
  EXPECT_EQ(again, project);
}

TEST_F(LegacyImport, SingleTextMustEndTheFile) {
  const std::string good = RichVersion2Single("abc").bytes();
  BaseSingle project;
  ASSERT_TRUE(ImportOldSingleProject(Put(good), 2, project));
  // The text must end exactly at the end of the file: a byte more, a byte less, and two shorter
  // cuts are all refused.
  for (const std::string& bytes :
       {good + "x", good.substr(0, good.size() - 1), good.substr(0, 9292), good.substr(0, 9200)}) {
    BaseSingle untouched;
    untouched.text = "mine";
    EXPECT_FALSE(ImportOldSingleProject(Put(bytes), 2, untouched)) << bytes.size();
    EXPECT_EQ(untouched.text, "mine");
    // A refused import leaves the project equal to a default one holding the same text, so no
    // field was written.
    EXPECT_EQ(untouched, [] {
      BaseSingle b;
      b.text = "mine";
      return b;
    }());
  }
}

TEST_F(LegacyImport, WrongTagsAreRefusedWithTheProjectUntouched) {
  struct Case {
    int32_t version;
    size_t offset;
  };
  // Tag offsets in each version's fixture; changing the case of one letter is enough for refusal,
  // so tags are compared case-sensitively.
  const Case cases[] = {
      {2, 4},    {2, 64},   {2, 176},         {2, 288},        {2, 1008},
      {2, 1335}, {2, 1400}, {2, 1400 + 3000}, {2, 5400 + 416}, {2, 5400 + 3 * 416},
      {2, 9216}, {1, 4},    {1, 144},         {1, 336},        {1, 512},
      {1, 704},  {1, 1008}, {1, 3400},
  };
  for (const Case& c : cases) {
    OldFile f(c.version, "SINGLE");
    f.CountsRange(0, 0, 0, 0, 0, 1, 1, 1).Append(OldFile::Counted("t"));
    std::string bytes = f.bytes();
    BaseSingle probe;
    // The unaltered fixture must import, so a refusal below comes from the tag alone.
    ASSERT_TRUE(ImportOldSingleProject(Put(bytes), c.version, probe)) << "the fixture itself";
    bytes[c.offset + 1] ^= 0x20;  // one letter of the tag in the other case
    BaseSingle project;
    // bold makes the project differ from a default one, so a refused import that reset it would
    // show.
    project.font.bold = 1;
    const BaseSingle before = project;
    EXPECT_FALSE(ImportOldSingleProject(Put(bytes), c.version, project))
        << "version " << c.version << " offset " << c.offset;
    EXPECT_EQ(project, before);
  }
}

// An old file whose label geometry is not a finite number is refused like any damaged one.
TEST_F(LegacyImport, GeometryThatIsNotAFiniteNumberIsRefused) {
  for (int32_t version : {1, 2}) {
    // The six geometry doubles start at 168 in version 1 and at 88 in version 2.
    const size_t place = version == 1 ? 168 : 88;
    for (size_t field = 0; field < 6; ++field) {
      // 1e308 and -3.0 are finite and import; only NaN and the infinities are refused, so
      // finiteness is checked but not range or sign.
      for (double value :
           {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), 1e308, -3.0}) {
        SCOPED_TRACE("version " + std::to_string(version) + ", field " + std::to_string(field) +
                     ": " + std::to_string(value));
        OldFile f(version, "SINGLE");
        f.Put(place, F64(9.0) + F64(8.0) + F64(70.0) + F64(30.0) + F64(1.0) + F64(2.0));
        f.Put(place + 8 * field, F64(value));
        f.CountsRange(0, 0, 0, 0, 0, 1, 1, 1).Append(OldFile::Counted("t"));
        BaseSingle project;
        project.font.bold = 1;
        const BaseSingle before = project;
        const bool finite = std::isfinite(value);
        EXPECT_EQ(ImportOldSingleProject(Put(f.bytes()), version, project), finite);
        // A refused file leaves the project as it was.
        if (!finite) EXPECT_EQ(project, before);
      }
    }
  }
}

TEST_F(LegacyImport, KindAndVersionMustBeTheOnesAsked) {
  OldFile f(2, "MULTIPLE");
  // A version-2 Multiple file with a record range, current record 0 and no records.
  f.RecordsRange(0, -1).Append(I32(0) + OldFile::Records({}));
  const std::string path = Put(f.bytes());
  BaseMultiple multiple;
  EXPECT_TRUE(ImportOldMultipleProject(path, false, 2, multiple));
  BaseSingle single;
  BaseFormat format;
  // The same file is refused as a Single or a Format, as a Multiple under any version but 2, and
  // when missing.
  EXPECT_FALSE(ImportOldSingleProject(path, 2, single));
  EXPECT_FALSE(ImportOldFormatProject(path, 2, format));
  for (int32_t version : {0, 1, 3, 4, -2}) {
    EXPECT_FALSE(ImportOldMultipleProject(path, false, version, multiple)) << version;
  }
  EXPECT_FALSE(ImportOldMultipleProject(dir_.File("missing"), false, 2, multiple));
}

TEST_F(LegacyImport, Version2MultipleRecordsAndCurrentRecord) {
  struct Case {
    int32_t current;
    std::vector<std::string> records;
    int32_t imported;
  };
  // The current record is clamped to the records: 7 with three records becomes 2, -3 becomes 0, 1
  // stays, and with no records it is -1.
  const Case cases[] = {
      {7, {"a", "b", "c"}, 2},
      {-3, {"a", "b", "c"}, 0},
      {1, {"a", "b", "c"}, 1},
      {0, {}, -1},
  };
  for (const Case& c : cases) {
    OldFile f(2, "MULTIPLE");
    f.RecordsRange(3, 9).Append(I32(c.current) + OldFile::Records(c.records));
    BaseMultiple project;
    ASSERT_TRUE(ImportOldMultipleProject(Put(f.bytes()), false, 2, project));
    EXPECT_EQ(project.current_record, c.imported);
    EXPECT_EQ(project.records.Count(), static_cast<int32_t>(c.records.size()));
    EXPECT_EQ(project.trace.first_record, 3);
    EXPECT_EQ(project.trace.last_record, 9);
    // A full project file leaves records_only false.
    EXPECT_FALSE(project.records_only);
  }

  OldFile crlf(2, "MULTIPLE");
  crlf.RecordsRange(0, 0).Append(I32(0) + OldFile::Records({"line one\r\nline two\r\n", "\r"}));
  BaseMultiple project;
  ASSERT_TRUE(ImportOldMultipleProject(Put(crlf.bytes()), false, 2, project));
  // CR LF pairs become LF, and a record of one lone CR becomes empty.
  EXPECT_EQ(project.records[0], "line one\nline two\n");
  EXPECT_EQ(project.records[1], "");
}

TEST_F(LegacyImport, DamagedMultipleFiles) {
  OldFile f(2, "MULTIPLE");
  f.RecordsRange(0, 0);
  const std::string block = f.bytes();  // 9284 bytes: the current record is missing
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case adds a little more after the block: the current record, then a negative count, a
  // count of 2 with one record, a length of 50 with three bytes, a negative length; all are
  // refused.
  const Case cases[] = {
      {"shorter than 9288", block},
      {"no record count", block + I32(0)},
      {"negative count", block + I32(0) + I32(-1)},
      {"count beyond the file", block + I32(0) + I32(2) + OldFile::Counted("a")},
      {"length beyond the file", block + I32(0) + I32(1) + I32(50) + "abc"},
      {"negative length", block + I32(0) + I32(1) + I32(-1)},
  };
  for (const Case& c : cases) {
    BaseMultiple project;
    project.records.Append("mine");
    EXPECT_FALSE(ImportOldMultipleProject(Put(c.bytes), false, 2, project)) << c.what;
    // The refused import leaves the project's own single record in place.
    ASSERT_EQ(project.records.Count(), 1) << c.what;
    EXPECT_EQ(project.records[0], "mine");
  }
}

TEST_F(LegacyImport, OldRecordDataFileReplacesOnlyTheRecords) {
  // A record data file holds only the counted records, with no block before them.
  const std::string path = Put(OldFile::Records({"x\r\ny", "z"}), "old.vqmd");
  BaseMultiple project;
  project.place.margin_y = 7.5;
  project.current_record = 5;
  project.trace.first_record = 2;
  // true asks for records only: place and trace stay, and the current record 5 is clamped to 1,
  // the last of two records.
  ASSERT_TRUE(ImportOldMultipleProject(path, true, 1, project));
  EXPECT_EQ(project.place.margin_y, 7.5);
  EXPECT_EQ(project.trace.first_record, 2);
  EXPECT_EQ(project.current_record, 1);
  ASSERT_EQ(project.records.Count(), 2);
  EXPECT_EQ(project.records[0], "x\ny");
  EXPECT_TRUE(project.records_only);
  EXPECT_EQ(project.path, path);
  // A count of 3 with one record is refused and the two records stay.
  EXPECT_FALSE(ImportOldMultipleProject(Put(I32(3) + OldFile::Counted("a")), true, 2, project));
  EXPECT_EQ(project.records.Count(), 2);
  // Version 4 is refused for a record data file.
  EXPECT_FALSE(ImportOldMultipleProject(path, true, 4, project));
}

TEST_F(LegacyImport, Version2FormatGrid) {
  OldFile f(2, "FORMAT");
  // start_column 2 and row_count 3 are checked below.
  f.CountsRange(0, 1, 2, 0, 1, 1, 3, 10);
  // Two rows follow, five cells each.
  f.Append(I32(2));
  // OldFile::Cell takes kind, letter case, gap, leading, prezero and text, as the checks below
  // match them.
  f.Append(OldFile::Cell(0, 0, 3.0, 1, 0, "Serial:"));
  f.Append(OldFile::Cell(4, 0, 1.5, 0, 0, "1~1=6"));
  for (int i = 0; i < 3; ++i) f.Append(OldFile::Cell(0, 0, 3.0, 0, 0, ""));
  f.Append(OldFile::Cell(3, 1, 0.0, 0, 1, "8~8=0"));
  // Row 1's other four cells, each with gap 9.0; the last one is checked.
  for (int i = 0; i < 4; ++i) f.Append(OldFile::Cell(0, 2, 9.0, 0, 0, "t"));
  BaseFormat project;
  const std::string path = Put(f.bytes());
  int32_t version = 0;
  EXPECT_FALSE(project.Open(path, &version, nullptr));
  ASSERT_EQ(version, 2);
  ASSERT_TRUE(ImportOldFormatProject(path, version, project));
  ASSERT_EQ(project.rows.RowCount(), 2);
  const FormatCell& serial = *project.rows.GetCell(0, 0);
  EXPECT_EQ(serial.text, "Serial:");
  EXPECT_EQ(serial.leading, 1);
  const FormatCell& counter = *project.rows.GetCell(0, 1);
  EXPECT_EQ(counter.kind, 4);
  EXPECT_EQ(counter.gap, 1.5);
  const FormatCell& mixed = *project.rows.GetCell(1, 0);
  EXPECT_EQ(mixed.kind, 3);
  EXPECT_EQ(mixed.letter_case, 1);
  EXPECT_EQ(mixed.prezero, 1);
  EXPECT_EQ(mixed.gap, 0.0);
  EXPECT_EQ(project.rows.GetCell(1, 4)->gap, 9.0);
  EXPECT_EQ(project.trace.start_column, 2);
  EXPECT_EQ(project.trace.row_count, 3);
  EXPECT_EQ(project.path, path);

  // A row count of -1 or 9 is refused even with 45 cells, nine rows' worth, present.
  for (int32_t rows : {-1, 9}) {
    OldFile bad(2, "FORMAT");
    bad.CountsRange(0, 0, 0, 0, 0, 1, 1, 1).Append(I32(rows));
    for (int i = 0; i < 45; ++i) bad.Append(OldFile::Cell(0, 0, 3.0, 0, 0, ""));
    BaseFormat untouched;
    EXPECT_FALSE(ImportOldFormatProject(Put(bad.bytes()), 2, untouched)) << rows;
  }
  std::string cut = f.bytes();
  cut.resize(cut.size() - 1);
  // A file one byte short is refused and the project keeps its two rows.
  EXPECT_FALSE(ImportOldFormatProject(Put(cut), 2, project));
  EXPECT_EQ(project.rows.RowCount(), 2);
}

TEST_F(LegacyImport, Version1SingleStartsFromTheConversionDefaults) {
  OldFile f(1, "SINGLE");
  // The six geometry doubles of version 1.
  f.Put(168, F64(9.0) + F64(8.0) + F64(70.0) + F64(30.0) + F64(1.0) + F64(2.0));
  f.Put(356, I16(5)).Put(360, I16(6)).Put(364, I16(2)).Put(372, I32(1));
  f.Put(376, F64(4.0) + F64(5.0)).Put(392, U8(1));
  f.Put(340 + 28, U32(0x00ABCDEF));  // a colour in the unread stretch is not carried over
  f.Put(532, Text("Times New Roman", 32)).Put(564, I32(140));
  f.Put(728, F64(0.5)).Put(736, U8(0));
  f.Put(1028, U8(2) + U8(1)).Put(1032, F64(1) + F64(1) + F64(9) + F64(9));
  f.Put(1096, Text("C:\\pictures\\logo.bmp", 160));
  f.CountsRange(0, 4, 1, 0, 1, 2, 3, 4);
  f.Append(OldFile::Counted("v1 text"));
  // 3564 bytes before the text's seven, with nothing after; a byte more is refused below.
  ASSERT_EQ(f.bytes().size(), 3564u + 7);
  BaseSingle project;
  ASSERT_TRUE(ImportOldSingleProject(Put(f.bytes()), 1, project));

  EXPECT_EQ(project.place.margin_x, 9.0);
  EXPECT_EQ(project.place.gap_y, 2.0);
  const Border& border = project.common.border;
  EXPECT_EQ(border.used, 1);
  EXPECT_EQ(border.shape, 1);
  EXPECT_EQ(border.thickness, 5);
  EXPECT_EQ(border.gap, 6);
  EXPECT_EQ(border.count, 2);
  EXPECT_EQ(border.corner_width, 4.0);
  EXPECT_EQ(border.corner_height, 5.0);
  // The colour written at 368 stays out of the border, which keeps 0.
  EXPECT_EQ(border.color, 0u);
  // The slashes and the adjust flags come from the conversion defaults, not from the file.
  for (uint8_t slash : border.slash) EXPECT_EQ(slash, 1);
  EXPECT_EQ(border.adjust_background, 1);
  EXPECT_EQ(border.adjust_images, 1);
  EXPECT_EQ(util::FixedTextView(project.font.face), "Times New Roman");
  EXPECT_EQ(project.font.point_size, 140);
  EXPECT_EQ(project.align.line_gap, 0.5);
  EXPECT_EQ(project.align.horizontal, 0);

  // The background stays default and the order runs 0 to 9, as in a new project.
  EXPECT_EQ(project.common.bkgnd, Bkgnd());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(project.zorder.positions[i], i);
  const Image& first = project.common.images[0];
  // The first image comes from version 1's image fields, with one transparent colour and
  // transparency on; images 1 to 3 stay default.
  EXPECT_EQ(first.used, 1);
  EXPECT_EQ(first.fit, 2);
  EXPECT_EQ(first.print_rect, (MmRect{1, 1, 9, 9}));
  EXPECT_EQ(first.source_rect, (MmRect{0, 0, 0, 0}));
  EXPECT_EQ(util::FixedTextView(first.file_name), "C:\\pictures\\logo.bmp");
  EXPECT_EQ(first.CountTransparentColors(), 1);
  EXPECT_EQ(first.transparent, 1);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(project.common.images[i], Image()) << i;
  EXPECT_EQ(project.trace.start_row, 4);
  EXPECT_EQ(project.trace.count_kind, 1);
  EXPECT_EQ(project.trace.label_count, 4);
  EXPECT_EQ(project.text, "v1 text");

  std::string longer = f.bytes() + "!";
  // One extra byte is refused, and so is this version-1 file imported as version 2.
  EXPECT_FALSE(ImportOldSingleProject(Put(longer), 1, project));
  EXPECT_FALSE(ImportOldSingleProject(Put(f.bytes()), 2, project));
}

TEST_F(LegacyImport, Version1MultipleAndFormat) {
  OldFile m(1, "MULTIPLE");
  m.RecordsRange(1, 3).Append(I32(9) + OldFile::Records({"a", "b"}));
  // In version 1 the current record sits at 3552.
  ASSERT_EQ(m.bytes().substr(3552, 4), I32(9));
  BaseMultiple multiple;
  ASSERT_TRUE(ImportOldMultipleProject(Put(m.bytes()), false, 1, multiple));
  // 9 is clamped to 1, the last of two records.
  EXPECT_EQ(multiple.current_record, 1);
  EXPECT_EQ(multiple.trace.last_record, 3);
  EXPECT_EQ(multiple.records[1], "b");
  // A file cut at 3555 ends inside the current record and is refused.
  EXPECT_FALSE(ImportOldMultipleProject(Put(m.bytes().substr(0, 3555)), false, 1, multiple));

  OldFile f(1, "FORMAT");
  f.CountsRange(0, 0, 0, 0, 0, 1, 1, 1).Append(I32(1));
  for (int i = 0; i < 5; ++i) f.Append(OldFile::Cell(1, 0, 2.0, 0, 1, "1~2=3"));
  // A version-1 Format file's row count sits at 3560, followed by five cells a row.
  ASSERT_EQ(f.bytes().substr(3560, 4), I32(1));
  BaseFormat format;
  ASSERT_TRUE(ImportOldFormatProject(Put(f.bytes()), 1, format));
  ASSERT_EQ(format.rows.RowCount(), 1);
  EXPECT_EQ(format.rows.GetCell(0, 4)->text, "1~2=3");
  EXPECT_EQ(format.rows.GetCell(0, 4)->prezero, 1);
}

}  // namespace
}  // namespace vellumora::model
