// Our JPEG, PNG, TIFF and JPEG-2000 codecs against each library's own tool on the same files:
// djpeg and cjpeg, ImageMagick's convert (one thread) for PNG, tiffcp, opj_decompress and
// opj_compress (one thread). The tools' start-up, measured on a 16 x 16 file, is taken off
// their times. Decoding: we read the file into a PxImage; a tool cannot decode to nothing, so
// its time includes writing the uncompressed result (PPM, or TIFF for tiffcp -c none).
// Encoding: we write the file from a PxImage through PxImage::SaveFile; the tool reads the
// uncompressed picture (PPM, or TIFF for tiffcp). Overhead is ours over the tool's, in percent
// (the target is 10 or less). Files live in /dev/shm where there is one.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "BenchTools.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxMemStream.h"

namespace {

using vellumora::bench::Best;
using vellumora::bench::MakePicture;
using vellumora::bench::Run;
using vellumora::bench::WriteFile;
using vellumora::imagelib::ImageFormat;
using vellumora::imagelib::PxImage;
using vellumora::imagelib::PxMemStream;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

std::string EncodeOrExit(PxImage& image, ImageFormat type) {
  std::string bytes = vellumora::bench::Encode(image, type);
  if (bytes.empty()) {
    std::fprintf(stderr, "encode failed: %s\n", image.LastError());
    std::exit(1);
  }
  return bytes;
}

void Save(PxImage& image, const std::string& path, ImageFormat type) {
  if (!image.SaveFile(path, type)) {
    std::fprintf(stderr, "save failed: %s\n", image.LastError());
    std::exit(1);
  }
}

void Decode(const std::string& bytes, ImageFormat type, PxImage* image) {
  PxMemStream in(bytes.data(), static_cast<int64_t>(bytes.size()));
  if (!image->DecodeStream(&in, type)) {
    std::fprintf(stderr, "decode failed: %s\n", image->LastError());
    std::exit(1);
  }
}

std::string Ppm(const PxImage& image) {
  std::string out =
      "P6\n" + std::to_string(image.Width()) + " " + std::to_string(image.Height()) + "\n255\n";
  for (int32_t y = image.Height() - 1; y >= 0; --y) {
    const uint8_t* row = image.RowPointer(y);
    for (int32_t x = 0; x < image.Width(); ++x) {
      out += static_cast<char>(row[3 * x + 2]);
      out += static_cast<char>(row[3 * x + 1]);
      out += static_cast<char>(row[3 * x]);
    }
  }
  return out;
}

struct Case {
  const char* name;
  ImageFormat type;
  int quality;
  int option;  // codec option of our encoder
  // The tool on INPUT and OUTPUT (replaced by paths): decoding our file, and encoding the
  // picture (as PPM, or as an uncompressed TIFF for tiffcp).
  std::vector<std::string> decode;
  std::vector<std::string> encode;
  const char* extension;
};

std::vector<std::string> Fill(std::vector<std::string> argv, const std::string& input,
                              const std::string& output) {
  for (std::string& a : argv) {
    if (a.rfind("INPUT", 0) == 0) a = input + a.substr(5);
    if (a.rfind("OUTPUT", 0) == 0) a = output + a.substr(6);
  }
  return argv;
}

double Percent(double ours, double theirs) {
  return theirs > 0 ? (ours - theirs) / theirs * 100 : 0;
}

}  // namespace

