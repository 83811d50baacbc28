// Fuzzes the TIFF decoder.
#include "fuzz_px_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Decodes up to four frames, each within small pixel and byte limits.
  return vellumora::imagelib::FuzzDecode(vellumora::imagelib::ImageFormat::kTif, data, size);
}
