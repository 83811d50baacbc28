// Prints small projects that hold long texts on many labels into a PDF file through vqprint (run
// as a child, so its time and peak memory are its own), and reports the wall time, the peak
// resident memory and the PDF's size. The child runs under a 4 GB address-space limit and a
// five-minute processor limit, so a run that would take more fails instead of taking the
// machine.
//
// The projects: labels of 10 x 5 mm on A4 without margins (21 x 59 = 1,239 a sheet);
//   single-lines     a Single project whose 20 KB text has 400 lines, on 9,512 labels
//   single-line      a Single project whose 20 KB text is one line, on 9,512 labels
//   single-right     the same line aligned right (the visible part is its end)
//   single-tabs      the line with a tab every 10 bytes
//   single-hebrew    a 20 KB line of Hebrew letters and spaces
//   single-controls  the line with a control character (0x01) every 10 bytes
//   single-marks     400 short lines each holding a combining acute accent
//   single-thai      a 20 KB line of Thai words (a Thai font is installed; the label face lacks
//                    Thai, so its letters and their marks come from a fallback font)
//   single-jose      a 20 KB line of "José ★ harbour label", the é decomposed (e + U+0301) beside
//                    a star the label face lacks
//   single-harakat   a 20 KB line of Arabic words with vowel marks
//   single-harakat-lines 400 short lines of vowelled Arabic
//   single-lacking-marks a 20 KB line of Latin words with marks the face lacks (U+1AB0, and
//                    U+20D7 and U+20E1, which a fallback font holds)
//   single-emoji-zwj a 20 KB line of words and emoji joined by U+200D
//   single-separator-mark a 20 KB line with a line separator followed by U+0301 every few words
//   single-stacked   one letter under 100,000 combining acute accents
//   format-cell      a Format project whose grid holds one 100 KB fixed text beside a random
//                    number, on 95,120 labels
//   format-lines-20k a Format project whose one fixed cell holds 20 KB with a line end (CR LF)
//                    every 80 characters, on 95,120 labels
//   format-lines-100k the same with a 100 KB cell
//   single-sample    the template's sample address, which fits, on 9,512 labels (the cost of
//                    the labels themselves)
//
//   long_text_bench                    every project
//   long_text_bench NAME...            the named ones
//   long_text_bench --keep ...         keeps the projects and PDF files and says where
//   long_text_bench --vqprint PATH ... prints with another build's vqprint (figures before a
//                                      change)

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/BaseFormat.h"
#include "model/BaseSingle.h"
#include "printing/BenchKit.h"
#include "printing/VqprintRun.h"

