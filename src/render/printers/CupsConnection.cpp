#include "render/printers/CupsConnection.h"

namespace vellumora::render {

CupsConnection CupsConnection::Open(int timeout_ms) {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              timeout_ms, nullptr);
  // A server that takes the connection and then stops answering gives up within the same time.
  if (http != nullptr) httpSetTimeout(http, timeout_ms / 1000.0, nullptr, nullptr);
  CupsConnection connection(http);
  // A failed connection must not fall back to the shared one unnoticed.
  if (http == nullptr) connection.failed_ = true;
  return connection;
}

CupsDestPtr FindCupsQueue(const CupsConnection& connection, const std::string& queue) {
  if (connection.Failed() || queue.empty()) return nullptr;
  return CupsDestPtr(cupsGetNamedDest(connection.Get(), queue.c_str(), nullptr));
}

CupsDestInfoPtr CopyCupsQueueInfo(const CupsConnection& connection, cups_dest_t* dest) {
  if (connection.Failed() || dest == nullptr) return nullptr;
  return CupsDestInfoPtr(cupsCopyDestInfo(connection.Get(), dest));
}

std::string LastCupsError() {
  const char* text = cupsLastErrorString();
  return text != nullptr ? text : "";
}

}  // namespace vellumora::render
