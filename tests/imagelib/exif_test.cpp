// The EXIF reader on hand-built marker sequences: the values it keeps and the damaged blocks it
// must refuse without reading outside them.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ImageTestKit.h"
#include "imagelib/PxExifReader.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"

namespace vellumora::imagelib {
namespace {

using testkit::ByteWriter;

// One 12-byte directory entry in the form TiffBlock::Bytes writes it: tag, format code, count and
// a four-byte value field.
struct Entry {
  uint16_t tag;
  uint16_t format;
  uint32_t count;
  uint32_t value;  // the value itself, or the offset of it from the TIFF header
};

// A little- or big-endian TIFF block: the header, the directory at offset 8 and `extra` bytes
// after it (values that entries point to).
class TiffBlock {
 public:
  explicit TiffBlock(bool big_endian) : big_(big_endian) {}
  TiffBlock& Add(Entry e) {
    entries_.push_back(e);
    return *this;
  }
  // Offset that the next Extra() bytes will have.
  uint32_t NextExtraOffset() const {
    // Header (8) + entry count (2) + 12 per entry + the next-directory link (4) + extra bytes so
    // far. With 6 entries and no extras this is 86. It is only correct after all entries are
    // added, because each Add moves the extras 12 bytes further.
    return static_cast<uint32_t>(8 + 2 + 12 * entries_.size() + 4 + extra_.size());
  }
  TiffBlock& Extra(const std::string& bytes) {
    extra_ += bytes;
    return *this;
  }
  std::string U16(uint32_t v) const {
    // Writes the low 16 bits in the block's byte order: 0x1234 becomes 12 34 for Motorola and 34
    // 12 for Intel.
    return big_ ? std::string{static_cast<char>(v >> 8), static_cast<char>(v)}
                : std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  }
  std::string U32(uint32_t v) const {
    // Builds 32-bit values from two 16-bit halves, high half first for Motorola and low half first
    // for Intel.
    return big_ ? U16(v >> 16) + U16(v & 0xFFFF) : U16(v & 0xFFFF) + U16(v >> 16);
  }
  // first_directory lets a test point the header anywhere, while the entries are still written at
  // offset 8.
  std::string Bytes(uint32_t first_directory = 8) const {
    std::string out = big_ ? "MM" : "II";
    // The two order bytes, then 42 and the offset of the first directory, then the entry count.
    out += U16(42) + U32(first_directory) + U16(static_cast<uint32_t>(entries_.size()));
    for (const Entry& e : entries_) {
      out += U16(e.tag) + U16(e.format) + U32(e.count);
      // Short values sit in the first bytes of the value field.
      out += e.format == 3 && e.count == 1 ? U16(e.value) + U16(0) : U32(e.value);
    }
    // A next-directory link of 0 ends the chain; the extra bytes follow right after it.
    return out + U32(0) + extra_;
  }

 private:
  bool big_;
  std::vector<Entry> entries_;
  std::string extra_;
};

std::string Segment(int marker, const std::string& payload) {
  // The JPEG length field counts its own two bytes but not the marker: a 6-byte payload gets
  // length 8. Only the low 16 bits are written.
  const size_t length = payload.size() + 2;
  return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                     static_cast<char>(length & 0xFF)} +
         payload;
}

// A start-of-scan segment with a 6-byte zero payload closes each hand-built marker sequence.
std::string StartOfScan() { return Segment(0xDA, std::string(6, '\0')); }

std::string JpegWithExif(const std::string& tiff) {
  // Start-of-image, then an APP1 segment whose payload is the six-byte "Exif" header followed by
  // the TIFF block, then start-of-scan.
  return "\xFF\xD8" + Segment(0xE1, std::string("Exif\0\0", 6) + tiff) + StartOfScan();
}

// What one read produced: Decode's result, the filled-in info, and the reader's text, which can be
// set even when found is true.
struct Read {
  bool found;
  PxExifInfo info;
  std::string error;
};

// Each call uses a new reader and a new stream over the bytes, so one case cannot affect the next.
Read ReadExif(const std::string& bytes) {
  Read r{};
  PxExifReader reader(&r.info);
  PxMemStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
  r.found = reader.Decode(&stream);
  r.error = reader.LastError();
  return r;
}

std::string Rational(const TiffBlock& b, uint32_t num, uint32_t den) {
  // A TIFF rational is a 32-bit numerator followed by a 32-bit denominator, both in the block's
  // byte order.
  return b.U32(num) + b.U32(den);
}

TEST(ExifReader, ReadsValuesInEitherByteOrder) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "Motorola" : "Intel");
    TiffBlock b(big);
    // 8 + 2 + 12 x 6 + 4 = 86: with six entries the extra bytes start here. The second rational is
    // at +8 and the make string at +16.
    const uint32_t x_at = 8 + 2 + 12 * 6 + 4;
    // Standard TIFF/EXIF tags: resolutions as rationals (format 5), resolution unit 3
    // (centimetres, so 1 / 2.54 is expected), orientation 6, a 6-byte ASCII make (format 2), and
    // an ISO short of 4.
    b.Add({0x011A, 5, 1, x_at})
        .Add({0x011B, 5, 1, x_at + 8})
        .Add({0x0128, 3, 1, 3})
        .Add({0x0112, 3, 1, 6})
        .Add({0x010F, 2, 6, x_at + 16})
        .Add({0x8827, 3, 1, 4});
    b.Extra(Rational(b, 300, 1) + Rational(b, 451, 2) + std::string("Canon\0", 6));
    const Read r = ReadExif(JpegWithExif(b.Bytes()));
    ASSERT_TRUE(r.found) << r.error;
    EXPECT_DOUBLE_EQ(r.info.x_resolution, 300);
    // The second rational is 451 / 2, which is 225.5.
    EXPECT_DOUBLE_EQ(r.info.y_resolution, 225.5);
    EXPECT_DOUBLE_EQ(r.info.resolution_unit, 0.3937007874);
    EXPECT_EQ(r.info.orientation, 6);
    EXPECT_STREQ(r.info.camera_make, "Canon");
    EXPECT_EQ(r.info.iso_equivalent, 800);  // below 50: a multiple of 200
  }
}

