/*
 * Finds the running executable's folder once through /proc/self/exe and caches it under a mutex,
 * then builds each program folder as a fixed suffix of it. A test override, when set, replaces the
 * cached folder for all later calls.
 */
#include "util/ProgramFolders.h"

#include <unistd.h>

#include <mutex>

#include "util/Paths.h"

namespace vellumora::util {
namespace {

struct ModuleFolderState {
  std::mutex mutex;
  bool resolved = false;
  std::string real;
  std::string override_folder;
};

ModuleFolderState& State() {
  static ModuleFolderState state;
  return state;
}

std::string ReadExecutableFolder() {
  char buffer[4096];
  ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink writes no NUL and fills the whole buffer when it truncates, so a length equal to the
  // buffer's size gives the empty folder.
  if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return std::string();
  return FolderOfPath(std::string_view(buffer, static_cast<size_t>(length)));
}

}  // namespace

std::string ModuleDirectory() {
  ModuleFolderState& state = State();
  std::lock_guard lock(state.mutex);
  // Checked before the cache, so an override takes effect even after the real folder was read.
  if (!state.override_folder.empty()) return state.override_folder;
  if (!state.resolved) {
    state.real = ReadExecutableFolder();
    // Set even when the read failed, so a failure is not retried.
    state.resolved = true;
  }
  return state.real;
}

void SetModuleDirectoryForTesting(std::string_view folder) {
  ModuleFolderState& state = State();
  std::lock_guard lock(state.mutex);
  state.override_folder = std::string(folder);
  // Trailing slashes would double when suffixes are joined; "/" on its own is kept.
  while (state.override_folder.size() > 1 && state.override_folder.back() == '/') {
    state.override_folder.pop_back();
  }
}

std::string ImagesDirectory() { return ModuleDirectory() + "/bin/images"; }
std::string LibraryDirectory() { return ImagesDirectory() + "/library"; }
std::string UpdateDirectory() { return ImagesDirectory() + "/update"; }
std::string PatternDirectory() { return UpdateDirectory() + "/pattern"; }
std::string GroupDirectory() { return UpdateDirectory() + "/group"; }
std::string FilesDirectory() { return ModuleDirectory() + "/bin/files"; }
std::string SettingDirectory() { return ModuleDirectory() + "/Setting"; }
std::string HelpDirectory() { return ModuleDirectory() + "/help"; }

std::string HelpTopicPath(std::string_view topic) {
  return HelpDirectory() + "/htm/" + NativePath(topic);
}

bool IsInLibraryDirectory(std::string_view path) {
  // The appended "/" keeps a sibling folder such as library2 from matching.
  return NativePath(path).starts_with(LibraryDirectory() + "/");
}

}  // namespace vellumora::util
