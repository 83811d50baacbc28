// vqprint [--paper INDEX | --paper-size W,H] [--edges L,T,R,B] [--ratio X,Y] PROJECT
//         (OUTPUT.pdf | --queue NAME)
// vqprint (--test-page | --image-page) [--paper ...] [--edges ...] [--ratio ...]
//         (OUTPUT.pdf | --queue NAME)
//
// Opens a project file of any kind and format version and prints all its pages through the
// program's own print-job code: into a PDF file, or to a CUPS queue (as the project pages do,
// without the confirmation). The paper is a standard paper of the printer list's table
// (default 2, A4) or a custom size in mm; the unprintable edges are in mm (default 0,0,0,0);
// the calibration ratios default to 1,1. A Single project prints its stored text. Exit 0 on
// success; otherwise the failure on stderr and exit 1: among them a print range that starts off
// the sheet, a run that prints no label ("Nothing to print: ..."), an output that is the project
// file itself (under any name), and a run that runs out of memory ("Not enough memory to print
// the labels"). Image files that cannot be read (or are bitmaps too large to draw) are named on
// stderr as the program names them, and the labels print without them: exit 2 when that run
// printed. A run stopped by a signal leaves no temporary file behind, nor the print document of a
// queue run; a signal ignored when the run starts (nohup) stays ignored. Names are bytes: any
// name the system takes is read and written as given. --help prints the usage.
//
// The second form prints no project: the printer setup's test page (the lines the user
// measures the edges and the calibration on) or the image-printing page (the shipped sample,
// opaque and with no colour left out, from the build's program folder or VELLUMORA_PROGRAM_DIR),
// through the same code as the two dialogs.

#include <QGuiApplication>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "InterruptCleanup.h"
#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/CrtRandom.h"
#include "model/LegacyProjectImport.h"
#include "model/ProjectFileIo.h"
#include "render/dc/PdfDocument.h"
#include "render/drawing/LabelImageSet.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/printers/PaperSetup.h"
#include "render/printers/PrinterDc.h"
#include "render/printers/PrinterList.h"
#include "render/printjob/ImagePage.h"
#include "render/printjob/OnePageDocument.h"
#include "render/printjob/PrintJob.h"
#include "render/printjob/PrintOperation.h"
#include "render/printjob/PrintRangeCheck.h"
#include "render/printjob/TestPage.h"
#include "util/AllocationFailure.h"
#include "util/MessageBoxService.h"
#include "util/Paths.h"
#include "util/ProgramFolders.h"

namespace {

using namespace vellumora;

constexpr const char* kUsage =
    "usage: vqprint [--paper INDEX | --paper-size W,H] [--edges L,T,R,B] [--ratio X,Y] PROJECT "
    "(OUTPUT.pdf | --queue NAME)\n"
    "       vqprint (--test-page | --image-page) [--paper INDEX | --paper-size W,H] "
    "[--edges L,T,R,B] [--ratio X,Y] (OUTPUT.pdf | --queue NAME)\n"
    "       vqprint --help";

// A run that printed, but without the images it could not read.
constexpr int kPrintedWithoutImages = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "vqprint: %s\n", message.c_str());
  return 1;
}

// What the program would show in message boxes goes to stderr.
class StderrMessages : public util::MessageBoxService {
 public:
  util::MessageResult Show(const std::string& text, const std::string&, util::MessageButtons,
                           util::MessageIcon) override {
    Fail(text);
    ++shown;
    return util::MessageResult::Ok;
  }
  int shown = 0;
};

// The confirmation is never asked (the options turn it off); should it be, it is declined.
class NoPrompt : public render::StartPrintingPrompt {
 public:
  void Run(render::StartPrintingDialogLogic&) override {}
};

// A run to a queue prints from a folder the print code makes in the temporary folder: the run
// points that at a folder of its own, so that a signal takes the document with it, and removes
// that folder on the way out.
class QueueRunFolder {
 public:
  QueueRunFolder() = default;
  QueueRunFolder(const QueueRunFolder&) = delete;
  QueueRunFolder& operator=(const QueueRunFolder&) = delete;
  ~QueueRunFolder() {
    if (folder_.empty()) return;
    // Named until it is gone: a signal meanwhile finishes the removal.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    devtools::RemoveFolderOnInterrupt("");
  }

