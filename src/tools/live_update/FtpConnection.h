#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vellumora::tools {

// Where the update files are published: an FTP server and the account to log in with.
struct UpdateServer {
  std::string host;
  uint16_t port = 21;
  std::string user;
  std::string password;
};

// One line of a server folder's listing.
struct FtpEntry {
  std::string name;
  uint64_t size = 0;
  bool folder = false;
};

// What failed on the server side (connecting, listing, reading a file).
class FtpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A passive-mode FTP session over libcurl. The control connection, once made, is reused by
// the later requests of the same object. Every request has time-outs: a dead server cannot
// keep the caller waiting for ever. A raised `stop` ends whatever request is going (connecting,
// listing, downloading) within about a second, however the server stalls or trickles; the
// request then throws, or a download answers kStopped.
class FtpConnection {
 public:
  FtpConnection(UpdateServer server, const std::atomic<bool>* stop);
  ~FtpConnection();
  FtpConnection(const FtpConnection&) = delete;
  FtpConnection& operator=(const FtpConnection&) = delete;

  // Logs in, or checks that the session still answers.
  void Connect();
  // The entries of a folder below the login folder ("update/pattern"); "." and ".." and
  // entries that are neither files nor folders are left out.
  std::vector<FtpEntry> List(const std::string& folder);
  // Streams a server file of at most `limit` bytes to `write`, a block at a time; `on_block`
  // then gets the block's bytes. A failure of the server or the connection throws; a refused
  // write, a stop, or a server sending more than `limit` ends the transfer with that answer,
  // before a byte beyond `limit` is written.
  enum class DownloadEnd { kDone, kWriteFailed, kStopped, kTooLong };
  DownloadEnd Download(const std::string& path, uint64_t limit,
                       const std::function<bool(const char*, size_t)>& write,
                       const std::function<void(uint64_t)>& on_block, uint64_t* written);

  // A LIST answer in the Unix "ls -l" or the DOS form. A size no file can have is no entry.
  static std::vector<FtpEntry> ParseListing(std::string_view text);

 private:
  std::string UrlOf(const std::string& path, bool folder) const;
  void SetCommonOptions();
  void Perform(const char* what);

  UpdateServer server_;
  const std::atomic<bool>* stop_;
  void* curl_;
};

}  // namespace vellumora::tools
