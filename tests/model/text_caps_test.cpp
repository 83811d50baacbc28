// The one length cap on label texts, records and Format cells, in the current files and in the
// old versions' import: a text of the cap opens, saves and reopens byte for byte; one byte more
// is neither written nor read; a file that claims gigabytes (a sparse file of a few kilobytes)
// is refused without taking the memory it claims.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "LegacyFixture.h"
#include "ProjectFixture.h"
#include "RecordBytes.h"
#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/LegacyProjectImport.h"
#include "model/TextLimits.h"
#include "support/AddressSpaceCeiling.h"
#include "support/TempDir.h"

namespace vellumora::model {
namespace {

using namespace testing;  // NOLINT: the byte helpers
using vellumora::testing::ReadFileBytes;
using vellumora::testing::ScopedAddressSpaceCeiling;
using vellumora::testing::TempDir;
using vellumora::testing::WriteFileBytes;
using vellumora::testing::WriteLengthClaim;

constexpr int64_t kTwoGiB = int64_t{1} << 31;
// What a refused claim may cost at most: far below any claim below, far above a piece read.
constexpr int64_t kHeadroom = int64_t{96} << 20;

// Every byte value (NUL, lone CR, CR LF, bytes that are no UTF-8) over and over, to the length.
std::string TextOf(int64_t length, bool with_carriage_returns = true) {
  std::string text(static_cast<size_t>(length), '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    char c = static_cast<char>((i * 131 + i / 256) & 0xFF);
    if (c == '\r' && !with_carriage_returns) c = '\n';
    text[i] = c;
  }
  return text;
}

// One place a text lives in a current file: how a project holding the text is saved, how the
// text is read back, and where its int32 length stands in the file.
struct CurrentHolder {
  const char* what;
  std::function<bool(const std::string& text, const std::string& path)> save;
  std::function<bool(const std::string& path, std::string* text)> open;
  size_t length_at;
};

// The last of count records of a project or record data file.
bool OpenLastRecord(const std::string& path, bool records_only, int32_t count, std::string* text) {
  BaseMultiple project;
  int32_t version = 0;
  if (!project.Open(path, records_only, &version, nullptr) || project.records.Count() != count) {
    return false;
  }
  *text = project.records[count - 1];
  return true;
}

const CurrentHolder kCurrentHolders[] = {
    {"Single label text",
     [](const std::string& text, const std::string& path) {
       BaseSingle project;
       project.text = text;
       return project.SaveAs(path);
     },
     [](const std::string& path, std::string* text) {
       BaseSingle project;
       int32_t version = 0;
       if (!project.Open(path, &version, nullptr)) return false;
       *text = project.text;
       return true;
     },
     8392},
    {"Multiple project's second record",
     [](const std::string& text, const std::string& path) {
       BaseMultiple project;
       project.records.AppendBytes("first");
       project.records.AppendBytes(text);
       return project.SaveAs(path);
     },
     [](const std::string& path, std::string* text) {
       return OpenLastRecord(path, false, 2, text);
     },
     8388 + 4 + 4 + 5},
    {"record data file",
     [](const std::string& text, const std::string& path) {
       BaseMultiple project;
       project.records_only = true;
       project.records.AppendBytes(text);
       return project.SaveAs(path);
     },
     [](const std::string& path, std::string* text) { return OpenLastRecord(path, true, 1, text); },
     4},
    {"Format cell",
     [](const std::string& text, const std::string& path) {
       BaseFormat project;
       project.rows.AddRow();
       project.rows.GetCell(0, 0)->text = text;
       return project.SaveAs(path);
     },
     [](const std::string& path, std::string* text) {
       BaseFormat project;
       int32_t version = 0;
       if (!project.Open(path, &version, nullptr) || project.rows.RowCount() != 1) return false;
       *text = project.rows.GetCell(0, 0)->text;
       return true;
     },
     8232 + 4 + 12},
};

class TextCaps : public ::testing::Test {
 protected:
  std::string Put(const std::string& name, const std::string& bytes) {
    WriteFileBytes(dir_.File(name), bytes);
    return dir_.File(name);
  }
  TempDir dir_;
};

TEST_F(TextCaps, ATextOfTheCapKeepsEveryByteAndOneMoreIsNeitherWrittenNorRead) {
  const std::string at_cap = TextOf(kMaxTextBytes);
  for (const CurrentHolder& holder : kCurrentHolders) {
    SCOPED_TRACE(holder.what);
    const std::string path = dir_.File("cap");
    ASSERT_TRUE(holder.save(at_cap, path));
    const std::string saved = ReadFileBytes(path);
    EXPECT_EQ(saved.substr(holder.length_at, 4), I32(kMaxTextBytes));
    std::string back;
    ASSERT_TRUE(holder.open(path, &back));
    EXPECT_TRUE(back == at_cap);
    ASSERT_TRUE(holder.save(back, dir_.File("again")));
    EXPECT_TRUE(ReadFileBytes(dir_.File("again")) == saved);

    // One byte more: the save fails and leaves the old file as it was.
    const auto files_before = FilesIn(dir_);
    EXPECT_FALSE(holder.save(at_cap + "x", path));
    EXPECT_TRUE(ReadFileBytes(path) == saved);
    EXPECT_EQ(FilesIn(dir_), files_before);

    // A file that holds one byte more (written by another program) is refused.
    std::string over = saved;
    over.insert(holder.length_at + 4 + kMaxTextBytes, 1, 'x');
    over.replace(holder.length_at, 4, I32(kMaxTextBytes + 1));
    back = "untouched";
    EXPECT_FALSE(holder.open(Put("over", over), &back));
    EXPECT_EQ(back, "untouched");
  }
}

TEST_F(TextCaps, AClaimOfTwoGigabytesIsRefusedWithoutTheMemory) {
  for (const CurrentHolder& holder : kCurrentHolders) {
    SCOPED_TRACE(holder.what);
    const std::string path = dir_.File("small");
    ASSERT_TRUE(holder.save("abc", path));
    // The length claims exactly what the file has left: only the cap can refuse it.
    const std::string sparse = dir_.File("sparse");
    WriteLengthClaim(sparse, ReadFileBytes(path), holder.length_at, kTwoGiB);
    std::string back = "untouched";
    {
      ScopedAddressSpaceCeiling ceiling(kHeadroom);
      EXPECT_FALSE(holder.open(sparse, &back));
    }
    EXPECT_EQ(back, "untouched");
  }
}

// One place a text lives in an old file: the file's bytes for a text, its import, and where
// the text's int32 length stands.
struct OldHolder {
  const char* what;
  std::function<std::string(const std::string& text)> bytes;
  std::function<bool(const std::string& path, std::string* text)> import;
  size_t length_at;
};

std::string OldFormat(int32_t version, const std::string& text) {
  OldFile f(version, "FORMAT");
  f.CountsRange(0, 0, 0, 0, 0, 1, 1, 1).Append(I32(1));
  f.Append(OldFile::Cell(0, 0, 3.0, 0, 0, text));
  for (int i = 0; i < 4; ++i) f.Append(OldFile::Cell(0, 0, 3.0, 0, 0, "t"));
  return f.bytes();
}

bool ImportSingle(const std::string& path, int32_t version, std::string* text) {
  BaseSingle project;
  if (!ImportOldSingleProject(path, version, project)) return false;
  *text = project.text;
  return true;
}

bool ImportRecords(const std::string& path, bool record_data_file, int32_t version,
                   std::string* text) {
  BaseMultiple project;
  if (!ImportOldMultipleProject(path, record_data_file, version, project) ||
      project.records.Count() != 1) {
    return false;
  }
  *text = project.records[0];
  return true;
}

bool ImportFormat(const std::string& path, int32_t version, std::string* text) {
  BaseFormat project;
  if (!ImportOldFormatProject(path, version, project)) return false;
  *text = project.rows.GetCell(0, 0)->text;
  return true;
}

const OldHolder kOldHolders[] = {
    {"version-2 Single",
     [](const std::string& text) {
       return OldFile(2, "SINGLE").CountsRange(0, 0, 0, 0, 0, 1, 1, 1).bytes() +
              OldFile::Counted(text);
     },
     [](const std::string& path, std::string* text) { return ImportSingle(path, 2, text); }, 9292},
    {"version-1 Single",
     [](const std::string& text) {
       return OldFile(1, "SINGLE").CountsRange(0, 0, 0, 0, 0, 1, 1, 1).bytes() +
              OldFile::Counted(text);
     },
     [](const std::string& path, std::string* text) { return ImportSingle(path, 1, text); }, 3560},
    {"version-2 Multiple",
     [](const std::string& text) {
       return OldFile(2, "MULTIPLE").RecordsRange(0, 0).bytes() + I32(0) + OldFile::Records({text});
     },
     [](const std::string& path, std::string* text) { return ImportRecords(path, false, 2, text); },
     9288 + 4},
    {"old record data file", [](const std::string& text) { return OldFile::Records({text}); },
     [](const std::string& path, std::string* text) { return ImportRecords(path, true, 2, text); },
     4},
    {"version-2 Format", [](const std::string& text) { return OldFormat(2, text); },
     [](const std::string& path, std::string* text) { return ImportFormat(path, 2, text); },
     9292 + 4 + 24},
    {"version-1 Format", [](const std::string& text) { return OldFormat(1, text); },
     [](const std::string& path, std::string* text) { return ImportFormat(path, 1, text); },
     3560 + 4 + 24},
};

TEST_F(TextCaps, OldFilesImportATextOfTheCapAndRefuseOneMore) {
  // Imported records lose their carriage returns: the text holds none, to compare whole.
  const std::string at_cap = TextOf(kMaxTextBytes, false);
  for (const OldHolder& holder : kOldHolders) {
    SCOPED_TRACE(holder.what);
    const std::string bytes = holder.bytes(at_cap);
    ASSERT_EQ(bytes.substr(holder.length_at, 4), I32(kMaxTextBytes));
    std::string back;
    ASSERT_TRUE(holder.import(Put("cap", bytes), &back));
    EXPECT_TRUE(back == at_cap);

    back = "untouched";
    EXPECT_FALSE(holder.import(Put("over", holder.bytes(at_cap + "x")), &back));
    EXPECT_EQ(back, "untouched");
  }
}

TEST_F(TextCaps, OldFilesThatClaimMoreAreRefusedWithoutTheMemory) {
  // 200 MB lies below what an old file could once be read whole for; 2 GB above.
  for (const int64_t size : {int64_t{200} << 20, kTwoGiB}) {
    for (const OldHolder& holder : kOldHolders) {
      SCOPED_TRACE(std::string(holder.what) + " of " + std::to_string(size));
      const std::string sparse = dir_.File("sparse");
      WriteLengthClaim(sparse, holder.bytes("abc"), holder.length_at, size);
      std::string back = "untouched";
      {
        ScopedAddressSpaceCeiling ceiling(kHeadroom);
        EXPECT_FALSE(holder.import(sparse, &back));
      }
      EXPECT_EQ(back, "untouched");
    }
  }
}

}  // namespace
}  // namespace vellumora::model