  // Empty, or why the folder cannot be made.
  std::string Make() {
    std::error_code code;
    std::filesystem::path base = std::filesystem::temp_directory_path(code);
    if (code) base = "/tmp";
    std::string pattern = (base / "vqprint-XXXXXX").string();
    devtools::HoldInterrupts();  // until the folder is named
    const bool made = mkdtemp(pattern.data()) != nullptr;
    const int why = errno;
    if (made) folder_ = pattern;
    devtools::RemoveFolderOnInterrupt(folder_);
    if (!made) return "Cannot make a folder for the print document: " + std::string(strerror(why));
    setenv("TMPDIR", folder_.c_str(), 1);
    return std::string();
  }

 private:
  std::string folder_;
};

// The PDF file of a run, whose temporary file goes should a signal stop the run while the file
// is written.
class InterruptibleDocument final : public render::PrintDocument {
 public:
  InterruptibleDocument(std::string output_path, const render::PaperGeometry& page)
      : pdf_(std::move(output_path), page) {}
  ~InterruptibleDocument() override { devtools::RemoveOnInterrupt(""); }

  render::Dc& dc() override { return pdf_.dc(); }
  bool StartDoc(std::string_view name) override {
    devtools::HoldInterrupts();
    const bool started = pdf_.StartDoc(name);
    devtools::RemoveOnInterrupt(pdf_.TemporaryPath());
    return started;
  }
  bool StartPage() override { return pdf_.StartPage(); }
  bool EndPage() override { return pdf_.EndPage(); }
  bool EndDoc() override { return Ended(pdf_.EndDoc()); }
  void AbortDoc() override {
    pdf_.AbortDoc();
    Ended(false);
  }
  const std::string& LastError() const override { return pdf_.LastError(); }
  int64_t BytesWritten() const override { return pdf_.BytesWritten(); }

 private:
  bool Ended(bool result) {
    devtools::RemoveOnInterrupt(pdf_.TemporaryPath());
    return result;
  }

  render::PdfDocument pdf_;
};

