#pragma once

#include <cstdint>
#include <string>

namespace vellumora::render {

// The largest PDF document a print writes. Qt's PDF writer records where each object of the
// file lies in 32 bits: past 4 GiB the offsets wrap and the file comes out damaged (a 4.8 GB file
// it wrote needs repairing before a reader finds its pages). Room is left for what the writer
// adds after the last page (the fonts and the table of objects).
inline constexpr int64_t kMaxDocumentBytes = (int64_t{1} << 32) - (int64_t{64} << 20);

// Watches a document grow page by page and says when it will not fit kMaxDocumentBytes: once
// it is larger, or, as soon as its pages have added enough to judge (a megabyte after the
// first page, which also holds the pictures stored once), when the remaining pages at the same
// rate would take it there. So a run of labels that each take much of the document is refused
// within its first pages, not after an hour; the last verdict stands whatever the rate does
// later.
class DocumentSizeWatch {
 public:
  explicit DocumentSizeWatch(int64_t pages) : pages_(pages) {}

  // After `ended` pages, the document holding `bytes` (negative: the document cannot tell, and
  // nothing is judged). False when the whole document would pass kMaxDocumentBytes.
  bool Fits(int64_t ended, int64_t bytes);
  // The size the last verdict foresaw, bytes.
  int64_t Foreseen() const { return foreseen_; }

  // "The labels would take a document of about 5.2 GB, ..." followed by what to change.
  std::string TooLargeMessage(const std::string& what_to_change) const;

 private:
  int64_t pages_ = 0;
  int64_t after_first_ = -1;  // the bytes once the first page ended
  int64_t foreseen_ = 0;
};

}  // namespace vellumora::render
