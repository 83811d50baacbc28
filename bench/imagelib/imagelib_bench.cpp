// Megapixels per second of our BMP, GIF, TGA and PCX decoders and encoders on a 640 x 480 and a
// 4000 x 3000 picture, next to ImageMagick's convert (one thread) reading and writing the same
// files. convert's own start-up, measured on a 1 x 1 file of the format, is taken off its time.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "BenchTools.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"

namespace {

using vellumora::bench::Best;
using vellumora::bench::Encode;
using vellumora::bench::MakePicture;
using vellumora::bench::Run;
using vellumora::bench::WriteFile;
using vellumora::imagelib::ImageFormat;
using vellumora::imagelib::PxImage;
using vellumora::imagelib::PxMemStream;
using vellumora::imagelib::PxRgbQuad;

}  // namespace

int main() {
  const std::string convert = "/usr/bin/convert";
  // Without convert, its read and write stay 0 and print as 0 MP/s, since `rate` turns
  // non-positive seconds into 0.
  const bool have_convert = access(convert.c_str(), X_OK) == 0;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "imagelib_bench";
  std::filesystem::create_directories(dir);
  struct Format {
    const char* name;
    const char* extension;
    ImageFormat type;
    // Depth given to MakePicture for both the 1 x 1 start-up file and the measured pictures.
    int bits;
  } formats[] = {{"BMP", "bmp", ImageFormat::kBmp, 24},
                 {"GIF", "gif", ImageFormat::kGif, 8},
                 {"TGA", "tga", ImageFormat::kTga, 24},
                 {"PCX", "pcx", ImageFormat::kPcx, 24}};
  std::printf("%-4s %-10s %10s %10s %14s %14s\n", "", "size", "decode", "encode", "convert read",
              "convert write");
  std::printf("%-4s %-10s %10s %10s %14s %14s\n", "", "", "MP/s", "MP/s", "MP/s", "MP/s");
  for (const Format& f : formats) {
    // convert's start-up and the cost of reading its input, to be taken off.
    PxImage tiny(ImageFormat::kBmp);
    MakePicture(&tiny, 1, 1, f.bits);
    const std::string tiny_path = (dir / (std::string("tiny.") + f.extension)).string();
    WriteFile(tiny_path, Encode(tiny, f.type));
    // Best of five runs of convert reading the 1 x 1 file into null:, so the decode-free cost of a
    // run; it is subtracted from both convert figures.
    const double startup = have_convert
                               ? Best(5,
                                      [&] {
                                        Run({convert, "-limit", "thread", "1", tiny_path, "null:"});
                                      })
                               : 0;
    for (auto [width, height] : {std::pair{640, 480}, {4000, 3000}}) {
      const double megapixels = width * height / 1e6;
      // The 4000 x 3000 picture (width over 1000) gets 3 runs, the 640 x 480 one gets 10.
      const int runs = width > 1000 ? 3 : 10;
      PxImage image(ImageFormat::kBmp);
      MakePicture(&image, width, height, f.bits);
      std::string file;
      // The encoded bytes stay in `file` after the last run; the decode below and convert's runs
      // all read them, so encoding must be measured first.
      const double encode = Best(runs, [&] { file = Encode(image, f.type); });
      const double decode = Best(runs, [&] {
        PxImage back(ImageFormat::kNone);
        PxMemStream in(file.data(), static_cast<int64_t>(file.size()));
        // A failed decode stops the benchmark, so a broken decoder cannot report a rate.
        if (!back.DecodeStream(&in, f.type)) std::abort();
      });
      const std::string path = (dir / (std::to_string(width) + "." + f.extension)).string();
      WriteFile(path, file);
      double read = 0, write = 0;
      if (have_convert) {
        read = Best(runs,
                    [&] {
                      Run({convert, "-limit", "thread", "1", path, "null:"});
                    }) -
               startup;
        const std::string copy = (dir / (std::string("copy.") + f.extension)).string();
        // The copy run both reads and writes, so the start-up and the read time are taken off,
        // leaving the write: e.g. 0.50 s total, 0.05 s start-up and 0.20 s read give 0.25 s.
        write = Best(runs,
                     [&] {
                       Run({convert, "-limit", "thread", "1", path, copy});
                     }) -
                startup - read;
      }
      // Non-positive seconds, from a missing convert or a subtraction reaching zero or below,
      // print as 0; otherwise 12 megapixels in 0.25 s gives 48 MP/s.
      auto rate = [&](double seconds) { return seconds > 0 ? megapixels / seconds : 0.0; };
      std::printf("%-4s %4dx%-5d %10.1f %10.1f %14.1f %14.1f\n", f.name, width, height,
                  rate(decode), rate(encode), rate(read), rate(write));
    }
  }
  // Removes the pictures and convert's copies written under the temporary folder.
  std::filesystem::remove_all(dir);
  return 0;
}
