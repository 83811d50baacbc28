// Arbitrary bytes as the settings file, then the writes that the program makes, each checked by
// reading it back: start-up (every section present afterwards), a key write, a list write and a
// recent-list update. Whatever the file held, a write that succeeds must read back as written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_settings_common.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsNames.h"

namespace s = vellumora::settings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz_settings::PutSettingsFile(data, size)) return 0;
  s::SettingsFile settings;
  if (!settings.CreateOrOpen()) return 0;  // a section that cannot be added: nothing to check
  for (std::string_view section : s::kAllSections) {
    if (!settings.Sections().FindSection("{" + std::string(section) + "}")) abort();
  }

  const std::string folder = "/home/u/{SECT_MAIN}/(x)";
  if (settings.SaveSingleLastDirectory(folder) && settings.LoadSingleLastDirectory() != folder) {
    abort();
  }
  // The same key name in another section stays apart.
  if (settings.SaveMultipleLastDirectory("m") && settings.LoadSingleLastDirectory() != folder) {
    abort();
  }

  const std::vector<std::string> items = {"/a.vqs", "{SECT_MAIN}", "(b)"};
  if (settings.WriteList(s::SECT_DOCUMENT, items)) {
    std::vector<std::string> read;
    if (!settings.ReadList(s::SECT_DOCUMENT, read, 0) || read != items) abort();
  }

  const std::string path = "/p/New.vqm";
  if (settings.UpdateRecentList(s::kRecentMultiple, 1, path, 5)) {
    std::vector<std::string> recent;
    settings.ReadRecentList(s::kRecentMultiple, recent, 5);
    if (recent.empty() || recent.front() != path) abort();
  }
  return 0;
}
