#include "InterruptCleanup.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace vellumora::devtools {
namespace {

// A signal handler may touch only what needs no lock: the name in a fixed buffer, an atomic
// flag that says the buffer holds a whole name, and an atomic hold state.
char g_path[PATH_MAX];
std::atomic<bool> g_armed{false};
// 0: a signal acts at once; kHeld: a signal waits; above 0: held, and that signal came.
constexpr int kHeld = -1;
std::atomic<int> g_hold{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

// SA_RESETHAND has put the default action back by now: raising the signal ends the process
// (at once, or once the handler returns).
void RemoveAndStop(int signal_number) {
  if (g_armed.load()) ::unlink(g_path);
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

}  // namespace

void InstallInterruptCleanup() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal_number, &action, nullptr);
}

void HoldInterrupts() { Hold(); }

void RemoveOnInterrupt(const std::string& path) {
  // Held while the name changes, so that a signal never finds half a name.
  Hold();
  g_armed.store(false);
  if (!path.empty() && path.size() < sizeof g_path) {
    std::memcpy(g_path, path.c_str(), path.size() + 1);
    g_armed.store(true);
  }
  Release();
}

}  // namespace vellumora::devtools
