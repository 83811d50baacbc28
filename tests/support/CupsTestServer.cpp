/*
 * Runs a private cupsd for tests and drives it with the CUPS command-line tools and libcups. Start
 * writes cups-files.conf and cupsd.conf into the TempDir, forks cupsd in the foreground and polls
 * its Unix socket until it answers. Only then does it point CUPS_SERVER and libcups at that
 * socket, so a failed start leaves the environment alone. Queue methods shell out to lpadmin and
 * the cups* tools through Run, which records the failure text in error_. The job queries read the
 * job list over libcups, and Stop ends cupsd and restores the previous server setting.
 */
#include "support/CupsTestServer.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "support/ChildProcess.h"

namespace vellumora::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Truncates any older file; the stream's state after the write is false when opening or writing
// failed.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// A successful connect means cupsd is already listening on the path; the probe socket is closed at
// once either way.
bool SocketAnswers(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // At most size-1 bytes are copied, so the zero-initialized last byte always terminates the path.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

}  // namespace

// socket_ is built from folder_, which works only because folder_ is declared before socket_ and
// so is constructed first.
CupsTestServer::CupsTestServer() : socket_((folder_.path() / "cups.sock").string()) {}

CupsTestServer::~CupsTestServer() { Stop(); }

// Returns false so callers can write `return Fail(...)`; the message stays until the next failure.
bool CupsTestServer::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

std::string CupsTestServer::GenericPdfPpd() {
  return "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
}

bool CupsTestServer::WriteConfiguration() {
  const std::filesystem::path& root = folder_.path();
  for (const char* sub : {"spool", "cache", "state", "log", "tmp", "out", "ppd"})
    std::filesystem::create_directories(root / sub);
  // Filters run as lp when cupsd runs as root: they must reach the spool and write temporary
  // files.
  chmod(root.c_str(), 0755);
  // Sticky and writable by all, so filters running as lp can create temporary files there.
  chmod((root / "tmp").c_str(), 01777);
  chmod((root / "out").c_str(), 0755);

  std::string files = "FileDevice Yes\n";
  files += "ServerRoot " + root.string() + "\n";
  files += "RequestRoot " + (root / "spool").string() + "\n";
  files += "CacheDir " + (root / "cache").string() + "\n";
  files += "StateDir " + (root / "state").string() + "\n";
  files += "TempDir " + (root / "tmp").string() + "\n";
  files += "ErrorLog " + (root / "log/error_log").string() + "\n";
  files += "AccessLog " + (root / "log/access_log").string() + "\n";
  files += "PageLog " + (root / "log/page_log").string() + "\n";
  files += "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n";
  // cupsd drops to lp only when run as root and the account exists; otherwise it keeps the test's
  // user.
  if (geteuid() == 0 && getpwnam("lp") != nullptr) files += "User lp\nGroup lp\n";

  // Listening only on the socket path opens no network port.
  std::string server = "Listen " + socket_ + "\n";
  server +=
      "LogLevel info\n"
      "Browsing No\n"
      "WebInterface No\n"
      "DefaultShared No\n"
      "DefaultAuthType None\n"
      // A failing job ends as aborted instead of stopping its queue and waiting forever.
      "ErrorPolicy abort-job\n"
      "PreserveJobHistory Yes\n"
      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
      "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
  // The && skips writing cupsd.conf once cups-files.conf has failed.
  return WriteText(root / "cups-files.conf", files) && WriteText(root / "cupsd.conf", server);
}

