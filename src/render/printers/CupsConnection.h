#pragma once

#include <cups/cups.h>

#include <memory>
#include <string>

namespace vellumora::render {

// Owners of what libcups hands out, so every early return frees it.
struct CupsDestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using CupsDestPtr = std::unique_ptr<cups_dest_t, CupsDestDeleter>;

struct CupsDestInfoDeleter {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using CupsDestInfoPtr = std::unique_ptr<cups_dinfo_t, CupsDestInfoDeleter>;

struct CupsHttpDeleter {
  void operator()(http_t* http) const { httpClose(http); }
};
using CupsHttpPtr = std::unique_ptr<http_t, CupsHttpDeleter>;

// A connection to the CUPS server the program prints through (CUPS_SERVER, or the client
// configuration). The default one is libcups' shared connection (CUPS_HTTP_DEFAULT). Never
// cupsConnectDest: it follows the queue's own ipp://localhost:631 address and so misses a
// server on a socket or another port.
class CupsConnection {
 public:
  // libcups' shared connection to the server.
  static CupsConnection Default() { return CupsConnection(nullptr); }
  // An own connection, given up when it cannot be made within the time-out; then Failed()
  // and LastCupsError() says why.
  static CupsConnection Open(int timeout_ms);

  // A failed connection must not be used: libcups would take null for its shared one.
  bool Failed() const { return failed_; }
  http_t* Get() const { return http_ ? http_.get() : CUPS_HTTP_DEFAULT; }
  // Gives an own connection up, cutting short a request under way; it must not be used again.
  void Close() {
    http_.reset();
    failed_ = true;
  }

 private:
  explicit CupsConnection(http_t* http) : http_(http) {}
  CupsHttpPtr http_;
  bool failed_ = false;
};

// One queue of the server by its name, with its options; null when there is none.
CupsDestPtr FindCupsQueue(const CupsConnection& connection, const std::string& queue);
// What the server knows of the queue's abilities (media, resolutions, colour); null on failure.
CupsDestInfoPtr CopyCupsQueueInfo(const CupsConnection& connection, cups_dest_t* dest);

// The text of libcups' last failure on this thread.
std::string LastCupsError();
// An IPP status below client-error-bad-request is a success.
inline bool IppSucceeded(ipp_status_t status) { return status < IPP_STATUS_ERROR_BAD_REQUEST; }

}  // namespace vellumora::render
