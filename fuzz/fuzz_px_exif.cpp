// Fuzzes the EXIF reader on its own: marker sections, directories, offsets and links.
#include <cstddef>
#include <cstdint>

#include "imagelib/PxExifReader.h"
#include "imagelib/PxMemStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vellumora::imagelib::PxMemStream stream(data, static_cast<int64_t>(size));
  vellumora::imagelib::PxExifReader reader;
  reader.Decode(&stream);
  // The EXIF block alone, without the markers around it.
  vellumora::imagelib::PxExifReader block;
  block.ProcessExif(data, static_cast<uint32_t>(size));
  return 0;
}
