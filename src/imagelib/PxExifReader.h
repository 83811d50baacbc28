#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vellumora::imagelib {

class PxStream;

// What the markers of a JPEG file tell about the picture and the camera. Only the resolution
// is used by the decoder; the rest is kept for callers that want it.
struct PxExifInfo {
  char camera_make[32] = {};
  char camera_model[32] = {};
  char date_time[20] = {};
  int32_t orientation = 0;  // 0 (none or undefined) or 1 to 8
  int32_t width = 0;        // from the frame header
  int32_t height = 0;
  bool is_colour = false;  // the frame has 3 components
  int32_t process = 0;     // the start-of-frame marker
  int32_t flash_used = 0;
  double focal_length = 0;
  double exposure_time = 0;
  double aperture = 0;  // f-number
  double distance = 0;
  double ccd_width = 0;
  double exposure_bias = 0;
  int32_t white_balance = 0;
  int32_t metering_mode = 0;
  int32_t exposure_program = 0;
  int32_t iso_equivalent = 0;
  double compression_level = 0;
  double focal_plane_x_resolution = 0;
  double focal_plane_y_resolution = 0;
  double focal_plane_units = 0;  // factor, as for the resolution unit
  double x_resolution = 0;
  double y_resolution = 0;
  double resolution_unit = 0;  // 1.0 for inches, 0.3937007874 for centimetres...
  int32_t exif_image_width = 0;
  int32_t exif_image_height = 0;
  char comment[1001] = {};
  uint32_t thumbnail_offset = 0;  // from the start of the TIFF header inside the EXIF block
  uint32_t thumbnail_size = 0;
  bool exif_found = false;
};

// Scans the markers of a JPEG stream up to the start of scan, keeping the sections it reads
// (at most 20) and decoding the EXIF block and the first comment into a PxExifInfo.
class PxExifReader {
 public:
  // Fills `info`, or a record of its own when none is given.
  explicit PxExifReader(PxExifInfo* info = nullptr);
  PxExifReader(const PxExifReader&) = delete;
  PxExifReader& operator=(const PxExifReader&) = delete;

  // True when the stream holds an EXIF block before the picture data. Reads from the current
  // position; the caller puts the stream back.
  bool Decode(PxStream* stream);
  const PxExifInfo& Info() const { return *info_; }
  const std::string& LastError() const { return error_; }
  int SectionCount() const { return static_cast<int>(sections_.size()); }

  // Decodes an EXIF block ("Exif", two zero bytes, a TIFF header and its directories).
  bool ProcessExif(const uint8_t* data, uint32_t length);

 private:
  struct Section {
    std::vector<uint8_t> data;  // the two length bytes, then the payload
    int marker = 0;
  };
  class TiffBlock;

  bool ReadSections(PxStream* stream);
  void ProcessComment(const std::vector<uint8_t>& section);
  void ProcessFrame(const std::vector<uint8_t>& section, int marker);
  bool WalkDirectory(const TiffBlock& tiff, uint32_t offset, int depth);
  bool Fail(const char* text);

  std::unique_ptr<PxExifInfo> own_info_;
  PxExifInfo* info_;
  std::string error_;
  std::vector<Section> sections_;
  std::set<uint32_t> visited_;  // directory offsets already walked
  bool have_comment_ = false;
  int32_t largest_width_ = 0;
};

}  // namespace vellumora::imagelib
