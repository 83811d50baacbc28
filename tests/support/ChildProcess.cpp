/*
 * Runs helper programs for tests. RunProcess forks a child tied to three pipes, feeds it the
 * input, and collects its standard output and error in one poll loop until all three pipes close,
 * then reaps the child. HaveProgram searches PATH, and three functions read folders from
 * environment variables, falling back to ".". SignalWhileWriting starts a child with its output
 * discarded, watches a folder until a name containing ".tmp-" appears, then waits the given delay,
 * sends the signal and reports how the child ended.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace vellumora::testing {
namespace {

std::string EnvOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : fallback;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input) {
  ProcessResult result;
  if (argv.empty()) return result;
  int in_pipe[2], out_pipe[2], err_pipe[2];
  // O_CLOEXEC keeps the parent's pipe ends out of the executed program; the copies dup2 makes on
  // 0, 1 and 2 lose the flag, so the child keeps only those.
  if (pipe2(in_pipe, O_CLOEXEC) != 0) return result;
  if (pipe2(out_pipe, O_CLOEXEC) != 0) return result;
  if (pipe2(err_pipe, O_CLOEXEC) != 0) return result;
  pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // A failed execvp shows up as exit code 127.
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  size_t written = 0;
  // With no input, the child's stdin is closed at once, so it reads end of file immediately.
  if (input.empty()) close(in_pipe[1]);
  bool in_open = !input.empty();
  bool out_open = true, err_open = true;
  char buffer[65536];
  while (out_open || err_open || in_open) {
    pollfd fds[3];
    int n = 0;
    int out_index = -1, err_index = -1, in_index = -1;
    if (out_open) {
      out_index = n;
      fds[n++] = {out_pipe[0], POLLIN, 0};
    }
    if (err_open) {
      err_index = n;
      fds[n++] = {err_pipe[0], POLLIN, 0};
    }
    if (in_open) {
      in_index = n;
      fds[n++] = {in_pipe[1], POLLOUT, 0};
    }
    // Polling all three pipes together means a full stdout or stderr pipe, or a child waiting on
    // stdin, cannot stall the parent while it waits on another pipe; -1 waits with no timeout.
    if (poll(fds, n, -1) < 0) break;
    if (out_index >= 0 && fds[out_index].revents) {
      ssize_t got = read(out_pipe[0], buffer, sizeof buffer);
      // A read of zero bytes means the child closed its end; an error also stops reading that
      // pipe.
      if (got <= 0)
        out_open = false;
      else
        result.out.append(buffer, got);
    }
    if (err_index >= 0 && fds[err_index].revents) {
      ssize_t got = read(err_pipe[0], buffer, sizeof buffer);
      if (got <= 0)
        err_open = false;
      else
        result.err.append(buffer, got);
    }
    if (in_index >= 0 && fds[in_index].revents) {
      ssize_t put = write(in_pipe[1], input.data() + written, input.size() - written);
      // Closing after the last byte gives the child end of file; a failed write also stops the
      // feeding.
      if (put <= 0 || (written += put) == input.size()) {
        close(in_pipe[1]);
        in_open = false;
      }
    }
  }
  close(out_pipe[0]);
  close(err_pipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Only a normal exit sets exit_code; a child ended by a signal leaves it as it was.
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  return result;
}

bool HaveProgram(const std::string& name) {
  // A name with a slash is checked as a path, not searched.
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0;
  std::string path = EnvOr("PATH", "/usr/bin:/bin");
  size_t start = 0;
  // The <= also tries an empty last entry: for "/a::/b" the candidates are "/a/name", "/name" and
  // "/b/name".
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string candidate = path.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

std::string ToolsDir() { return EnvOr("VELLUMORA_TOOLS_DIR", "."); }
std::string ProgramDir() { return EnvOr("VELLUMORA_PROGRAM_DIR", "."); }
std::string SourceDir() { return EnvOr("VELLUMORA_SOURCE_DIR", "."); }

namespace {

// Whether a temporary file lies in the folder or below it; the listing may meet files that go
// while it runs, and then says no this time.
bool HoldsTemporaryFile(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Any listing error ends the walk, and the answer is no.
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().filename().string().find(".tmp-") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

SignalledRun SignalWhileWriting(const std::vector<std::string>& argv, const std::string& folder,
                                int signal_number, std::chrono::microseconds after,
                                const std::vector<int>& ignored) {
  SignalledRun run;
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    const char* null_device = "/dev/null";
    // Discarding output means no unread pipe can block the child.
    if (!freopen(null_device, "w", stdout) || !freopen(null_device, "w", stderr)) _exit(127);
    // Signals set to SIG_IGN stay ignored across exec, so the program starts with them ignored.
    for (int signal_to_ignore : ignored) signal(signal_to_ignore, SIG_IGN);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // execv does not search PATH, so argv[0] must be a path.
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  bool ended = false;
  while (std::chrono::steady_clock::now() < give_up) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;  // before it wrote
      break;
    }
    // A temporary file in the folder is taken as the sign that the child is writing; the folder is
    // checked every 100 microseconds until the 120-second limit.
    if (HoldsTemporaryFile(folder)) {
      std::this_thread::sleep_for(after);
      kill(pid, signal_number);
      run.signalled_while_writing = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  if (!ended) {
    // When time runs out with no temporary file seen, the child is killed; after a signal was
    // sent, the parent waits for the child to end.
    if (!run.signalled_while_writing) kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  run.ended_by_signal = WIFSIGNALED(status);
  run.signal = run.ended_by_signal ? WTERMSIG(status) : 0;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace vellumora::testing
