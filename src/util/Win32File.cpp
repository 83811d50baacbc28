/*
 * Wraps one POSIX file descriptor in open, read, write and seek calls that report failure by their
 * results. Every open goes through OpenWithFlags, which opens without blocking, keeps only regular
 * files and then restores blocking mode. fd_, writable_ and name_ are reset together by Close.
 * ReadFully does the reading, ForEachWritePiece cuts writes into pieces sent by WriteOnce, and
 * Transfer turns a short read into a failure.
 */
#include "util/Win32File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace vellumora::util {
namespace {

// read() may return fewer bytes than asked before the end of the file (signals, pipes); keep
// reading until the count is met or the file ends.
int64_t ReadFully(int fd, uint8_t* buffer, int32_t count) {
  // Returns the number of bytes read, or -1 on an error other than EINTR. The count is short only
  // at the end of the file: asking for 100 with 60 left gives 60.
  int64_t done = 0;
  while (done < count) {
    ssize_t got = ::read(fd, buffer + done, static_cast<size_t>(count - done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

bool WriteOnce(int fd, const uint8_t* data, int32_t length) {
  for (;;) {
    // A write interrupted by a signal is retried; a partial write returns false, and its remainder
    // is not sent.
    ssize_t put = ::write(fd, data, static_cast<size_t>(length));
    if (put < 0 && errno == EINTR) continue;
    return put == length;
  }
}

}  // namespace

Win32File::~Win32File() { Close(); }

bool Win32File::OpenWithFlags(const std::string& name, int flags, unsigned permissions) {
  // Close comes first so that a failed open leaves the object closed. It also comes before Assign
  // because Close clears the name, so the name is kept even when the open fails.
  Close();
  name_.Assign(name);
  // Names come from project and settings files: a FIFO or a device named there must not hold
  // the program up in open() (a FIFO without a writer blocks until one comes), so the file is
  // opened without blocking and kept only when it is a regular file.
  int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, static_cast<mode_t>(permissions));
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  const int status = ::fcntl(fd, F_GETFL);
  // Blocking mode is restored so that later reads and writes wait as usual.
  if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  // Only O_RDWR opens count as writable, and SetEndOfFile checks this.
  writable_ = (flags & O_ACCMODE) == O_RDWR;
  return true;
}

bool Win32File::Open(const std::string& name, bool read_write) {
  return OpenWithFlags(name, read_write ? O_RDWR : O_RDONLY);
}

bool Win32File::Create(const std::string& name) {
  return OpenWithFlags(name, O_RDWR | O_CREAT | O_TRUNC);
}

bool Win32File::CreateNew(const std::string& name, unsigned permissions) {
  return OpenWithFlags(name, O_RDWR | O_CREAT | O_EXCL, permissions);
}

void Win32File::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  writable_ = false;
  name_.Assign("");
}

uint32_t Win32File::Size() const {
  struct stat info;
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return 0;
  // A 5 GiB file (5368709120 bytes) reports 1073741824.
  return static_cast<uint32_t>(static_cast<uint64_t>(info.st_size) & 0xFFFFFFFFu);
}

int64_t Win32File::Position() const {
  if (fd_ < 0) return -1;
  return ::lseek(fd_, 0, SEEK_CUR);
}

int64_t Win32File::BytesRemaining() const {
  struct stat info;
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return 0;
  int64_t position = Position();
  // A position past the end, reached by seeking there, gives 0 rather than a negative count.
  if (position < 0 || position >= info.st_size) return 0;
  return static_cast<int64_t>(info.st_size) - position;
}

bool Win32File::Read(void* buffer, int32_t count, int32_t* count_read) {
  // Zeroed first so that the caller sees 0 whichever check fails.
  if (count_read != nullptr) *count_read = 0;
  if (fd_ < 0 || count < 0 || (buffer == nullptr && count > 0)) return false;
  int64_t got = ReadFully(fd_, static_cast<uint8_t*>(buffer), count);
  if (got < 0) return false;
  if (count_read != nullptr) *count_read = static_cast<int32_t>(got);
  return true;
}

bool Win32File::Write(const void* buffer, int32_t count) {
  if (fd_ < 0) return false;
  if (count <= 0) return true;
  if (buffer == nullptr) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  // 2500 bytes go out as 1024, 1024 and 452.
  return ForEachWritePiece(count, [&](int32_t offset, int32_t length) {
    return WriteOnce(fd_, bytes + offset, length);
  });
}

bool Win32File::Transfer(void* buffer, int32_t count, TransferDirection direction) {
  if (direction == TransferDirection::kWrite) return Write(buffer, count);
  int32_t got = 0;
  return Read(buffer, count, &got) && got == count;
}

bool Win32File::Transfer2(void* a, void* b, int32_t count, TransferDirection direction) {
  // Stops at the first failure, with the file position already moved past the buffers that were
  // done.
  return Transfer(a, count, direction) && Transfer(b, count, direction);
}

bool Win32File::Transfer3(void* a, void* b, void* c, int32_t count, TransferDirection direction) {
  return Transfer2(a, b, count, direction) && Transfer(c, count, direction);
}

bool Win32File::Transfer4(void* a, void* b, void* c, void* d, int32_t count,
                          TransferDirection direction) {
  return Transfer3(a, b, c, count, direction) && Transfer(d, count, direction);
}

bool Win32File::Seek(int64_t distance, SeekOrigin origin, int64_t* new_position) {
  if (fd_ < 0) return false;
  int whence = origin == SeekOrigin::kBegin     ? SEEK_SET
               : origin == SeekOrigin::kCurrent ? SEEK_CUR
                                                : SEEK_END;
  off_t position = ::lseek(fd_, static_cast<off_t>(distance), whence);
  if (position < 0) return false;
  if (new_position != nullptr) *new_position = position;
  return true;
}

bool Win32File::SetEndOfFile() {
  if (fd_ < 0 || !writable_) return false;
  off_t position = ::lseek(fd_, 0, SEEK_CUR);
  // ftruncate at a position past the end lengthens the file with zero bytes instead of shortening
  // it.
  return position >= 0 && ::ftruncate(fd_, position) == 0;
}

bool ReadWholeFile(const std::string& path, int64_t max_bytes, std::vector<uint8_t>* bytes) {
  bytes->clear();
  Win32File file;
  if (!file.Open(path, false)) return false;
  const int64_t size = file.BytesRemaining();
  // The int32 bound is needed because Transfer takes an int32 count.
  if (size > max_bytes || size > std::numeric_limits<int32_t>::max()) return false;
  bytes->resize(static_cast<size_t>(size));
  // An empty file passes a count of 0, which Read accepts even with a null data() pointer, so the
  // call succeeds with bytes empty.
  if (!file.Transfer(bytes->data(), static_cast<int32_t>(size), TransferDirection::kRead)) {
    bytes->clear();
    return false;
  }
  return true;
}

}  // namespace vellumora::util
