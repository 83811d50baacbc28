#pragma once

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

// True when a program of that name is on PATH (or the path is executable).
bool HaveProgram(const std::string& name);

// Folder of the developer utilities built with the tests (pxconvert, vqresave, vqprint...).
std::string ToolsDir();
// The program folder of the build (executable, bin/, help/).
std::string ProgramDir();
// The source tree (fixture scripts live below tests/).
std::string SourceDir();

}  // namespace vellumora::testing
