#pragma once

#include <array>
#include <string>

namespace vellumora::pages {

// Command ids of the preview's paging strip, in the strip's order.
inline constexpr int kCmdFirstPage = 1070;
inline constexpr int kCmdBackTenPages = 1074;
inline constexpr int kCmdPreviousPage = 1071;
inline constexpr int kCmdNextPage = 1072;
inline constexpr int kCmdForwardTenPages = 1075;
inline constexpr int kCmdLastPage = 1073;
inline constexpr std::array<int, 6> kPagingCommands = {kCmdFirstPage,       kCmdBackTenPages,
                                                       kCmdPreviousPage,    kCmdNextPage,
                                                       kCmdForwardTenPages, kCmdLastPage};

// Which sheet of the layout the preview shows, and what the paging strip allows. A layout
// without pages has no current page: nothing moves and every paging button is disabled.
class PreviewPaging {
 public:
  explicit PreviewPaging(int page_count = 0);

  int Count() const { return count_; }
  // 0-based; 0 when there are no pages.
  int Current() const { return current_; }
  bool HasPage() const { return current_ < count_; }

  // Moves by n pages, held to the first and the last page; answers whether the page changed.
  bool Move(int n);
  // The move of a paging command (first, 10 back, previous, next, 10 on, last); false for any
  // other id.
  bool RunCommand(int command_id);

  // The first, 10-back and previous buttons: there is a page before this one.
  bool BackEnabled() const { return HasPage() && current_ > 0; }
  // The next, 10-on and last buttons: there is a page after this one.
  bool ForwardEnabled() const { return HasPage() && current_ + 1 != count_; }
  bool IsEnabled(int command_id) const;

  // "Page: %d of %d" (current + 1, count); "Page: 0 of 0" without pages.
  std::string PageText() const;

 private:
  int count_ = 0;
  int current_ = 0;
};

}  // namespace vellumora::pages
