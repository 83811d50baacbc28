// The bound on a record list as a whole: the writer writes no list that the reader refuses;
// a file whose list goes beyond the bound (more than 2 GiB in all, or so many records that
// they would take gigabytes of memory) is refused before its records are read, in every kind
// of file that holds a list; and a list the memory left cannot hold is a refusal, not the
// program's end.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "HugeRecordLists.h"
#include "ProjectFixture.h"
#include "RecordBytes.h"
#include "model/BaseMultiple.h"
#include "model/RecordArray.h"
#include "support/AddressSpaceCeiling.h"
#include "support/TempDir.h"
#include "util/Win32File.h"

namespace vellumora::model {
namespace {

using namespace testing;  // NOLINT: the byte helpers and the huge lists
using vellumora::testing::ReadFileBytes;
using vellumora::testing::ScopedAddressSpaceCeiling;
using vellumora::testing::TempDir;
using vellumora::testing::WriteFileBytes;

// Far below what any list below claims, far above what refusing one takes.
constexpr int64_t kHeadroom = int64_t{96} << 20;

const std::vector<ListHolder> kAllHolders = {ListHolder::kProject, ListHolder::kRecordData,
                                             ListHolder::kVersion2, ListHolder::kVersion1,
                                             ListHolder::kOldRecordData};

// A project that a failed open must leave as it was.
BaseMultiple KeptProject() {
  BaseMultiple project;
  project.records.AppendBytes("kept");
  project.current_record = 0;
  project.path = "kept.vqm";
  return project;
}

TEST(RecordListBounds, TheWriterWritesExactlyTheListsTheReaderTakes) {
  // Small limits show the edges that the program's own limits (2 GiB) have at a scale no test
  // can hold: 32 bytes a record besides its text, in at most 1,000 bytes; records of at most
  // 100 bytes.
  RecordListLimits limits;
  limits.max_list_bytes = 1000;
  limits.max_text_bytes = 100;
  struct Case {
    int32_t count;
    int32_t length;  // of each record
    bool fits;
  };
  const Case cases[] = {
      {0, 0, true},    {31, 0, true}, {32, 0, false}, {1, 100, true},
      {1, 101, false}, {9, 79, true}, {9, 80, false}, {7, 100, true},
      {8, 100, false}, {3, 0, true},  {24, 9, true},  {24, 10, false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " records of " + std::to_string(c.length));
    RecordArray list;
    std::string bytes = I32(c.count);
    for (int32_t i = 0; i < c.count; ++i) {
      const std::string text(static_cast<size_t>(c.length), static_cast<char>('a' + i % 26));
      list.AppendBytes(text);
      bytes += I32(c.length) + text;
    }
    util::Win32File out;
    ASSERT_TRUE(out.Create(dir.File("written")));
    EXPECT_EQ(list.Write(out, limits), c.fits);
    out.Close();
    EXPECT_EQ(ReadFileBytes(dir.File("written")), c.fits ? bytes : std::string());

    WriteFileBytes(dir.File("made"), bytes);
    util::Win32File in;
    ASSERT_TRUE(in.Open(dir.File("made"), false));
    RecordArray read;
    EXPECT_EQ(read.Read(in, limits), c.fits);
    if (c.fits) {
      EXPECT_EQ(read, list);
    }
  }
}

TEST(RecordListBounds, ASmallListAheadOfGigabytesOfOtherBytesStillOpens) {
  // The bytes after a list are not the list's: even when they could hold more than the bound,
  // a list within it opens, and the file stands right after it.
  TempDir dir;
  const std::string path = dir.File("tail.vqmd");
  const std::string list = I32(2) + I32(5) + "first" + I32(0);
  WriteFileBytes(path, list);
  std::filesystem::resize_file(path, uint64_t{3} << 30);
  util::Win32File file;
  ASSERT_TRUE(file.Open(path, false));
  RecordArray read;
  ASSERT_TRUE(read.Read(file));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read[0], "first");
  EXPECT_EQ(read[1], "");
  EXPECT_EQ(file.Position(), static_cast<int64_t>(list.size()));
}

TEST(RecordListBounds, HugeListsAreRefusedWithoutTheirMemory) {
  struct Case {
    HugeList list;
    int64_t headroom;
  };
  // A list of more than 2 GiB is refused even with the memory to hold it: no save could have
  // written it. Millions of empty records are refused under a ceiling far below what they
  // claim, before they take it.
  const Case cases[] = {{HugeList::kBeyondTheWriter, int64_t{4} << 30},
                        {HugeList::kEmptyRecords, kHeadroom}};
  TempDir dir;
  for (const Case& c : cases) {
    // The list of megabyte records costs a few megabytes of disk: one list at a time.
    const std::vector<HugeListFile> files = WriteHugeListFiles(dir, kAllHolders, {c.list});
    ASSERT_EQ(files.size(), kAllHolders.size());
    for (const HugeListFile& file : files) {
      SCOPED_TRACE(file.what);
      BaseMultiple project = KeptProject();
      {
        ScopedAddressSpaceCeiling ceiling(c.headroom);
        EXPECT_FALSE(OpenAsTheProgramDoes(file, project));
      }
      EXPECT_TRUE(project == KeptProject());
      std::filesystem::remove(file.path);
    }
  }
}

TEST(RecordListBounds, AListTheMemoryLeftCannotHoldIsARefusal) {
  // Within every bound, but far more than the memory left: the allocation fails, and the open
  // fails as it does for any damaged file.
  TempDir dir;
  const std::vector<HugeListFile> files =
      WriteHugeListFiles(dir, kAllHolders, {HugeList::kLargeButValid});
  ASSERT_EQ(files.size(), kAllHolders.size());
  for (const HugeListFile& file : files) {
    SCOPED_TRACE(file.what);
    BaseMultiple project = KeptProject();
    {
      ScopedAddressSpaceCeiling ceiling(kHeadroom);
      EXPECT_FALSE(OpenAsTheProgramDoes(file, project));
    }
    EXPECT_TRUE(project == KeptProject());
  }
}

TEST(RecordListBounds, ASaveThatRunsOutOfMemoryFailsAndKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("list.vqm");
  ASSERT_TRUE(KeptProject().SaveAs(path));
  const std::string old_file = ReadFileBytes(path);
  // 100 MiB of records: the save's buffer does not fit beside them under the ceiling.
  BaseMultiple large;
  for (int i = 0; i < 100; ++i) large.records.AppendBytes(std::string(kMaxTextBytes, 'r'));
  {
    ScopedAddressSpaceCeiling ceiling(kHeadroom);
    EXPECT_FALSE(large.SaveAs(path));
  }
  EXPECT_EQ(ReadFileBytes(path), old_file);
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"list.vqm"});
}

}  // namespace
}  // namespace vellumora::model