int main() {
  // Disk write-back is not what is measured.
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  const std::filesystem::path dir = base / "codec_bench";
  std::filesystem::create_directories(dir);
  auto path = [&](const std::string& name) { return (dir / name).string(); };
  const std::string convert = "/usr/bin/convert";
  const Case cases[] = {
      {"JPEG",
       ImageFormat::kJpg,
       85,
       0,
       {"/usr/bin/djpeg", "-outfile", "OUTPUT.ppm", "INPUT"},
       {"/usr/bin/cjpeg", "-quality", "85", "-outfile", "OUTPUT", "INPUT.ppm"},
       "jpg"},
      {"PNG",
       ImageFormat::kPng,
       90,
       0,
       {convert, "-limit", "thread", "1", "INPUT", "OUTPUT.ppm"},
       {convert, "-limit", "thread", "1", "INPUT.ppm", "OUTPUT"},
       "png"},
      {"TIFF LZW",
       ImageFormat::kTif,
       90,
       5,
       {"/usr/bin/tiffcp", "-c", "none", "INPUT", "OUTPUT.tif"},
       {"/usr/bin/tiffcp", "-c", "lzw:2", "INPUT.tif", "OUTPUT"},
       "tif"},
      {"JPEG-2000",
       ImageFormat::kJp2,
       10,
       0,
       {"/usr/bin/opj_decompress", "-threads", "1", "-i", "INPUT", "-o", "OUTPUT.ppm"},
       {"/usr/bin/opj_compress", "-threads", "1", "-r", "10", "-i", "INPUT.ppm", "-o", "OUTPUT"},
       "jp2"},
  };
  std::printf("%-10s %-9s %11s %11s %9s\n", "", "", "ours ms", "tool ms", "overhead");
  for (const Case& c : cases) {
    const bool big = c.type != ImageFormat::kJp2;
    const int width = big ? 2400 : 1200;
    const int height = big ? 1800 : 900;
    PxImage picture(ImageFormat::kBmp);
    MakePicture(&picture, width, height, 24);
    picture.Info().quality = static_cast<uint8_t>(c.quality);
    picture.Info().codec_option = c.option;
    PxImage tiny(ImageFormat::kBmp);
    MakePicture(&tiny, 16, 16, 24);
    tiny.Info().quality = static_cast<uint8_t>(c.quality);
    tiny.Info().codec_option = c.option;

    const std::string file = path(std::string("picture.") + c.extension);
    const std::string tiny_file = path(std::string("tiny.") + c.extension);
    WriteFile(file, EncodeOrExit(picture, c.type));
    WriteFile(tiny_file, EncodeOrExit(tiny, c.type));
    WriteFile(file + ".ppm", Ppm(picture));
    WriteFile(tiny_file + ".ppm", Ppm(tiny));
    // tiffcp encodes from an uncompressed TIFF of the picture.
    picture.Info().codec_option = 1;
    tiny.Info().codec_option = 1;
    WriteFile(file + ".tif", EncodeOrExit(picture, ImageFormat::kTif));
    WriteFile(tiny_file + ".tif", EncodeOrExit(tiny, ImageFormat::kTif));
    picture.Info().codec_option = c.option;
    if (access(c.decode[0].c_str(), X_OK) != 0) {
      std::printf("%-10s (%s is not installed)\n", c.name, c.decode[0].c_str());
      continue;
    }
    const int runs = 9;
    const double ours_decode = Best(runs, [&] {
      PxImage image(ImageFormat::kNone);
      Decode(ReadFile(file), c.type, &image);
    });
    const double decode_startup =
        Best(runs, [&] { Run(Fill(c.decode, tiny_file, path("tiny_out"))); });
    const double tool_decode =
        Best(runs, [&] { Run(Fill(c.decode, file, path("out"))); }) - decode_startup;
    const double ours_encode =
        Best(runs, [&] { Save(picture, path(std::string("ours_out.") + c.extension), c.type); });
    const double encode_startup = Best(runs, [&] {
      Run(Fill(c.encode, tiny_file, path(std::string("tiny_out.") + c.extension)));
    });
    const double tool_encode =
        Best(runs, [&] { Run(Fill(c.encode, file, path(std::string("out.") + c.extension))); }) -
        encode_startup;
    std::printf("%-10s %-9s %11.1f %11.1f %8.1f%%\n", c.name, "decode", ours_decode * 1e3,
                tool_decode * 1e3, Percent(ours_decode, tool_decode));
    std::printf("%-10s %-9s %11.1f %11.1f %8.1f%%\n", c.name, "encode", ours_encode * 1e3,
                tool_encode * 1e3, Percent(ours_encode, tool_encode));
  }
  std::filesystem::remove_all(dir);
  return 0;
}
