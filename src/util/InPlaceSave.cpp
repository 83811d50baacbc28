#include "util/InPlaceSave.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <system_error>

namespace vellumora::util {
namespace {

// Copies move through a buffer of this size: large enough that a picture of a hundred megabytes
// takes a hundred calls, small enough to be had whenever a save is.
constexpr size_t kCopyBytes = size_t{1} << 20;

// A name for a save's file: the target's own name with the suffix and nine digits, in the
// target's folder. A long name is cut so that the whole stays within what the folder's file
// system takes; the cut never splits a UTF-8 sequence.
std::string NameBeside(const std::string& target, const char* suffix_text, uint32_t number) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string prefix = slash == std::string::npos ? "" : folder;
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // Always nine digits, so a name is cut the same way whatever the number.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%09u", static_cast<unsigned>(number % 1000000000u));
  const std::string suffix = suffix_text + std::string(digits);
  const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const size_t limit = most > 0 ? static_cast<size_t>(most) : NAME_MAX;
  if (name.size() + suffix.size() > limit) {
    size_t keep = limit > suffix.size() ? limit - suffix.size() : 0;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name.resize(keep);
  }
  return prefix + name + suffix;
}

// $TMPDIR when it names a folder, else /tmp.
std::string UserTemporaryFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return error ? std::string("/tmp") : folder.string();
}

// The folder refuses the user a new name, though its file may take new bytes.
bool FolderTakesNoName(int code) { return code == EACCES || code == EPERM || code == EROFS; }

// Copies the whole of `from` over the start of `to`, through both files' own offsets; the
// number of bytes copied, or -1 with errno. A write that stores nothing counts as a full disk.
int64_t CopyWhole(int from, int to) {
  const std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyBytes]);
  if (!buffer) {
    errno = ENOMEM;
    return -1;
  }
  int64_t done = 0;
  for (;;) {
    const ssize_t got = ::pread(from, buffer.get(), kCopyBytes, done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) return done;
    for (ssize_t put = 0; put < got;) {
      const ssize_t wrote =
          ::pwrite(to, buffer.get() + put, static_cast<size_t>(got - put), done + put);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote < 0) return -1;
      if (wrote == 0) {
        errno = ENOSPC;
        return -1;
      }
      put += wrote;
    }
    done += got;
  }
}

// Puts the whole of `from` in place of what `to` holds: its bytes, its length, flushed.
bool ReplaceBytes(int from, int to) {
  const int64_t length = CopyWhole(from, to);
  return length >= 0 && ::ftruncate(to, length) == 0 && ::fsync(to) == 0;
}

// Flushes a folder's names, so that a file made there outlives a crash; where the folder cannot
// be opened for that, the file system is left to do it in its own time.
void SyncFolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The target opened for writing in place, and the copy of its old bytes.
class InPlaceWrite {
 public:
  InPlaceWrite(const std::string& path, std::string* error) : path_(path), error_(error) {}
  ~InPlaceWrite() {
    if (fd_ >= 0) ::close(fd_);
    if (!copy_name_.empty() && !keep_copy_) ::unlink(copy_name_.c_str());
  }
  InPlaceWrite(const InPlaceWrite&) = delete;
  InPlaceWrite& operator=(const InPlaceWrite&) = delete;

  bool Run(int content) {
    return Open() && CopyOldBytes() && MakeRoom(content) && Overwrite(content);
  }

 private:
  bool Fail(const std::string& reason) {
    *error_ = reason;
    return false;
  }
  bool FailWithErrno() { return Fail(std::strerror(errno)); }

  // Never through a link that took the file's place since the save decided on it.
  bool Open() {
    fd_ = ::open(path_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return FailWithErrno();
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return FailWithErrno();
    if (!S_ISREG(info.st_mode)) return Fail("not a regular file");
    old_length_ = info.st_size;
    return true;
  }

  bool CopyOldBytes() {
    const auto refuse = [this] {
      return Fail(std::string("no copy of the old file could be made: ") + std::strerror(errno));
    };
    bool elsewhere = false;
    if (!CreateSaveFile(path_, ".old-", 0600, &copy_, &elsewhere)) return refuse();
    copy_name_ = copy_.Name().Str();
    const int64_t copied = CopyWhole(fd_, copy_.Descriptor());
    if (copied < 0 || ::fsync(copy_.Descriptor()) != 0) return refuse();
    // Another program changed the file's length meanwhile: the save is not what it thought.
    if (copied != old_length_) return Fail("the file changed while it was saved");
    SyncFolderOf(copy_name_);
    return true;
  }

  // Reserves the blocks the new bytes need beyond the old ones, so that a disk that cannot take
  // them refuses the save before the file is touched. File systems that cannot reserve (or
  // that write every block anew) are found out by the writing itself.
  bool MakeRoom(int content) {
    struct stat info {};
    if (::fstat(content, &info) != 0) return FailWithErrno();
    if (info.st_size <= old_length_) return true;
    if (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, old_length_, info.st_size - old_length_) == 0) {
      return true;
    }
    const int code = errno;
    if (code == EOPNOTSUPP || code == ENOSYS || code == EINVAL) return true;
    ::ftruncate(fd_, old_length_);  // gives back what a failed reservation took
    errno = code;
    return FailWithErrno();
  }

  bool Overwrite(int content) {
    if (ReplaceBytes(content, fd_)) return true;
    const std::string reason = std::strerror(errno);
    if (ReplaceBytes(copy_.Descriptor(), fd_)) return Fail(reason);
    keep_copy_ = true;
    return Fail(reason + "; the old file is kept in " + copy_name_);
  }

  std::string path_;
  std::string* error_;
  int fd_ = -1;
  int64_t old_length_ = 0;
  Win32File copy_;
  std::string copy_name_;
  bool keep_copy_ = false;
};

}  // namespace

bool CreateSaveFile(const std::string& target, const char* suffix, unsigned permissions,
                    Win32File* file, bool* elsewhere) {
  if (elsewhere != nullptr) *elsewhere = false;
  std::string beside = target;
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Written and flushed through the descriptor it was made with, never reopened by name:
    // whoever else may write the folder cannot put a link in its place.
    if (file->CreateNew(NameBeside(beside, suffix, entropy()), permissions)) return true;
    const int code = errno;
    if (code == EEXIST) continue;
    if (elsewhere == nullptr || *elsewhere || !FolderTakesNoName(code)) return false;
    const size_t slash = target.rfind('/');
    beside = UserTemporaryFolder() + "/" +
             (slash == std::string::npos ? target : target.substr(slash + 1));
    *elsewhere = true;
  }
  errno = EEXIST;
  return false;
}

StopSignalsHeld::StopSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal_number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXFSZ}) {
    sigaddset(&held, signal_number);
  }
  active_ = ::pthread_sigmask(SIG_BLOCK, &held, &before_) == 0;
}

StopSignalsHeld::~StopSignalsHeld() {
  if (active_) ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

bool OverwriteInPlace(const std::string& path, int content, std::string* error) {
  InPlaceWrite write(path, error);
  return write.Run(content);
}

}  // namespace vellumora::util
