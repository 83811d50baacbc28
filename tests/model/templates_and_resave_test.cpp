// The new-project templates the build writes into the program folder, and the vqresave
// developer utility run as a program on old and current files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ClaimingFiles.h"
#include "HugeRecordLists.h"
#include "LegacyFixture.h"
#include "RecordBytes.h"
#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "util/FixedText.h"

namespace vellumora::model {
namespace {

using namespace testing;  // NOLINT: the byte helpers
using vellumora::testing::ProcessResult;
using vellumora::testing::ReadFileBytes;
using vellumora::testing::RunProcess;
using vellumora::testing::TempDir;
using vellumora::testing::WriteFileBytes;

std::string Template(const std::string& name) {
  // Paths are built under bin/files in ProgramDir(), where the templates the tests open are
  // expected to be.
  return vellumora::testing::ProgramDir() + "/bin/files/" + name;
}

TEST(Templates, OpenAsCurrentProjectsOfTheirKind) {
  int32_t version = 0;
  BaseSingle single;
  // Open reports the file's version through the pointer; 4 means the template is stored in the
  // current layout rather than imported from an older one.
  ASSERT_TRUE(single.Open(Template("default.vqs"), &version, nullptr));
  EXPECT_EQ(version, 4);
  EXPECT_EQ(single.text.substr(0, 5), "From:");
  // file_name is a fixed-size byte array, so it is compared through FixedTextView, which gives its
  // text as a view.
  EXPECT_EQ(util::FixedTextView(single.common.images[1].file_name), "library\\single1.bmp");
  EXPECT_EQ(single.common.images[1].tile_column, 1);

  BaseMultiple multiple;
  // The false opens a full project rather than records only, and the records_only flag read back
  // stays false.
  ASSERT_TRUE(multiple.Open(Template("default.vqm"), false, &version, nullptr));
  EXPECT_EQ(version, 4);
  EXPECT_EQ(multiple.records.Count(), 3);
  EXPECT_EQ(multiple.current_record, 0);
  EXPECT_FALSE(multiple.records_only);
  EXPECT_EQ(util::FixedTextView(multiple.common.images[0].file_name), "library\\multiple0.bmp");

  BaseFormat format;
  ASSERT_TRUE(format.Open(Template("default.vqf"), &version, nullptr));
  EXPECT_EQ(version, 4);
  // The format template must have rows and no invalid cell, so a project made from it starts
  // usable.
  EXPECT_GT(format.rows.RowCount(), 0);
  EXPECT_FALSE(format.rows.HasInvalidCell());
  EXPECT_EQ(util::FixedTextView(format.common.images[0].file_name), "library\\format0.bmp");

  // Nothing is in use until the page says so.
  for (const Base* project :
       {static_cast<const Base*>(&single), static_cast<const Base*>(&multiple),
        static_cast<const Base*>(&format)}) {
    // All three kinds hold common through Base, so one loop checks border, background and the four
    // images of each.
    EXPECT_EQ(project->common.border.used, 0);
    EXPECT_EQ(project->common.bkgnd.used, 0);
    for (const Image& image : project->common.images) EXPECT_EQ(image.used, 0);
  }
}

class Resave : public ::testing::Test {
 protected:
  ProcessResult Run(const std::vector<std::string>& arguments) {
    // The vqresave program is found in ToolsDir and runs as a child process with the given
    // arguments after its path.
    std::vector<std::string> argv = {vellumora::testing::ToolsDir() + "/vqresave"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProcess(argv);
  }
  std::string Put(const std::string& name, const std::string& bytes) {
    // The bytes are written under dir_ and the full path is returned, so a file can be made inside
    // an argument list.
    WriteFileBytes(dir_.File(name), bytes);
    return dir_.File(name);
  }
  TempDir dir_;
};

TEST_F(Resave, OldVersionsBecomeCurrentFiles) {
  OldFile single(2, "SINGLE");
  // The 12 given here as the last count must come back from the resaved file as trace.label_count.
  single.CountsRange(0, 0, 0, 0, 2, 1, 2, 12).Append(OldFile::Counted("old label"));
  OldFile format(1, "FORMAT");
  format.CountsRange(0, 0, 0, 0, 0, 1, 1, 1).Append(I32(1));
  for (int i = 0; i < 5; ++i) format.Append(OldFile::Cell(4, 0, 3.0, 0, 0, "5~5=2"));
  OldFile multiple(2, "MULTIPLE");
  multiple.RecordsRange(0, 0).Append(I32(0) + OldFile::Records({"r1", "r2"}));

  // All three runs write the same out file, each replacing the last one before it is opened.
  const std::string out = dir_.File("out");
  int32_t version = 0;
  ASSERT_EQ(Run({Put("a.vqs", single.bytes()), out}).exit_code, 0);
  BaseSingle s;
  ASSERT_TRUE(s.Open(out, &version, nullptr));
  EXPECT_EQ(version, 4);
  EXPECT_EQ(s.text, "old label");
  EXPECT_EQ(s.trace.label_count, 12);

  ASSERT_EQ(Run({Put("b.vqf", format.bytes()), out}).exit_code, 0);
  BaseFormat f;
  ASSERT_TRUE(f.Open(out, &version, nullptr));
  EXPECT_EQ(f.rows.GetCell(0, 2)->text, "5~5=2");

  ASSERT_EQ(Run({Put("c.vqm", multiple.bytes()), out}).exit_code, 0);
  BaseMultiple m;
  ASSERT_TRUE(m.Open(out, false, &version, nullptr));
  EXPECT_EQ(m.records.Count(), 2);
}

TEST_F(Resave, Version3GrowsByTheWiderBorderPoints) {
  BaseMultiple project;
  project.records.Append("record");
  project.current_record = 0;
  ASSERT_TRUE(project.SaveAs(dir_.File("v4.vqm")));
  std::string current = ReadFileBytes(dir_.File("v4.vqm"));
  // This file's border record starts at 846 and its points 109 bytes further on; the 4096 current
  // point bytes are replaced by 2048 version-3 bytes, all zero like the saved project's points.
  std::string old =
      current.substr(0, 846 + 109) + std::string(2048, '\0') + current.substr(846 + 109 + 4096);
  // The first four bytes hold the file's version, here set to 3.
  old.replace(0, 4, I32(3));
  ProcessResult result = Run({Put("v3.vqm", old), dir_.File("again.vqm")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Zero bytes widen to zero points, so the resaved file must equal the version-4 save byte for
  // byte.
  EXPECT_TRUE(ReadFileBytes(dir_.File("again.vqm")) == current);
  EXPECT_EQ(current.size(), old.size() + 2048);
}

TEST_F(Resave, RecordDataFiles) {
  // A count of 2 and two counted texts, the first ending in CR LF; with the upper-case .VQMD
  // extension the file still comes back unchanged.
  const std::string data = I32(2) + OldFile::Counted("one\r\n") + OldFile::Counted("two");
  ProcessResult result = Run({Put("list.VQMD", data), dir_.File("out.vqmd")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(ReadFileBytes(dir_.File("out.vqmd")), data);  // read and written as they stand
}

TEST_F(Resave, FailuresSayWhyAndExitWithOne) {
  BaseSingle project;
  ASSERT_TRUE(project.SaveAs(dir_.File("good.vqs")));
  std::string good = ReadFileBytes(dir_.File("good.vqs"));
  std::string version7 = good;
  version7.replace(0, 4, I32(7));
  std::string other_kind = good;
  // The 20-byte kind tag follows the version at offset 4, and LABELS is no project kind.
  other_kind.replace(4, 20, Text("LABELS", 20));
  const std::string read_only = Put("read-only.vqs", good);
  // Only the owner may read the file, so writing over it fails.
  std::filesystem::permissions(read_only, std::filesystem::perms::owner_read);
  const std::string no_folder = dir_.File("no/folder/out.vqs");
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  // Each case pairs arguments with text the error output must contain; fewer than two paths give
  // the usage message.
  const Case cases[] = {
      {{}, "usage"},
      {{dir_.File("good.vqs")}, "usage"},
      {{dir_.File("missing.vqs"), dir_.File("out")}, "cannot read"},
      {{Put("v7.vqs", version7), dir_.File("out")}, "version 7"},
      {{Put("kind.vqs", other_kind), dir_.File("out")}, "not a project file"},
      {{Put("cut.vqs", good.substr(0, 5000)), dir_.File("out")}, "cannot read"},
      {{Put("bad.vqmd", I32(-1)), dir_.File("out")}, "record data file"},
      // Every failed write gives its reason.
      {{dir_.File("good.vqs"), no_folder},
       "vqresave: cannot write " + no_folder + ": No such file or directory\n"},
      {{dir_.File("good.vqs"), read_only},
       "vqresave: cannot write " + read_only + ": the file is read-only\n"},
      {{Put("list.vqmd", I32(1) + OldFile::Counted("one")), dir_.File("no/list.vqmd")},
       "vqresave: cannot write " + dir_.File("no/list.vqmd") + ": No such file or directory\n"},
  };
  for (const Case& c : cases) {
    ProcessResult result = Run(c.arguments);
    EXPECT_EQ(result.exit_code, 1) << c.says;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
  }
  // No failure may leave an out file behind, not even a partial one.
  EXPECT_FALSE(std::filesystem::exists(dir_.File("out")));
}

TEST_F(Resave, AFileThatClaimsTwoGigabytesIsRefusedAtOnce) {
  // Run with far less memory than the files claim, the tool must refuse them, not fail on it.
  if (!vellumora::testing::HaveProgram("prlimit")) GTEST_SKIP() << "no prlimit";
  const std::vector<ClaimingFile> files = WriteClaimingFiles(dir_);
  // Four files are made, and file.record_data decides which message is expected.
  ASSERT_EQ(files.size(), 4u);
  for (const ClaimingFile& file : files) {
    ProcessResult result =
        RunProcess({"prlimit", "--as=" + std::to_string(512 << 20),
                    vellumora::testing::ToolsDir() + "/vqresave", file.path, dir_.File("out")});
    EXPECT_EQ(result.exit_code, 1) << file.path << result.err;
    EXPECT_NE(
        result.err.find(file.record_data ? "cannot read the record data file" : "cannot read"),
        std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.File("out")));
  }
}

TEST_F(Resave, AHugeRecordListIsRefusedAtOnce) {
  // Lists beyond what a save could write, or beyond the memory the tool may take, in every file
  // the tool opens: refused with the reason, never a crash.
  if (!vellumora::testing::HaveProgram("prlimit")) GTEST_SKIP() << "no prlimit";
  const std::vector<HugeListFile> files = WriteHugeListFiles(
      dir_,
      {ListHolder::kProject, ListHolder::kRecordData, ListHolder::kVersion2, ListHolder::kVersion1},
      {HugeList::kBeyondTheWriter, HugeList::kEmptyRecords, HugeList::kLargeButValid});
  // Four holders by three list kinds give twelve files, each to be refused with exit code 1 and no
  // output file.
  ASSERT_EQ(files.size(), 12u);
  for (const HugeListFile& file : files) {
    ProcessResult result =
        RunProcess({"prlimit", "--as=" + std::to_string(512 << 20),
                    vellumora::testing::ToolsDir() + "/vqresave", file.path, dir_.File("out")});
    EXPECT_EQ(result.exit_code, 1) << file.what << ": " << result.err;
    EXPECT_NE(
        result.err.find(file.holder == ListHolder::kRecordData ? "cannot read the record data file"
                                                               : "cannot read"),
        std::string::npos)
        << file.what << ": " << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.File("out")));
  }
}

}  // namespace
}  // namespace vellumora::model