TEST(ExifReader, DamagedBlocksAreRefusedWithTheirText) {
  TiffBlock loop(false);
  loop.Add({0x8769, 4, 1, 8});  // the EXIF directory link points back at this directory
  // With two entries the extra bytes start at 8 + 2 + 24 + 4 = 38, where the 72/1 rational is
  // placed.
  loop.Add({0x011A, 5, 1, 8 + 2 + 24 + 4});
  loop.Extra(Rational(loop, 72, 1));

  // A little-endian block holding just the one given entry.
  auto one = [](Entry e) { return TiffBlock(false).Add(e).Bytes(); };
  struct Case {
    const char* name;
    std::string tiff;
    bool found;
    const char* error;
  } cases[] = {
      {"a loop of directory links ends", loop.Bytes(), true, ""},
      {"sub-directory outside the block", one({0x8769, 4, 1, 5000}), false,
       "Illegal subdirectory link"},
      {"format code 13", one({0x011A, 13, 1, 0}), false, "Illegal format code in EXIF dir"},
      {"format code 0", one({0x011A, 0, 1, 0}), false, "Illegal format code in EXIF dir"},
      // 0x20000001 rationals are 2^32 + 8 bytes: 8 bytes in 32-bit arithmetic.
      {"count x size beyond 32 bits", one({0x011A, 5, 0x20000001, 8}), false,
       "Illegal pointer offset value in EXIF."},
      {"offset + size beyond 32 bits", one({0x011A, 5, 1, 0xFFFFFFFC}), false,
       "Illegal pointer offset value in EXIF."},
      {"more entries than the block holds",
       std::string("II\x2A\x00\x08\x00\x00\x00\xFF\x00", 10) + std::string(24, '\0'), false,
       "Illegally sized directory"},
      {"first directory beyond the block", TiffBlock(false).Bytes(0x7FFFFFF0), false,
       "Illegally sized directory"},
      {"byte order", "XX" + one({0x011A, 5, 1, 0}).substr(2), false,
       "Invalid Exif alignment marker."},
      {"not 42", one({0x011A, 5, 1, 0}).replace(2, 1, "\x2B"), false, "Invalid Exif start (1)"},
      {"orientation 9", one({0x0112, 3, 1, 9}), true, "Undefined rotation value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = ReadExif(JpegWithExif(c.tiff));
    EXPECT_EQ(r.found, c.found);
    EXPECT_EQ(r.error, c.error);
    // Orientation stays 0 in every case, including "orientation 9": there the read still succeeds
    // but the undefined value is not kept.
    EXPECT_EQ(r.info.orientation, 0);
  }
  PxExifReader reader;
  const std::string bad_header("Exif\0\x01II", 8);
  // The six header bytes differ from "Exif\0\0" in their last byte, so ProcessExif refuses the
  // data before it reads any TIFF.
  EXPECT_FALSE(reader.ProcessExif(reinterpret_cast<const uint8_t*>(bad_header.data()), 8));
  EXPECT_EQ(reader.LastError(), "Incorrect Exif header");
}

TEST(ExifReader, MarkersFrameCommentAndLimits) {
  // SOF2 payload: precision 8, height 0x0102, width 0x0304, 3 components (hence is_colour), then 9
  // bytes of component data.
  const std::string frame =
      Segment(0xC2, std::string("\x08\x01\x02\x03\x04\x03", 6) + std::string(9, '\0'));
  // The 15 payload bytes contain CR LF, a 0x01 control byte and a tab. The expected text shows CR
  // dropped, 0x01 turned into '?', and LF and tab kept.
  const std::string comment = Segment(0xFE, std::string("one\r\ntwo\x01\tthree", 15));
  const std::string second_comment = Segment(0xFE, "later");
  // substr(1) drops the comment's own leading 0xFF, so the stream reads FF FF FE: one fill byte
  // before the marker. The APP1 payload "Other" lacks the EXIF header.
  const Read r = ReadExif("\xFF\xD8\xFF\xFF" + comment.substr(1) + second_comment + frame +
                          Segment(0xE1, "Other") + StartOfScan());
  EXPECT_FALSE(r.found);  // no EXIF block, but the rest is read
  // Only the first comment is kept; "later" from the second one is ignored.
  EXPECT_STREQ(r.info.comment, "one\ntwo?\tthree");
  EXPECT_EQ(r.info.height, 0x0102);
  EXPECT_EQ(r.info.width, 0x0304);
  EXPECT_TRUE(r.info.is_colour);
  EXPECT_EQ(r.info.process, 0xC2);

  std::string many = "\xFF\xD8";
  // 21 APP2 sections are more than the reader accepts before reaching the scan.
  for (int i = 0; i < 21; ++i) many += Segment(0xE2, "x");
  EXPECT_EQ(ReadExif(many + StartOfScan()).error, "Too many sections in jpg file");
  // Segment(0xE2, "x") starts FF E2 00 03. Cutting it to three bytes and adding 0x01 makes the
  // length 0x0001, which is less than the two length bytes themselves.
  EXPECT_EQ(ReadExif("\xFF\xD8" + Segment(0xE2, "x").substr(0, 3) + '\x01').error,
            "invalid marker");
  // The length field says 102 but only 50 bytes of the segment are present.
  EXPECT_EQ(ReadExif("\xFF\xD8" + Segment(0xE2, std::string(100, 'x')).substr(0, 50)).error,
            "Premature end of file?");
  // Eight 0xFF fill bytes before the E2 marker are more padding than the reader allows.
  EXPECT_EQ(ReadExif("\xFF\xD8" + std::string(8, '\xFF') + '\xE2').error, "too many padding bytes");
  // Data without the JPEG start marker is not found.
  EXPECT_FALSE(ReadExif("\x89PNG").found);
}

TEST(ExifReader, HugeResolutionsAreClampedOnTheWayToTheImage) {
  // The JPEG carrying the EXIF block is made with the cjpeg program; the test does not run unless
  // it is installed.
  REQUIRE_PROGRAM("cjpeg");
  std::string error;
  const std::string jpeg =
      testkit::Pipe({"cjpeg"}, testkit::WritePpm(testkit::TestPicture(8, 8)), &error);
  ASSERT_EQ(error, "");
  TiffBlock b(false);
  // Three entries: the extra bytes start at 8 + 2 + 36 + 4 = 50.
  const uint32_t at = 8 + 2 + 12 * 3 + 4;
  b.Add({0x011A, 5, 1, at}).Add({0x011B, 5, 1, at + 8}).Add({0x0128, 3, 1, 5});
  b.Extra(Rational(b, 4000000000u, 1) + Rational(b, 1, 0));  // the second has no denominator
  const std::string with_exif =
      jpeg.substr(0, 2) + Segment(0xE1, std::string("Exif\0\0", 6) + b.Bytes()) + jpeg.substr(2);
  PxImage image(ImageFormat::kNone);
  ASSERT_TRUE(testkit::DecodeBytes(with_exif, ImageFormat::kJpg, &image)) << image.LastError();
  // 4000000000 dpi from EXIF reaches the image as 1000000.
  EXPECT_EQ(image.Info().x_dpi, 1000000);
  // The clamped value still converts to a positive pixels-per-metre header field.
  EXPECT_GT(image.Header().x_pels_per_meter, 0);
  EXPECT_EQ(image.Info().y_dpi, 0);  // no EXIF value, and JFIF gives no unit
}

}  // namespace
}  // namespace vellumora::imagelib
