#pragma once

#include <cstdint>
#include <string_view>

namespace vellumora::imagelib {

// Image type codes. kNone asks a decoder to detect the type.
enum class ImageFormat : int32_t {
  kNone = 0,
  kBmp = 1,
  kGif = 2,
  kJpg = 3,
  kPng = 4,
  kIco = 5,
  kTif = 6,
  kTga = 7,
  kPcx = 8,
  kWbmp = 9,
  kWmf = 10,
  kJp2 = 11,
  kJpc = 12,
  kPgx = 13,
  kPnm = 14,
  kRas = 15,
};

// Type code for a file extension without its dot, case ignored; kNone when unknown.
ImageFormat ImageFormatFromExtension(std::string_view extension);

// Short upper-case name of a type code ("BMP"), or "" for codes outside 1 to 15.
const char* ImageFormatName(ImageFormat format);

}  // namespace vellumora::imagelib
