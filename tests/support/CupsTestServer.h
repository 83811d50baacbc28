#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace vellumora::testing {

// A private CUPS server for tests that print: `cupsd -f` run from a fresh ServerRoot in a
// temporary folder (FileDevice Yes, listening only on a socket in that folder, nothing shared
// or browsed), with queues that print into files through cups-filters' generic PDF driver.
//
// While it runs, CUPS_SERVER names its socket: in this process's environment (so child
// programs such as lpadmin and lp reach it), and in libcups on the calling thread. Stop() (or
// the destructor) stops its own cupsd by its PID and puts CUPS_SERVER back. The cupsd also
// dies with the test process, so a crashed test leaves no server behind.
//
//   CupsTestServer cups;
//   ASSERT_TRUE(cups.Start()) << cups.LastError();
//   std::string pdf = cups.AddFileQueue("labels", "Room 3");   // the file the queue writes
//   ... print a job to "labels", then:
//   EXPECT_EQ(cups.WaitForJob(job_id), CupsTestServer::kJobCompleted) << cups.ErrorLog();
//
// A job's outcome is judged by its job-state (a completed job may still carry reasons).
// Disabled (paused) queues still accept jobs and hold them; rejecting queues refuse them.
class CupsTestServer {
 public:
  // Job states as IPP numbers them.
  static constexpr int kJobPending = 3;
  static constexpr int kJobHeld = 4;
  static constexpr int kJobProcessing = 5;
  static constexpr int kJobStopped = 6;
  static constexpr int kJobCanceled = 7;
  static constexpr int kJobAborted = 8;
  static constexpr int kJobCompleted = 9;

  CupsTestServer();
  ~CupsTestServer();
  CupsTestServer(const CupsTestServer&) = delete;
  CupsTestServer& operator=(const CupsTestServer&) = delete;

  // Writes the configuration, starts cupsd and waits until it answers on its socket. False
  // (see LastError()) when cupsd is missing, exits or does not answer within a few seconds.
  bool Start();
  // Stops the server (SIGTERM, then SIGKILL if it lingers) and restores CUPS_SERVER.
  void Stop();
  bool Running() const { return pid_ > 0; }

  const std::string& SocketPath() const { return socket_; }
  const std::filesystem::path& Folder() const { return folder_.path(); }
  // cupsd's error log (what filters and the scheduler said), for failure messages.
  std::string ErrorLog() const;
  const std::string& LastError() const { return error_; }

  // The PPD of cups-filters' generic PDF printer. A queue needs a driver: a raw queue writes
  // nothing to a file device.
  static std::string GenericPdfPpd();

  // Adds an enabled queue that accepts jobs and writes each job's output to a file of its own
  // below Folder(), which it answers; empty on failure. The file holds the last job's PDF,
  // wrapped in PJL by the generic driver (pdfinfo, pdftotext and pdftoppm read it as it is).
  std::string AddFileQueue(const std::string& name, const std::string& location = {},
                           const std::string& ppd = GenericPdfPpd());
  bool SetQueueLocation(const std::string& name, const std::string& location);
  bool SetDefaultQueue(const std::string& name);
  bool DeleteQueue(const std::string& name);
  // cupsdisable / cupsenable: a disabled queue is stopped with the reason "paused".
  bool DisableQueue(const std::string& name);
  bool EnableQueue(const std::string& name);
  // cupsreject / cupsaccept.
  bool RejectQueue(const std::string& name);
  bool AcceptQueue(const std::string& name);

  // Waits until the job has ended (canceled, aborted or completed) and answers its state; after
  // the time-out, the state it was last seen in; -1 when the server does not know the job.
  int WaitForJob(int job_id, int timeout_ms = 20000);
  static bool IsFinalJobState(int state) { return state >= kJobCanceled; }
  // How many jobs the server knows, ended or not.
  static int JobCount();

 private:
  bool WriteConfiguration();
  bool Run(const std::vector<std::string>& argv);
  bool Fail(std::string message);

  TempDir folder_;
  std::string socket_;
  int pid_ = -1;
  bool had_server_env_ = false;
  std::string previous_server_env_;
  std::string error_;
};

}  // namespace vellumora::testing
