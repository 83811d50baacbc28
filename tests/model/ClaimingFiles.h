#pragma once

// Project files of each kind, and a record data file, whose first text claims gigabytes: a
// small saved file cut after that text's length, which now claims the rest of a sparse file.

#include <cstdint>
#include <string>
#include <vector>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "support/AddressSpaceCeiling.h"
#include "support/TempDir.h"

namespace vellumora::model::testing {

constexpr uint64_t kTwoGiB = uint64_t{1} << 31;

struct ClaimingFile {
  std::string path;
  bool record_data;  // a record data file rather than a project
};

// The files in dir, named claims.vqs, .vqm, .vqf and .vqmd, each of size bytes.
inline std::vector<ClaimingFile> WriteClaimingFiles(const vellumora::testing::TempDir& dir,
                                                    uint64_t size = kTwoGiB) {
  BaseSingle single;
  single.text = "abc";
  BaseMultiple multiple;
  multiple.records.Append("abc");
  BaseMultiple list;
  list.records_only = true;
  list.records.Append("abc");
  BaseFormat format;
  format.rows.AddRow();
  format.rows.GetCell(0, 0)->text = "abc";
  struct Small {
    const char* extension;
    bool saved;
    size_t length_at;
  };
  const Small smalls[] = {
      {"vqs", single.SaveAs(dir.File("small.vqs")), 8392},
      {"vqm", multiple.SaveAs(dir.File("small.vqm")), 8392},
      {"vqf", format.SaveAs(dir.File("small.vqf")), 8248},
      {"vqmd", list.SaveAs(dir.File("small.vqmd")), 4},
  };
  std::vector<ClaimingFile> files;
  for (const Small& small : smalls) {
    if (!small.saved) return {};
    const std::string path = dir.File(std::string("claims.") + small.extension);
    vellumora::testing::WriteLengthClaim(
        path, vellumora::testing::ReadFileBytes(dir.File(std::string("small.") + small.extension)),
        small.length_at, size);
    files.push_back({path, std::string(small.extension) == "vqmd"});
  }
  return files;
}

}  // namespace vellumora::model::testing
