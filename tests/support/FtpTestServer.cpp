/*
 * Starts tests/support/ftp_server.py under python3 with posix_spawn, building its arguments from
 * Options. The constructor then reads the port from the first line the script prints on stdout.
 * Any failure leaves pid_ at -1 and port_ at 0. The destructor sends SIGTERM and reaps the server.
 */
#include "support/FtpTestServer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "support/ChildProcess.h"

// The child inherits this process's environment.
extern char** environ;

namespace vellumora::testing {

FtpTestServer::FtpTestServer(const std::string& root, const Options& options) {
  std::vector<std::string> argv = {"/usr/bin/python3",
                                   SourceDir() + "/tests/support/ftp_server.py",
                                   root,
                                   "--user",
                                   options.user,
                                   "--password",
                                   options.password,
                                   "--throttle",
                                   std::to_string(options.throttle)};
  for (const std::string& line : options.extra_lines) {
    argv.push_back("--extra-line");
    argv.push_back(line);
  }
  // Each misbehaviour flag is passed only when its option is non-empty.
  const std::pair<const char*, const std::string*> lies[] = {
      {"--stall", &options.stall},
      {"--trickle", &options.trickle},
      {"--endless", &options.endless},
      {"--endless-tree", &options.endless_tree}};
  for (const auto& [flag, value] : lies) {
    if (value->empty()) continue;
    argv.push_back(flag);
    argv.push_back(*value);
  }
  std::vector<char*> raw;
  // The pointers refer into argv's strings, which outlive posix_spawn; the list ends with nullptr,
  // as execve requires.
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdout becomes the pipe's write end, and the child closes its copy of the read
  // end.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const int spawned = posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    pid_ = -1;
    ::close(out[0]);
    return;
  }
  std::string line;
  char c = 0;
  while (::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
  ::close(out[0]);
  // "2121" gives 2121; an empty or non-numeric line gives 0, which Port() reports as a failed
  // start.
  port_ = std::atoi(line.c_str());
}

// The blocking waitpid reaps the server so no zombie outlives the test.
FtpTestServer::~FtpTestServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

}  // namespace vellumora::testing
