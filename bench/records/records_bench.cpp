// Speed of the record list at 100,000 three-line records; every operation should stay well under
// 100 ms. BM_MoveSelection moves 1,000 selected records by +10 (and back), BM_DeleteSelected
// deletes 50,000 selected records, BM_ImportRecordData appends a .vqmd of 100,000 records to the
// list, BM_OpenProject and BM_SaveProject open and save a .vqm of 100,000 records through the
// Multiple page, BM_SaveRecordFile saves a changed .vqmd of 100,000 records from the manager.
//
// BM_PreviewFirstSheet and BM_CloseUp time the Multiple page's Preview and Close-up on 100,000
// and 1,000,000 records, from the command to the first sheet's picture (the run checks, the
// layout and that sheet drawn), and count the memory the run holds then beyond the open
// project (held_MB); BM_PreviewFirstSheet also draws the last sheet (last_sheet_ms).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/FileDialogService.h"
#include "model/BaseMultiple.h"
#include "pages/PageHost.h"
#include "pages/PreviewRunner.h"
#include "pages/multiple/MultiplePageView.h"
#include "pages/multiple/MultipleProjectPage.h"
#include "pages/preview/CloseUpPicture.h"
#include "pages/preview/PreviewPageRender.h"
#include "render/printers/PaperSetup.h"
#include "settings/AppOptions.h"
#include "tools/record_manager/RecordManager.h"

namespace {

using vellumora::model::BaseMultiple;
using vellumora::tools::RecordManager;
using vellumora::tools::RecordTexts;
using vellumora::tools::ShowMode;

// Three lines each, in no order: "Name 48213", "12 Street 7", "Town 0042".
RecordTexts MakeRecords(int count) {
  RecordTexts records;
  records.reserve(count);
  uint32_t state = 1;
  for (int i = 0; i < count; ++i) {
    state = state * 214013u + 2531011u;
    const uint32_t key = (state >> 16) & 0x7FFF;
    records.push_back("Name " + std::to_string(key) + "\n" + std::to_string(i % 97) + " Street " +
                      std::to_string(i % 13) + "\nTown " + std::to_string(i % 1000));
  }
  return records;
}

std::string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// A record data file or project of `count` records.
std::string WriteRecords(const char* name, int count, bool records_only) {
  BaseMultiple project;
  project.records_only = records_only;
  for (std::string& record : MakeRecords(count)) project.records.AppendBytes(std::move(record));
  project.current_record = 0;
  const std::string path = TempFile(name);
  if (!project.SaveAs(path)) throw std::runtime_error("cannot write " + path);
  return path;
}

class YesMessages : public vellumora::util::MessageBoxService {
 public:
  vellumora::util::MessageResult Show(const std::string&, const std::string&,
                                      vellumora::util::MessageButtons,
                                      vellumora::util::MessageIcon) override {
    return vellumora::util::MessageResult::Yes;
  }
};

class ChosenFile : public vellumora::controls::FileDialogService {
 public:
  vellumora::controls::FileDialogResult Run(
      const vellumora::controls::FileDialogRequest&) override {
    return vellumora::controls::AcceptedFileResult(path);
  }
  std::string path;
};

// The manager's window as far as its rules see it: a selection, and Append for imports.
class HeadlessManagerView : public vellumora::tools::RecordManagerView {
 public:
  std::vector<int> SelectedRows() const override { return selected; }
  void SelectRows(const std::vector<int>& rows, int) override { selected = rows; }
  std::optional<vellumora::tools::NewRecord> RunAddRecord(
      const vellumora::tools::AddRecordRules&) override {
    return std::nullopt;
  }
  std::optional<std::string> RunEditRecord(const std::string&) override { return std::nullopt; }
  std::optional<ShowMode> RunImportRecords() override { return ShowMode::kAppend; }
  void ShowPath(const std::string&) override {}
  void EnableEditing(bool) override {}
  void End(bool) override {}
  std::vector<int> selected;
};

struct Manager {
  YesMessages messages;
  ChosenFile files;
  HeadlessManagerView view;
  RecordManager manager{{&messages, &files, nullptr}, view};
  RecordTexts records;

