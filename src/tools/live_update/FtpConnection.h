#pragma once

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
// keep the caller waiting for ever.
class FtpConnection {
 public:
  explicit FtpConnection(UpdateServer server);
  ~FtpConnection();
  FtpConnection(const FtpConnection&) = delete;
  FtpConnection& operator=(const FtpConnection&) = delete;

  // Logs in, or checks that the session still answers.
  void Connect();
  // The entries of a folder below the login folder ("update/pattern"); "." and ".." and
  // entries that are neither files nor folders are left out.
  std::vector<FtpEntry> List(const std::string& folder);
  // Streams a server file to `write`, a block at a time; `on_block` then gets the block's
  // bytes and answers false to stop the transfer. A failure of the server or the connection
  // throws; a refused write or a stop ends the transfer with that answer.
  enum class DownloadEnd { kDone, kWriteFailed, kStopped };
  DownloadEnd Download(const std::string& path,
                       const std::function<bool(const char*, size_t)>& write,
                       const std::function<bool(uint64_t)>& on_block, uint64_t* written);

  // A LIST answer in the Unix "ls -l" or the DOS form.
  static std::vector<FtpEntry> ParseListing(std::string_view text);

 private:
  std::string UrlOf(const std::string& path, bool folder) const;
  void SetCommonOptions();
  void Perform(const char* what);

  UpdateServer server_;
  void* curl_;
};

}  // namespace vellumora::tools
