// Project files of the current version: the bytes a new project saves, reading them back,
// version 3, the version rules, damaged files, and what a failed open or save leaves.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "ProjectFixture.h"
#include "RecordBytes.h"
#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/CellKinds.h"
#include "support/TempDir.h"

namespace vellumora::model {
namespace {

using namespace testing;  // NOLINT: the byte helpers
using vellumora::testing::ReadFileBytes;
using vellumora::testing::TempDir;
using vellumora::testing::WriteFileBytes;

constexpr size_t kBody = 7983;  // where every kind's body begins

class ProjectFiles : public ::testing::Test {
 protected:
  template <typename Project>
  std::string Saved(Project& project, const std::string& name) {
    std::string path = dir_.File(name);
    // ASSERT_* cannot be used in a function that returns a value, so a failed save is only
    // recorded and the file is still read back for the caller.
    EXPECT_TRUE(project.SaveAs(path));
    EXPECT_EQ(project.path, path);
    return ReadFileBytes(path);
  }
  // Test names such as "bad.vqs" are reused inside loops; each call overwrites the earlier file,
  // so every case opens only its own bytes.
  std::string Put(const std::string& name, const std::string& bytes) {
    std::string path = dir_.File(name);
    WriteFileBytes(path, bytes);
    return path;
  }

