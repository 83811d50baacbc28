// Reading record data files (the record list alone) from fuzzed bytes through the current
// reader, the records-only project open and the old-version import: the three must agree on
// what they accept, and a list that reads must write back to the same bytes it reads from.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzMemoryFile.h"
#include "model/BaseMultiple.h"
#include "model/LegacyProjectImport.h"
#include "model/RecordArray.h"
#include "util/Win32File.h"

namespace {

using namespace vellumora::model;
using vellumora::util::Win32File;

std::vector<uint8_t> Written(const RecordArray& records, FuzzMemoryFile& scratch) {
  Win32File file;
  if (!file.Create(scratch.Path()) || !records.Write(file)) __builtin_trap();
  file.Close();
  return scratch.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzMemoryFile input;
  static FuzzMemoryFile scratch;
  input.Fill(data, size);

  RecordArray records;
  Win32File file;
  if (!file.Open(input.Path(), false)) return 0;
  const bool read = records.Read(file);
  const int64_t consumed = file.Position();
  file.Close();

  BaseMultiple project;
  int32_t version = 0;
  const bool opened = project.Open(input.Path(), true, &version, nullptr);
  BaseMultiple imported;
  const bool imported_ok = ImportOldMultipleProject(input.Path(), true, 2, imported);
  if (read != opened || read != imported_ok) __builtin_trap();
  if (!read) return 0;
  if (project.records.Count() != records.Count() || imported.records.Count() != records.Count()) {
    __builtin_trap();
  }
  if (project.current_record != (records.Empty() ? -1 : 0)) __builtin_trap();

  // What was read writes back to exactly the bytes it came from.
  std::vector<uint8_t> again = Written(records, scratch);
  if (static_cast<int64_t>(again.size()) != consumed) __builtin_trap();
  if (!std::equal(again.begin(), again.end(), data)) __builtin_trap();
  return 0;
}
