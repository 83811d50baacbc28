// The developer utilities stopped by a signal while they write a large output (a PDF of
// thousands of labels, a project of a hundred megabytes, a print document for a queue): the
// signal ends them as it would have, and their temporary file beside the target, or the folder
// they print from, goes with them. Nothing is left but the input. A signal that was ignored
// when they started (nohup, a shell's background job) stays ignored: the run goes on to the end.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "model/BaseMultiple.h"
#include "support/ChildProcess.h"
#include "support/CupsTestServer.h"
#include "support/ScopedTemporaryFolder.h"
#include "support/TempDir.h"

namespace vellumora::render {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

using testing::SignalledRun;
using testing::SignalWhileWriting;

std::vector<std::string> ToolRun(const std::string& tool, const vellumora::testing::TempDir& dir,
                                 const std::string& input, const std::string& output) {
  return {vellumora::testing::ToolsDir() + "/" + tool, dir.File(input), dir.File(output)};
}

// Runs the tool on the input in the folder once for each signal, stopping it while it writes the
// output: each time the signal ends it, and the input is all that is left. Then once for each
// signal ignored from the start, sent all the same: the run ends well with its output.
void ExpectStoppedCleanly(const std::string& tool, const vellumora::testing::TempDir& dir,
                          const std::string& input, const std::string& output) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    const SignalledRun run =
        SignalWhileWriting(ToolRun(tool, dir, input, output), dir.path(), signal_number);
    ASSERT_TRUE(run.signalled_while_writing);
    EXPECT_TRUE(run.ended_by_signal);
    EXPECT_EQ(run.signal, signal_number);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{input});
  }
  for (int signal_number : {SIGHUP, SIGINT}) {
    SCOPED_TRACE("ignored " + std::to_string(signal_number));
    const SignalledRun run = SignalWhileWriting(ToolRun(tool, dir, input, output), dir.path(),
                                                signal_number, {}, {signal_number});
    ASSERT_TRUE(run.signalled_while_writing);
    EXPECT_FALSE(run.ended_by_signal) << run.signal;
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{input, output}));
    fs::remove(dir.File(output));
  }
}

// 30,000 labels on 1,364 pages: a second or so of writing.
void WriteLongList(const std::string& path) {
  model::BaseMultiple project;
  for (int i = 0; i < 30000; ++i) project.records.Append("Record " + std::to_string(i));
  ASSERT_TRUE(project.SaveAs(path));
}

TEST(ToolInterrupt, VqPrintLeavesNoTemporaryFile) {
  vellumora::testing::TempDir dir;
  WriteLongList(dir.File("labels.vqm"));
  ExpectStoppedCleanly("vqprint", dir, "labels.vqm", "labels.pdf");
}

TEST(ToolInterrupt, VqResaveLeavesNoTemporaryFile) {
  vellumora::testing::TempDir dir;
  {
    // 120 MB of records.
    model::BaseMultiple project;
    const std::string text(100000, 'x');
    for (int i = 0; i < 1200; ++i) project.records.Append(text);
    ASSERT_TRUE(project.SaveAs(dir.File("large.vqm")));
  }
  ExpectStoppedCleanly("vqresave", dir, "large.vqm", "again.vqm");
}

// To a queue, the document is written in a folder of the temporary folder before it is sent: a
// signal takes that folder with it, and nothing reaches the queue.
TEST(ToolInterrupt, VqPrintToAQueueLeavesNoPrintFolder) {
  vellumora::testing::TempDir dir;
  WriteLongList(dir.File("labels.vqm"));
  vellumora::testing::CupsTestServer cups;
  ASSERT_TRUE(cups.Start()) << cups.LastError();
  ASSERT_FALSE(cups.AddFileQueue("labels").empty()) << cups.LastError();
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    vellumora::testing::ScopedTemporaryFolder temporary;
    const char* folder = std::getenv("TMPDIR");
    ASSERT_NE(folder, nullptr);
    const SignalledRun run = SignalWhileWriting(
        {vellumora::testing::ToolsDir() + "/vqprint", dir.File("labels.vqm"), "--queue", "labels"},
        folder, signal_number);
    ASSERT_TRUE(run.signalled_while_writing);
    EXPECT_TRUE(run.ended_by_signal);
    EXPECT_EQ(run.signal, signal_number);
    EXPECT_TRUE(temporary.Empty());
    EXPECT_EQ(cups.JobCount(), 0);
  }
}

}  // namespace
}  // namespace vellumora::render
