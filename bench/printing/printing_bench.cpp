// Prints a Multiple project of N records (three lines of text and one 64 x 64 image on every
// label) on US Letter given as a custom size (215.9 x 279.4 mm), where the default place gives
// 3 x 10 labels a sheet, into a PDF file through vqprint, and reports the wall time, vqprint's
// peak resident memory, the PDF's size and how many images the PDF stores.
//
// The bar: 10,000 records under 3 s and 300 MB with the image stored once; 100,000 records
// growing linearly.
//
//   printing_bench            10,000 and 100,000 records
//   printing_bench 2000 ...   the given record counts
//   printing_bench --keep ... keeps the projects and PDF files and says where

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/BaseMultiple.h"
#include "printing/BenchKit.h"
#include "printing/VqprintRun.h"
#include "util/FixedText.h"

namespace {

using vellumora::model::BaseMultiple;

// A 64 x 64 24-bit bitmap: a colour gradient with a white frame (the record's default
// transparent colour, so the label draws it with its transparent pixels).
std::string LogoBitmap() {
  const int size = 64;
  std::string out = vellumora::bench::BmpHeader(size, size, 24);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool frame = x < 4 || y < 4 || x >= size - 4 || y >= size - 4;
      out.push_back(static_cast<char>(frame ? 255 : 4 * y));        // blue
      out.push_back(static_cast<char>(frame ? 255 : 128));          // green
      out.push_back(static_cast<char>(frame ? 255 : 255 - 4 * x));  // red
    }
  }
  return out;
}

std::string MakeProject(const std::filesystem::path& folder, int records) {
  const std::filesystem::path image = folder / "logo.bmp";
  std::ofstream(image, std::ios::binary) << LogoBitmap();
  BaseMultiple project;
  for (int i = 0; i < records; ++i) {
    project.records.Append("Customer " + std::to_string(i) + "\n" + std::to_string(i % 97 + 1) +
                           " Harbour Street\nPort Ellen PA42 " + std::to_string(i % 10) + "AB");
  }
  project.common.images[0].used = 1;
  vellumora::util::CopyFixedTextWhole(project.common.images[0].file_name, image.string());
  const std::string path = (folder / ("bench" + std::to_string(records) + ".vqm")).string();
  if (!project.SaveAs(path)) return {};
  return path;
}

bool Run(const std::filesystem::path& folder, int records) {
  const std::string project = MakeProject(folder, records);
  if (project.empty()) {
    std::fprintf(stderr, "cannot write the project of %d records\n", records);
    return false;
  }
  const std::string pdf = (folder / ("bench" + std::to_string(records) + ".pdf")).string();
  const vellumora::bench::VqprintRun run =
      vellumora::bench::RunVqprint({"--paper-size", "215.9,279.4", project, pdf});
  if (!run.printed) {
    std::fprintf(stderr, "vqprint failed for %d records\n", records);
    return false;
  }
  std::error_code ignored;
  const auto pdf_bytes = std::filesystem::file_size(pdf, ignored);
  std::printf("%8d records  %5d pages  %7.2f s  peak %7.1f MB  PDF %7.1f MB  images stored %zu\n",
              records, (records + 29) / 30, run.seconds, run.peak_mb,
              static_cast<double>(pdf_bytes) / (1024.0 * 1024.0),
              vellumora::bench::OccurrencesInFile(pdf, "/Subtype /Image"));
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const vellumora::bench::BenchArguments arguments =
      vellumora::bench::ParseBenchArguments(argc, argv);
  std::vector<int> counts;
  for (const std::string& name : arguments.names) counts.push_back(std::atoi(name.c_str()));
  const bool keep = arguments.keep;
  if (counts.empty()) counts = {10000, 100000};
  char pattern[] = "/tmp/vellumora-printing-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path folder = pattern;
  bool ok = true;
  for (int records : counts) ok = Run(folder, records) && ok;
  if (keep) {
    std::printf("files kept in %s\n", pattern);
  } else {
    std::filesystem::remove_all(folder);
  }
  return ok ? 0 : 1;
}
