/*
 * Keeps the preview's current sheet among count_ pages. RunCommand turns the six strip command ids
 * into calls to Move. IsEnabled maps each id onto the back or forward check.
 */
#include "pages/preview/PreviewPaging.h"

#include <algorithm>
#include <cstdint>

namespace vellumora::pages {

// A negative count is stored as 0 pages, so HasPage is false and the current page stays 0.
PreviewPaging::PreviewPaging(int page_count) : count_(std::max(page_count, 0)) {}

bool PreviewPaging::Move(int n) {
  if (!HasPage()) return false;
  // In 64 bits: a move by -count from page 0 must not overflow.
  const int64_t target = std::clamp<int64_t>(int64_t{current_} + n, 0, count_ - 1);
  const bool changed = target != current_;
  current_ = static_cast<int>(target);
  return changed;
}

bool PreviewPaging::RunCommand(int command_id) {
  switch (command_id) {
    case kCmdFirstPage:
      // A move by the whole count reaches the first page from any page; the move by count_ below
      // reaches the last page the same way.
      return Move(-count_);
    case kCmdBackTenPages:
      return Move(-10);
    case kCmdPreviousPage:
      return Move(-1);
    case kCmdNextPage:
      return Move(1);
    case kCmdForwardTenPages:
      return Move(10);
    case kCmdLastPage:
      return Move(count_);
    default:
      return false;
  }
}

bool PreviewPaging::IsEnabled(int command_id) const {
  switch (command_id) {
    case kCmdFirstPage:
    case kCmdBackTenPages:
    case kCmdPreviousPage:
      return BackEnabled();
    case kCmdNextPage:
    case kCmdForwardTenPages:
    case kCmdLastPage:
      return ForwardEnabled();
    default:
      return false;
  }
}

std::string PreviewPaging::PageText() const {
  // Without pages the page shown is 0 rather than current_ + 1.
  const int shown = HasPage() ? current_ + 1 : 0;
  return "Page: " + std::to_string(shown) + " of " + std::to_string(count_);
}

}  // namespace vellumora::pages
