#pragma once

// Record lists larger than the program holds, in every kind of file that holds a record list:
// sparse files that claim gigabytes on a few kilobytes (or, for records of a megabyte each, a
// few megabytes) of disk.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LegacyFixture.h"
#include "RecordBytes.h"
#include "model/BaseMultiple.h"
#include "model/LegacyProjectImport.h"
#include "model/TextLimits.h"
#include "support/TempDir.h"

namespace vellumora::model::testing {

// What a list claims.
enum class HugeList {
  kBeyondTheWriter,  // 2,100 records of 1 MiB: more than 2 GiB in all
  kEmptyRecords,     // 500 million empty records: 2 GB in the file, 16 GB as records
  kLargeButValid,    // 48 million empty records: within every bound, 1.5 GB as records
};

// A kind of file that holds a record list.
enum class ListHolder {
  kProject,        // .vqm
  kRecordData,     // .vqmd
  kVersion2,       // an old .vqm of version 2
  kVersion1,       // an old .vqm of version 1
  kOldRecordData,  // an old record data file, read only by the old-version import
};

struct HugeListFile {
  std::string path;
  ListHolder holder;
  HugeList list;
  std::string what;
};

inline bool IsProject(ListHolder holder) {
  return holder == ListHolder::kProject || holder == ListHolder::kVersion2 ||
         holder == ListHolder::kVersion1;
}

// What comes before the record list in a file of that kind: the project with no records up to
// its record count.
inline std::string HeadBefore(ListHolder holder, const vellumora::testing::TempDir& dir) {
  switch (holder) {
    case ListHolder::kProject: {
      BaseMultiple empty;
      const std::string path = dir.File("head.vqm");
      if (!empty.SaveAs(path)) return {};
      const std::string bytes = vellumora::testing::ReadFileBytes(path);
      return bytes.substr(0, bytes.size() - 4);
    }
    case ListHolder::kVersion2:
    case ListHolder::kVersion1:
      return OldFile(holder == ListHolder::kVersion2 ? 2 : 1, "MULTIPLE")
                 .RecordsRange(0, 0)
                 .bytes() +
             I32(0);
    default:
      return {};
  }
}

// Writes the head and the list as a sparse file: only the count and the records' lengths that
// are not 0 are written.
inline void WriteHugeList(const std::string& path, const std::string& head, HugeList list) {
  const int32_t count = list == HugeList::kBeyondTheWriter ? 2100
                        : list == HugeList::kEmptyRecords  ? 500'000'000
                                                           : 48'000'000;
  const int64_t length = list == HugeList::kBeyondTheWriter ? kMaxTextBytes : 0;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head << I32(count);
    for (int32_t i = 0; length != 0 && i < count; ++i) {
      out.seekp(static_cast<std::streamoff>(head.size() + 4 + i * (4 + length)));
      out << I32(static_cast<int32_t>(length));
    }
  }
  std::filesystem::resize_file(
      path, head.size() + 4 +
                uint64_t{static_cast<uint32_t>(count)} * (4 + static_cast<uint64_t>(length)));
}

// One file for each list in each holder asked for, in dir.
inline std::vector<HugeListFile> WriteHugeListFiles(const vellumora::testing::TempDir& dir,
                                                    const std::vector<ListHolder>& holders,
                                                    const std::vector<HugeList>& lists) {
  static const char* const kHolderNames[] = {"project", "record-data", "version-2", "version-1",
                                             "old-record-data"};
  static const char* const kListNames[] = {"beyond-the-writer", "empty-records", "large-but-valid"};
  std::vector<HugeListFile> files;
  for (ListHolder holder : holders) {
    const std::string head = HeadBefore(holder, dir);
    if (IsProject(holder) && head.empty()) return {};
    for (HugeList list : lists) {
      const std::string what = std::string(kHolderNames[static_cast<int>(holder)]) + " of " +
                               kListNames[static_cast<int>(list)];
      const bool record_data = holder == ListHolder::kRecordData;
      const std::string path =
          dir.File(std::string(kHolderNames[static_cast<int>(holder)]) + "-" +
                   kListNames[static_cast<int>(list)] + (record_data ? ".vqmd" : ".vqm"));
      WriteHugeList(path, head, list);
      files.push_back({path, holder, list, what});
    }
  }
  return files;
}

// Opens the file into the project as the program does: a project file (an old version
// imported), a record data file, or an old record data file through the old-version import.
inline bool OpenAsTheProgramDoes(const HugeListFile& file, BaseMultiple& project) {
  if (file.holder == ListHolder::kOldRecordData) {
    return ImportOldMultipleProject(file.path, true, 2, project);
  }
  int32_t version = 0;
  const bool records_only = file.holder == ListHolder::kRecordData;
  if (project.Open(file.path, records_only, &version, nullptr)) return true;
  return (version == 1 || version == 2) &&
         ImportOldMultipleProject(file.path, records_only, version, project);
}

}  // namespace vellumora::model::testing
