// pxconvert INPUT OUTPUT TYPE [FRAME]: decodes INPUT with type detection (FRAME picks a frame
// where the format has several) and encodes it to OUTPUT with type code TYPE (1-15).
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imagelib/ImageFormat.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"

namespace {

using vellumora::imagelib::ImageFormat;
using vellumora::imagelib::PxImage;
using vellumora::imagelib::PxMemStream;

bool ParseNumber(const char* text, int64_t low, int64_t high, int64_t* value) {
  errno = 0;
  char* end = nullptr;
  *value = std::strtoll(text, &end, 10);
  return errno == 0 && end != text && *end == '\0' && *value >= low && *value <= high;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    return Fail("usage: pxconvert INPUT OUTPUT TYPE [FRAME]");
  }
  int64_t type = 0;
  int64_t frame = 0;
  if (!ParseNumber(argv[3], 1, 15, &type)) return Fail("TYPE must be a type code from 1 to 15");
  if (argc == 5 && !ParseNumber(argv[4], 0, 0x7FFFFFFF, &frame)) {
    return Fail("FRAME must be a frame number from 0");
  }
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) return Fail(std::string("can't open ") + argv[1]);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(input)),
                                std::istreambuf_iterator<char>());

  PxImage image(ImageFormat::kNone);
  image.Info().frame = static_cast<int32_t>(frame);
  PxMemStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
  if (!image.DecodeStream(&stream, ImageFormat::kNone) || !image.IsValid()) {
    return Fail(image.LastError());
  }
  image.SetLastError("");
  if (!image.SaveFile(argv[2], static_cast<ImageFormat>(type))) {
    const std::string reason = image.LastError();
    return Fail(reason.empty() ? std::string("can't write ") + argv[2] : reason);
  }
  return 0;
}