namespace {

using namespace vellumora::model;

constexpr int32_t kSingleLabels = 9512;
constexpr int32_t kFormatLabels = 95120;
constexpr rlim_t kMemoryLimit = rlim_t{4} << 30;
constexpr rlim_t kSecondsLimit = 300;

void SmallLabels(Base& project) {
  project.place.margin_x = project.place.margin_y = 0;
  project.place.gap_x = project.place.gap_y = 0;
  project.place.label_width = 10;
  project.place.label_height = 5;
  project.common.border.used = 0;
  project.common.bkgnd.used = 0;
  for (Image& image : project.common.images) image.used = 0;
}

void CountLabels(TraceSF& trace, int32_t labels) {
  trace.count_kind = TraceSF::kByLabels;
  trace.label_count = labels;
}

// Words of ordinary length, so the text looks like one a user would paste.
std::string Words(size_t bytes, char separator_every_line, size_t line_bytes) {
  static const char* const kWords[] = {"label", "sheet",  "printer", "address", "harbour",
                                       "the",   "street", "of",      "parcel",  "Vellumora"};
  std::string text;
  size_t line = 0;
  for (size_t i = 0; text.size() < bytes; ++i) {
    const std::string word = kWords[(i * 7) % 10];
    text += word;
    line += word.size() + 1;
    if (separator_every_line != 0 && line >= line_bytes) {
      text += separator_every_line;
      line = 0;
    } else {
      text += ' ';
    }
  }
  text.resize(bytes);
  return text;
}

// `bytes` of `pieces` taken in turn, each followed by `separator`.
std::string Repeated(const std::vector<std::string>& pieces, const std::string& separator,
                     size_t bytes) {
  std::string text;
  for (size_t i = 0; text.size() < bytes; ++i) text += pieces[i % pieces.size()] + separator;
  return text;
}

// Words with a line end (CR LF) every `line_chars` characters, as a user pastes an address list
// into one cell.
std::string Paragraphs(size_t bytes, size_t line_chars) {
  const std::string words = Words(bytes, 0, 0);
  std::string text;
  for (size_t at = 0; at < words.size(); at += line_chars)
    text += words.substr(at, line_chars) + "\r\n";
  text.resize(bytes);
  return text;
}

bool SaveSingle(const std::string& path, std::string text, uint8_t horizontal) {
  BaseSingle project;
  SmallLabels(project);
  CountLabels(project.trace, kSingleLabels);
  project.text = std::move(text);
  project.align.horizontal = horizontal;
  return project.SaveAs(path);
}

// A Format project whose grid holds the fixed text, and a random number beside it when asked.
bool SaveFormat(const std::string& path, std::string fixed, bool with_number) {
  BaseFormat project;
  SmallLabels(project);
  CountLabels(project.trace, kFormatLabels);
  project.rows.Clear();
  project.rows.AddRow();
  project.rows.GetCell(0, 0)->text = std::move(fixed);
  if (with_number) {
    FormatCell* number = project.rows.GetCell(0, 1);
    number->kind = FormatCell::kRandomNumber;
    number->text = "4~6=6";
  }
  project.align.horizontal = Align::kLeft;
  return project.SaveAs(path);
}

// Hebrew words of ordinary length.
std::string HebrewLine(size_t bytes) {
  return Repeated({"שלום", "עולם", "תווית", "מדפסת", "גיליון", "כתובת"}, " ", bytes);
}

// Short lines, each with an accent made of a letter and a combining acute (U+0301).
std::string AccentedLines(size_t lines) {
  std::string text;
  for (size_t i = 0; i < lines; ++i)
    text += (i % 2 ? "Cafe\xCC\x81 du port" : "re\xCC\x81sume\xCC\x81 of") + std::string("\n");
  return text;
}

// A line of `bytes` or a little more: `pieces` in turn, a space after each.
std::string Line(const std::vector<std::string>& pieces, size_t bytes) {
  return Repeated(pieces, " ", bytes);
}

// Vowelled Arabic words (fatha, kasra, damma, sukun, shadda).
const std::vector<std::string>& HarakatWords() {
  static const std::vector<std::string> words = {"بِسْمِ",    "اللَّهِ", "الرَّحْمَٰنِ",
                                                 "الرَّحِيمِ", "كِتَابٌ", "مَدْرَسَةٌ"};
  return words;
}

std::string HarakatLines(size_t lines) {
  std::string text;
  for (size_t i = 0; i < lines; ++i) text += Line(HarakatWords(), 40) + "\n";
  return text;
}

struct BenchProject {
  const char* name;
  const char* extension;
  std::function<bool(const std::string&)> save;
};

const std::vector<BenchProject>& Projects() {
  static const std::vector<BenchProject> projects = {
      {"single-lines", "vqs",
       [](const std::string& p) {
         return SaveSingle(p, Words(20 * 1024, '\n', 50), Align::kCenterLeft);
       }},
      {"single-line", "vqs",
       [](const std::string& p) {
         return SaveSingle(p, Words(20 * 1024, 0, 0), Align::kCenterLeft);
       }},
      {"single-right", "vqs",
       [](const std::string& p) { return SaveSingle(p, Words(20 * 1024, 0, 0), Align::kRight); }},
      {"single-tabs", "vqs",
       [](const std::string& p) {
         return SaveSingle(p, Words(20 * 1024, '\t', 10), Align::kCenterLeft);
       }},
      {"single-hebrew", "vqs",
       [](const std::string& p) {
         return SaveSingle(p, HebrewLine(20 * 1024), Align::kCenterLeft);
       }},
      {"single-controls", "vqs",
       [](const std::string& p) {
         return SaveSingle(p, Words(20 * 1024, '\x01', 10), Align::kCenterLeft);
       }},
      {"single-marks", "vqs",
       [](const std::string& p) { return SaveSingle(p, AccentedLines(400), Align::kCenterLeft); }},
      {"single-thai", "vqs",
       [](const std::string& p) {
         return SaveSingle(p, Line({"สวัสดี", "ชาวโลก", "ฉลาก", "เครื่องพิมพ์", "ที่อยู่"}, 20 * 1024),
                           Align::kCenterLeft);
       }},
      {"single-jose", "vqs",
       [](const std::string& p) {
         return SaveSingle(p, Line({"Jose\xCC\x81 \xE2\x98\x85 harbour label"}, 20 * 1024),
                           Align::kCenterLeft);
       }},
      {"single-harakat", "vqs",
       [](const std::string& p) {
         return SaveSingle(p, Line(HarakatWords(), 20 * 1024), Align::kCenterLeft);
       }},
      {"single-harakat-lines", "vqs",
       [](const std::string& p) { return SaveSingle(p, HarakatLines(400), Align::kCenterLeft); }},
      {"single-lacking-marks", "vqs",
       [](const std::string& p) {
         return SaveSingle(
             p, Line({"la\xE1\xAA\xB0" "bel", "sh\xE2\x83\x97" "eet", "pr\xE2\x83\xA1int"}, 20 * 1024),
             Align::kCenterLeft);
       }},
      {"single-emoji-zwj", "vqs",
       [](const std::string& p) {
         return SaveSingle(p,
                           Line({"family", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", "parcel",
                                 "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x92\xBB"},
                                20 * 1024),
                           Align::kCenterLeft);
       }},
      {"single-separator-mark", "vqs",
       [](const std::string& p) {
         return SaveSingle(p, Line({"label", "sheet\xE2\x80\xA8\xCC\x81", "printer"}, 20 * 1024),
                           Align::kCenterLeft);
       }},
      {"single-stacked", "vqs",
       [](const std::string& p) {
         std::string text = "a";
         for (int i = 0; i < 100000; ++i) text += "\xCC\x81";
         return SaveSingle(p, text, Align::kCenterLeft);
       }},
      {"format-cell", "vqf",
       [](const std::string& p) { return SaveFormat(p, Words(100 * 1024, 0, 0), true); }},
      {"format-lines-20k", "vqf",
       [](const std::string& p) { return SaveFormat(p, Paragraphs(20 * 1024, 80), false); }},
      {"format-lines-100k", "vqf",
       [](const std::string& p) { return SaveFormat(p, Paragraphs(100 * 1024, 80), false); }},
      {"single-sample", "vqs",
       [](const std::string& p) {
         return SaveSingle(p, BaseSingle::kSampleText, Align::kCenterLeft);
       }},
  };
  return projects;
}

bool Run(const std::filesystem::path& folder, const BenchProject& project,
         const std::string& vqprint) {
  const std::string path =
      (folder / (std::string(project.name) + "." + project.extension)).string();
  if (!project.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  const std::string pdf = (folder / (std::string(project.name) + ".pdf")).string();
  const vellumora::bench::VqprintRun run =
      vellumora::bench::RunVqprint({path, pdf}, kMemoryLimit, kSecondsLimit, vqprint);
  const bool printed = run.printed;
  std::error_code ignored;
  const auto pdf_bytes = printed ? std::filesystem::file_size(pdf, ignored) : 0;
  std::printf("%-17s project %6.1f KB  %7.2f s  peak %7.1f MB  PDF %7.1f MB  %s\n", project.name,
              static_cast<double>(std::filesystem::file_size(path)) / 1024.0, run.seconds,
              run.peak_mb, static_cast<double>(pdf_bytes) / (1024.0 * 1024.0),
              printed ? "printed" : "FAILED (over the time or memory limit, or an error)");
  std::fflush(stdout);
  return printed;
}

}  // namespace

int main(int argc, char** argv) {
  const vellumora::bench::BenchArguments arguments =
      vellumora::bench::ParseBenchArguments(argc, argv);
  char pattern[] = "/tmp/vellumora-long-text-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path folder = pattern;
  bool ok = true;
  for (const BenchProject& project : Projects()) {
    if (arguments.Wants(project.name))
      ok = Run(folder, project, arguments.VqprintOr(VQPRINT_PATH)) && ok;
  }
  if (arguments.keep) {
    std::printf("files kept in %s\n", pattern);
  } else {
    std::filesystem::remove_all(folder);
  }
  return ok ? 0 : 1;
}
