#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace vellumora::testing {
namespace {

// The program must come up and keep running its event loop until it is told to stop.
TEST(AppStartup, RunsUntilStopped) {
  TempDir home;
  std::string runtime = home.path().string();
  ProcessResult result = RunProcess({"env", "QT_QPA_PLATFORM=offscreen", "HOME=" + runtime,
                                     "XDG_RUNTIME_DIR=" + runtime, "timeout", "2",
                                     ProgramDir() + "/vellumora"});
  EXPECT_EQ(result.exit_code, 124) << result.err;  // still running when timeout stopped it
}

}  // namespace
}  // namespace vellumora::testing
