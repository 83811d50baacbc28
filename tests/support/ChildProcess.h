#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace vellumora::testing {

struct ProcessResult {
  int exit_code = -1;  // -1 when the process could not be started or was killed by a signal
  std::string out;     // standard output
  std::string err;     // standard error
};

// Runs a program with an argument vector (no shell) and waits for it.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input = {});

// How a run that got a signal while it wrote ended.
struct SignalledRun {
  bool signalled_while_writing = false;  // the signal went while a temporary file was there
  bool ended_by_signal = false;
  int signal = 0;      // the signal that ended it; 0 when it ended by itself
  int exit_code = -1;  // when it ended by itself
};

// Starts a program (its output to /dev/null) with the signals in `ignored` ignored, as nohup
// starts one; waits for a temporary file of a save (".tmp-" in its name) to show in the folder or
// below it, then `after` more, and sends the signal. A run that ends before, or writes nothing
// for two minutes, gets no signal.
SignalledRun SignalWhileWriting(const std::vector<std::string>& argv, const std::string& folder,
                                int signal_number, std::chrono::microseconds after = {},
                                const std::vector<int>& ignored = {});

// True when a program of that name is on PATH (or the path is executable).
bool HaveProgram(const std::string& name);

// Folder of the developer utilities built with the tests (pxconvert, vqresave, vqprint...).
std::string ToolsDir();
// The program folder of the build (executable, bin/, help/).
std::string ProgramDir();
// The source tree (fixture scripts live below tests/).
std::string SourceDir();

}  // namespace vellumora::testing
