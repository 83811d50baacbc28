// Fuzzes the JPEG-2000 family's decoder: JP2 files, code streams, PGX, PNM and Sun raster,
// which the codec recognises itself.
#include "fuzz_px_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return vellumora::imagelib::FuzzDecode(vellumora::imagelib::ImageFormat::kJp2, data, size);
}
