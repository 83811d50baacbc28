#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vellumora::testing {

// A real FTP server (pyftpdlib) on 127.0.0.1 serving `root`, started for one test and stopped
// with it. Port() is 0 when it could not start.
class FtpTestServer {
 public:
  struct Options {
    std::string user = "vellumora";
    std::string password = "secret";
    int throttle = 0;                      // bytes a second, 0 for none
    std::vector<std::string> extra_lines;  // added to the listing of "update"
    // A lying server (tests/support/ftp_server.py says how): "greeting", "list" or "retr"
    // never comes; "list" or "retr" trickles at 2 bytes a second; a file of the name
    // `endless` downloads without end; update/<endless_tree> holds folders without end.
    std::string stall;
    std::string trickle;
    std::string endless;
    std::string endless_tree;
  };
  FtpTestServer(const std::string& root, const Options& options);
  ~FtpTestServer();
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  int Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace vellumora::testing
