// Prints Single projects that show one large bitmap (8000 x 8000 pixels at 32 bits, 256 MB, just
// under the 256 MiB a label image may take) into a PDF file through vqprint (run as a child, so
// its time and peak memory are its own), and reports the wall time, the peak resident memory,
// the PDF's size and how many pictures the PDF stores. The child runs under a 4 GB
// address-space limit, so a run that would take more fails instead of taking the machine.
//
// The bitmap is a colour gradient with a white frame, so the image records' default
// transparent colour (white) occurs in it. The projects, ten labels each:
//   one-slot          image 1 shows the bitmap, opaque (no transparent colour)
//   four-slots        images 1 to 4 show the same bitmap, opaque
//   one-slot-white    image 1 with white transparent
//   four-slots-white  images 1 to 4 with white transparent
//   four-slots-mixed  images 1 and 2 with white transparent, 3 and 4 opaque
//   one-slot-undrawn, four-slots-undrawn
//                     as one-slot and four-slots, placed beyond the label: the bitmap is read
//                     and held but not drawn, so the PDF writer's own copies do not count
//
//   large_image_bench               every project
//   large_image_bench NAME...       the named ones
//   large_image_bench --keep ...    keeps the bitmap, the projects and the PDF files

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/BaseSingle.h"
#include "printing/BenchKit.h"
#include "printing/VqprintRun.h"

namespace {

using namespace vellumora::model;

constexpr int32_t kSide = 8000;
constexpr int32_t kFrame = 16;
constexpr rlim_t kMemoryLimit = rlim_t{4} << 30;

bool WriteLargeBitmap(const std::string& path) {
  const uint32_t stride = kSide * 4;
  const std::string head = vellumora::bench::BmpHeader(kSide, kSide, 32);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(head.data(), static_cast<std::streamsize>(head.size()));
  std::string row(stride, '\0');
  for (int32_t y = 0; y < kSide; ++y) {
    for (int32_t x = 0; x < kSide; ++x) {
      const bool frame = x < kFrame || y < kFrame || x >= kSide - kFrame || y >= kSide - kFrame;
      char* pixel = row.data() + 4 * x;
      pixel[0] = static_cast<char>(frame ? 255 : y % 251);        // blue
      pixel[1] = static_cast<char>(frame ? 255 : (x + y) % 241);  // green
      pixel[2] = static_cast<char>(frame ? 255 : x % 239);        // red
      pixel[3] = 0;
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  return static_cast<bool>(out);
}

struct BenchProject {
  const char* name;
  std::vector<int> keyed;   // images (1-based) showing the bitmap with white transparent
  std::vector<int> opaque;  // and without a transparent colour
  bool drawn = true;        // false: placed beyond the label, so only loading costs
};

// A Single project of ten labels showing the bitmap as the bench project says.
bool SaveProject(const std::string& path, const std::string& bitmap, const BenchProject& bench) {
  BaseSingle project;
  project.text = "Large picture";
  project.trace.count_kind = TraceSF::kByLabels;
  project.trace.label_count = 10;
  for (Image& image : project.common.images) image.used = 0;
  auto use = [&](int number, bool transparent) {
    Image& image = project.common.images[number - 1];
    image.used = 1;
    image.transparent = transparent ? 1 : 0;
    if (!bench.drawn) image.print_rect.left = 1000;
    return image.SetFilePath(bitmap);
  };
  for (int number : bench.keyed)
    if (!use(number, true)) return false;
  for (int number : bench.opaque)
    if (!use(number, false)) return false;
  return project.SaveAs(path);
}

const std::vector<BenchProject>& Projects() {
  static const std::vector<BenchProject> projects = {
      {"one-slot", {}, {1}},
      {"four-slots", {}, {1, 2, 3, 4}},
      {"one-slot-white", {1}, {}},
      {"four-slots-white", {1, 2, 3, 4}, {}},
      {"four-slots-mixed", {1, 2}, {3, 4}},
      {"one-slot-undrawn", {}, {1}, false},
      {"four-slots-undrawn", {}, {1, 2, 3, 4}, false},
  };
  return projects;
}

bool Run(const std::filesystem::path& folder, const std::string& bitmap,
         const BenchProject& project) {
  const std::string path = (folder / (std::string(project.name) + ".vqs")).string();
  if (!SaveProject(path, bitmap, project)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  const std::string pdf = (folder / (std::string(project.name) + ".pdf")).string();
  std::filesystem::remove(pdf);
  const vellumora::bench::VqprintRun run = vellumora::bench::RunVqprint({path, pdf}, kMemoryLimit);
  std::error_code ignored;
  const auto pdf_bytes = run.printed ? std::filesystem::file_size(pdf, ignored) : 0;
  std::printf("%-19s %7.2f s  peak %7.1f MB  PDF %6.1f MB  pictures stored %zu  %s\n", project.name,
              run.seconds, run.peak_mb, static_cast<double>(pdf_bytes) / (1024.0 * 1024.0),
              run.printed ? vellumora::bench::OccurrencesInFile(pdf, "/Subtype /Image") : 0,
              run.printed ? "printed" : "FAILED (over the memory limit, or an error)");
  std::fflush(stdout);
  return run.printed;
}

}  // namespace

int main(int argc, char** argv) {
  const vellumora::bench::BenchArguments arguments =
      vellumora::bench::ParseBenchArguments(argc, argv);
  char pattern[] = "/tmp/vellumora-large-image-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path folder = pattern;
  const std::string bitmap = (folder / "large.bmp").string();
  bool ok = WriteLargeBitmap(bitmap);
  if (!ok) std::fprintf(stderr, "cannot write %s\n", bitmap.c_str());
  for (const BenchProject& project : Projects()) {
    if (!std::filesystem::exists(bitmap)) break;
    if (arguments.Wants(project.name)) ok = Run(folder, bitmap, project) && ok;
  }
  if (arguments.keep) {
    std::printf("files kept in %s\n", pattern);
  } else {
    std::filesystem::remove_all(folder);
  }
  return ok ? 0 : 1;
}
