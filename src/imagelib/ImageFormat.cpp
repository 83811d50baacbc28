/*
 * Maps file extensions to type codes and type codes to short names. ImageFormatFromExtension
 * lower-cases its input and scans a fixed table, where several extensions may share one code.
 * ImageFormatName indexes a name array by the enum's integer value, so that array must stay in the
 * enum's order.
 */
#include "imagelib/ImageFormat.h"

#include <cctype>
#include <string>

namespace vellumora::imagelib {

ImageFormat ImageFormatFromExtension(std::string_view extension) {
  std::string lower(extension);
  // The cast to unsigned char comes first, because std::tolower on a negative char value is
  // undefined.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Entry {
    const char* extension;
    ImageFormat format;
  };
  static constexpr Entry kTable[] = {
      {"bmp", ImageFormat::kBmp},  {"ico", ImageFormat::kIco},   {"gif", ImageFormat::kGif},
      {"png", ImageFormat::kPng},  {"wbmp", ImageFormat::kWbmp}, {"tga", ImageFormat::kTga},
      {"pcx", ImageFormat::kPcx},  {"pgx", ImageFormat::kPgx},   {"ras", ImageFormat::kRas},
      {"jpg", ImageFormat::kJpg},  {"jpeg", ImageFormat::kJpg},  {"wmf", ImageFormat::kWmf},
      {"emf", ImageFormat::kWmf},  {"j2k", ImageFormat::kJp2},   {"jp2", ImageFormat::kJp2},
      {"tiff", ImageFormat::kTif}, {"tif", ImageFormat::kTif},   {"jpc", ImageFormat::kJpc},
      {"j2c", ImageFormat::kJpc},  {"pnm", ImageFormat::kPnm},   {"pgm", ImageFormat::kPnm},
      {"ppm", ImageFormat::kPnm},
  };
  // The scan is linear and exact, so "JPEG" becomes "jpeg" and gives kJpg. An empty or unknown
  // extension falls through to kNone.
  for (const Entry& entry : kTable) {
    if (lower == entry.extension) return entry.format;
  }
  return ImageFormat::kNone;
}

const char* ImageFormatName(ImageFormat format) {
  // Slot k holds the name of code k, so 6 gives "TIF". Slot 0 belongs to kNone.
  static constexpr const char* kNames[] = {"",    "BMP",  "GIF", "JPG", "PNG", "ICO", "TIF", "TGA",
                                           "PCX", "WBMP", "WMF", "JP2", "JPC", "PGX", "PNM", "RAS"};
  const auto code = static_cast<int32_t>(format);
  // Codes outside 1 to 15 are rejected before indexing, so kNone and stray values give "".
  if (code < 1 || code > 15) return "";
  return kNames[code];
}

}  // namespace vellumora::imagelib
