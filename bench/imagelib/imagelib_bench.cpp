// Megapixels per second of our BMP, GIF, TGA and PCX decoders and encoders on a 640 x 480 and a
// 4000 x 3000 picture, next to ImageMagick's convert (one thread) reading and writing the same
// files. convert's own start-up, measured on a 1 x 1 file of the format, is taken off its time.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"

extern char** environ;

namespace {

using vellumora::imagelib::ImageFormat;
using vellumora::imagelib::PxImage;
using vellumora::imagelib::PxMemStream;
using vellumora::imagelib::PxRgbQuad;
using Clock = std::chrono::steady_clock;

// Best of several runs, in seconds.
double Best(int runs, const std::function<void()>& work) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

bool Run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A photograph-like picture: smooth shading, edges and a little noise.
void MakePicture(PxImage* image, int width, int height, int bits) {
  image->Create(width, height, bits, ImageFormat::kBmp);
  uint32_t noise = 12345;
  if (bits == 8) {
    for (int i = 0; i < 256; ++i) {
      image->SetPaletteEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                             static_cast<uint8_t>(i * 7));
    }
  }
  for (int y = 0; y < height; ++y) {
    uint8_t* row = image->RowPointer(y);
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245 + 12345;
      const int grain = (noise >> 16) & 7;
      const int band = ((x / 40 + y / 30) % 3) * 40;
      if (bits == 8) {
        row[x] = static_cast<uint8_t>((x * 200 / width + band + grain / 4) & 0xFF);
      } else {
        row[3 * x] = static_cast<uint8_t>(x * 255 / width);
        row[3 * x + 1] = static_cast<uint8_t>(y * 255 / height + grain);
        row[3 * x + 2] = static_cast<uint8_t>(band + grain);
      }
    }
  }
}

std::string Encode(PxImage& image, ImageFormat type) {
  PxMemStream out;
  if (!image.EncodeStream(&out, type)) return {};
  return std::string(reinterpret_cast<const char*>(out.Data()), static_cast<size_t>(out.Size()));
}

void WriteFile(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

}  // namespace

int main() {
  const std::string convert = "/usr/bin/convert";
  const bool have_convert = access(convert.c_str(), X_OK) == 0;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "imagelib_bench";
  std::filesystem::create_directories(dir);
  struct Format {
    const char* name;
    const char* extension;
    ImageFormat type;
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
    const double startup = have_convert
                               ? Best(5,
                                      [&] {
                                        Run({convert, "-limit", "thread", "1", tiny_path, "null:"});
                                      })
                               : 0;
    for (auto [width, height] : {std::pair{640, 480}, {4000, 3000}}) {
      const double megapixels = width * height / 1e6;
      const int runs = width > 1000 ? 3 : 10;
      PxImage image(ImageFormat::kBmp);
      MakePicture(&image, width, height, f.bits);
      std::string file;
      const double encode = Best(runs, [&] { file = Encode(image, f.type); });
      const double decode = Best(runs, [&] {
        PxImage back(ImageFormat::kNone);
        PxMemStream in(file.data(), static_cast<int64_t>(file.size()));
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
        write = Best(runs,
                     [&] {
                       Run({convert, "-limit", "thread", "1", path, copy});
                     }) -
                startup - read;
      }
      auto rate = [&](double seconds) { return seconds > 0 ? megapixels / seconds : 0.0; };
      std::printf("%-4s %4dx%-5d %10.1f %10.1f %14.1f %14.1f\n", f.name, width, height,
                  rate(decode), rate(encode), rate(read), rate(write));
    }
  }
  std::filesystem::remove_all(dir);
  return 0;
}