  explicit Manager(int count) : records(MakeRecords(count)) {
    BaseMultiple project;
    for (const std::string& record : records) project.records.AppendBytes(record);
    manager.StartForProject(project);
  }
};

class HeadlessPageView : public vellumora::pages::MultiplePageView {
 public:
  std::string EditorText() const override { return text; }
  void SetEditorText(std::string_view value) override { text = std::string(value); }
  void ShowSummaries(const BaseMultiple&) override {}
  void ResetControls() override {}
  void EnableControls(bool) override {}
  void RepaintPreview() override {}
  void ShowRecordNumber(std::string_view) override {}
  void ShowRecordCount(std::string_view) override {}
  void EnableStrip(bool, bool) override {}
  void SetAutoSave(bool) override {}
  std::optional<vellumora::pages::RecordPosition> RunRecordPosition(int32_t, int32_t) override {
    return std::nullopt;
  }
  bool RunRecordManager(BaseMultiple&) override { return false; }
  void RunRecordFileManager(const std::string&) override {}
  std::string text;
};

class NoHost : public vellumora::pages::PageHost {
 public:
  void UpdateButtons(vellumora::pages::MainPage&) override {}
  void SetTitle(std::string_view) override {}
};

// The resident memory of this process now, in MB.
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

using Clock = std::chrono::steady_clock;

// Draws what the preview sheet and the close-up draw first, and notes when the first sheet's
// picture was there and how much memory the run held then.
class TimingPreviews : public vellumora::pages::PreviewRunner {
 public:
  bool RunPreview(const std::string&, vellumora::render::LabelImageSet& images,
                  const vellumora::pages::PreviewedLayout& layout,
                  vellumora::pages::ImageEditLauncher*) override {
    using namespace vellumora::pages;
    const vellumora::settings::AppOptions options;
    drawn = !RenderPreviewPage(layout, images, PreviewLook::From(0, kDrawRealPage, false, options))
                 .isNull();
    first_sheet = Clock::now();
    held_mb = ResidentMb();
    const int last = layout.PageCount() - 1;
    drawn = drawn && !RenderPreviewPage(layout, images,
                                        PreviewLook::From(last, kDrawRealPage, false, options))
                          .isNull();
    last_sheet = Clock::now();
    return false;
  }
  void RunCloseUp(const vellumora::render::LabelImageSet& images,
                  const vellumora::pages::PreviewedLayout& layout) override {
    drawn = !vellumora::pages::RenderCloseUp(layout, images, {}, QSize(800, 600), 96, 96, 0xFFFFFF)
                 .isNull();
    first_sheet = last_sheet = Clock::now();
    held_mb = ResidentMb();
  }
  bool drawn = false;
  Clock::time_point first_sheet;
  Clock::time_point last_sheet;
  double held_mb = 0;
};

struct Page {
  YesMessages messages;
  HeadlessPageView view;
  NoHost host;
  TimingPreviews previews;
  vellumora::pages::PageServices services;
  std::unique_ptr<vellumora::pages::MultipleProjectPage> page;

