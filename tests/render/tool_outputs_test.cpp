// The developer utilities write their outputs as the program writes its files, run as programs:
// through a link into the linked file (the link stays), never over a FIFO, a device, a folder
// or a read-only file (exit 1 with the reason), and over names as long as a file system takes.

#include <gtest/gtest.h>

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

TEST(ToolOutputs, AreWrittenWhereTheNameLeads) {
  vellumora::testing::TempDir inputs;
  model::BaseSingle single;
  single.text = "Tool output";
  const std::string project = inputs.File("in.vqs");
  ASSERT_TRUE(single.SaveAs(project));
  const std::string bitmap = inputs.File("in.bmp");
  vellumora::testing::BmpFields fields;
  fields.bit_count = 24;
  vellumora::testing::WriteFileBytes(bitmap, vellumora::testing::MakeBmp(fields));

  struct Tool {
    const char* name;
    std::vector<std::string> arguments;  // the output's name goes at {}
    const char* extension;
    const char* failure;  // what stderr says when the output is refused
    std::string starts;   // how a written output begins
  };
  const Tool tools[] = {
      {"vqprint", {project, "{}"}, ".pdf", "Cannot write the file ", "%PDF-"},
      {"vqresave", {project, "{}"}, ".vqs", "cannot write ", std::string("\x04\0\0\0SINGLE", 10)},
      {"pxconvert", {bitmap, "{}", "1"}, ".bmp", "can't write ", "BM"},
  };
  for (const Tool& tool : tools) {
    SCOPED_TRACE(tool.name);
    vellumora::testing::TempDir dir;
    vellumora::testing::SaveOverEveryName(
        dir, tool.extension, "old bytes", [&](const SaveNameFixture& name) {
          std::vector<std::string> argv = {vellumora::testing::ToolsDir() + "/" + tool.name};
          for (const std::string& argument : tool.arguments) {
            argv.push_back(argument == "{}" ? name.Name() : argument);
          }
          const ProcessResult result = RunProcess(argv);
          if (result.exit_code != 0) {
            EXPECT_EQ(result.exit_code, 1) << result.err;
            EXPECT_NE(result.err.find(tool.failure + name.Name()), std::string::npos) << result.err;
            return false;
          }
          EXPECT_EQ(ReadFileBytes(name.Real()).compare(0, tool.starts.size(), tool.starts), 0);
          return true;
        });
  }
}

}  // namespace
}  // namespace vellumora::render
