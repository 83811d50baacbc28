#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/ChildProcess.h"
#include "support/CupsTestServer.h"
#include "support/TempDir.h"

// The private CUPS server that the printing tests print through: queues print files, jobs are
// followed to their end, and paused or rejecting queues behave as on a real machine.
namespace vellumora::testing {
namespace {

// A one-page PDF made by the installed tools (no PDF of ours is involved here).
std::string MakeInputFile(const TempDir& dir) {
  std::string text = dir.File("input.txt");
  WriteFileBytes(text, "Vellumora test page\n");
  return text;
}

// "Request id is NAME-12 (1 file(s))" -> 12.
int JobIdOf(const std::string& lp_output) {
  size_t dash = lp_output.find('-');
  return dash == std::string::npos ? -1 : std::atoi(lp_output.c_str() + dash + 1);
}

class CupsServer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(cups_.Start()) << cups_.LastError(); }

  CupsTestServer cups_;
  TempDir dir_;
};

TEST_F(CupsServer, PointsClientsAtItsSocketAndRestoresTheEnvironmentWhenStopped) {
  const char* before = std::getenv("CUPS_SERVER");
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(std::string(before), cups_.SocketPath());
  ProcessResult status = RunProcess({"lpstat", "-r"});
  EXPECT_NE(status.out.find("scheduler is running"), std::string::npos) << status.out;

  {
    CupsTestServer second;
    ASSERT_TRUE(second.Start()) << second.LastError();
    EXPECT_EQ(std::string(std::getenv("CUPS_SERVER")), second.SocketPath());
  }
  EXPECT_EQ(std::string(std::getenv("CUPS_SERVER")), cups_.SocketPath());
}

TEST_F(CupsServer, FileQueuePrintsAJobIntoItsFile) {
  std::string output = cups_.AddFileQueue("labels", "Room 3");
  ASSERT_FALSE(output.empty()) << cups_.LastError();
  ProcessResult lp = RunProcess({"lp", "-d", "labels", MakeInputFile(dir_)});
  ASSERT_EQ(lp.exit_code, 0) << lp.err;
  int job = JobIdOf(lp.out);
  ASSERT_GT(job, 0) << lp.out;
  EXPECT_EQ(cups_.WaitForJob(job), CupsTestServer::kJobCompleted) << cups_.ErrorLog();
  // The generic PDF driver wraps the PDF in PJL; poppler's tools read it as it is.
  EXPECT_NE(ReadFileBytes(output).find("%PDF-"), std::string::npos);
  ProcessResult info = RunProcess({"pdfinfo", output});
  EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out << info.err;
  EXPECT_EQ(cups_.WaitForJob(job + 100, 100), -1);
}

TEST_F(CupsServer, DisabledQueueHoldsJobsAndRejectingQueueRefusesThem) {
  ASSERT_FALSE(cups_.AddFileQueue("paused").empty()) << cups_.LastError();
  ASSERT_TRUE(cups_.DisableQueue("paused")) << cups_.LastError();
  ProcessResult lp = RunProcess({"lp", "-d", "paused", MakeInputFile(dir_)});
  ASSERT_EQ(lp.exit_code, 0) << lp.err;
  int job = JobIdOf(lp.out);
  EXPECT_EQ(cups_.WaitForJob(job, 300), CupsTestServer::kJobPending);
  ASSERT_TRUE(cups_.EnableQueue("paused")) << cups_.LastError();
  EXPECT_EQ(cups_.WaitForJob(job), CupsTestServer::kJobCompleted) << cups_.ErrorLog();

  ASSERT_FALSE(cups_.AddFileQueue("closed").empty()) << cups_.LastError();
  ASSERT_TRUE(cups_.RejectQueue("closed")) << cups_.LastError();
  EXPECT_NE(RunProcess({"lp", "-d", "closed", MakeInputFile(dir_)}).exit_code, 0);
  ASSERT_TRUE(cups_.AcceptQueue("closed")) << cups_.LastError();
  EXPECT_EQ(RunProcess({"lp", "-d", "closed", MakeInputFile(dir_)}).exit_code, 0);
}

TEST_F(CupsServer, AQueueOperationOnAMissingQueueFailsWithTheToolsWords) {
  EXPECT_FALSE(cups_.DisableQueue("nothing"));
  EXPECT_NE(cups_.LastError().find("cupsdisable"), std::string::npos) << cups_.LastError();
  cups_.Stop();
  EXPECT_FALSE(cups_.Running());
  EXPECT_TRUE(cups_.AddFileQueue("late").empty());
}

}  // namespace
}  // namespace vellumora::testing
