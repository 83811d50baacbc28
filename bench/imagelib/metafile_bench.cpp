// Seconds to decode metafiles crafted to cost the player as much work as their bytes allow
// (and one busy ordinary picture), each under 1 MB: every one must decode or be refused within
// about a second. "played" says the picture was drawn to its end (its mark shows), "refused"
// that its drawing ran out of the work budget. Besides the wall-clock time the processor time
// of the decode is given: on a shared, busy machine it is the steadier figure.
//
//   build/bench/imagelib/metafile_bench               every case
//   build/bench/imagelib/metafile_bench NAME...       the cases named
//   build/bench/imagelib/metafile_bench --seeds DIR   writes small versions as fuzz seeds
//   build/bench/imagelib/metafile_bench --exports DIR makes the export tests' files there
//                                                     (Inkscape, pstoedit, LibreOffice)
//   build/bench/imagelib/metafile_bench --files F...  decodes files with and without budget
//   build/bench/imagelib/metafile_bench --calibrate   work charged against time, kind by kind
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BenchTools.h"
#include "CalibrationMetafiles.h"
#include "CraftedMetafiles.h"
#include "ExportDrawings.h"
#include "imagelib/PxImage.h"
#include "imagelib/PxImageWMF.h"
#include "imagelib/PxMemStream.h"

