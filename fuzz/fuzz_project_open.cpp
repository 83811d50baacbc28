// Opening project files of every version and kind from fuzzed bytes, as the project pages do
// (the current reader, then the old-version import for versions 1 and 2), then using what was
// opened: a project that opens must save, reopen and save again to the same bytes, and its
// texts must generate and its summaries format.
//
// The first byte chooses the kind (value % 3) and how the rest is used ((value / 3) % 4):
//   0  the whole file, current reader first, old import for versions 1 and 2;
//   1  a valid current common part of the kind followed by the rest as the kind's body;
//   2  a valid old block (version 1 or 2 by bit 0 of value / 12) followed by the rest;
//   3  the whole file, straight to the old import (version as in 2).
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "FuzzMemoryFile.h"
#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/CrtRandom.h"
#include "model/FormatTextBlock.h"
#include "model/LegacyProjectImport.h"
#include "model/ProjectKind.h"
#include "model/RecordSummaries.h"
#include "model/ZorderTexts.h"
#include "util/Win32File.h"

namespace {

using namespace vellumora::model;

// A real folder for the saves, which go through a temporary file and a rename; in memory where
// the system has it, since every save syncs its file.
std::string g_scratch_dir;

void RemoveScratchDir() {
  for (const char* name : {"/first", "/second"}) unlink((g_scratch_dir + name).c_str());
  rmdir(g_scratch_dir.c_str());
}

const std::string& ScratchDir() {
  if (g_scratch_dir.empty()) {
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/vellumora-fuzz-XXXXXX"
                                                        : "/tmp/vellumora-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    g_scratch_dir = pattern;
    atexit(RemoveScratchDir);
  }
  return g_scratch_dir;
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  FILE* file = fopen(path.c_str(), "rb");
  if (file == nullptr) __builtin_trap();
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  fclose(file);
  return bytes;
}

class FixedAdvance : public TextMeasurer {
 public:
  TextExtent Measure(std::string_view line) override {
    return {static_cast<int32_t>(line.size()) * 7, 13};
  }
};

std::string Le32(int32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
  return bytes;
}

void PutTag(std::string& block, size_t offset, const char* name) {
  std::memcpy(&block[offset], name, std::strlen(name));
}

// An old block with every tag in place and zeros elsewhere.
std::string OldBlock(int32_t version, const char* kind_tag) {
  std::string block(version == 1 ? 3384 : 9200, '\0');
  block.replace(0, 4, Le32(version));
  PutTag(block, 4, kind_tag);
  if (version == 1) {
    PutTag(block, 144, "PLACE");
    PutTag(block, 336, "BORDER");
    PutTag(block, 512, "FONT");
    PutTag(block, 704, "ALIGN");
    PutTag(block, 1008, "IMAGE");
    return block;
  }
  PutTag(block, 64, "PLACE");
  PutTag(block, 176, "FONT");
  PutTag(block, 288, "ALIGN");
  PutTag(block, 1008, "BORDER");
  PutTag(block, 1335, "BKGND");
  for (int i = 0; i < 4; ++i) {
    PutTag(block, 1400 + 1000 * i, "MARK");
    PutTag(block, 5400 + 416 * i, "IMAGE");
  }
  return block;
}

// The current common part of a new project of the kind, as a file begins.
std::string CurrentCommonPart(const char* kind_tag) {
  static FuzzMemoryFile scratch;
  Base base;
  base.ResetBase(kind_tag);
  vellumora::util::Win32File file;
  if (!file.Create(scratch.Path()) || !base.Write(file)) __builtin_trap();
  file.Close();
  std::vector<uint8_t> bytes = scratch.Bytes();
  return std::string(bytes.begin(), bytes.end());
}

template <typename Project>
void CheckSavesStably(Project& project) {
  const std::string first = ScratchDir() + "/first";
  const std::string second = ScratchDir() + "/second";
  if (!project.SaveAs(first)) __builtin_trap();
  Project again;
  int32_t version = 0;
  bool reopened;
  if constexpr (std::is_same_v<Project, BaseMultiple>) {
    reopened = again.Open(first, project.records_only, &version, nullptr);
  } else {
    reopened = again.Open(first, &version, nullptr);
  }
  if (!reopened || !again.SaveAs(second)) __builtin_trap();
  if (FileBytes(first) != FileBytes(second)) __builtin_trap();
}

void Use(const Base& project) {
  (void)Describe(project.place);
  (void)Describe(project.font);
  (void)Describe(project.align);
  (void)Describe(project.common.border);
  (void)Describe(project.common.bkgnd);
  for (const Image& image : project.common.images) (void)Describe(image);
  std::string caption, summary;
  DescribeSelected(project.common, "mark", &caption, &summary);
  (void)DescribeZorder(project);
}

void Use(BaseSingle& project) {
  Use(static_cast<const Base&>(project));
  CheckSavesStably(project);
}

void Use(BaseMultiple& project) {
  Use(static_cast<const Base&>(project));
  (void)Describe(project.trace);
  BaseMultiple copy;
  copy.CopyFrom(project);
  if (copy.records.Count() != project.records.Count()) __builtin_trap();
  CheckSavesStably(project);
}

void Use(BaseFormat& project) {
  Use(static_cast<const Base&>(project));
  (void)project.rows.HasInvalidCell();
  FixedAdvance measurer;
  CrtRandom random;
  FormatLabelItem item;
  for (int32_t n = 0; n < 3; ++n) {
    (void)item.MeasureText(measurer, project.rows, n, project.align, 262, 100, 1.5, random);
  }
  CheckSavesStably(project);
}

const char* const kTags[] = {kTagSingle, kTagMultiple, kTagFormat};

template <typename Project, typename OpenFn, typename ImportFn>
void Run(const std::string& path, int mode, int32_t old_version, OpenFn open, ImportFn import) {
  Project project;
  int32_t version = 0;
  bool opened = false;
  if (mode <= 1) {
    opened = open(project, path, &version);
    if (!opened && (version == 1 || version == 2)) opened = import(project, path, version);
  } else {
    opened = import(project, path, old_version);
  }
  if (opened) Use(project);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int kind = data[0] % 3;
  const int mode = (data[0] / 3) % 4;
  const int32_t old_version = (data[0] / 12) % 2 + 1;
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string bytes = mode == 1   ? CurrentCommonPart(kTags[kind]) + rest
                      : mode == 2 ? OldBlock(old_version, kTags[kind]) + rest
                                  : rest;
  static FuzzMemoryFile input;
  input.Fill(bytes.data(), bytes.size());
  const std::string path = input.Path();

  switch (kind) {
    case kProjectSingle:
      Run<BaseSingle>(
          path, mode, old_version,
          [](BaseSingle& p, const std::string& f, int32_t* v) { return p.Open(f, v, nullptr); },
          [](BaseSingle& p, const std::string& f, int32_t v) {
            return ImportOldSingleProject(f, v, p);
          });
      break;
    case kProjectMultiple:
      Run<BaseMultiple>(
          path, mode, old_version,
          [](BaseMultiple& p, const std::string& f, int32_t* v) {
            return p.Open(f, false, v, nullptr);
          },
          [](BaseMultiple& p, const std::string& f, int32_t v) {
            return ImportOldMultipleProject(f, false, v, p);
          });
      break;
    default:
      Run<BaseFormat>(
          path, mode, old_version,
          [](BaseFormat& p, const std::string& f, int32_t* v) { return p.Open(f, v, nullptr); },
          [](BaseFormat& p, const std::string& f, int32_t v) {
            return ImportOldFormatProject(f, v, p);
          });
      break;
  }
  return 0;
}
