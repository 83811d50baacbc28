#pragma once

// A FIFO that nobody writes to, for tests of code that must never wait on one: opening it for
// reading blocks until a writer comes. So that such a test fails instead of hanging, a watch
// thread opens the FIFO for writing itself once its patience runs out, which lets a reader
// stuck in open() go on, and remembers that it had to.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vellumora::testing {

class StuckFifo {
 public:
  explicit StuckFifo(std::string path,
                     std::chrono::milliseconds patience = std::chrono::milliseconds(3000))
      : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    watch_ = std::thread([this, patience] { Watch(patience); });
  }
  ~StuckFifo() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    watch_.join();
  }
  StuckFifo(const StuckFifo&) = delete;
  StuckFifo& operator=(const StuckFifo&) = delete;

  bool Made() const { return made_; }
  const std::string& Path() const { return path_; }
  // A reader was found waiting on the FIFO after the patience ran out.
  bool HadToRelease() const { return released_; }

 private:
  void Watch(std::chrono::milliseconds patience) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wake_.wait_for(lock, patience, [this] { return stop_; })) return;
    // A non-blocking open for writing succeeds only while a reader has the FIFO open.
    while (!wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; })) {
      int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        released_ = true;
        ::close(fd);
      }
    }
  }

  std::string path_;
  bool made_ = false;
  std::atomic<bool> released_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread watch_;
};

// Bytes this process has read through read() and the like so far (rchar of /proc/self/io),
// to see that a reader stopped early; -1 when it cannot be told.
inline int64_t BytesReadSoFar() {
  int fd = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[512] = {};
  ssize_t got = ::read(fd, text, sizeof(text) - 1);
  ::close(fd);
  if (got <= 0) return -1;
  const std::string io(text, static_cast<size_t>(got));
  const size_t at = io.find("rchar:");
  if (at == std::string::npos) return -1;
  return std::stoll(io.substr(at + 6));
}

}  // namespace vellumora::testing
