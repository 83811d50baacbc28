// pxconvert [-q QUALITY] [-c OPTION] [-s SCALE] INPUT OUTPUT TYPE [FRAME]: decodes INPUT with type
// detection (FRAME picks a frame or page where the format has several) and encodes it to
// OUTPUT with type code TYPE (1-15). QUALITY (0-255) is the JPEG and JPEG-2000 quality and
// TIFF's JPEG quality; OPTION is the codec option (TIFF compression to write, JPEG option
// bits); SCALE is the JPEG decoder's scale denominator.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imagelib/ImageFormat.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"
#include "util/SaveTarget.h"

namespace {

using vellumora::imagelib::ImageFormat;
using vellumora::imagelib::PxImage;
using vellumora::imagelib::PxMemStream;

constexpr const char* kUsage =
    "usage: pxconvert [-q QUALITY] [-c OPTION] [-s SCALE] INPUT OUTPUT TYPE [FRAME]";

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

struct Settings {
  int64_t quality = -1;  // -1: the image's own
  int64_t option = -1;
  int64_t scale = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  int first = 1;
  while (first + 1 < argc && argv[first][0] == '-' && std::strlen(argv[first]) == 2) {
    const char flag = argv[first][1];
    const char* value = argv[first + 1];
    bool ok = false;
    if (flag == 'q') ok = ParseNumber(value, 0, 255, &settings.quality);
    if (flag == 'c') ok = ParseNumber(value, 0, 0x7FFFFFFF, &settings.option);
    if (flag == 's') ok = ParseNumber(value, 0, 255, &settings.scale);
    if (!ok) return Fail(std::string("bad option ") + argv[first] + " " + value);
    first += 2;
  }
  const int positional = argc - first;
  if (positional != 3 && positional != 4) return Fail(kUsage);
  const char* input_path = argv[first];
  const char* output_path = argv[first + 1];
  int64_t type = 0;
  int64_t frame = 0;
  if (!ParseNumber(argv[first + 2], 1, 15, &type)) {
    return Fail("TYPE must be a type code from 1 to 15");
  }
  if (positional == 4 && !ParseNumber(argv[first + 3], 0, 0x7FFFFFFF, &frame)) {
    return Fail("FRAME must be a frame number from 0");
  }
  std::ifstream input(input_path, std::ios::binary);
  if (!input) return Fail(std::string("can't open ") + input_path);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(input)),
                                std::istreambuf_iterator<char>());

  PxImage image(ImageFormat::kNone);
  image.Info().frame = static_cast<int32_t>(frame);
  image.Info().jpeg_scale = static_cast<uint8_t>(settings.scale);
  if (settings.option >= 0) image.Info().codec_option = static_cast<int32_t>(settings.option);
  PxMemStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
  if (!image.DecodeStream(&stream, ImageFormat::kNone) || !image.IsValid()) {
    return Fail(image.LastError());
  }
  image.SetLastError("");
  // The option asked for wins over the one a decoder reported (TIFF's compression).
  if (settings.option >= 0) image.Info().codec_option = static_cast<int32_t>(settings.option);
  if (settings.quality >= 0) image.Info().quality = static_cast<uint8_t>(settings.quality);
  // The output is written as the program writes its files (SaveFile decides where); a name it
  // refuses is told with the reason.
  const vellumora::util::SaveTarget target = vellumora::util::DecideSaveTarget(output_path);
  if (!target.Allowed())
    return Fail(std::string("can't write ") + output_path + ": " + target.refusal);
  if (!image.SaveFile(output_path, static_cast<ImageFormat>(type))) {
    const std::string reason = image.LastError();
    return Fail(reason.empty() ? std::string("can't write ") + output_path : reason);
  }
  return 0;
}