  TempDir dir_;
  RecordingThumbnails thumbnails_;
};

// Version-3 bytes of a current file: the first border's points as byte pairs (the high byte of
// each coordinate), everything else as it stands.
std::string AsVersion3(const std::string& current) {
  // The border section starts at 846 and its points 109 bytes into it, at 955. In the current
  // format the 1024 points take 4096 bytes, two 16-bit coordinates each.
  const size_t points = 846 + 109;
  std::string pairs;
  // Keeps bytes 1 and 3 of each 4-byte point, the high bytes of x and y. For example {0x1200,
  // 0xFF00}, stored as 00 12 00 FF, becomes 12 FF.
  for (size_t i = 0; i < 1024; ++i) {
    pairs += current[points + 4 * i + 1];
    pairs += current[points + 4 * i + 3];
  }
  // Splices the 2048 pair bytes in place of the 4096-byte block, so every later section moves 2048
  // bytes earlier. The first four bytes then get version 3.
  std::string old = current.substr(0, points) + pairs + current.substr(points + 4096);
  old.replace(0, 4, I32(3));
  return old;
}

TEST_F(ProjectFiles, NewSingleProjectBytes) {
  BaseSingle project;
  const std::string text = BaseSingle::kSampleText;
  // Pins the start of the default sample text, newline included, since its exact bytes are
  // compared at the end of the file.
  ASSERT_EQ(text.substr(0, 6), "From:\n");
  const std::string bytes = Saved(project, "new.vqs");
  // The fixed part is 8396 bytes: 8392 bytes before the text, then its 4-byte length, then the
  // text bytes as they stand.
  ASSERT_EQ(bytes.size(), 8396 + text.size());
  // Offsets written 846 + n count from the BORDER tag at 846. The 160-byte zero runs end at 7983
  // (kBody) and at 8392, where the text length sits.
  ExpectFields(bytes, {
                          {0, I32(4)},
                          {4, Text("SINGLE", 20)},
                          {24, Text("PLACE", 20)},
                          {44, F64(4.76)},
                          {76, F64(3.17)},
                          {252, Text("FONT", 20)},
                          {272, Text("Arial", 32)},
                          {304, I32(90) + I32(-12)},
                          {360, Text("ALIGN", 20)},
                          {388, U8(1)},
                          {397, U8(1)},
                          {446, Text("ZORDER", 20)},
                          {466, I16(0) + I16(1) + I16(2)},
                          {484, I16(9)},
                          {846, Text("BORDER", 20)},
                          {846 + 25, I16(1) + I16(1) + I16(1)},
                          {846 + 99, U8(1) + U8(1) + U8(1) + U8(1)},
                          {846 + 4365, Text("BKGND", 20)},
                          {846 + 4365 + 25, U32(0xE0FFFF)},
                          {846 + 4365 + 41, Text("wave_1", 20)},
                          {846 + 4365 + 221, I16(10000)},
                          {846 + 4749, Text("MARK", 20) + U8(0) + Text("MARK", 20)},
                          {846 + 4833, Text("IMAGE", 20)},
                          {846 + 4833 + 86, U32(0xFFFFFF) + U32(0xFF000000)},
                          {846 + 4833 + 206, U8(1)},
                          {846 + 6438, Text("IMAGE", 20)},
                          {846 + 6973, I32(0)},
                          {7823, std::string(160, '\0')},
                          {kBody, Text("TRACE", 20)},
                          {kBody + 233, I32(0) + I32(1) + I32(2) + I32(10)},
                          {8232, std::string(160, '\0')},
                          {8392, I32(static_cast<int32_t>(text.size())) + text},
                      });

  // Text and version are set to other values first, so the test sees Open overwrite both.
  BaseSingle back;
  back.text = "changed";
  int32_t version = -7;
  ASSERT_TRUE(back.Open(project.path, &version, &thumbnails_));
  EXPECT_EQ(version, 4);
  // Equality covers every field, so the round trip must restore the whole project and not only the
  // checked bytes.
  EXPECT_EQ(back, project);
}

TEST_F(ProjectFiles, NewMultipleProjectBytes) {
  BaseMultiple project;
  const std::string bytes = Saved(project, "new.vqm");
  // With no records the multiple file is 8392 bytes: the print range, 160 zero bytes from 8224,
  // then the current record (-1) at 8384 and the record count (0) at 8388.
  ASSERT_EQ(bytes.size(), 8392u);
  ExpectFields(bytes, {
                          {4, Text("MULTIPLE", 20)},
                          {kBody, Text("TRACE", 20)},
                          {kBody + 233, I32(0) + I32(-1)},
                          {8224, std::string(160, '\0')},
                          {8384, I32(-1) + I32(0)},
                      });
  BaseMultiple back;
  // A stale record shows that Open replaces the list instead of appending to it.
  back.records.Append("old");
  int32_t version = 0;
  // False opens a full project file; true opens a record data file, as the RecordDataFiles test
  // shows.
  ASSERT_TRUE(back.Open(project.path, false, &version, nullptr));
  EXPECT_EQ(version, 4);
  EXPECT_EQ(back.current_record, -1);
  EXPECT_EQ(back, project);
}

TEST_F(ProjectFiles, MultipleProjectRecordsBytes) {
  BaseMultiple project;
  // The saved length is 10, counting "first\nline", and the round trip compares equal, so the
  // stored record already holds "\n" in place of "\r\n".
  project.records.Append("first\r\nline");
  project.records.Append("");
  project.records.Append("third");
  project.current_record = 1;
  const std::string bytes = Saved(project, "three.vqm");
  ExpectFields(bytes,
               {{8384, I32(1) + I32(3) + I32(10) + "first\nline" + I32(0) + I32(5) + "third"}});
  // 8388 bytes come before the count, then 4 for the count, 4+10 for the first record, 4+0 for the
  // empty one and 4+5 for "third": 8419 in all.
  EXPECT_EQ(bytes.size(), 8388u + 4 + 14 + 4 + 9);
  BaseMultiple back;
  int32_t version = 0;
  ASSERT_TRUE(back.Open(project.path, false, &version, nullptr));
  EXPECT_EQ(back, project);
}

TEST_F(ProjectFiles, NewFormatProjectBytes) {
  BaseFormat project;
  // An empty grid is a zero row count at 8232, then the 160 reserved bytes.
  EXPECT_EQ(Saved(project, "empty.vqf").size(), 8236u + 160);

  // One added row saves as five cells. The first four default to gap 3.0, the fifth to 0.0.
  project.rows.AddRow();
  FormatCell& cell = *project.rows.GetCell(0, 1);
  // kChangeNumber is written as kind byte 4.
  cell.kind = FormatCell::kChangeNumber;
  cell.letter_case = 1;
  cell.gap = 2.5;
  cell.leading = 1;
  cell.prezero = 1;
  cell.text = "1~1=4";
  project.rows.GetCell(0, 0)->text = "No.";
  project.reserved_format[0] = 'r';
  const std::string bytes = Saved(project, "one.vqf");
  // Each cell is a kind byte, a letter-case byte, the gap as an 8-byte double, leading and prezero
  // bytes, then a 4-byte text length and the text.
  const std::string first = U8(0) + U8(0) + F64(3.0) + U8(0) + U8(0) + I32(3) + "No.";
  const std::string second = U8(4) + U8(1) + F64(2.5) + U8(1) + U8(1) + I32(5) + "1~1=4";
  const std::string empty = U8(0) + U8(0) + F64(3.0) + U8(0) + U8(0) + I32(0);
  const std::string last = U8(0) + U8(0) + F64(0.0) + U8(0) + U8(0) + I32(0);
  ExpectFields(bytes, {
                          {4, Text("FORMAT", 20)},
                          {kBody, Text("TRACE", 20)},
                          {8232, I32(1) + first + second + empty + empty + last},
                      });
  // Cells are 16 bytes plus their text: 19 + 21 + 16 + 16 + 16 = 88, so the reserved text starts
  // at 8236 + 88 = 8324.
  const size_t reserved = 8236 + first.size() + second.size() + 2 * empty.size() + last.size();
  ASSERT_EQ(bytes.size(), reserved + 160);
  // The 'r' at that offset shows reserved_format is written directly after the grid.
  EXPECT_EQ(bytes[reserved], 'r');

  BaseFormat back;
  int32_t version = 0;
  ASSERT_TRUE(back.Open(project.path, &version, nullptr));
  EXPECT_EQ(back, project);
}

TEST_F(ProjectFiles, EveryFieldSurvivesTheRoundTrip) {
  BaseSingle project;
  // One field is set in each section, up to the last border point and the last reserved byte, so a
  // section read from the wrong offset breaks the equality below.
  project.place.gap_y = 1.25;
  project.zorder.positions[0] = 9;
  project.zorder.positions[9] = 0;
  project.font.bold = 1;
  project.align.vertical_margin = 0.5;
  project.common.border.points[1023] = {0xFE00, 0x1234};
  project.common.bkgnd.used = 1;
  project.common.images[3].tile_column = 5;
  project.common.marks[2].used = 1;
  project.common.selected_item = 7;
  project.reserved[159] = 'z';
  project.trace.start_place = 12;
  project.reserved_single[3] = 'y';
  // The explicit length 15 keeps the embedded NUL and the bytes above 0x7F. The text is stored as
  // a length and raw bytes.
  project.text = std::string("bytes \xC3\xA9 \x00 and \xFF", 15);
  Saved(project, "full.vqs");
  BaseSingle back;
  int32_t version = 0;
  ASSERT_TRUE(back.Open(project.path, &version, nullptr));
  EXPECT_EQ(back, project);
  // The size check shows the NUL did not end the text on reading.
  EXPECT_EQ(back.text.size(), 15u);
}

TEST_F(ProjectFiles, Version3OpensAndSavesAsVersion4) {
  BaseSingle project;
  // Both coordinates of each point have low bytes of zero, so the byte pairs made by AsVersion3
  // lose nothing. The upgraded file can then match the current bytes exactly.
  project.common.border.points[0] = {0x1200, 0xFF00};
  project.common.border.points[1] = {0x0100, 0x0200};
  const std::string current = Saved(project, "current.vqs");
  const std::string old_path = Put("old.vqs", AsVersion3(current));
  // Version 3 is 2048 bytes shorter: one byte per coordinate instead of two, over 1024 points.
  ASSERT_EQ(ReadFileBytes(old_path).size() + 2048, current.size());

  BaseSingle back;
  int32_t version = 0;
  ASSERT_TRUE(back.Open(old_path, &version, nullptr));
  // Open reports the version stored in the file, while header.version already says 4, so the next
  // Save writes the current layout.
  EXPECT_EQ(version, 3);
  EXPECT_EQ(back.header.version, 4);
  // Each old byte is read back as a high byte: 0x12 becomes 0x1200 and 0xFF becomes 0xFF00.
  EXPECT_EQ(back.common.border.points[0], (BorderPoint{0x1200, 0xFF00}));
  EXPECT_EQ(back.common.border.points[1], (BorderPoint{0x0100, 0x0200}));
  ASSERT_TRUE(back.Save());
  // Save with no argument writes to the opened path, and the result equals the direct version-4
  // save.
  EXPECT_TRUE(ReadFileBytes(old_path) == current);
}

TEST_F(ProjectFiles, Version3OfEveryKind) {
  BaseMultiple multiple;
  multiple.records.Append("one");
  BaseFormat format;
  format.rows.AddRow();
  // AsVersion3 works for multiple and format files too, since their border points sit at the same
  // offset as in a single file.
  const std::string m = Put("m.vqm", AsVersion3(Saved(multiple, "m4.vqm")));
  const std::string f = Put("f.vqf", AsVersion3(Saved(format, "f4.vqf")));
  int32_t version = 0;
  BaseMultiple multiple_back;
  ASSERT_TRUE(multiple_back.Open(m, false, &version, nullptr));
  EXPECT_EQ(version, 3);
  EXPECT_EQ(multiple_back.records[0], "one");
  BaseFormat format_back;
  ASSERT_TRUE(format_back.Open(f, &version, nullptr));
  EXPECT_EQ(version, 3);
  EXPECT_EQ(format_back.rows, format.rows);
}

TEST_F(ProjectFiles, VersionRules) {
  BaseSingle project;
  const std::string good = Saved(project, "good.vqs");
  struct Case {
    int32_t stored;
    int32_t reported;
  };
  // 1 and 2 pass the header and fail on the first record; the rest fail at once.
  const Case cases[] = {{0, 0}, {5, 0}, {-1, 0}, {INT32_MIN, 0}, {1, 1}, {2, 2}};
  // Each case writes one version into an otherwise good file; reported is what Open must hand back
  // through version.
  for (const Case& c : cases) {
    std::string bytes = good;
    bytes.replace(0, 4, I32(c.stored));
    BaseSingle back;
    back.text = "kept";
    int32_t version = 99;
    EXPECT_FALSE(back.Open(Put("v.vqs", bytes), &version, &thumbnails_)) << c.stored;
    // Unsupported versions report 0. Versions 1 and 2 are reported as stored even though the open
    // fails.
    EXPECT_EQ(version, c.reported) << c.stored;
    EXPECT_EQ(back.text, "kept") << c.stored;
  }
  // None of the failed opens refreshed a thumbnail.
  EXPECT_TRUE(thumbnails_.calls.empty());
}

TEST_F(ProjectFiles, KindTagMustMatch) {
  BaseSingle single;
  const std::string path = dir_.File("single.vqs");
  ASSERT_TRUE(single.SaveAs(path));
  BaseMultiple multiple;
  BaseFormat format;
  int32_t version = 0;
  // The version comes back as 4 although the kind tag is wrong, so the version is read before the
  // tag is compared.
  EXPECT_FALSE(multiple.Open(path, false, &version, nullptr));
  EXPECT_EQ(version, 4);
  EXPECT_FALSE(format.Open(path, &version, nullptr));
  std::string bytes = ReadFileBytes(path);
  // Changes the byte right after "SINGLE" inside the 20-byte tag field, so the whole field must
  // match, not just its start.
  bytes[4 + 6] = 'X';  // "SINGLEX"
  EXPECT_FALSE(single.Open(Put("x.vqs", bytes), &version, nullptr));
}

TEST_F(ProjectFiles, DamagedFilesFailAndLeaveTheProjectAsItWas) {
  BaseMultiple source;
  source.records.Append("alpha");
  source.records.Append("beta");
  const std::string good = Saved(source, "good.vqm");
  // In this two-record file the current record is at 8384, the count at 8388 and the first
  // record's length at 8392.
  const size_t list = 8388;
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string negative_count = good;
  negative_count.replace(list, 4, I32(-1));
  std::string big_count = good;
  big_count.replace(list, 4, I32(4));  // more records than the file holds
  std::string huge_count = good;
  huge_count.replace(list, 4, I32(INT32_MAX));
  std::string long_record = good;
  // 1 << 30 bytes is far more than the few bytes left in this file.
  long_record.replace(list + 4, 4, I32(1 << 30));
  std::string negative_length = good;
  negative_length.replace(list + 4, 4, I32(-5));
  std::string bad_trace = good;
  // Lowercases the first letter of the TRACE tag at the start of the body.
  bad_trace[kBody] = 't';
  const Case cases[] = {
      {"empty file", ""},
      {"header only", good.substr(0, 24)},
      {"cut in the border points", good.substr(0, 2000)},
      {"cut before the body", good.substr(0, kBody)},
      {"cut in the print range", good.substr(0, kBody + 100)},
      {"cut before the list", good.substr(0, list)},
      {"cut in a record", good.substr(0, good.size() - 2)},
      {"negative record count", negative_count},
      {"record count beyond the file", big_count},
      {"huge record count", huge_count},
      {"record length beyond the file", long_record},
      {"negative record length", negative_length},
      {"wrong print range tag", bad_trace},
  };
  // Each case starts from a project with a record, a geometry value and a path that differ from
  // the file. Equality with before shows a failed open changes none of them.
  for (const Case& c : cases) {
    BaseMultiple project;
    project.records.Append("mine");
    project.current_record = 0;
    project.place.margin_x = 99;
    project.path = "/somewhere/mine.vqm";
    const BaseMultiple before = project;
    int32_t version = 0;
    EXPECT_FALSE(project.Open(Put("bad.vqm", c.bytes), false, &version, &thumbnails_)) << c.what;
    EXPECT_EQ(project, before) << c.what;
  }
  EXPECT_TRUE(thumbnails_.calls.empty());
  int32_t version = 0;
  // A file that does not exist fails the same way.
  EXPECT_FALSE(BaseMultiple().Open(dir_.File("missing.vqm"), false, &version, nullptr));
}

// A label geometry that is not a number, or is infinite, is damage: the file is refused and the
// project left as it was. Finite values however large, small or negative open (the print checks
// refuse those that lay out no label).
TEST_F(ProjectFiles, GeometryThatIsNotAFiniteNumberIsRefused) {
  BaseSingle source;
  source.text = "label";
  const std::string good = Saved(source, "good.vqs");
  // The six geometry doubles follow in the listed order, field i at 44 + 8i; gap_x is at 76,
  // matching the 3.17 in NewSingleProjectBytes.
  const size_t place = 24 + 20;  // after the header and the place's tag
  const char* fields[] = {"margin_x", "margin_y", "label_width", "label_height", "gap_x", "gap_y"};
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (size_t field = 0; field < std::size(fields); ++field) {
    // Quiet NaN with either sign bit, and both infinities.
    for (double value : {std::numeric_limits<double>::quiet_NaN(), -std::nan("7"), kInf, -kInf}) {
      SCOPED_TRACE(std::string(fields[field]) + " " + std::to_string(value));
      std::string bytes = good;
      bytes.replace(place + 8 * field, 8, F64(value));
      BaseSingle project;
      project.text = "mine";
      const BaseSingle before = project;
      int32_t version = 0;
      EXPECT_FALSE(project.Open(Put("bad.vqs", bytes), &version, nullptr));
      EXPECT_EQ(project, before);
    }
    // Zero, negative values, the smallest denormal and values near the largest double are all
    // finite, so each opens.
    for (double value : {0.0, -5.0, 1e-300, std::numeric_limits<double>::denorm_min(), 1e308,
                         -std::numeric_limits<double>::max()}) {
      SCOPED_TRACE(std::string(fields[field]) + " " + std::to_string(value));
      std::string bytes = good;
      bytes.replace(place + 8 * field, 8, F64(value));
      BaseSingle project;
      int32_t version = 0;
      EXPECT_TRUE(project.Open(Put("finite.vqs", bytes), &version, nullptr));
      // The text from the good file shows the rest of the file was read after the changed field.
      EXPECT_EQ(project.text, "label");
    }
  }
}

TEST_F(ProjectFiles, DamagedSingleAndFormatFiles) {
  BaseSingle single;
  const std::string good_single = Saved(single, "good.vqs");
  std::string long_text = good_single;
  // The text length is set to the whole file's size, more than the bytes after the length field.
  long_text.replace(8392, 4, I32(static_cast<int32_t>(good_single.size())));
  for (const std::string& bytes :
       {good_single.substr(0, 8392), good_single.substr(0, 8400), long_text}) {
    BaseSingle project;
    project.text = "mine";
    int32_t version = 0;
    EXPECT_FALSE(project.Open(Put("bad.vqs", bytes), &version, nullptr));
    EXPECT_EQ(project.text, "mine");
  }

  BaseFormat format;
  const std::string good_format = Saved(format, "good.vqf");
  struct Case {
    int32_t rows;
    bool opens;
  };
  // -1 is refused and 0 opens an empty grid. 9 and 1 claim rows that this zero-row file does not
  // hold.
  for (const Case& c : {Case{-1, false}, Case{0, true}, Case{9, false}, Case{1, false}}) {
    std::string bytes = good_format;
    bytes.replace(8232, 4, I32(c.rows));
    BaseFormat project;
    project.rows.AddRow();
    project.path = "mine";
    int32_t version = 0;
    EXPECT_EQ(project.Open(Put("rows.vqf", bytes), &version, nullptr), c.opens) << c.rows;
    // A failed open keeps the one row added above; a successful one replaces it with the file's
    // zero rows.
    EXPECT_EQ(project.rows.RowCount(), c.opens ? 0 : 1) << c.rows;
  }
  // The reserved text after the grid is part of the file.
  BaseFormat project;
  int32_t version = 0;
  // Dropping the last reserved byte is enough to make the open fail.
  EXPECT_FALSE(project.Open(Put("short.vqf", good_format.substr(0, good_format.size() - 1)),
                            &version, nullptr));
}

TEST_F(ProjectFiles, CurrentRecordIsBroughtIntoTheList) {
  struct Case {
    int32_t stored;
    int records;
    int32_t opened;
  };
  for (const Case& c :
       {Case{7, 3, 2}, Case{-5, 3, 0}, Case{1, 3, 1}, Case{0, 0, -1}, Case{5, 0, -1}}) {
    BaseMultiple project;
    for (int i = 0; i < c.records; ++i) project.records.Append("r");
    project.current_record = c.stored;
    Saved(project, "current.vqm");
    BaseMultiple back;
    int32_t version = 0;
    ASSERT_TRUE(back.Open(project.path, false, &version, nullptr));
    EXPECT_EQ(back.current_record, c.opened) << c.stored << " of " << c.records;
  }
}

TEST_F(ProjectFiles, RecordDataFiles) {
  BaseMultiple source;
  source.records.Append("one");
  source.records.Append("two");
  const std::string data = dir_.File("list.vqmd");
  ASSERT_TRUE(source.ExportRecords(data));
  // A record data file has no header: the count, then each record's length and bytes.
  EXPECT_EQ(ReadFileBytes(data), I32(2) + I32(3) + "one" + I32(3) + "two");

  BaseMultiple project;
  project.place.label_width = 12.5;
  project.common.border.used = 1;
  project.trace.first_record = 4;
  project.current_record = 9;
  project.records.Append("replaced");
  int32_t version = 7;
  // Opening a record data file replaces only the records. Place, border and trace values set
  // before the open survive.
  ASSERT_TRUE(project.Open(data, true, &version, &thumbnails_));
  // Record data files report version 0.
  EXPECT_EQ(version, 0);
  EXPECT_EQ(project.place.label_width, 12.5);
  EXPECT_EQ(project.common.border.used, 1);
  EXPECT_EQ(project.trace.first_record, 4);
  // Stored index 9 is brought to 1, the last of the two records.
  EXPECT_EQ(project.current_record, 1);
  ASSERT_EQ(project.records.Count(), 2);
  EXPECT_EQ(project.records[1], "two");
  EXPECT_TRUE(project.records_only);
  EXPECT_EQ(project.path, data);
  // Thumbnails are refreshed even after a records-only open: four calls, as in
  // ThumbnailsAreRefreshedAfterEveryOpen.
  EXPECT_EQ(thumbnails_.calls.size(), 4u);

  // A records-only project saves a record data file.
  project.records.Append("three");
  ASSERT_TRUE(project.Save());
  // A records_only project's Save writes the record data layout, so the file now begins with the
  // count 3.
  EXPECT_EQ(ReadFileBytes(data).substr(0, 4), I32(3));
  // And may export over its own file.
  project.records.Append("four");
  ASSERT_TRUE(project.ExportRecords(data));
  EXPECT_EQ(ReadFileBytes(data).substr(0, 4), I32(4));
}

TEST_F(ProjectFiles, ExportRefusesToOverwriteItsOwnProjectFile) {
  BaseMultiple project;
  project.records.Append("r");
  const std::string original = Saved(project, "own.vqm");
  // The hard link makes the same file reachable under a second name.
  std::filesystem::create_hard_link(project.path, dir_.File("link.vqm"));
  // The same path, a spelling with "./" and a hard link all reach the project file. Export refuses
  // each and leaves the file's bytes intact.
  for (const std::string& target : {project.path, dir_.File("./own.vqm"), dir_.File("link.vqm")}) {
    EXPECT_FALSE(project.ExportRecords(target)) << target;
    EXPECT_TRUE(ReadFileBytes(project.path) == original) << target;
  }
  // In other letter case it is another file: written, and the project file stays as it was.
  EXPECT_TRUE(project.ExportRecords(dir_.File("OWN.VQM")));
  EXPECT_TRUE(ReadFileBytes(project.path) == original);
  const std::string other = dir_.File("other.vqmd");
  ASSERT_TRUE(project.ExportRecords(other));
  // Exporting changes neither the project's path nor records_only.
  EXPECT_EQ(project.path, dir_.File("own.vqm"));
  EXPECT_FALSE(project.records_only);
}

TEST_F(ProjectFiles, CopyFrom) {
  BaseMultiple other;
  other.records.Append("a\r\nb");
  // Assigning directly stores "\r\n" as it stands. The check below shows CopyFrom turns it into
  // "\n".
  other.records[0] = "a\r\nb";  // as a caller might have left it
  other.records.Append("c");
  other.current_record = 1;
  other.trace.last_record = 2;
  other.font.italic = 1;
  other.path = "/p/other.vqmd";
  other.records_only = true;
  BaseMultiple copy;
  copy.records.Append("gone");
  // CopyFrom replaces the records ("gone" is dropped) and copies path and records_only as well.
  copy.CopyFrom(other);
  ASSERT_EQ(copy.records.Count(), 2);
  EXPECT_EQ(copy.records[0], "a\nb");
  EXPECT_EQ(copy.current_record, 1);
  EXPECT_EQ(copy.trace.last_record, 2);
  EXPECT_EQ(copy.font.italic, 1);
  EXPECT_EQ(copy.path, other.path);
  EXPECT_TRUE(copy.records_only);

  // Copying a project onto itself must leave its records and path in place.
  copy.CopyFrom(copy);
  EXPECT_EQ(copy.records.Count(), 2);
  EXPECT_EQ(copy.path, other.path);
}

TEST_F(ProjectFiles, ThumbnailsAreRefreshedAfterEveryOpen) {
  BaseFormat project;
  for (int i = 0; i < 4; ++i) {
    // Tile values differ for each image, so every refresh call can be matched to its image.
    project.common.images[i].tile_row = static_cast<int16_t>(10 + i);
    project.common.images[i].tile_column = static_cast<int16_t>(20 + i);
  }
  // Only image 1 is marked used, yet the refresh runs for all four images.
  project.common.images[1].used = 1;
  Saved(project, "thumbs.vqf");
  BaseFormat back;
  int32_t version = 0;
  ASSERT_TRUE(back.Open(project.path, &version, &thumbnails_));
  // Each expected call holds the same leading 2, then the image index, its tile_row and its
  // tile_column.
  EXPECT_EQ(
      thumbnails_.calls,
      (std::vector<ThumbnailCall>{{2, 0, 10, 20}, {2, 1, 11, 21}, {2, 2, 12, 22}, {2, 3, 13, 23}}));
}

TEST_F(ProjectFiles, FailedSaveKeepsTheOldFile) {
  BaseSingle project;
  const std::string original = Saved(project, "keep.vqs");
  // The folder listing is taken first, so a failed save that leaves an extra file behind is
  // caught.
  const auto files_before = FilesIn(dir_);
  project.text.assign(200000, 'x');
  {
    // Caps how large this process may grow a file to 64 KiB, so writing 200000 bytes of text fails
    // partway; the cap lasts only for this block.
    ScopedFileSizeLimit limit(64 * 1024);
    EXPECT_FALSE(project.SaveAs(project.path));
    EXPECT_FALSE(project.Save());
  }
  EXPECT_TRUE(ReadFileBytes(project.path) == original);
  // The folder holds exactly the files it held before the failed saves.
  EXPECT_EQ(FilesIn(dir_), files_before);

  BaseFormat unsaved;
  // A project never saved has an empty path, so Save fails.
  EXPECT_FALSE(unsaved.Save());
  EXPECT_FALSE(unsaved.SaveAs(dir_.File("no/such/folder.vqf")));
  // A failed SaveAs does not adopt the new path.
  EXPECT_TRUE(unsaved.path.empty());
}

// Saves keep the permissions of the file they replace (a private record file stays private);
// a file saved for the first time follows the user's umask. Under two umasks. A file made
// read-only is not saved over at all.
TEST_F(ProjectFiles, SavesKeepTheReplacedFilesModeAndNewOnesFollowTheUmask) {
  // Masks to the permission bits plus setuid, setgid and sticky, dropping the file-type bits.
  const auto mode_of = [](const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  };
  BaseSingle single;
  BaseMultiple records;
  records.records.Append("Ann Smith\n1 High Street");
  const std::function<bool(const std::string&)> saves[] = {
      [&](const std::string& path) { return single.SaveAs(path); },
      [&](const std::string& path) { return records.ExportRecords(path); },
  };
  // The umask is process-wide, so the old value is kept and restored at the end for later tests.
  const mode_t previous = ::umask(022);
  for (mode_t mask : {mode_t{022}, mode_t{077}}) {
    ::umask(mask);
    int n = 0;
    for (const auto& save : saves) {
      SCOPED_TRACE(std::to_string(mask) + " " + std::to_string(n));
      const std::string fresh = dir_.File("new" + std::to_string(mask) + "-" + std::to_string(n));
      ASSERT_TRUE(save(fresh));
      // New files get 0666 & ~mask: 0644 under 022, 0600 under 077.
      EXPECT_EQ(mode_of(fresh), 0666u & ~mask);
      for (mode_t kept : {mode_t{0600}, mode_t{0640}, mode_t{0444}}) {
        const std::string old = dir_.File("old" + std::to_string(mask) + "-" + std::to_string(n) +
                                          "-" + std::to_string(kept));
        WriteFileBytes(old, "old");
        ASSERT_EQ(::chmod(old.c_str(), kept), 0);
        const bool read_only = kept == 0444;
        // A 0444 file is refused and keeps "old". Writable files are replaced but keep their mode,
        // so 0640 stays 0640 under either umask.
        ASSERT_EQ(save(old), !read_only);
        EXPECT_EQ(mode_of(old), kept);
        EXPECT_EQ(ReadFileBytes(old) == "old", read_only);
      }
      ++n;
    }
  }
  ::umask(previous);
}

TEST_F(ProjectFiles, ResetAndClearGrid) {
  BaseFormat project;
  project.rows.AddRow();
  project.path = "/x.vqf";
  // ClearGrid drops every row and also forgets the path.
  project.ClearGrid();
  EXPECT_EQ(project.rows.RowCount(), 0);
  EXPECT_TRUE(project.path.empty());

  BaseSingle single;
  single.font.bold = 1;
  single.trace.label_count = 3;
  single.path = "/x.vqs";
  single.Reset();
  // Reset brings back the default-constructed state, the path included.
  EXPECT_EQ(single, BaseSingle());
  EXPECT_EQ(single.align.horizontal, Align::kCenterLeft);
  EXPECT_EQ(single.align.vertical, Align::kMiddle);

  BaseMultiple multiple;
  EXPECT_EQ(multiple.trace.first_record, 0);
  EXPECT_EQ(multiple.trace.last_record, -1);
  // With start row and start column both 0, the first print place is 0.
  EXPECT_EQ(FirstPrintPlaceMultiple(multiple, 3), 0);
  multiple.trace.start_row = 2;
  multiple.trace.start_column = 1;
  // Row 2 and column 1 give 7, which equals 2 * 3 + 1 with the 3 passed in.
  EXPECT_EQ(FirstPrintPlaceMultiple(multiple, 3), 7);
}

}  // namespace
}  // namespace vellumora::model
