/*
 * Pulls camera and picture facts out of a JPEG stream into a PxExifInfo. ReadSections walks the
 * markers up to the start of scan and sends each one to a handler. A frame header gives the size
 * and colour, the first comment block gives the text, and an APP1 "Exif" block goes to
 * ProcessExif. ProcessExif reads the TIFF byte order and then lets WalkDirectory follow the
 * directory links through a TiffBlock, which does every endian-aware read. The visited_ set and
 * largest_width_ carry state across these steps; largest_width_ comes from frames seen earlier and
 * is used in the CCD width.
 */
#include "imagelib/PxExifReader.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "imagelib/PxBytes.h"
#include "imagelib/PxStream.h"

namespace vellumora::imagelib {
namespace {

constexpr int kMaxSections = 20;
constexpr int kMaxPadding = 6;
// The EXIF, interoperability and thumbnail directories hang at most this deep.
constexpr int kMaxDepth = 4;

// Bytes of one value of each format code (1 to 12).
constexpr uint32_t kFormatBytes[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

enum Format {
  kByte = 1,
  kString = 2,
  kUShort = 3,
  kULong = 4,
  kURational = 5,
  kSByte = 6,
  kUndefined = 7,
  kSShort = 8,
  kSLong = 9,
  kSRational = 10,
  kSingle = 11,
  kDouble = 12,
};

enum Tag : uint16_t {
  kTagMake = 0x010F,
  kTagModel = 0x0110,
  kTagOrientation = 0x0112,
  kTagXResolution = 0x011A,
  kTagYResolution = 0x011B,
  kTagResolutionUnit = 0x0128,
  kTagDateTime = 0x0132,
  kTagThumbnailOffset = 0x0201,
  kTagThumbnailLength = 0x0202,
  kTagExposureTime = 0x829A,
  kTagFNumber = 0x829D,
  kTagExifOffset = 0x8769,
  kTagExposureProgram = 0x8822,
  kTagIsoEquivalent = 0x8827,
  kTagDateTimeOriginal = 0x9003,
  kTagCompressedBits = 0x9102,
  kTagShutterSpeed = 0x9201,
  kTagAperture = 0x9202,
  kTagExposureBias = 0x9204,
  kTagMaxAperture = 0x9205,
  kTagSubjectDistance = 0x9206,
  kTagMeteringMode = 0x9207,
  kTagFlash = 0x9209,
  kTagFocalLength = 0x920A,
  kTagExifImageWidth = 0xA002,
  kTagExifImageHeight = 0xA003,
  kTagInteropOffset = 0xA005,
  kTagFocalPlaneXRes = 0xA20E,
  kTagFocalPlaneYRes = 0xA20F,
  kTagFocalPlaneUnits = 0xA210,
  kTagWhiteBalance = 0xA403,
};

// A unit code of the resolution tags as a factor that turns the value into dots per inch.
double UnitFactor(double code) {
  // A NaN or out-of-range code gives 0, and a fractional code is cut toward zero by the cast, so
  // 3.7 picks the code-3 factor. Codes 4 and 5 are a tenth and a ten-thousandth of code 3.
  if (!(code >= 1 && code <= 5)) return 0;
  switch (static_cast<int>(code)) {
    case 1:
    case 2:
      return 1.0;
    case 3:
      return 0.3937007874;
    case 4:
      return 0.03937007874;
    case 5:
      return 0.00003937007874;
    default:
      return 0;
  }
}

// Values far outside an int32 are clamped before they are converted.
int32_t ClampToInt(double value) {
  // NaN fails every comparison, so it lands here and is the only value for which value != value
  // holds; -3e9 gives INT32_MIN. Inside the range the cast cuts toward zero, so 2.9 gives 2.
  if (!(value > -2147483648.0)) return value != value ? 0 : INT32_MIN;
  if (value >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(value);
}

void CopyText(char* out, size_t capacity, const uint8_t* value, uint64_t length) {
  size_t n = 0;
  // Stops at the first NUL, at `length` bytes, or one byte short of `capacity` so the terminator
  // fits; with capacity 4 the text "Canon" becomes "Can".
  while (n + 1 < capacity && n < length && value[n] != 0) {
    out[n] = static_cast<char>(value[n]);
    ++n;
  }
  out[n] = '\0';
}

}  // namespace

// The TIFF block inside the EXIF section, in its own byte order. Every read is checked
// against the block's size by the caller.
class PxExifReader::TiffBlock {
 public:
  TiffBlock(const uint8_t* data, uint32_t size, bool motorola)
      : data_(data), size_(size), motorola_(motorola) {}
  uint32_t Size() const { return size_; }
  const uint8_t* At(uint32_t offset) const { return data_ + offset; }
  bool Holds(uint64_t offset, uint64_t length) const {
    // Written as a subtraction so offset + length cannot wrap; with size 100, offset 98 holds 2
    // bytes but not 3.
    return offset <= size_ && length <= size_ - offset;
  }
  uint16_t U16(const uint8_t* p) const {
    // A Motorola ('MM') block is big-endian and is assembled here by hand; the other order goes
    // through LoadU16.
    return motorola_ ? static_cast<uint16_t>((p[0] << 8) | p[1]) : LoadU16(p);
  }
  uint32_t U32(const uint8_t* p) const {
    if (!motorola_) return LoadU32(p);
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
  }
  // One value of the given format as a number (0 for strings and undefined bytes).
  double Number(const uint8_t* p, int format) const {
    switch (format) {
      case kByte:
        return p[0];
      case kSByte:
        return static_cast<int8_t>(p[0]);
      case kUShort:
        return U16(p);
      case kSShort:
        return static_cast<int16_t>(U16(p));
      case kULong:
        return U32(p);
      case kSLong:
        return static_cast<int32_t>(U32(p));
      case kURational:
      case kSRational: {
        const uint32_t num = U32(p);
        const uint32_t den = U32(p + 4);
        // A zero denominator yields 0 instead of a division by zero. A signed rational
        // reinterprets both words, so 0xFFFFFFFF over 3 gives -1/3.
        if (den == 0) return 0;
        if (format == kURational) return static_cast<double>(num) / den;
        return static_cast<double>(static_cast<int32_t>(num)) / static_cast<int32_t>(den);
      }
      case kSingle: {
        const uint32_t bits = U32(p);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
      }
      case kDouble: {
        // The two 32-bit halves come high word first in Motorola order and low word first
        // otherwise, and each half is already swapped by U32.
        uint64_t bits = motorola_ ? (static_cast<uint64_t>(U32(p)) << 32) | U32(p + 4)
                                  : (static_cast<uint64_t>(U32(p + 4)) << 32) | U32(p);
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
      }
      default:
        return 0;
    }
  }

 private:
  const uint8_t* data_;
  uint32_t size_;
  bool motorola_;
};

PxExifReader::PxExifReader(PxExifInfo* info) {
  // With no caller object the reader keeps its own, so info_ is never null after construction.
  if (info == nullptr) {
    own_info_ = std::make_unique<PxExifInfo>();
    info = own_info_.get();
  }
  info_ = info;
}

bool PxExifReader::Fail(const char* text) {
  error_ = text;
  return false;
}

bool PxExifReader::Decode(PxStream* stream) {
  if (stream == nullptr) return false;
  info_->exif_found = false;
  // True only when the markers were read up to the start of scan and an Exif block in them was
  // parsed without error.
  return ReadSections(stream) && info_->exif_found;
}

bool PxExifReader::ReadSections(PxStream* stream) {
  uint8_t start[2];
  if (!ReadExact(stream, start, 2) || start[0] != 0xFF || start[1] != 0xD8) return false;
  // Only stored sections count toward the limit; the blocks skipped with `continue` below are not
  // kept.
  while (static_cast<int>(sections_.size()) < kMaxSections) {
    if (stream->GetByte() != 0xFF) return Fail("No image in jpeg!");
    int marker = 0;
    int padding = 0;
    for (;;) {
      marker = stream->GetByte();
      if (marker != 0xFF) break;
      if (++padding > kMaxPadding) return Fail("too many padding bytes");
    }
    // A negative byte from GetByte is taken as the end of the stream.
    if (marker < 0) return Fail("Premature end of file?");
    uint8_t length_bytes[2];
    if (!ReadExact(stream, length_bytes, 2)) return Fail("Premature end of file?");
    // The big-endian length counts its own two bytes, so a length of 16 means 14 more bytes
    // follow.
    const uint32_t length = (length_bytes[0] << 8) | length_bytes[1];
    if (length < 2) return Fail("invalid marker");
    // The check comes before the resize, so the buffer is never sized beyond what the stream still
    // holds.
    if (length - 2 > RemainingBytes(stream)) return Fail("Premature end of file?");
    Section section;
    section.marker = marker;
    section.data.resize(length);
    std::memcpy(section.data.data(), length_bytes, 2);
    if (!ReadExact(stream, section.data.data() + 2, length - 2)) {
      return Fail("Premature end of file?");
    }
    switch (marker) {
      case 0xDA:  // start of scan: the picture data follows
        return true;
      case 0xD9:  // end of image without a picture
        return Fail("No image in jpeg!");
      case 0xE0:
        continue;  // JFIF: the decoder reads it itself
      case 0xE1:
        // A length of at least 8 guarantees the four "Exif" bytes after the length field are
        // inside the section.
        if (length >= 8 && std::memcmp(section.data.data() + 2, "Exif", 4) == 0) {
          info_->exif_found = ProcessExif(section.data.data() + 2, length - 2);
          break;
        }
        continue;  // another application's block
      case 0xFE:
        // Only the first comment block is kept; later ones are skipped and not stored.
        if (have_comment_) continue;
        ProcessComment(section.data);
        have_comment_ = true;
        break;
      // The frame-header markers; 0xC4 (Huffman tables), 0xC8 and 0xCC (arithmetic conditioning)
      // share the range but are not frames, so they are left out.
      case 0xC0:
      case 0xC1:
      case 0xC2:
      case 0xC3:
      case 0xC5:
      case 0xC6:
      case 0xC7:
      case 0xC9:
      case 0xCA:
      case 0xCB:
      case 0xCD:
      case 0xCE:
      case 0xCF:
        ProcessFrame(section.data, marker);
        break;
      default:
        break;
    }
    sections_.push_back(std::move(section));
  }
  return Fail("Too many sections in jpg file");
}

void PxExifReader::ProcessFrame(const std::vector<uint8_t>& section, int marker) {
  // Length (2), precision (1), height (2), width (2), components (1).
  if (section.size() < 8) return;
  // Height and width are big-endian; a component count of 3 is taken as colour.
  info_->height = (section[3] << 8) | section[4];
  info_->width = (section[5] << 8) | section[6];
  info_->is_colour = section[7] == 3;
  info_->process = marker;
  // Keeps the widest frame seen, which ProcessExif later compares with the EXIF width.
  if (info_->width > largest_width_) largest_width_ = info_->width;
}

void PxExifReader::ProcessComment(const std::vector<uint8_t>& section) {
  // The 1000-byte cap includes the two length bytes, so at most 998 characters are copied.
  const size_t end = section.size() < 1000 ? section.size() : 1000;
  size_t n = 0;
  for (size_t i = 2; i < end; ++i) {
    const uint8_t c = section[i];
    // A CR directly before an LF is dropped, so "a\r\nb" becomes "a\nb"; any other unprintable
    // byte becomes '?'.
    if (c == '\r' && i + 1 < end && section[i + 1] == '\n') continue;
    info_->comment[n++] = (std::isprint(c) || c == '\n' || c == '\t') ? static_cast<char>(c) : '?';
  }
  info_->comment[n] = '\0';
}

bool PxExifReader::ProcessExif(const uint8_t* data, uint32_t length) {
  // The TIFF data starts after the six-byte "Exif\0\0" header, and all offsets inside it are
  // relative to that start.
  if (length < 6 || std::memcmp(data, "Exif\0\0", 6) != 0) return Fail("Incorrect Exif header");
  const uint8_t* tiff = data + 6;
  const uint32_t size = length - 6;
  if (size < 8) return Fail("Invalid Exif alignment marker.");
  bool motorola;
  if (tiff[0] == 'I' && tiff[1] == 'I') {
    motorola = false;
  } else if (tiff[0] == 'M' && tiff[1] == 'M') {
    motorola = true;
  } else {
    return Fail("Invalid Exif alignment marker.");
  }
  const TiffBlock block(tiff, size, motorola);
  // After the byte-order mark the TIFF magic number 42 must follow, read in the chosen order.
  if (block.U16(tiff + 2) != 42) return Fail("Invalid Exif start (1)");
  // Loop detection is per Exif block, so offsets from an earlier block do not suppress directories
  // in this one.
  visited_.clear();
  const uint32_t first = block.U32(tiff + 4);
  // The directory at offset 8 is walked first; the one the header links to is walked as well when
  // it lies beyond 8, and visited_ keeps it from being read twice.
  if (!WalkDirectory(block, 8, 0)) return false;
  if (first > 8 && !WalkDirectory(block, first, 0)) return false;
  if (info_->focal_plane_x_resolution != 0) {
    const int32_t width =
        largest_width_ > info_->exif_image_width ? largest_width_ : info_->exif_image_width;
    // For example a width of 3000, a units factor of 0.3937 and a resolution of 1000 give about
    // 1.18.
    info_->ccd_width = width * info_->focal_plane_units / info_->focal_plane_x_resolution;
  }
  return true;
}

bool PxExifReader::WalkDirectory(const TiffBlock& tiff, uint32_t offset, int depth) {
  // A directory reached twice (a loop of links) or too deep adds nothing.
  if (depth > kMaxDepth || !visited_.insert(offset).second) return true;
  if (!tiff.Holds(offset, 2)) return Fail("Illegally sized directory");
  const uint32_t entries = tiff.U16(tiff.At(offset));
  // Each entry is 12 bytes: tag, format, component count, then the value or its offset. The
  // product is taken in 64 bits so the whole table is checked at once.
  if (!tiff.Holds(uint64_t{offset} + 2, uint64_t{entries} * 12)) {
    return Fail("Illegally sized directory");
  }
  for (uint32_t i = 0; i < entries; ++i) {
    const uint8_t* entry = tiff.At(offset + 2 + 12 * i);
    const uint16_t tag = tiff.U16(entry);
    const uint16_t format = tiff.U16(entry + 2);
    const uint32_t components = tiff.U32(entry + 4);
    if (format < 1 || format > 12) return Fail("Illegal format code in EXIF dir");
    const uint64_t byte_count = uint64_t{components} * kFormatBytes[format];
    const uint8_t* value = entry + 8;
    // Values of up to 4 bytes sit in the entry itself; larger ones live at the offset, which must
    // hold all byte_count bytes.
    if (byte_count > 4) {
      const uint32_t value_offset = tiff.U32(entry + 8);
      if (!tiff.Holds(value_offset, byte_count)) {
        return Fail("Illegal pointer offset value in EXIF.");
      }
      value = tiff.At(value_offset);
    }
    // Only the first value of a multi-value entry becomes the number; an entry with no components
    // gives 0.
    const double number = components > 0 ? tiff.Number(value, format) : 0;
    switch (tag) {
      case kTagMake:
        CopyText(info_->camera_make, sizeof info_->camera_make, value, byte_count);
        break;
      case kTagModel:
        CopyText(info_->camera_model, sizeof info_->camera_model, value, byte_count);
        break;
      case kTagDateTime:
      case kTagDateTimeOriginal:
        CopyText(info_->date_time, sizeof info_->date_time, value, byte_count);
        break;
      case kTagOrientation:
        info_->orientation = ClampToInt(number);
        if (info_->orientation < 1 || info_->orientation > 8) {
          // The error is recorded but the walk continues, and the orientation is reset to 0.
          error_ = "Undefined rotation value";
          info_->orientation = 0;
        }
        break;
      case kTagXResolution:
        info_->x_resolution = number;
        break;
      case kTagYResolution:
        info_->y_resolution = number;
        break;
      case kTagResolutionUnit:
        info_->resolution_unit = UnitFactor(number);
        break;
      case kTagFocalPlaneXRes:
        info_->focal_plane_x_resolution = number;
        break;
      case kTagFocalPlaneYRes:
        info_->focal_plane_y_resolution = number;
        break;
      case kTagFocalPlaneUnits:
        info_->focal_plane_units = UnitFactor(number);
        break;
      case kTagExposureTime:
        info_->exposure_time = number;
        break;
      case kTagFNumber:
      case kTagAperture:
      case kTagMaxAperture:
        // Whichever of these tags comes first with a non-zero value wins, in walk order.
        if (info_->aperture == 0) info_->aperture = number;
        break;
      case kTagShutterSpeed:
        // Used only when no exposure time was set; a value of 6 gives 2^-6 = 1/64 s, and the ±64
        // bound keeps exp2 in a sane range.
        if (info_->exposure_time == 0 && number > -64 && number < 64) {
          info_->exposure_time = std::exp2(-number);  // an APEX value
        }
        break;
      case kTagSubjectDistance:
        info_->distance = number;
        break;
      case kTagExposureBias:
        info_->exposure_bias = number;
        break;
      case kTagExposureProgram:
        info_->exposure_program = ClampToInt(number);
        break;
      case kTagIsoEquivalent:
        info_->iso_equivalent = ClampToInt(number);
        // Small ISO values from 1 to 49 are scaled, so 2 becomes 400.
        if (info_->iso_equivalent > 0 && info_->iso_equivalent < 50) {
          info_->iso_equivalent *= 200;
        }
        break;
      case kTagCompressedBits:
        info_->compression_level = number;
        break;
      case kTagMeteringMode:
        info_->metering_mode = ClampToInt(number);
        break;
      case kTagWhiteBalance:
        info_->white_balance = ClampToInt(number);
        break;
      case kTagFlash:
        // Only bit 0 of the flash value decides whether the flash fired.
        info_->flash_used = (ClampToInt(number) & 1) != 0;
        break;
      case kTagFocalLength:
        info_->focal_length = number;
        break;
      case kTagExifImageWidth:
        info_->exif_image_width = ClampToInt(number);
        break;
      case kTagExifImageHeight:
        info_->exif_image_height = ClampToInt(number);
        break;
      case kTagThumbnailOffset:
        info_->thumbnail_offset = static_cast<uint32_t>(ClampToInt(number));
        break;
      case kTagThumbnailLength:
        info_->thumbnail_size = static_cast<uint32_t>(ClampToInt(number));
        break;
      case kTagExifOffset:
      case kTagInteropOffset: {
        // The link is the first 4 bytes of the value. It must point inside the block; the
        // recursive call then checks that the directory fits.
        const uint32_t sub = tiff.U32(value);
        if (sub >= tiff.Size()) return Fail("Illegal subdirectory link");
        if (!WalkDirectory(tiff, sub, depth + 1)) return false;
        break;
      }
      default:
        break;
    }
  }
  // The directory after this one (the thumbnail's), when there is one.
  const uint64_t link_at = uint64_t{offset} + 2 + uint64_t{entries} * 12;
  // A block that ends right after the entry table simply has no next directory, and a link of 0
  // also means none.
  if (tiff.Holds(link_at, 4)) {
    const uint32_t next = tiff.U32(tiff.At(static_cast<uint32_t>(link_at)));
    if (next != 0 && next < tiff.Size() && !WalkDirectory(tiff, next, depth + 1)) return false;
  }
  return true;
}

}  // namespace vellumora::imagelib