bool CupsTestServer::Start() {
  // A second Start while running is a no-op that reports success.
  if (Running()) return true;
  if (!HaveProgram("/usr/sbin/cupsd")) return Fail("cupsd is not installed (/usr/sbin/cupsd)");
  if (!WriteConfiguration()) return Fail("cannot write the cupsd configuration");
  const std::string conf = (folder_.path() / "cupsd.conf").string();
  const std::string files = (folder_.path() / "cups-files.conf").string();
  const std::string output = (folder_.path() / "log/cupsd.out").string();

  // The parent's PID is taken before fork so the child can tell whether the parent died before
  // prctl took effect.
  const pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) return Fail("fork failed");
  if (pid == 0) {
    // Dies with the test process.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent is already gone, no death signal will ever arrive, so the child quits instead
    // of leaving an orphan cupsd.
    if (getppid() != parent) _exit(1);
    // cupsd's stdout and stderr land in log/cupsd.out, which is read back if it exits during
    // start.
    int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
          static_cast<char*>(nullptr));
    // Reached only when execl fails.
    _exit(127);
  }
  pid_ = pid;

  const auto deadline = Clock::now() + std::chrono::seconds(10);
  // Polls every 10 ms for up to 10 s, for example about 1000 tries before giving up.
  while (!SocketAnswers(socket_)) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child was reaped by waitpid, so pid_ is cleared before Fail and a later Stop cannot
      // signal a reused PID.
      pid_ = -1;
      return Fail("cupsd ended at start: " + ReadFileBytes(output) + ErrorLog());
    }
    if (Clock::now() > deadline) {
      Stop();
      return Fail("cupsd does not answer on " + socket_);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  // The old value is kept so Stop can put it back. Setting the environment reaches child tools
  // such as lpadmin, and cupsSetServer reaches libcups in this process.
  const char* previous = std::getenv("CUPS_SERVER");
  had_server_env_ = previous != nullptr;
  previous_server_env_ = previous != nullptr ? previous : "";
  setenv("CUPS_SERVER", socket_.c_str(), 1);
  cupsSetServer(socket_.c_str());
  return true;
}

void CupsTestServer::Stop() {
  if (!Running()) return;
  // SIGTERM first lets cupsd shut down in an orderly way; SIGKILL follows after 5 s.
  kill(pid_, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
  // Restores whatever CUPS_SERVER held before Start, or removes it and resets libcups to its
  // default.
  if (had_server_env_) {
    setenv("CUPS_SERVER", previous_server_env_.c_str(), 1);
    cupsSetServer(previous_server_env_.c_str());
  } else {
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
  }
}

std::string CupsTestServer::ErrorLog() const {
  return ReadFileBytes((folder_.path() / "log/error_log").string());
}

bool CupsTestServer::Run(const std::vector<std::string>& argv) {
  if (!Running()) return Fail("the CUPS server is not running");
  // A program that cannot be started has exit_code -1, so it counts as a failure too.
  ProcessResult result = RunProcess(argv);
  // The message carries stderr, then stdout.
  if (result.exit_code != 0) return Fail(argv[0] + " failed: " + result.err + result.out);
  return true;
}

std::string CupsTestServer::AddFileQueue(const std::string& name, const std::string& location,
                                         const std::string& ppd) {
  const std::string output = (folder_.path() / "out" / (name + ".pdf")).string();
  // -E enables the queue and makes it accept jobs.
  if (!Run({"/usr/sbin/lpadmin", "-p", name, "-E", "-v", "file://" + output, "-L", location, "-P",
            ppd}))
    return {};
  return output;
}

bool CupsTestServer::SetQueueLocation(const std::string& name, const std::string& location) {
  return Run({"/usr/sbin/lpadmin", "-p", name, "-L", location});
}

bool CupsTestServer::SetDefaultQueue(const std::string& name) {
  return Run({"/usr/sbin/lpadmin", "-d", name});
}

bool CupsTestServer::DeleteQueue(const std::string& name) {
  return Run({"/usr/sbin/lpadmin", "-x", name});
}

bool CupsTestServer::DisableQueue(const std::string& name) {
  return Run({"/usr/sbin/cupsdisable", name});
}

bool CupsTestServer::EnableQueue(const std::string& name) {
  return Run({"/usr/sbin/cupsenable", name});
}

bool CupsTestServer::RejectQueue(const std::string& name) {
  return Run({"/usr/sbin/cupsreject", name});
}

bool CupsTestServer::AcceptQueue(const std::string& name) {
  return Run({"/usr/sbin/cupsaccept", name});
}

int CupsTestServer::JobCount() {
  cups_job_t* jobs = nullptr;
  // CUPS_WHICHJOBS_ALL counts ended jobs too, which stay listed because of PreserveJobHistory.
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(count, jobs);
  return count;
}

int CupsTestServer::WaitForJob(int job_id, int timeout_ms) {
  // Polls every 20 ms. A job seen as pending (3), then processing (5), then completed (9) returns
  // 9 on the first poll that sees it completed.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  int state = -1;
  for (;;) {
    cups_job_t* jobs = nullptr;
    int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    state = -1;
    for (int i = 0; i < count; ++i)
      if (jobs[i].id == job_id) state = jobs[i].state;
    cupsFreeJobs(count, jobs);
    // An unknown job (-1) returns at once rather than waiting out the time-out.
    if (state < 0 || IsFinalJobState(state) || Clock::now() > deadline) return state;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace vellumora::testing
