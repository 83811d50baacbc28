// Prints a Multiple project of N records (three lines of text and one 64 x 64 image on every
// label) on US Letter given as a custom size (215.9 x 279.4 mm), where the default place gives
// 3 x 10 labels a sheet, into a PDF file through vqprint, and reports the wall time, vqprint's
// peak resident memory, the PDF's size and how many images the PDF stores.
//
// "dense:N" prints N records of a heavy address label instead: eight lines of 30 to 40
// characters in a smaller font, the border with two rings, the background and the picture in
// all four image slots: what a label costs in the PDF when it shows much.
//
// The bar: 10,000 records under 3 s and 300 MB with the image stored once; 100,000 and
// 1,000,000 records at the same time a label, in flat memory besides the record list.
//
//   printing_bench            10,000, 100,000 and 1,000,000 records
//   printing_bench 2000 dense:5000 ...   the given record counts
//   printing_bench --keep ... keeps the projects and PDF files and says where
//   printing_bench --vqprint PATH ...    runs another build's vqprint (figures before a change)

#include <sys/wait.h>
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

// The project is made in a child process that ends before vqprint starts: a child started
// from a process that held the list would count it in its peak.
std::string MakeProject(const std::filesystem::path& folder, int records, bool dense) {
  const std::string path =
      (folder / ("bench" + std::string(dense ? "-dense" : "") + std::to_string(records) + ".vqm"))
          .string();
  const pid_t child = fork();
  if (child < 0) return {};
  if (child > 0) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? path : std::string();
  }
  const std::filesystem::path image = folder / "logo.bmp";
  std::ofstream(image, std::ios::binary) << LogoBitmap();
  BaseMultiple project;
  for (int i = 0; i < records; ++i) {
    const std::string n = std::to_string(i);
    if (dense) {
      project.records.Append("Customer " + n + " of the Northern Trading Company Ltd\nAttn: " +
                             "Accounts Payable, Invoice Department " + std::to_string(i % 7) +
                             "\nBuilding " + std::to_string(i % 31) +
                             ", Harbour Industrial Estate Unit 14\n" + std::to_string(i % 97 + 1) +
                             " Long Harbour Street, Upper Floor\nPort Ellen, Isle of Islay\n" +
                             "Argyll and Bute PA42 " + std::to_string(i % 10) + "AB\nScotland, " +
                             "United Kingdom of Great Britain\nRef. " + n + "/" +
                             std::to_string(i % 1000) + " Priority delivery before noon");
    } else {
      project.records.Append("Customer " + n + "\n" + std::to_string(i % 97 + 1) +
                             " Harbour Street\nPort Ellen PA42 " + std::to_string(i % 10) + "AB");
    }
  }
  for (int slot = 0; slot < (dense ? 4 : 1); ++slot) {
    project.common.images[slot].used = 1;
    vellumora::util::CopyFixedTextWhole(project.common.images[slot].file_name, image.string());
  }
  if (dense) {
    project.font.height = -7;
    project.common.border.used = 1;
    project.common.border.count = 2;
    project.common.border.thickness = 2;
    project.common.bkgnd.used = 1;
  }
  _exit(project.SaveAs(path) ? 0 : 1);
}

bool keep_files = false;

bool Run(const std::filesystem::path& folder, const std::string& vqprint, int records, bool dense) {
  const std::string project = MakeProject(folder, records, dense);
  if (project.empty()) {
    std::fprintf(stderr, "cannot write the project of %d records\n", records);
    return false;
  }
  const std::string pdf = project.substr(0, project.size() - 4) + ".pdf";
  const vellumora::bench::VqprintRun run =
      vellumora::bench::RunVqprint({"--paper-size", "215.9,279.4", project, pdf}, 0, 0, vqprint);
  if (!run.printed) {
    std::fprintf(stderr, "vqprint failed for %d records\n", records);
    return false;
  }
  std::error_code ignored;
  const auto pdf_bytes = std::filesystem::file_size(pdf, ignored);
  std::printf(
      "%s%8d records  %6d pages  %7.2f s  peak %7.1f MB  PDF %8.1f MB (%5.0f bytes a label)  "
      "images stored %zu\n",
      dense ? "dense " : "      ", records, (records + 29) / 30, run.seconds, run.peak_mb,
      static_cast<double>(pdf_bytes) / (1024.0 * 1024.0), static_cast<double>(pdf_bytes) / records,
      vellumora::bench::OccurrencesInFile(pdf, "/Subtype /Image"));
  std::fflush(stdout);
  // The next run has the disk to itself.
  if (!keep_files) std::filesystem::remove(pdf, ignored);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const vellumora::bench::BenchArguments arguments =
      vellumora::bench::ParseBenchArguments(argc, argv);
  std::vector<std::string> names = arguments.names;
  keep_files = arguments.keep;
  if (names.empty()) names = {"10000", "100000", "1000000"};
  const std::string vqprint = arguments.VqprintOr(VQPRINT_PATH);
  char pattern[] = "/tmp/vellumora-printing-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path folder = pattern;
  bool ok = true;
  for (const std::string& name : names) {
    const bool dense = name.rfind("dense:", 0) == 0;
    const int records = std::atoi(name.c_str() + (dense ? 6 : 0));
    ok = Run(folder, vqprint, records, dense) && ok;
  }
  if (keep_files) {
    std::printf("files kept in %s\n", pattern);
  } else {
    std::filesystem::remove_all(folder);
  }
  return ok ? 0 : 1;
}
