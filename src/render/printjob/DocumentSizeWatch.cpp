#include "render/printjob/DocumentSizeWatch.h"

#include <cstdio>

namespace vellumora::render {
namespace {

// What the pages must have added before their rate is trusted: beyond the writer's own
// buffering of a page, and beyond one sheet's odd length.
constexpr int64_t kJudgedGrowth = int64_t{1} << 20;

}  // namespace

bool DocumentSizeWatch::Fits(int64_t ended, int64_t bytes) {
  if (bytes < 0) return true;
  foreseen_ = bytes;
  if (bytes > kMaxDocumentBytes) return false;
  if (ended <= 1 || after_first_ < 0) {
    after_first_ = bytes;
    return true;
  }
  const int64_t growth = bytes - after_first_;
  if (growth < kJudgedGrowth || ended >= pages_) return true;
  // The pages after the first, at their mean length; in doubles, as a rate times millions of
  // pages may pass what 64 bits count.
  const double rate = static_cast<double>(growth) / static_cast<double>(ended - 1);
  const double foreseen = static_cast<double>(bytes) + rate * static_cast<double>(pages_ - ended);
  if (foreseen <= static_cast<double>(kMaxDocumentBytes)) return true;
  foreseen_ = foreseen < 9e18 ? static_cast<int64_t>(foreseen) : int64_t{9000000000000000000};
  return false;
}

std::string DocumentSizeWatch::TooLargeMessage(const std::string& what_to_change) const {
  char size[32];
  std::snprintf(size, sizeof size, "%.1f", static_cast<double>(foreseen_) / 1e9);
  return std::string("The labels would take a document of about ") + size +
         " GB, and one print document holds at most 4.2 GB.\n" + what_to_change;
}

}  // namespace vellumora::render
