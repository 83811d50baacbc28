// Fuzzes the live update's reading of a server's folder listing, and the sorted file list the
// names go into: whatever a server sends, every entry is parsed or skipped, no size is beyond
// what a file can have, the list stays sorted and free of names that compare equal, and its total
// never wraps around.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "tools/live_update/FtpConnection.h"
#include "tools/live_update/UpdateFileList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using vellumora::tools::FtpConnection;
  using vellumora::tools::UpdateFileList;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  UpdateFileList list;
  uint64_t largest = 0;
  for (const auto& entry : FtpConnection::ParseListing(text)) {
    if (entry.name.empty() || entry.name.find('\n') != std::string::npos) std::abort();
    if (entry.size > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) std::abort();
    list.Insert(entry.name, entry.size);
  }
  for (size_t i = 0; i < list.Size(); ++i) largest = std::max(largest, list[i].size);
  if (list.TotalSize() < largest) std::abort();
  for (size_t i = 1; i < list.Size(); ++i) {
    if (UpdateFileList::Compare(list[i - 1].name, list[i].name) >= 0) std::abort();
  }
  return 0;
}
