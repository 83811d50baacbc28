// Feeds arbitrary bytes as the settings file to every read operation: key lookups of every
// format, every group load, lists, recent lists and the line reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_settings_common.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsNames.h"

namespace s = vellumora::settings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Inputs over 1 MiB are skipped; a failed write of the settings file aborts inside the helper
  // instead.
  if (!fuzz_settings::PutSettingsFile(data, size)) return 0;
  s::SettingsFile settings;
  // The file was just written, so failing to open it is a harness failure, not a rejected input.
  if (!settings.OpenExisting()) abort();
  s::AppOptions options;
  s::PrinterSettings printer;
  settings.LoadGlobalGeneral(options, printer);
  // Whatever the file holds, the loaded recent count must come back inside its allowed range.
  if (options.MaxRecentCount < s::kMinRecentCount || options.MaxRecentCount > s::kMaxRecentCount) {
    abort();
  }
  // The page loaded is checked against the page count passed in, 0 to 3 for four pages and 0 to 1
  // for two.
  int32_t page = settings.LoadMainLastPage(4);
  if (page < 0 || page > 3) abort();
  page = settings.LoadPreviewLastPage(2);
  if (page < 0 || page > 1) abort();
  settings.LoadUpdateState();
  settings.LoadBkgndLastDirectory();
  settings.LoadSingleLastDirectory();
  settings.LoadSingleLastProject();
  settings.LoadMultipleLastDirectory();
  settings.LoadMultipleLastProject();
  settings.LoadFormatLastDirectory();
  settings.LoadFormatLastProject();
  settings.LoadImportLabelOptions();
  s::PreviewOptions preview = settings.LoadPreviewOptions();
  if (preview.draw < 0 || preview.draw > 2) abort();
  settings.LoadRecordOpenDirectory();
  settings.LoadRecordExportDirectory();
  settings.LoadRecordImportDirectory();
  settings.LoadImageLastDirectory();
  settings.LoadImageLibraryDirectory();
  settings.LoadGroupLastDirectory();
  settings.LoadUserPolygonShowPoints();
  settings.LoadLastDocument();
  settings.LoadPolygonLibTab();
  settings.LoadPolygonLibHouse();
  settings.LoadPolygonLibUpDown();
  settings.LoadPolygonLibFun();
  settings.LoadPolygonLibStandard();
  settings.LoadUnitExchangeOptions();
  settings.LoadResaveSource();
  if (settings.LoadResaveTarget().start_index < 1) abort();

  for (int kind = -1; kind <= 3; ++kind) {
    std::vector<std::string> recent;
    // The recent list read for any kind, including -1, must never hold more entries than the cap
    // passed in.
    settings.ReadRecentList(kind, recent, options.MaxRecentCount);
    if (recent.size() > options.MaxRecentCount) abort();
  }
  for (std::string_view section : s::kAllSections) {
    std::vector<std::string> items;
    settings.ReadList(section, items, 0);
  }
  // Names that are no program constant: empty, and one that needs no braces to match.
  std::string value;
  settings.ReadString("", "", value);
  settings.ReadString("SECT_MAIN} ", "KEY_X", value);
  bool flags[13];
  settings.ReadBools(flags, s::SECT_MAIN, s::KEY_UPDATEBOOLS);

  // The line reader and the list step over the whole file.
  s::SectionFile& file = settings.Sections();
  // The loads above leave the file position anywhere, so the walk starts again from the first
  // byte.
  if (!file.File().Seek(0, vellumora::util::SeekOrigin::kBegin)) abort();
  std::string line;
  s::SectionFile::LinePositions positions;
  int64_t total = 0;
  while (file.ReadLine(line, &positions)) {
    // Each line must move forward, or this loop would never end.
    if (positions.next <= positions.start) abort();
    total = positions.next;
  }
  // The lines must cover every byte; for the four bytes a\nb\n the last line must end at 4, and an
  // empty file leaves 0.
  if (total != static_cast<int64_t>(size)) abort();
  file.SetListCursor(0);
  std::string item;
  // Only termination is checked here; the items themselves are not compared.
  while (file.NextListItem(item)) {
  }
  return 0;
}
