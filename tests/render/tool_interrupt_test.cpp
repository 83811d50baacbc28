// The developer utilities stopped by a signal while they write a large output (a PDF of
// thousands of labels, a project of a hundred megabytes): the signal ends them as it would have,
// and their temporary file beside the target goes with them. Nothing is left but the input.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "model/BaseMultiple.h"
#include "support/ChildProcess.h"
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

bool HoldsTemporaryFile(const fs::path& folder) {
  for (const std::string& name : Names(folder))
    if (name.find(".tmp-") != std::string::npos) return true;
  return false;
}

// How a run stopped by a signal ended.
struct StoppedRun {
  bool signalled_while_writing = false;  // the signal went while the temporary file was there
  bool ended_by_signal = false;
  int signal = 0;
};

// Starts the tool, waits for its temporary file to show in the folder and sends the signal then.
StoppedRun StopWhileWriting(const std::vector<std::string>& argv, const fs::path& folder,
                            int signal_number) {
  StoppedRun run;
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    const char* null_device = "/dev/null";
    if (!freopen(null_device, "w", stdout) || !freopen(null_device, "w", stderr)) _exit(127);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < give_up) {
    if (waitpid(pid, &status, WNOHANG) == pid) return run;  // ended before it wrote
    if (HoldsTemporaryFile(folder)) {
      kill(pid, signal_number);
      run.signalled_while_writing = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!run.signalled_while_writing) kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  run.ended_by_signal = WIFSIGNALED(status);
  run.signal = run.ended_by_signal ? WTERMSIG(status) : 0;
  return run;
}

// Runs the tool on the input in the folder once for each signal, stopping it while it writes the
// output: each time the signal ends it, and the input is all that is left.
void ExpectStoppedCleanly(const std::string& tool, const vellumora::testing::TempDir& dir,
                          const std::string& input, const std::string& output) {
  for (int signal_number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal_number);
    const StoppedRun run = StopWhileWriting(
        {vellumora::testing::ToolsDir() + "/" + tool, dir.File(input), dir.File(output)},
        dir.path(), signal_number);
    ASSERT_TRUE(run.signalled_while_writing);
    EXPECT_TRUE(run.ended_by_signal);
    EXPECT_EQ(run.signal, signal_number);
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{input});
  }
}

TEST(ToolInterrupt, VqPrintLeavesNoTemporaryFile) {
  vellumora::testing::TempDir dir;
  // 30,000 labels on 1,364 pages: a second or so of writing.
  model::BaseMultiple project;
  for (int i = 0; i < 30000; ++i) project.records.Append("Record " + std::to_string(i));
  ASSERT_TRUE(project.SaveAs(dir.File("labels.vqm")));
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

}  // namespace
}  // namespace vellumora::render