namespace {

using vellumora::imagelib::ImageFormat;
using vellumora::imagelib::PxImage;
using vellumora::imagelib::PxImageWMF;
using vellumora::imagelib::PxMemStream;
namespace crafted = vellumora::imagelib::crafted;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Case {
  std::string name;
  std::function<std::string()> make;
  bool marked = true;  // the picture ends with crafted::Mark
};

// An enhanced metafile case: the picture, then its mark.
Case Marked(std::string name, std::function<crafted::Emf()> make) {
  return {std::move(name), [make] {
            crafted::Emf emf = make();
            crafted::Mark(&emf);
            return emf.Bytes();
          }};
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (int points : {1000, 10000, 30000, 100000, 250000}) {
    cases.push_back(Marked("zigzag-" + std::to_string(points),
                           [=] { return crafted::ZigzagPolygon(4000, points); }));
  }
  for (int points : {230, 120000}) {
    cases.push_back(
        Marked("strip-" + std::to_string(points), [=] { return crafted::StretchedStrip(points); }));
  }
  cases.push_back(Marked("slivers-65000", [] { return crafted::ManySlivers(4000, 65000); }));
  cases.push_back(Marked("wide-pens-29000", [] { return crafted::WidePens(4000, 29000); }));
  cases.push_back(Marked("clip-columns-2000", [] { return crafted::ClipColumns(4000, 2000); }));
  cases.push_back(Marked("clip-columns-40000", [] { return crafted::ClipColumns(4000, 40000); }));
  cases.push_back(Marked("clip-storm-50000", [] { return crafted::ClipStorm(4000, 50000); }));
  cases.push_back(Marked("fonts-5000", [] { return crafted::FontStorm(4000, 5000); }));
  cases.push_back(Marked("rle-bitmaps-7900", [] { return crafted::RleBitmaps(4000, 4000, 7900); }));
  cases.push_back(Marked("ellipses-43000", [] { return crafted::Ellipses(4000, 43000); }));
  cases.push_back(Marked("ordinary-4000", [] { return crafted::OrdinaryPicture(4000); }));
  cases.push_back(Marked("ordinary-1000", [] { return crafted::OrdinaryPicture(1000); }));
  cases.push_back(
      {"object-slots-60000", [] { return crafted::ObjectSlots(60000).Bytes(); }, false});
  return cases;
}

// Small versions that the fuzz harness (pictures up to 512 x 512, inputs up to 64 KB) takes.
// The zigzag and the strip run out of the budget and are refused (their names say so: the
// seeds' check expects them refused); the others stop short of it, so that the search around
// them stays quick in the instrumented build.
void WriteSeeds(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const std::pair<const char*, crafted::Emf> seeds[] = {
      {"refused_zigzag.emf", crafted::ZigzagPolygon(512, 16000)},
      {"refused_strip.emf", crafted::StretchedStrip(2000)},
      {"crafted_slivers.emf", crafted::ManySlivers(512, 500)},
      {"crafted_wide_pens.emf", crafted::WidePens(512, 60)},
      {"crafted_clip_columns.emf", crafted::ClipColumns(512, 100)},
      {"crafted_clip_storm.emf", crafted::ClipStorm(512, 30)},
      {"crafted_fonts.emf", crafted::FontStorm(512, 20)},
      {"crafted_rle_bitmaps.emf", crafted::RleBitmaps(512, 512, 20)},
      {"crafted_ellipses.emf", crafted::Ellipses(512, 100)},
  };
  for (const auto& [name, emf] : seeds) {
    crafted::Emf marked = emf;
    crafted::Mark(&marked);
    vellumora::bench::WriteFile((dir / name).string(), marked.Bytes());
  }
  vellumora::bench::WriteFile((dir / "crafted_object_slots.wmf").string(),
                              crafted::ObjectSlots(3000).Bytes());
}

struct Decoded {
  bool ok = false;
  std::string error;
  double cpu = 0;
  uint64_t budget = 0;
  uint64_t spent = 0;
  std::vector<uint8_t> pixels;
};

Decoded DecodeTimed(const std::string& bytes, uint64_t work) {
  Decoded d;
  PxImageWMF image;
  image.Info().limits.metafile_work = work;
  PxMemStream in(bytes.data(), static_cast<int64_t>(bytes.size()));
  const double start = ThreadSeconds();
  d.ok = image.Decode(&in);
  d.cpu = ThreadSeconds() - start;
  d.error = image.LastError();
  d.budget = image.WorkBudget();
  d.spent = image.WorkSpent();
  if (d.ok) {
    for (int32_t y = 0; y < image.Height(); ++y) {
      for (int32_t x = 0; x < image.Width(); ++x) {
        const auto c = image.ColourAt(x, y);
        d.pixels.insert(d.pixels.end(), {c.red, c.green, c.blue});
      }
    }
  }
  return d;
}

std::string ReadAll(const char* path) {
  std::string bytes;
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

// Real exports: each decoded with no budget and with its own, best processor time of `runs`.
int Files(int argc, char** argv) {
  std::printf("%-28s %8s %11s %9s %9s %7s %7s  %s\n", "file", "KB", "size", "free s", "budget s",
              "Gunits", "of", "outcome");
  for (int i = 2; i < argc; ++i) {
    const std::string bytes = ReadAll(argv[i]);
    Decoded free = DecodeTimed(bytes, UINT64_MAX);
    Decoded budgeted = DecodeTimed(bytes, 0);
    for (int run = 0; run < 2; ++run) {
      free.cpu = std::min(free.cpu, DecodeTimed(bytes, UINT64_MAX).cpu);
      budgeted.cpu = std::min(budgeted.cpu, DecodeTimed(bytes, 0).cpu);
    }
    PxImageWMF size;
    size.Info().escape = -1;
    PxMemStream in(bytes.data(), static_cast<int64_t>(bytes.size()));
    size.Decode(&in);
    const std::string dims = std::to_string(size.Width()) + "x" + std::to_string(size.Height());
    std::string name = std::filesystem::path(argv[i]).filename().string();
    std::printf("%-28s %8.1f %11s %9.3f %9.3f %7.3f %7.3f  %s\n", name.c_str(),
                bytes.size() / 1024.0, dims.c_str(), free.cpu, budgeted.cpu, free.spent / 1e9,
                budgeted.budget / 1e9,
                !budgeted.ok                     ? ("refused: " + budgeted.error).c_str()
                : budgeted.pixels == free.pixels ? "same"
                                                 : "differs");
    std::fflush(stdout);
  }
  return 0;
}

// Writes the export tests' drawings into the folder and exports them with Inkscape and
// pstoedit, and with LibreOffice where it is installed ("lo-" before the name).
int Exports(const std::string& dir) {
  namespace drawings = vellumora::imagelib::drawings;
  std::filesystem::create_directories(dir + "/home");
  const std::string home = "HOME=" + dir + "/home";
  const bool office = access("/usr/bin/soffice", X_OK) == 0;
  for (const drawings::Source& source : drawings::Sources()) {
    const std::string input = dir + "/" + source.name + (source.postscript ? ".eps" : ".svg");
    vellumora::bench::WriteFile(input, source.make());
    for (const std::string& type : source.types) {
      const std::string output = dir + "/" + source.name + "." + type;
      const bool made =
          source.postscript
              ? vellumora::bench::Run({"/usr/bin/pstoedit", "-q", "-f", "emf", input, output})
              : vellumora::bench::Run({"/usr/bin/env", home, "XDG_CONFIG_HOME=" + dir + "/home",
                                       "inkscape", input, "--export-type=" + type,
                                       "--export-filename=" + output});
      std::printf("%s %s\n", made ? "made  " : "FAILED", output.c_str());
      if (source.postscript || !office) continue;
      // LibreOffice names its output after the input, in a folder of its own.
      const std::string folder = dir + "/lo";
      if (vellumora::bench::Run({"/usr/bin/env", home, "/usr/bin/soffice", "--headless",
                                 "--convert-to", type, "--outdir", folder, input})) {
        std::filesystem::rename(folder + "/" + source.name + "." + type,
                                dir + "/lo-" + source.name + "." + type);
        std::printf("made   %s/lo-%s.%s\n", dir.c_str(), source.name.c_str(), type.c_str());
      }
    }
  }
  return 0;
}

// The calibration workloads, each decoded with no budget: the work charged against the
// processor time it took (best of three).
int Calibrate() {
  std::printf("%-22s %8s %9s %9s %9s\n", "workload", "KB", "cpu s", "Gunits", "units/ns");
  for (const auto& workload : vellumora::bench::calibration::Workloads()) {
    const std::string bytes = workload.make().Bytes();
    Decoded best = DecodeTimed(bytes, UINT64_MAX);
    for (int run = 0; run < 2; ++run)
      best.cpu = std::min(best.cpu, DecodeTimed(bytes, UINT64_MAX).cpu);
    std::printf("%-22s %8.1f %9.3f %9.3f %9.2f\n", workload.name.c_str(), bytes.size() / 1024.0,
                best.cpu, best.spent / 1e9, best.spent / 1e9 / best.cpu);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--seeds") == 0) {
    WriteSeeds(argv[2]);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--files") == 0) return Files(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "--calibrate") == 0) return Calibrate();
  if (argc == 3 && std::strcmp(argv[1], "--exports") == 0) return Exports(argv[2]);
  std::printf("%-20s %8s %8s %8s  %s\n", "case", "KB", "wall s", "cpu s", "outcome");
  for (const Case& c : Cases()) {
    bool wanted = argc == 1;
    for (int i = 1; i < argc; ++i) wanted = wanted || c.name == argv[i];
    if (!wanted) continue;
    const std::string bytes = c.make();
    bool decoded = false;
    bool played = false;
    bool marked = false;
    std::string error;
    const double cpu_start = ThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    {
      PxImage image(ImageFormat::kNone);
      PxMemStream in(bytes.data(), static_cast<int64_t>(bytes.size()));
      decoded = image.DecodeStream(&in, ImageFormat::kWmf) && image.IsValid();
      error = image.LastError();
      // A picture narrower than the mark cannot show it.
      marked = decoded && c.marked && image.Width() > 2;
      if (marked) {
        const auto mark = image.ColourAt(1, image.Height() - 2);
        played = (mark.red | mark.green << 8 | mark.blue << 16) == crafted::kMarkColour;
      }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = ThreadSeconds() - cpu_start;
    std::printf("%-20s %8.1f %8.3f %8.3f  %s\n", c.name.c_str(), bytes.size() / 1024.0, wall, cpu,
                !decoded  ? ("refused: " + error).c_str()
                : !marked ? "decoded"
                : played  ? "played"
                          : "cut short");
    std::fflush(stdout);
  }
  return 0;
}