// Comma-separated numbers in the C locale's form, exactly `count` of them.
std::optional<std::vector<double>> Numbers(std::string_view text, size_t count) {
  std::vector<double> values;
  while (true) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [next, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc()) return std::nullopt;
    values.push_back(value);
    if (next == end) break;
    if (*next != ',') return std::nullopt;
    text.remove_prefix(static_cast<size_t>(next - text.data()) + 1);
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

// The first of the values that the program would not take, named, with what it must be: "the
// width inf is not a paper size from 1 to 10000 mm". Values that are not numbers, infinite or
// out of range are refused as the printer setup refuses them.
template <typename Takes>
std::optional<std::string> Refusal(const std::vector<double>& values,
                                   std::initializer_list<const char*> names, Takes takes,
                                   const char* wanted) {
  const char* const* name = names.begin();
  for (double value : values) {
    if (!takes(value)) {
      char text[64];
      std::snprintf(text, sizeof text, "%g", value);
      return std::string("the ") + *name + " " + text + " is not " + wanted;
    }
    ++name;
  }
  return std::nullopt;
}

// "0 A2, 1 A3, ...".
std::string PaperTable() {
  std::string table;
  for (size_t i = 0; i < render::kStandardPapers.size(); ++i) {
    table += (i == 0 ? "" : ", ") + std::to_string(i) + " " + render::kStandardPapers[i].name;
  }
  return table;
}

enum class PageForm { kProject, kTestPage, kImagePage };

struct Arguments {
  bool help = false;
  PageForm form = PageForm::kProject;
  settings::PrinterSettings printer;
  std::string project;
  std::string output;
  std::string queue;
};

std::optional<std::string> Parse(int argc, char** argv, Arguments* args) {
  settings::PrinterSettings& s = args->printer;
  s.edge_left = s.edge_top = s.edge_right = s.edge_bottom = 0;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    auto take = [&](size_t count) -> std::optional<std::vector<double>> {
      if (!has_value) return std::nullopt;
      return Numbers(argv[++i], count);
    };
    if (arg == "--help") {
      args->help = true;
      return std::nullopt;
    }
    if (arg == "--paper") {
      auto v = take(1);
      // The program reads an index outside the table as A4; asked for here, it is a mistake.
      if (!v || !((*v)[0] >= 0) || !((*v)[0] < render::kStandardPapers.size()) ||
          (*v)[0] != static_cast<int32_t>((*v)[0])) {
        return "--paper needs a paper index of the table: " + PaperTable();
      }
      s.paper_selection = static_cast<int32_t>((*v)[0]);
      s.use_custom_paper = 0;
    } else if (arg == "--paper-size") {
      auto v = take(2);
      if (!v) return "--paper-size needs W,H in mm";
      if (auto refusal = Refusal(*v, {"width", "height"}, settings::PaperSizeKept,
                                 "a paper size from 1 to 10000 mm"))
        return "--paper-size: " + *refusal;
      s.custom_paper_width = (*v)[0];
      s.custom_paper_height = (*v)[1];
      s.use_custom_paper = 1;
    } else if (arg == "--edges") {
      auto v = take(4);
      if (!v) return "--edges needs L,T,R,B in mm";
      // Below 0 is told apart, after all the options are read.
      if (auto refusal = Refusal(
              *v, {"left edge", "top edge", "right edge", "bottom edge"},
              [](double mm) { return mm < 0 || settings::EdgeKept(mm); },
              "a number of mm up to 1000"))
        return "--edges: " + *refusal;
      s.edge_left = (*v)[0], s.edge_top = (*v)[1], s.edge_right = (*v)[2];
      s.edge_bottom = (*v)[3];
    } else if (arg == "--ratio") {
      auto v = take(2);
      if (!v) return "--ratio needs X,Y";
      if (auto refusal = Refusal(*v, {"ratio across", "ratio down"}, settings::RatioUsable,
                                 "a positive finite number"))
        return "--ratio: " + *refusal;
      s.rate_x = (*v)[0], s.rate_y = (*v)[1];
    } else if (arg == "--test-page" || arg == "--image-page") {
      if (args->form != PageForm::kProject) return "only one of --test-page and --image-page";
      args->form = arg == "--test-page" ? PageForm::kTestPage : PageForm::kImagePage;
    } else if (arg == "--queue") {
      if (!has_value || argv[i + 1][0] == '\0') return "--queue needs a queue name";
      args->queue = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "unknown option " + arg;
    } else {
      positional.push_back(arg);
    }
  }
  const size_t wanted = (args->queue.empty() ? 1 : 0) + (args->form == PageForm::kProject ? 1 : 0);
  if (positional.size() != wanted) return std::string(kUsage);
  if (args->form == PageForm::kProject) args->project = positional[0];
  if (args->queue.empty()) args->output = positional.back();
  if (s.edge_left < 0 || s.edge_top < 0 || s.edge_right < 0 || s.edge_bottom < 0)
    return "the unprintable edges can not be negative";
  // The PDF would replace the project it is printed from (under its name, through a link, or
  // as another link to the same file): the project would be lost.
  if (!args->project.empty() && !args->output.empty() &&
      model::SameFilePath(args->project, args->output)) {
    return "the output " + args->output + " is the project file " + args->project +
           " itself: printing would replace the project";
  }
  return std::nullopt;
}

// Opens the project in its current layout, or in an old one through the import.
template <typename Project, typename Open, typename Import>
bool OpenAnyVersion(Project& project, Open open, Import import) {
  int32_t version = 0;
  if (open(project, &version)) return true;
  return (version == 1 || version == 2) && import(project, version);
}

// Prints one kind of project: into the PDF file through the job, or through the page's whole
// print operation to the queue.
class Printer {
 public:
  explicit Printer(const Arguments& args)
      : args_(args), printers_(std::vector<render::InstalledPrinter>{}) {
    printers_.Settings() = args.printer;
    paper_ = render::PaperSetup::Fill(printers_);
    options_.NoPrintPrompt = 1;
  }

