#include "InterruptCleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace vellumora::devtools {
namespace {

// A signal handler may touch only what needs no lock: each name in a fixed buffer, an atomic
// flag that says the buffer holds a whole name, and an atomic hold state.
struct KeptName {
  char path[PATH_MAX];
  std::atomic<bool> armed{false};
};
KeptName g_file;
KeptName g_folder;
// 0: a signal acts at once; kHeld: a signal waits; above 0: held, and that signal came.
constexpr int kHeld = -1;
std::atomic<int> g_hold{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

// How deep below the folder its files may lie: the print folder's document sits two levels
// down, its temporary file beside it.
constexpr int kFolderLevels = 4;

bool IsDotEntry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Removes the file or folder `name` in the folder `parent` with what it holds, through system
// calls alone (no directory stream, which allocates), as a signal handler may. True when it is
// gone.
bool RemoveTree(int parent, const char* name, int levels) {
  if (::unlinkat(parent, name, 0) == 0 || errno == ENOENT) return true;
  if (levels == 0) return false;
  const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return false;
  alignas(dirent64) char entries[2048];
  // Removing entries while the folder is listed can make the listing pass over others, so the
  // listing starts over until a pass removes nothing more.
  for (bool removed = true; removed;) {
    removed = false;
    if (::lseek(folder, 0, SEEK_SET) != 0) break;
    for (ssize_t bytes; (bytes = ::getdents64(folder, entries, sizeof entries)) > 0;) {
      for (ssize_t at = 0; at < bytes;) {
        const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
        at += entry->d_reclen;
        if (!IsDotEntry(entry->d_name) && RemoveTree(folder, entry->d_name, levels - 1))
          removed = true;
      }
    }
  }
  ::close(folder);
  return ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

// SA_RESETHAND has put the default action back by now: raising the signal ends the process
// (at once, or once the handler returns).
void RemoveAndStop(int signal_number) {
  if (g_file.armed.load()) ::unlink(g_file.path);
  if (g_folder.armed.load()) RemoveTree(AT_FDCWD, g_folder.path, kFolderLevels);
  ::raise(signal_number);
}

extern "C" void OnStopSignal(int signal_number) {
  const int saved_errno = errno;
  int held = kHeld;
  if (!g_hold.compare_exchange_strong(held, signal_number)) RemoveAndStop(signal_number);
  errno = saved_errno;
}

void Hold() {
  int free = 0;
  g_hold.compare_exchange_strong(free, kHeld);
}

void Release() {
  const int came = g_hold.exchange(0);
  if (came > 0) RemoveAndStop(came);
}

// Held while the name changes, so that a signal never finds half a name.
void Keep(KeptName& kept, const std::string& path) {
  Hold();
  kept.armed.store(false);
  if (!path.empty() && path.size() < sizeof kept.path) {
    std::memcpy(kept.path, path.c_str(), path.size() + 1);
    kept.armed.store(true);
  }
  Release();
}

}  // namespace

void InstallInterruptCleanup() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction inherited {};
    if (::sigaction(signal_number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
      continue;
    ::sigaction(signal_number, &action, nullptr);
  }
}

void HoldInterrupts() { Hold(); }

void RemoveOnInterrupt(const std::string& path) { Keep(g_file, path); }

void RemoveFolderOnInterrupt(const std::string& folder) { Keep(g_folder, folder); }

}  // namespace vellumora::devtools
