// Runs vqprint as a child of the benchmark, so its time and peak memory are its own.
#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace vellumora::bench {

struct VqprintRun {
  bool printed = false;  // exited with 0
  double seconds = 0;
  double peak_mb = 0;  // peak resident memory
};

// vqprint with these arguments; with limits above 0, the child gets at most that much address
// space and processor time (a run over them fails instead of taking the machine). `program`
// names another build's vqprint, to measure it on the same projects.
inline VqprintRun RunVqprint(std::vector<std::string> args, rlim_t memory_limit = 0,
                             rlim_t seconds_limit = 0, std::string program = VQPRINT_PATH) {
  args.insert(args.begin(), std::move(program));
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // The limits are set in this process around the spawn only, so the child alone keeps them.
  rlimit memory_before{}, cpu_before{};
  getrlimit(RLIMIT_AS, &memory_before);
  getrlimit(RLIMIT_CPU, &cpu_before);
  if (memory_limit > 0) {
    const rlimit memory{memory_limit, memory_before.rlim_max};
    setrlimit(RLIMIT_AS, &memory);
  }
  if (seconds_limit > 0) {
    const rlimit cpu{seconds_limit, cpu_before.rlim_max};
    setrlimit(RLIMIT_CPU, &cpu);
  }
  VqprintRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  setrlimit(RLIMIT_AS, &memory_before);
  setrlimit(RLIMIT_CPU, &cpu_before);
  if (spawned != 0) return run;
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peak_mb = usage.ru_maxrss / 1024.0;
  run.printed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace vellumora::bench