  // kind: "Single", "Multiple" or "Format".
  template <typename Layout, typename Project, typename Build, typename Job, typename Operation>
  int Print(const char* kind, const Project& project, Build build, Job job, Operation operation) {
    // As a project page opens the project: its images, and the message naming those it cannot
    // read; the labels print without them.
    render::LabelImageSet images;
    const std::vector<std::string> unreadable = images.Load(project.common.images);
    if (!unreadable.empty()) Fail(render::UnreadableImagesMessage(kind, args_.project, unreadable));
    const int status = PrintWith<Layout>(project, images, build, job, operation);
    return status == 0 && !unreadable.empty() ? kPrintedWithoutImages : status;
  }

  StderrMessages& Messages() { return messages_; }

 private:
  template <typename Layout, typename Project, typename Build, typename Job, typename Operation>
  int PrintWith(const Project& project, const render::LabelImageSet& images, Build build, Job job,
                Operation operation) {
    if (!args_.queue.empty()) {
      printers_.EnumerateInstalled();
      printers_.Settings().printer_name = args_.queue;
      if (printers_.FindSelectedPrinter() < 0)
        return Fail("no installed queue is named " + args_.queue);
      render::PrintOperation print(
          render::PrintServices{messages_, no_prompt_, options_, printers_});
      return operation(print, paper_, images) && messages_.shown == 0 ? 0 : 1;
    }
    // As the print operation refuses it: the geometry, a start off the sheet, a run of no label.
    if (!render::CheckRunAllowed(messages_, paper_, project)) return 1;
    render::FixedDeviceMeasurer measurer;
    Layout layout;
    if (!build(layout, measurer, paper_)) return 1;
    if (layout.PageCount() == 0) return Fail(render::kNoLabelLaidOut);
    render::PrinterDeviceInfo info;
    info.color = true;
    InterruptibleDocument document(args_.output, render::PrinterDc::PageFor(paper_, info));
    std::string error;
    if (!job(document, images, layout, &error)) return Fail(error);
    return 0;
  }

  const Arguments& args_;
  render::PrinterList printers_;
  render::PaperSetup paper_;
  settings::AppOptions options_;
  StderrMessages messages_;
  NoPrompt no_prompt_;
};

// The test page or the image page: into the PDF file as the printer would get it, or through
// the dialogs' own print path to the queue.
int PrintSetupPage(const Arguments& args) {
  render::PrinterList printers(std::vector<render::InstalledPrinter>{});
  printers.Settings() = args.printer;
  const render::PaperSetup paper = render::PaperSetup::Fill(printers);
  util::Dib sample;
  if (args.form == PageForm::kImagePage) {
    // The program's folder is not this tool's: the build's program folder, or the one named by
    // VELLUMORA_PROGRAM_DIR.
    const char* program = std::getenv("VELLUMORA_PROGRAM_DIR");
    util::SetModuleDirectoryForTesting(program != nullptr ? program : VELLUMORA_BUILD_PROGRAM_DIR);
    const std::string path = util::JoinPath(util::ImagesDirectory(), render::kImagePageSampleName);
    if (!sample.Load(path)) return Fail("cannot read the sample " + path);
  }
  const char* title =
      args.form == PageForm::kTestPage ? render::kPrintJobName : render::kImagePageJobName;
  auto draw = [&](render::Dc& dc) {
    if (args.form == PageForm::kTestPage)
      render::DrawTestPage(dc, paper);
    else
      render::DrawImagePair(dc, sample, {}, render::ImagePairTarget::kPaper, true);
  };
  if (args.queue.empty()) {
    render::PrinterDeviceInfo info;
    info.color = true;
    InterruptibleDocument document(args.output, render::PrinterDc::PageFor(paper, info));
    std::string error;
    return render::DrawOnePageDocument(document, title, draw, &error) ? 0 : Fail(error);
  }
  printers.EnumerateInstalled();
  printers.Settings().printer_name = args.queue;
  if (printers.FindSelectedPrinter() < 0) return Fail("no installed queue is named " + args.queue);
  StderrMessages messages;
  const bool printed = args.form == PageForm::kTestPage
                           ? render::PrintTestPage(printers, messages)
                           : render::PrintImagePage(printers, messages, sample, {});
  return printed && messages.shown == 0 ? 0 : 1;
}