  Page() {
    services.messages = &messages;
    services.host = &host;
    services.previews = &previews;
    page = std::make_unique<vellumora::pages::MultipleProjectPage>(services, view);
  }
};

// Fonts and pictures need a GUI application, never a display.
void NeedGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "records_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

void BM_SortByLine(benchmark::State& state) {
  Manager m(static_cast<int>(state.range(0)));
  bool descending = false;
  for (auto _ : state) {
    m.manager.Sort(0, descending);
    descending = !descending;
  }
}
BENCHMARK(BM_SortByLine)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_MoveSelection(benchmark::State& state) {
  Manager m(static_cast<int>(state.range(0)));
  for (int i = 0; i < 1000; ++i) m.view.selected.push_back(i * 97);
  int offset = 10;
  for (auto _ : state) {
    m.manager.Move(offset);
    offset = -offset;
  }
}
BENCHMARK(BM_MoveSelection)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DeleteSelected(benchmark::State& state) {
  Manager m(static_cast<int>(state.range(0)));
  std::vector<int> every_other;
  for (int i = 0; i < m.manager.Model().Count(); i += 2) every_other.push_back(i);
  for (auto _ : state) {
    state.PauseTiming();
    m.manager.Model().Show(m.records, ShowMode::kReplace);
    m.view.selected = every_other;
    state.ResumeTiming();
    m.manager.Delete();
  }
}
BENCHMARK(BM_DeleteSelected)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ImportRecordData(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Manager m(count);
  m.files.path = WriteRecords("records_bench_import.vqmd", count, true);
  for (auto _ : state) {
    state.PauseTiming();
    m.manager.Model().Show(m.records, ShowMode::kReplace);
    state.ResumeTiming();
    m.manager.Import();
  }
  std::filesystem::remove(m.files.path);
}
BENCHMARK(BM_ImportRecordData)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenProject(benchmark::State& state) {
  const std::string path =
      WriteRecords("records_bench_open.vqm", static_cast<int>(state.range(0)), false);
  Page p;
  for (auto _ : state) {
    if (!p.page->OpenByPath(path, false)) state.SkipWithError("the project did not open");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenProject)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SaveProject(benchmark::State& state) {
  const std::string path =
      WriteRecords("records_bench_save.vqm", static_cast<int>(state.range(0)), false);
  Page p;
  if (!p.page->OpenByPath(path, false)) state.SkipWithError("the project did not open");
  for (auto _ : state) {
    if (p.page->SaveProject() != 1) state.SkipWithError("the project was not saved");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveProject)->Arg(100000)->Unit(benchmark::kMillisecond);

// The Multiple page's Preview (close_up 0) or Close-up (1) of a project of that many records,
// timed from the command to the first sheet's picture.
void RunFirstSheet(benchmark::State& state, bool close_up) {
  NeedGuiApplication();
  const std::string path =
      WriteRecords("records_bench_preview.vqm", static_cast<int>(state.range(0)), false);
  Page p;
  if (!p.page->OpenByPath(path, false)) state.SkipWithError("the project did not open");
  vellumora::settings::PrinterSettings letter;
  letter.use_custom_paper = 1;
  letter.custom_paper_width = 215.9;
  letter.custom_paper_height = 279.4;
  const vellumora::render::PaperSetup paper = vellumora::render::PaperSetup::Fill(letter);
  double held_mb = 0;
  double last_sheet_ms = 0;
  for (auto _ : state) {
    const double before_mb = ResidentMb();
    const Clock::time_point start = Clock::now();
    const int ran = close_up ? p.page->ShowCloseUp(paper) : p.page->PrintProject(paper, 0);
    if (ran != 1 || !p.previews.drawn) state.SkipWithError("no sheet was shown");
    state.SetIterationTime(std::chrono::duration<double>(p.previews.first_sheet - start).count());
    // The first run shows it: later ones reuse what the allocator kept.
    held_mb = std::max(held_mb, p.previews.held_mb - before_mb);
    last_sheet_ms =
        std::chrono::duration<double, std::milli>(p.previews.last_sheet - p.previews.first_sheet)
            .count();
  }
  state.counters["held_MB"] = held_mb;
  if (!close_up) state.counters["last_sheet_ms"] = last_sheet_ms;
  std::filesystem::remove(path);
}

void BM_PreviewFirstSheet(benchmark::State& state) { RunFirstSheet(state, false); }
BENCHMARK(BM_PreviewFirstSheet)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_CloseUp(benchmark::State& state) { RunFirstSheet(state, true); }
BENCHMARK(BM_CloseUp)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The manager in file mode saving its changed list of 100,000 records to the open record file
// (each iteration moves one record down and back so that there is a change to save).
void BM_SaveRecordFile(benchmark::State& state) {
  Manager m(0);
  m.files.path = WriteRecords("records_bench_manager.vqmd", static_cast<int>(state.range(0)), true);
  m.manager.StartForFile("");
  m.manager.Open();
  if (m.manager.Model().Count() != state.range(0)) state.SkipWithError("the file did not open");
  m.view.selected = {0};
  int offset = 1;
  for (auto _ : state) {
    m.manager.Move(offset);
    offset = -offset;
    m.manager.Save();
    if (m.manager.IsModified()) state.SkipWithError("the list was not saved");
  }
  std::filesystem::remove(m.files.path);
}
BENCHMARK(BM_SaveRecordFile)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
