// The developer utilities write their outputs as the program writes its files, run as programs:
// through a link into the linked file (the link stays), never over a FIFO, a device, a folder
// or a read-only file (exit 1 with the reason), and over names as long as a file system takes.
// They take file names as bytes, from the command line to the system call: an input and an
// output whose names (and folder's name) are not UTF-8 are read and written under exactly those
// names, never under the name a conversion to text makes of them (each byte that is not UTF-8
// turned into U+FFFD), where another file may lie.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "model/BaseSingle.h"
#include "support/BmpFixture.h"
#include "support/ChildProcess.h"
#include "support/SaveNames.h"
#include "support/TempDir.h"

namespace vellumora::render {
namespace {

using vellumora::testing::ProcessResult;
using vellumora::testing::ReadFileBytes;
using vellumora::testing::RunProcess;
using vellumora::testing::SaveNameFixture;
using vellumora::testing::WriteFileBytes;
namespace fs = std::filesystem;

// U+FFFD, what a byte that is not UTF-8 becomes when a name passes through text.
const std::string kReplacement = "\xef\xbf\xbd";

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// The tools, each with an input of its own to read: a project, or a bitmap.
class ToolOutputs : public ::testing::Test {
 protected:
  struct Tool {
    const char* name;
    std::string input;
    std::vector<std::string> after;  // arguments after INPUT OUTPUT
    const char* extension;
    const char* failure;  // what stderr says when the output is refused
    std::string starts;   // how a written output begins
  };

  void SetUp() override {
    model::BaseSingle single;
    single.text = "Tool output";
    const std::string project = inputs_.File("in.vqs");
    ASSERT_TRUE(single.SaveAs(project));
    const std::string bitmap = inputs_.File("in.bmp");
    vellumora::testing::BmpFields fields;
    fields.bit_count = 24;
    WriteFileBytes(bitmap, vellumora::testing::MakeBmp(fields));
    tools_ = {
        {"vqprint", project, {}, ".pdf", "Cannot write the file ", "%PDF-"},
        {"vqresave", project, {}, ".vqs", "cannot write ", std::string("\x04\0\0\0SINGLE", 10)},
        {"pxconvert", bitmap, {"1"}, ".bmp", "can't write ", "BM"},
    };
  }

  static ProcessResult Run(const Tool& tool, const std::string& input, const std::string& output) {
    std::vector<std::string> argv = {vellumora::testing::ToolsDir() + "/" + tool.name, input,
                                     output};
    argv.insert(argv.end(), tool.after.begin(), tool.after.end());
    return RunProcess(argv);
  }

  static bool Starts(const std::string& path, const std::string& bytes) {
    return ReadFileBytes(path).compare(0, bytes.size(), bytes) == 0;
  }

  vellumora::testing::TempDir inputs_;
  std::vector<Tool> tools_;
};

TEST_F(ToolOutputs, AreWrittenWhereTheNameLeads) {
  for (const Tool& tool : tools_) {
    SCOPED_TRACE(tool.name);
    vellumora::testing::TempDir dir;
    vellumora::testing::SaveOverEveryName(
        dir, tool.extension, "old bytes", [&](const SaveNameFixture& name) {
          const ProcessResult result = Run(tool, tool.input, name.Name());
          if (result.exit_code != 0) {
            EXPECT_EQ(result.exit_code, 1) << result.err;
            EXPECT_NE(result.err.find(tool.failure + name.Name()), std::string::npos) << result.err;
            return false;
          }
          EXPECT_TRUE(Starts(name.Real(), tool.starts));
          return true;
        });
  }
}

TEST_F(ToolOutputs, NamesThatAreNotUtf8AreReadAndWrittenAsGiven) {
  vellumora::testing::TempDir dir;
  for (const Tool& tool : tools_) {
    SCOPED_TRACE(tool.name);
    // The folder and the names hold a byte that never starts UTF-8 and a lone lead byte; the
    // names their conversion would make hold a file that must stay as it is.
    const fs::path folder = dir.path() / (std::string(tool.name) + "\xff");
    const fs::path converted = dir.path() / (std::string(tool.name) + kReplacement);
    fs::create_directory(folder);
    fs::create_directory(converted);
    const std::string input = "in\xfe" + std::string(tool.extension);
    const std::string output = "out\xff\xc3" + std::string(tool.extension);
    const std::string converted_output = "out" + kReplacement + kReplacement + tool.extension;
    fs::copy_file(tool.input, folder / input);
    WriteFileBytes((converted / converted_output).string(), "not this one");

    const ProcessResult result = Run(tool, (folder / input).string(), (folder / output).string());
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(Names(folder), (std::set<std::string>{input, output}));
    EXPECT_TRUE(Starts((folder / output).string(), tool.starts));
    EXPECT_EQ(Names(converted), std::set<std::string>{converted_output});
    EXPECT_EQ(ReadFileBytes((converted / converted_output).string()), "not this one");
  }
}

}  // namespace
}  // namespace vellumora::render