// Opens the project, whatever its kind and version, and prints it.
int PrintProject(const Arguments& args) {
  Printer printer(args);
  StderrMessages& messages = printer.Messages();
  const std::string& path = args.project;

  model::BaseSingle single;
  if (OpenAnyVersion(
          single, [&](model::BaseSingle& p, int32_t* v) { return p.Open(path, v, nullptr); },
          [&](model::BaseSingle& p, int32_t v) {
            return model::ImportOldSingleProject(path, v, p);
          })) {
    return printer.Print<render::SinglePrintLayout>(
        "Single", single,
        [&](render::SinglePrintLayout& layout, render::LabelMeasurer& measurer,
            const render::PaperSetup& paper) {
          return layout.Build(measurer, paper, single, single.text, single.align, messages);
        },
        render::PrintSingleJob,
        [&](render::PrintOperation& op, const render::PaperSetup& paper,
            const render::LabelImageSet& images) {
          return op.PrintSingle(paper, single, single.text, images);
        });
  }
  model::BaseMultiple multiple;
  if (OpenAnyVersion(
          multiple,
          [&](model::BaseMultiple& p, int32_t* v) { return p.Open(path, false, v, nullptr); },
          [&](model::BaseMultiple& p, int32_t v) {
            return model::ImportOldMultipleProject(path, false, v, p);
          })) {
    return printer.Print<render::MultiplePrintLayout>(
        "Multiple", multiple,
        [&](render::MultiplePrintLayout& layout, render::LabelMeasurer& measurer,
            const render::PaperSetup& paper) {
          return layout.Build(measurer, paper, multiple, messages);
        },
        render::PrintMultipleJob,
        [&](render::PrintOperation& op, const render::PaperSetup& paper,
            const render::LabelImageSet& images) {
          return op.PrintMultiple(paper, multiple, images);
        });
  }
  model::BaseFormat format;
  if (OpenAnyVersion(
          format, [&](model::BaseFormat& p, int32_t* v) { return p.Open(path, v, nullptr); },
          [&](model::BaseFormat& p, int32_t v) {
            return model::ImportOldFormatProject(path, v, p);
          })) {
    if (args.queue.empty() && format.rows.HasInvalidCell()) {
      return Fail(render::kFormatErrorMessage);
    }
    model::CrtRandom random;
    return printer.Print<render::FormatPrintLayout>(
        "Format", format,
        [&](render::FormatPrintLayout& layout, render::LabelMeasurer& measurer,
            const render::PaperSetup& paper) {
          return layout.Build(measurer, paper, format, format.align, random, messages);
        },
        render::PrintFormatJob,
        [&](render::PrintOperation& op, const render::PaperSetup& paper,
            const render::LabelImageSet& images) {
          return op.PrintFormat(paper, format, random, images);
        });
  }
  return Fail("cannot open the project " + path);
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (std::optional<std::string> problem = Parse(argc, argv, &args)) return Fail(*problem);
  if (args.help) {
    std::printf("%s\n", kUsage);
    return 0;
  }
  devtools::InstallInterruptCleanup();
  QueueRunFolder queue_folder;
  if (!args.queue.empty()) {
    if (const std::string problem = queue_folder.Make(); !problem.empty()) return Fail(problem);
  }
  // Fonts and PDF output need a GUI application, never a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qt_argc = 1;
  QGuiApplication app(qt_argc, argv);
  // Memory that runs out outside the print job (reading the project, laying out its labels)
  // ends the run as the job's own shortage does; the document, if any, went on the way here.
  const std::optional<int> printed = util::UnlessAllocationFails(
      [&] { return args.form != PageForm::kProject ? PrintSetupPage(args) : PrintProject(args); });
  if (printed) return *printed;
  return Fail(args.form != PageForm::kProject ? render::kNoMemoryToPrintPage
                                              : render::kNoMemoryToPrintLabels);
}
