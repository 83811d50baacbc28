/*
 * Writes and reads texts as an int32 length followed by the raw bytes through Win32File. max_bytes
 * bounds both directions, so a text written under a limit reads back under it.
 */
#include "util/CountedString.h"

#include "util/FieldTransfer.h"

namespace vellumora::util {

bool WriteCountedString(std::string_view text, Win32File& file, int32_t max_bytes) {
  if (max_bytes < 0 || text.size() > static_cast<size_t>(max_bytes)) return false;
  int32_t length = static_cast<int32_t>(text.size());
  return TransferInt32(file, length, TransferDirection::kWrite) && file.Write(text.data(), length);
}

bool ReadCountedString(std::string& text, Win32File& file, int32_t max_bytes) {
  int32_t length = 0;
  if (!TransferInt32(file, length, TransferDirection::kRead)) return false;
  // Checking against the bytes remaining makes a damaged length, such as 2^31-1, fail before the
  // string is allocated.
  if (length < 0 || length > max_bytes || length > file.BytesRemaining()) return false;
  std::string bytes(static_cast<size_t>(length), '\0');
  if (!file.Transfer(bytes.data(), length, TransferDirection::kRead)) return false;
  // The text is assigned only after a full read, so a failed read leaves it unchanged.
  text = std::move(bytes);
  return true;
}

}  // namespace vellumora::util
