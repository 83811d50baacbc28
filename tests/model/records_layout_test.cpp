// File layout of the property records: sizes, field offsets, defaults, round trips, tag and
// truncation refusal, and the version-3 border points.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RecordBytes.h"
#include "model/Align.h"
#include "model/Bkgnd.h"
#include "model/Border.h"
#include "model/CommonProps.h"
#include "model/Font.h"
#include "model/Image.h"
#include "model/Mark.h"
#include "model/Place.h"
#include "model/Trace.h"
#include "model/TraceM.h"
#include "model/TraceSF.h"
#include "model/Zorder.h"

namespace vellumora::model {
namespace {

using namespace testing;  // NOLINT: the byte helpers
using namespace std::string_literals;

// Records with every field set to a value of its own, reserved bytes included, so that a field
// moved to the wrong offset or left out shows.
Place FilledPlace() {
  // Each value is a sum of powers of two, so it is exact as a double, and each differs from the
  // defaults 4.76, 12.7, 66.67, 25.4, 3.17 and 0 that DefaultsAsWritten expects at offsets 20 to
  // 60.
  Place r;
  r.margin_x = 1.5;
  r.margin_y = -2.25;
  r.label_width = 3.125;
  r.label_height = 4.0625;
  r.gap_x = 5.5;
  r.gap_y = 6.75;
  // The reserved block is 160 bytes, from offset 68 to the record's end at 228; a pattern rather
  // than zeros shows that reading and writing carry it instead of skipping it.
  FillPattern(r.reserved, sizeof r.reserved, 0x11);
  return r;
}

Font FilledFont() {
  Font r;
  // The face is 32 bytes, offsets 20 to 51; filling it whole checks that the int32 point size
  // starts right after it, at 52.
  FillPattern(r.face, sizeof r.face, 0x21);
  r.point_size = 123;
  r.height = -45;
  r.bold = 1;
  // bold, italic, underline and strike_out are one byte each, at offsets 60 to 63 in that order;
  // the values 1 to 4 make any swap show as the bytes 01 02 03 04 out of order.
  r.italic = 2;
  r.underline = 3;
  r.strike_out = 4;
  r.color = 0x00123456;
  FillPattern(r.reserved, sizeof r.reserved, 0x22);
  return r;
}

Align FilledAlign() {
  Align r;
  r.line_gap = 0.5;
  // The one-byte alignments sit between doubles with no padding: horizontal at 28, its margin at
  // 29, vertical at 37, its margin at 38, which packs the record into 86 bytes.
  r.horizontal = 4;
  r.horizontal_margin = 1.25;
  r.vertical = 2;
  r.vertical_margin = 2.5;
  FillPattern(r.reserved, sizeof r.reserved, 0x31);
  return r;
}

Zorder FilledZorder() {
  Zorder r;
  // Positions run from 9 down to 0, the reverse of the default 0 to 9, so position 0 lands as 9 at
  // offset 20 and position 9 as 0 at offset 38.
  for (int i = 0; i < 10; ++i) r.positions[i] = static_cast<int16_t>(9 - i);
  FillPattern(r.reserved, sizeof r.reserved, 0x41);
  // Two reserved blocks follow the positions, 40 bytes at 40 and 320 at 80, together reaching the
  // record's 400 bytes; their different fill bytes show if the two are swapped.
  FillPattern(r.reserved_large, sizeof r.reserved_large, 0x42);
  return r;
}

Border FilledBorder() {
  Border r;
  r.used = 1;
  // FieldOffsets expects this shape as the int32 0x10000 at offset 21, a value with its high half
  // set, so a field narrowed to 16 bits would lose it.
  r.shape = Border::kShapeUserPolygon;
  r.thickness = 7;
  r.gap = 8;
  r.count = 9;
  r.color = 0x00ABCDEF;
  r.corner_width = 1.5;
  r.corner_height = 2.5;
  // Four int16s at 51 and four doubles at 59 fill the 40 bytes between corner_height and
  // adjust_left at 91; the shorts are negative so their sign is checked too.
  for (int i = 0; i < 4; ++i) {
    r.reserved_shorts[i] = static_cast<int16_t>(-100 - i);
    r.reserved_doubles[i] = 10.5 + i;
  }
  r.adjust_left = 11;
  r.adjust_top = 12;
  r.adjust_right = 13;
  r.adjust_bottom = 14;
  // adjust_background 0 and adjust_images 2 differ from their default of 1, as do the reserved
  // flags 3 and 4, so the eight bytes at 99 (these four, then slash) read 00 02 03 04 05 06 07 08
  // only if every one is placed.
  r.adjust_background = 0;
  r.adjust_images = 2;
  r.reserved_flags[0] = 3;
  r.reserved_flags[1] = 4;
  for (int i = 0; i < 4; ++i) r.slash[i] = static_cast<uint8_t>(5 + i);
  // 1024 points fill the whole 4096-byte point block from offset 109, so the last point, at 109 +
  // 4 * 1023, is written and checked too.
  r.point_count = 1024;
  for (int i = 0; i < Border::kMaxPoints; ++i) {
    // Each point differs from its neighbours, so a point moved by one slot shows: point 1 is {61,
    // 0xFDFF} and point 1023 is {62403, 0xFA01}, both still within uint16.
    r.points[i] = {static_cast<uint16_t>(i * 61), static_cast<uint16_t>(0xFE00 - i)};
  }
  FillPattern(r.reserved, sizeof r.reserved, 0x51);
  return r;
}

Bkgnd FilledBkgnd() {
  Bkgnd r;
  // The five one-byte fields from used to flip_pattern sit at offsets 20 to 24 in this order, and
  // FieldOffsets checks them as the bytes 01 02 05 01 01.
  r.used = 1;
  r.style = 2;
  r.hatch_type = 5;
  r.mirror_pattern = 1;
  r.flip_pattern = 1;
  r.solid_color = 0x010203;
  r.hatch_color = 0x040506;
  r.pattern_fore_color = 0x070809;
  r.pattern_back_color = 0x0A0B0C;
  // The fixed pattern is 20 bytes at 41 and holds the text wave_1 by default; the user pattern is
  // 160 bytes at 61.
  FillPattern(r.fixed_pattern, sizeof r.fixed_pattern, 0x61);
  FillPattern(r.user_pattern, sizeof r.user_pattern, 0x62);
  // ring_limit is a signed int16 at 221 whose default is 10000; -3 checks its sign.
  r.ring_limit = -3;
  r.include_last_gap = 1;
  FillPattern(r.reserved, sizeof r.reserved, 0x63);
  return r;
}

Mark FilledMark() {
  Mark r;
  // This byte is a mark's only field after its 20-byte tag, so the whole record is 21 bytes.
  r.used = 1;
  return r;
}

Image FilledImage() {
  Image r;
  r.used = 1;
  r.fit = 2;
  r.print_rect = {1.5, 2.5, 3.5, 4.5};
  r.source_rect = {-1.25, -2.25, 30.5, 40.5};
  // Colour i is 0x100 * i + 1, so slot 0 holds 1, slot 1 holds 0x101 and slot 29, the last, holds
  // 0x1D01 at 86 + 4 * 29; the defaults are 0xFFFFFF and then 0xFF000000.
  for (int i = 0; i < Image::kMaxTransparentColors; ++i) r.transparent_colors[i] = 0x100 * i + 1;
  // transparent defaults to 1, so writing 0 lets ImageTailMovesAsOneStep tell a value that was
  // read from one left at its default.
  r.transparent = 0;
  FillPattern(r.file_name, sizeof r.file_name, 0x71);
  FillPattern(r.reserved, sizeof r.reserved, 0x72);
  // tile_row and tile_column are int16s at 527 and 529, and library_scroll is an int32 at 531 that
  // ends the 535-byte record; tile_column is negative to check its sign.
  r.tile_row = 21;
  r.tile_column = -22;
  r.library_scroll = 123456;
  return r;
}

// Fills in place the part TraceSF and TraceM share with Trace, so all three take their values from
// one function: 40 reserved bytes at 20, start_by_place at 60, and three int32s at 61, 65 and 69.
void FillTrace(Trace& r) {
  FillPattern(r.reserved, sizeof r.reserved, 0x81);
  r.start_by_place = 1;
  r.start_row = 2;
  r.start_column = 3;
  r.start_place = 4;
}

TraceSF FilledTraceSF() {
  TraceSF r;
  FillTrace(r);
  // After the shared 73 bytes come a 160-byte text block at 73 and then the four int32 counts at
  // 233.
  FillPattern(r.reserved_text, sizeof r.reserved_text, 0x82);
  r.count_kind = 2;
  r.page_count = 5;
  r.row_count = 6;
  r.label_count = 7;
  return r;
}

TraceM FilledTraceM() {
  TraceM r;
  FillTrace(r);
  FillPattern(r.reserved_text, sizeof r.reserved_text, 0x83);
  // TraceM has the same 233-byte front as TraceSF but ends with two int32s, so it is 241 bytes
  // against 249.
  r.first_record = 8;
  r.last_record = 9;
  return r;
}

TEST(RecordLayout, DefaultsAsWritten) {
  Place place;
  std::string bytes = WriteRecord(place);
  // The size is asserted first so that a failure stops the test before ExpectFields compares
  // offsets past the end of a shorter string.
  ASSERT_EQ(bytes.size(), 228u);
  // Each entry is an offset with the bytes expected there; the tag fills the first 20 bytes and
  // the six lengths follow as doubles.
  ExpectFields(bytes, {{0, Text("PLACE", 20)},
                       {20, F64(4.76)},
                       {28, F64(12.7)},
                       {36, F64(66.67)},
                       {44, F64(25.4)},
                       {52, F64(3.17)},
                       {60, F64(0)},
                       {68, std::string(160, '\0')}});

  Font font;
  bytes = WriteRecord(font);
  ASSERT_EQ(bytes.size(), 108u);
  ExpectFields(bytes, {{0, Text("FONT", 20)},
                       {20, Text("Arial", 32)},
                       {52, I32(90)},
                       {56, I32(-12)},
                       {60, std::string(4, '\0')},
                       {64, U32(0)},
                       {68, std::string(40, '\0')}});

  Align align;
  bytes = WriteRecord(align);
  ASSERT_EQ(bytes.size(), 86u);
  ExpectFields(bytes, {{0, Text("ALIGN", 20)},
                       {20, F64(0)},
                       {28, U8(1)},
                       {29, F64(0)},
                       {37, U8(1)},
                       {38, F64(0)},
                       {46, std::string(40, '\0')}});

  Zorder zorder;
  bytes = WriteRecord(zorder);
  ASSERT_EQ(bytes.size(), 400u);
  ExpectFields(bytes, {{0, Text("ZORDER", 20)},
                       {20, I16(0) + I16(1) + I16(2) + I16(3) + I16(4) + I16(5) + I16(6) + I16(7) +
                                I16(8) + I16(9)},
                       {40, std::string(360, '\0')}});

  Border border;
  bytes = WriteRecord(border);
  ASSERT_EQ(bytes.size(), 4365u);
  // Border defaults: used 0, shape 0, thickness, gap and count 1, corner sizes 3.0, four flag
  // bytes of 1 at 99, and all 4096 point bytes and 160 reserved bytes zero.
  ExpectFields(bytes, {{0, Text("BORDER", 20)},
                       {20, U8(0)},
                       {21, I32(0)},
                       {25, I16(1)},
                       {27, I16(1)},
                       {29, I16(1)},
                       {31, U32(0)},
                       {35, F64(3.0)},
                       {43, F64(3.0)},
                       {51, std::string(40, '\0')},
                       {91, std::string(8, '\0')},
                       {99, U8(1) + U8(1) + U8(1) + U8(1)},
                       {103, std::string(4, '\0')},
                       {107, I16(0)},
                       {109, std::string(4096 + 160, '\0')}});

  Bkgnd bkgnd;
  bytes = WriteRecord(bkgnd);
  ASSERT_EQ(bytes.size(), 384u);
  ExpectFields(bytes, {{0, Text("BKGND", 20)},
                       {20, std::string(5, '\0')},
                       {25, U32(0xE0FFFF)},
                       {29, U32(0x800000)},
                       {33, U32(0xC0C0C0)},
                       {37, U32(0xFFFFFF)},
                       {41, Text("wave_1", 20)},
                       {61, std::string(160, '\0')},
                       {221, I16(10000)},
                       {223, U8(0)},
                       {224, std::string(160, '\0')}});

  Mark mark;
  bytes = WriteRecord(mark);
  EXPECT_EQ(bytes, Text("MARK", 20) + U8(0));

  Image image;
  bytes = WriteRecord(image);
  ASSERT_EQ(bytes.size(), 535u);
  std::string empty_slots;
  // The loop covers slots 1 to 29; slot 0 is the 0xFFFFFF added below, making 30 slots, 120 bytes
  // from offset 86 to 205.
  for (int i = 1; i < 30; ++i) empty_slots += U32(0xFF000000);
  ExpectFields(bytes, {{0, Text("IMAGE", 20)},
                       {20, U8(0) + U8(0)},
                       {22, F64(0) + F64(0) + F64(-1) + F64(-1)},
                       {54, F64(0) + F64(0) + F64(-1) + F64(-1)},
                       {86, U32(0xFFFFFF) + empty_slots},
                       {206, U8(1)},
                       {207, std::string(320, '\0')},
                       {527, I16(0) + I16(0) + I32(0)}});

  Trace trace;
  bytes = WriteRecord(trace);
  // A plain Trace is 73 bytes: the tag, then 40 reserved bytes and start_by_place as 41 zero
  // bytes, then three int32 zeros.
  EXPECT_EQ(bytes, Text("TRACE", 20) + std::string(41, '\0') + I32(0) + I32(0) + I32(0));

  TraceSF trace_sf;
  bytes = WriteRecord(trace_sf);
  ASSERT_EQ(bytes.size(), 249u);
  // Bytes 20 to 72 are the Trace part checked just above; here only the later fields are checked,
  // with counts defaulting to 0, 1, 2 and 10.
  ExpectFields(bytes, {{0, Text("TRACE", 20)},
                       {73, std::string(160, '\0')},
                       {233, I32(0) + I32(1) + I32(2) + I32(10)}});

  TraceM trace_m;
  bytes = WriteRecord(trace_m);
  ASSERT_EQ(bytes.size(), 241u);
  ExpectFields(bytes, {{0, Text("TRACE", 20)}, {233, I32(0) + I32(-1)}});
}

TEST(RecordLayout, FieldOffsets) {
  Place place = FilledPlace();
  ExpectFields(WriteRecord(place), {{20, F64(1.5)},
                                    {28, F64(-2.25)},
                                    {36, F64(3.125)},
                                    {44, F64(4.0625)},
                                    {52, F64(5.5)},
                                    {60, F64(6.75)},
                                    {68, Pattern(160, 0x11)}});

  Font font = FilledFont();
  ExpectFields(WriteRecord(font), {{20, Pattern(32, 0x21)},
                                   {52, I32(123)},
                                   {56, I32(-45)},
                                   {60, "\x01\x02\x03\x04"},
                                   {64, U32(0x123456)},
                                   {68, Pattern(40, 0x22)}});

  Align align = FilledAlign();
  ExpectFields(WriteRecord(align), {{20, F64(0.5)},
                                    {28, U8(4)},
                                    {29, F64(1.25)},
                                    {37, U8(2)},
                                    {38, F64(2.5)},
                                    {46, Pattern(40, 0x31)}});

  Zorder zorder = FilledZorder();
  ExpectFields(WriteRecord(zorder),
               {{20, I16(9)}, {38, I16(0)}, {40, Pattern(40, 0x41)}, {80, Pattern(320, 0x42)}});

  Border border = FilledBorder();
  ExpectFields(WriteRecord(border), {{20, U8(1)},
                                     {21, I32(0x10000)},
                                     {25, I16(7)},
                                     {27, I16(8)},
                                     {29, I16(9)},
                                     {31, U32(0xABCDEF)},
                                     {35, F64(1.5)},
                                     {43, F64(2.5)},
                                     {51, I16(-100) + I16(-101) + I16(-102) + I16(-103)},
                                     {59, F64(10.5) + F64(11.5) + F64(12.5) + F64(13.5)},
                                     {91, I16(11) + I16(12) + I16(13) + I16(14)},
                                     {99, "\x00\x02\x03\x04\x05\x06\x07\x08"s},
                                     {107, Le(1024, 2)},
                                     {109, Le(0, 2) + Le(0xFE00, 2) + Le(61, 2) + Le(0xFDFF, 2)},
                                     {109 + 4 * 1023, Le(1023 * 61, 2) + Le(0xFE00 - 1023, 2)},
                                     {4205, Pattern(160, 0x51)}});

  Bkgnd bkgnd = FilledBkgnd();
  ExpectFields(WriteRecord(bkgnd), {{20, "\x01\x02\x05\x01\x01"},
                                    {25, U32(0x010203)},
                                    {29, U32(0x040506)},
                                    {33, U32(0x070809)},
                                    {37, U32(0x0A0B0C)},
                                    {41, Pattern(20, 0x61)},
                                    {61, Pattern(160, 0x62)},
                                    {221, I16(-3)},
                                    {223, U8(1)},
                                    {224, Pattern(160, 0x63)}});

  Image image = FilledImage();
  ExpectFields(WriteRecord(image), {{20, "\x01\x02"},
                                    {22, F64(1.5) + F64(2.5) + F64(3.5) + F64(4.5)},
                                    {54, F64(-1.25) + F64(-2.25) + F64(30.5) + F64(40.5)},
                                    {86, U32(1) + U32(0x101)},
                                    {86 + 4 * 29, U32(0x1D01)},
                                    {206, U8(0)},
                                    {207, Pattern(160, 0x71)},
                                    {367, Pattern(160, 0x72)},
                                    {527, I16(21) + I16(-22) + I32(123456)}});

  TraceSF trace_sf = FilledTraceSF();
  ExpectFields(WriteRecord(trace_sf), {{20, Pattern(40, 0x81)},
                                       {60, U8(1)},
                                       {61, I32(2)},
                                       {65, I32(3)},
                                       {69, I32(4)},
                                       {73, Pattern(160, 0x82)},
                                       {233, I32(2) + I32(5) + I32(6) + I32(7)}});

  TraceM trace_m = FilledTraceM();
  // TraceM's Trace part lies at the same offsets as TraceSF's, so only a few of them are checked
  // again.
  ExpectFields(WriteRecord(trace_m),
               {{60, U8(1)}, {69, I32(4)}, {73, Pattern(160, 0x83)}, {233, I32(8) + I32(9)}});
}

TEST(RecordLayout, CommonPropsPlacesItsMembers) {
  CommonProps props;
  props.border = FilledBorder();
  props.bkgnd = FilledBkgnd();
  for (int i = 0; i < 4; ++i) {
    props.marks[i].used = static_cast<uint8_t>(10 + i);
    props.images[i] = FilledImage();
    // Setting tile_row to the index makes each image different, so images written in the wrong
    // order would show at 527 past each image's start.
    props.images[i].tile_row = static_cast<int16_t>(i);
  }
  props.selected_item = 7;
  std::string bytes = WriteRecord(props);
  // 6977 = border 4365 + bkgnd 384 + four marks of 21 + four images of 535 + the int32
  // selected_item; each member starts where the one before it ends, as the offsets below trace.
  ASSERT_EQ(bytes.size(), 6977u);
  ExpectFields(bytes, {{0, Text("BORDER", 20)},
                       {4365, Text("BKGND", 20)},
                       {4749, Text("MARK", 20) + U8(10)},
                       {4770, Text("MARK", 20) + U8(11)},
                       {4791, Text("MARK", 20) + U8(12)},
                       {4812, Text("MARK", 20) + U8(13)},
                       {4833, Text("IMAGE", 20)},
                       {4833 + 527, I16(0)},
                       {5368, Text("IMAGE", 20)},
                       {5368 + 527, I16(1)},
                       {5903, Text("IMAGE", 20)},
                       {5903 + 527, I16(2)},
                       {6438, Text("IMAGE", 20)},
                       {6438 + 527, I16(3)},
                       {6973, I32(7)}});
  CommonProps back;
  ASSERT_TRUE(ReadRecord(bytes, back));
  // Read back into a fresh CommonProps, every member, all four images included, must equal what
  // was written.
  EXPECT_TRUE(back == props);
}

// Written and read back, every field is equal, reserved bytes included.
template <typename Record>
void ExpectRoundTrip(Record record, const char* name) {
  std::string bytes = WriteRecord(record);
  EXPECT_EQ(static_cast<int32_t>(bytes.size()), Record::kFileBytes) << name;
  Record back;
  // end starts at -1, which is no record size, so a read that never sets it fails the check below.
  int64_t end = -1;
  // The 4 is the version the bytes are read as, the current layout, and end receives the offset
  // just past the record.
  ASSERT_TRUE(ReadRecord(bytes, back, 4, &end)) << name;
  EXPECT_EQ(end, Record::kFileBytes) << name;
  EXPECT_TRUE(back == record) << name;
}

TEST(RecordLayout, RoundTripKeepsEveryField) {
  ExpectRoundTrip(FilledPlace(), "Place");
  ExpectRoundTrip(FilledFont(), "Font");
  ExpectRoundTrip(FilledAlign(), "Align");
  ExpectRoundTrip(FilledZorder(), "Zorder");
  ExpectRoundTrip(FilledBorder(), "Border");
  ExpectRoundTrip(FilledBkgnd(), "Bkgnd");
  ExpectRoundTrip(FilledMark(), "Mark");
  ExpectRoundTrip(FilledImage(), "Image");
  ExpectRoundTrip(FilledTraceSF(), "TraceSF");
  ExpectRoundTrip(FilledTraceM(), "TraceM");
  Trace trace;
  FillTrace(trace);
  ExpectRoundTrip(trace, "Trace");
  // Doubles keep their bits: negative zero, infinities and NaN come back as written.
  Align odd;
  // -0.0 equals 0.0 under ==, so the sign is checked with signbit, and NaN equals nothing, so
  // isnan is used instead of a comparison.
  odd.line_gap = -0.0;
  odd.horizontal_margin = INFINITY;
  odd.vertical_margin = std::nan("");
  Align back;
  ASSERT_TRUE(ReadRecord(WriteRecord(odd), back));
  EXPECT_TRUE(std::signbit(back.line_gap));
  EXPECT_TRUE(std::isinf(back.horizontal_margin));
  EXPECT_TRUE(std::isnan(back.vertical_margin));
  // A place's lengths must be finite numbers: negative zero is one, infinity is not.
  Place place;
  place.margin_x = -0.0;
  Place place_back;
  ASSERT_TRUE(ReadRecord(WriteRecord(place), place_back));
  EXPECT_TRUE(std::signbit(place_back.margin_x));
  place.margin_y = INFINITY;
  // Writing an infinite margin_y still produces bytes, but reading them back is refused.
  EXPECT_FALSE(ReadRecord(WriteRecord(place), place_back));
}

// A file that ends inside a record fails, whatever field it ends in.
template <typename Record>
void ExpectEveryTruncationFails(Record record, const char* name, size_t step = 1) {
  std::string bytes = WriteRecord(record);
  // Cuts run from 0, the empty file, in steps; a step above 1 samples the cuts of the large
  // records.
  for (size_t length = 0; length < bytes.size(); length += step) {
    Record back;
    EXPECT_FALSE(ReadRecord(bytes.substr(0, length), back)) << name << " cut at " << length;
  }
  Record back;
  // The loop need not reach one byte short: for Border, 4365 bytes in steps of 97, the last cut is
  // 4268, so the cut at 4364, inside the last reserved byte, is tried here.
  EXPECT_FALSE(ReadRecord(bytes.substr(0, bytes.size() - 1), back)) << name;
}

TEST(RecordLayout, TruncatedRecordsFail) {
  ExpectEveryTruncationFails(FilledPlace(), "Place");
  ExpectEveryTruncationFails(FilledFont(), "Font");
  ExpectEveryTruncationFails(FilledAlign(), "Align");
  // Zorder's 400 bytes are cut in steps of 3, Border's 4365 in steps of 97, and CommonProps' 6977
  // in steps of 331, which gives 22 cuts from 0 to 6951.
  ExpectEveryTruncationFails(FilledZorder(), "Zorder", 3);
  ExpectEveryTruncationFails(FilledBorder(), "Border", 97);
  ExpectEveryTruncationFails(FilledBkgnd(), "Bkgnd");
  ExpectEveryTruncationFails(FilledMark(), "Mark");
  ExpectEveryTruncationFails(FilledImage(), "Image");
  ExpectEveryTruncationFails(FilledTraceSF(), "TraceSF");
  ExpectEveryTruncationFails(FilledTraceM(), "TraceM");
  ExpectEveryTruncationFails(CommonProps(), "CommonProps", 331);
}

// The image's tile and scroll position move as one step: a file ending inside them changes
// none of the three.
TEST(RecordLayout, ImageTailMovesAsOneStep) {
  Image written = FilledImage();
  std::string bytes = WriteRecord(written);
  Image back;
  // 533 bytes end two bytes into library_scroll, which starts at 531, so tile_row and tile_column
  // are whole in the file yet must keep their default of 0, because the three are taken together.
  EXPECT_FALSE(ReadRecord(bytes.substr(0, 533), back));
  EXPECT_EQ(back.tile_row, 0);
  EXPECT_EQ(back.tile_column, 0);
  EXPECT_EQ(back.transparent, written.transparent);  // read before the failing step
}

TEST(RecordLayout, TagMustBeTheRecordsNameExactly) {
  Place written = FilledPlace();
  std::string bytes = WriteRecord(written);

  // Each case edits a copy of the same valid bytes, so only one thing differs from a record that
  // reads.
  std::string longer = bytes;
  longer[5] = 'X';  // "PLACEX"
  Place back;
  EXPECT_FALSE(ReadRecord(longer, back));
  EXPECT_EQ(back.gap_y, 6.75);  // every field was read before the tag was judged

  std::string late = bytes;
  // The tag's text ends at its first NUL, and the bytes after it are not compared.
  late[19] = 'Z';  // "PLACE", NUL, ..., 'Z': still the whole text "PLACE"
  EXPECT_TRUE(ReadRecord(late, back));

  std::string unterminated = bytes;
  // Twenty P bytes leave no NUL in the tag's 20 bytes, and such a tag is refused.
  for (int i = 0; i < 20; ++i) unterminated[i] = 'P';
  EXPECT_FALSE(ReadRecord(unterminated, back));

  Font font;
  std::string font_bytes = WriteRecord(font);
  Align align;
  EXPECT_FALSE(ReadRecord(font_bytes, align));  // another record's tag

  Trace trace;
  std::string trace_bytes = WriteRecord(trace);
  // The tag must match case for case: a lower-case t is refused.
  trace_bytes[0] = 't';
  EXPECT_FALSE(ReadRecord(trace_bytes, trace));
  TraceSF trace_sf;
  std::string sf_bytes = WriteRecord(trace_sf);
  // TraceSF checks the same TRACE tag as Trace, so changing its second byte is refused too.
  sf_bytes[1] = 'X';
  EXPECT_FALSE(ReadRecord(sf_bytes, trace_sf));
}

// Version 3 stores one byte per point coordinate; reading widens them, writing is current.
TEST(RecordLayout, Version3BorderPointsAreWidened) {
  Border written = FilledBorder();
  std::string current = WriteRecord(written);
  // The first 109 bytes, from the tag through point_count, are the same in both layouts; only the
  // point block differs.
  std::string v3 = current.substr(0, 109);
  // Version 3 gives each of the 1024 points two one-byte coordinates, 2048 bytes against 4096.
  std::string points(2048, '\0');
  points[0] = '\x12';
  points[1] = '\xFF';
  points[2046] = '\x01';
  points[2047] = '\x80';
  // The reserved block from offset 4205 of the current layout follows the narrow points, so the
  // version-3 record is 109 + 2048 + 160 = 2317 bytes and its reserved bytes start at 2157.
  v3 += points + current.substr(4205);
  ASSERT_EQ(v3.size(), 2317u);
  ASSERT_EQ(v3.substr(2157, 160), Pattern(160, 0x51));

  Border back;
  int64_t end = 0;
  ASSERT_TRUE(ReadRecord(v3, back, 3, &end));
  EXPECT_EQ(end, 2317);
  // A stored byte becomes the high byte of the wide coordinate: 0x12 reads as 0x1200 and 0xFF as
  // 0xFF00.
  EXPECT_EQ(back.points[0], (BorderPoint{0x1200, 0xFF00}));
  EXPECT_EQ(back.points[1], (BorderPoint{0, 0}));
  EXPECT_EQ(back.points[1023], (BorderPoint{0x0100, 0x8000}));
  EXPECT_EQ(back.point_count, 1024);
  EXPECT_EQ(back.adjust_bottom, 14);
  EXPECT_EQ(std::string(back.reserved, 160), Pattern(160, 0x51));

  // Written back, the record has the current layout whatever version it came from.
  std::string rewritten = WriteRecord(back, 3);
  ASSERT_EQ(rewritten.size(), 4365u);
  ExpectFields(rewritten, {{109, Le(0x1200, 2) + Le(0xFF00, 2)}});

  // One byte short of 2317 fails, as it does in the current layout.
  EXPECT_FALSE(ReadRecord(v3.substr(0, 2316), back, 3));
}

TEST(RecordLayout, Version3CommonProps) {
  CommonProps props;
  props.selected_item = 5;
  props.images[3].tile_column = 9;
  std::string current = WriteRecord(props);
  // The border is CommonProps' first member, so its points also start at 109 in the file; every
  // narrow point byte is 0x02.
  std::string v3 = current.substr(0, 109) + std::string(2048, '\x02') + current.substr(4205);
  // 4929 = 6977 - 2048: the current CommonProps less the narrower points.
  ASSERT_EQ(v3.size(), 4929u);
  CommonProps back;
  int64_t end = 0;
  ASSERT_TRUE(ReadRecord(v3, back, 3, &end));
  EXPECT_EQ(end, 4929);
  // The members after the border are read from offsets 2048 bytes earlier than in the current
  // layout; selected_item and the last image's tile_column show they were found there.
  EXPECT_EQ(back.selected_item, 5);
  EXPECT_EQ(back.images[3].tile_column, 9);
  // Point 500, well inside the block, widens from 0x02 to 0x0200 in both coordinates.
  EXPECT_EQ(back.border.points[500], (BorderPoint{0x0200, 0x0200}));
}

}  // namespace
}  // namespace vellumora::model
