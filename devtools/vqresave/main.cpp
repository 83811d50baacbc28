// vqresave INPUT OUTPUT
//
// Opens a project file of any format version (1 to 4, its kind read from its header) or, for a
// ".vqmd" input, a record data file, and saves it in the current version to OUTPUT. Exit 0 on
// success; otherwise the reason on stderr and exit 1. A run stopped by a signal leaves no
// temporary file behind; a signal ignored when the run starts (nohup) stays ignored. Names are
// bytes: any name the system takes is read and written as given.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "InterruptCleanup.h"
#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/LegacyProjectImport.h"
#include "model/ProjectKind.h"
#include "model/RecordTag.h"
#include "util/FieldTransfer.h"
#include "util/FixedText.h"
#include "util/Paths.h"
#include "util/SaveReport.h"
#include "util/Win32File.h"

namespace {

using namespace vellumora::model;
using vellumora::util::TransferDirection;

int Fail(const std::string& message) {
  std::fprintf(stderr, "vqresave: %s\n", message.c_str());
  return 1;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         vellumora::util::StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// Saves the project under the output name, naming the reason when it cannot.
template <typename Project>
int Write(Project& project, const std::string& output) {
  vellumora::util::SaveReport report;
  const bool saved = vellumora::devtools::SaveUnderInterrupts(
      report, [&](auto* told) { return project.SaveAs(output, told); });
  if (!saved) return Fail("cannot write " + output + ": " + report.error);
  return 0;
}

// The version and kind tag at the start of a project file.
bool ReadHeader(const std::string& path, int32_t* version, std::string* tag) {
  vellumora::util::Win32File file;
  char bytes[kTagBytes];
  if (!file.Open(path, false) ||
      !vellumora::util::TransferInt32(file, *version, TransferDirection::kRead) ||
      !file.Transfer(bytes, kTagBytes, TransferDirection::kRead)) {
    return false;
  }
  *tag = std::string(vellumora::util::FixedTextView(bytes));
  return true;
}

// Opens the project in its current or old layout, as the project pages do.
template <typename Project, typename OpenFn, typename ImportFn>
int Resave(const std::string& input, const std::string& output, int32_t version, OpenFn open,
           ImportFn import) {
  Project project;
  int32_t found = 0;
  bool read = version >= 3 ? open(project, &found) : import(project);
  if (!read) return Fail("cannot read " + input);
  return Write(project, output);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: vqresave INPUT OUTPUT");
  const std::string input = argv[1];
  const std::string output = argv[2];
  vellumora::devtools::InstallInterruptCleanup();

  if (EndsWithNoCase(input, ".vqmd")) {
    BaseMultiple records;
    int32_t version = 0;
    if (!records.Open(input, true, &version, nullptr)) {
      return Fail("cannot read the record data file " + input);
    }
    return Write(records, output);
  }

  int32_t version = 0;
  std::string tag;
  if (!ReadHeader(input, &version, &tag)) return Fail("cannot read " + input);
  if (version < 1 || version > kFileVersionCurrent) {
    return Fail(input + ": unknown format version " + std::to_string(version));
  }
  if (tag == kTagSingle) {
    return Resave<BaseSingle>(
        input, output, version,
        [&](BaseSingle& p, int32_t* found) { return p.Open(input, found, nullptr); },
        [&](BaseSingle& p) { return ImportOldSingleProject(input, version, p); });
  }
  if (tag == kTagMultiple) {
    return Resave<BaseMultiple>(
        input, output, version,
        [&](BaseMultiple& p, int32_t* found) { return p.Open(input, false, found, nullptr); },
        [&](BaseMultiple& p) { return ImportOldMultipleProject(input, false, version, p); });
  }
  if (tag == kTagFormat) {
    return Resave<BaseFormat>(
        input, output, version,
        [&](BaseFormat& p, int32_t* found) { return p.Open(input, found, nullptr); },
        [&](BaseFormat& p) { return ImportOldFormatProject(input, version, p); });
  }
  return Fail(input + ": not a project file (kind \"" + tag + "\")");
}
