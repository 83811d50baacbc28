/*
 * Decodes GIF LZW data. NextCode pulls codes of the current width, least significant bit first,
 * out of the length-prefixed sub-blocks, and Decode expands each code through the prefix and
 * suffix tables, stacking the string's indices and popping them into a line buffer that goes to
 * the callback once per full line. The code width starts at the minimum plus 1, grows as the table
 * fills up to 12 bits, and falls back on a clear code. SkipRemainingBlocks runs on each path that
 * has read a code size byte.
 */
#include "imagelib/GifLzwDecoder.h"

#include <cstring>

#include "imagelib/PxByteReader.h"
#include "imagelib/PxBytes.h"

namespace vellumora::imagelib {

int GifLzwDecoder::NextCode() {
  // Bytes are added one at a time, and a code is at most 12 bits wide, so the buffer never holds
  // more than 19 bits.
  while (bits_held_ < code_size_) {
    if (block_left_ == 0) {
      if (data_ended_) return -1;
      const int length = reader_->Get();
      // A zero length byte is the block terminator.
      if (length <= 0) {
        data_ended_ = true;
        return -1;
      }
      block_left_ = length;
    }
    const int byte = reader_->Get();
    if (byte < 0) {
      data_ended_ = true;
      return -1;
    }
    --block_left_;
    bit_buffer_ |= static_cast<uint32_t>(byte) << bits_held_;
    bits_held_ += 8;
  }
  // For example, a width of 3 with buffer 0b10110 gives code 0b110 = 6 and leaves 0b10.
  const int code = static_cast<int>(bit_buffer_ & ((1u << code_size_) - 1));
  bit_buffer_ >>= code_size_;
  bits_held_ -= code_size_;
  return code;
}

void GifLzwDecoder::SkipRemainingBlocks() {
  if (data_ended_) return;
  // Skips the rest of the current block, then whole blocks until the zero terminator or until a
  // read or a skip fails.
  if (block_left_ > 0 && !reader_->Skip(static_cast<uint64_t>(block_left_))) return;
  block_left_ = 0;
  for (;;) {
    const int length = reader_->Get();
    if (length <= 0 || !reader_->Skip(static_cast<uint64_t>(length))) return;
  }
}

GifLzwDecoder::Result GifLzwDecoder::Decode(PxByteReader& reader, int64_t width,
                                            const std::function<bool(const uint8_t* line)>& line) {
  reader_ = &reader;
  bit_buffer_ = 0;
  bits_held_ = 0;
  block_left_ = 0;
  data_ended_ = false;
  const int minimum = reader.Get();
  if (minimum < 0) return Result::kNoData;
  if (minimum < 2 || minimum > 9) {
    SkipRemainingBlocks();
    return Result::kBadCodeSize;
  }
  // For example, minimum 8 gives clear 256, end 257, first free slot 258, width 9 and top slot
  // 512.
  const int clear = 1 << minimum;
  const int end = clear + 1;
  code_size_ = minimum + 1;
  int slot = clear + 2;
  int top_slot = 1 << code_size_;
  int previous = -1;  // no string yet: the next code is a literal
  uint8_t first_char = 0;

  std::vector<uint8_t> buffer(static_cast<size_t>(width), 0);
  int64_t filled = 0;
  bool wanted = true;
  auto emit = [&](uint8_t index) {
    buffer[static_cast<size_t>(filled++)] = index;
    if (filled == width) {
      wanted = line(buffer.data());
      filled = 0;
    }
  };

  while (wanted) {
    int code = NextCode();
    if (code < 0 || code == end) break;
    if (code == clear) {
      code_size_ = minimum + 1;
      top_slot = 1 << code_size_;
      slot = clear + 2;
      previous = -1;
      continue;
    }
    if (previous < 0) {
      // A first code beyond the table is read as index 0.
      if (code >= slot) code = 0;
      first_char = static_cast<uint8_t>(code);
      previous = code;
      emit(first_char);
      continue;
    }
    int depth = 0;
    int current = code;
    if (code >= slot) {
      // Not yet in the table: the previous string and its own first character. A code beyond
      // the next free one is damage, read the same way.
      code = slot < kMaxCodes ? slot : previous;
      stack_[depth++] = first_char;
      current = previous;
    }
    // Codes above end are table entries; following their prefixes yields the suffixes last first,
    // and the stack reverses them. If the callback wants no more lines, the rest of the stack is
    // dropped.
    while (current > end) {
      stack_[depth++] = suffix_[current];
      current = prefix_[current];
    }
    // The walk stops on a literal, which is the string's first index.
    first_char = static_cast<uint8_t>(current);
    stack_[depth++] = first_char;
    while (depth > 0 && wanted) emit(stack_[--depth]);
    // Once 4096 codes exist, the table stops growing and the width stays at 12 until a clear.
    if (slot < kMaxCodes) {
      prefix_[slot] = static_cast<uint16_t>(previous);
      suffix_[slot] = first_char;
      ++slot;
      // For example, at width 9 the slot reaching 512 widens the codes to 10 bits.
      if (slot >= top_slot && code_size_ < 12) {
        ++code_size_;
        top_slot <<= 1;
      }
    }
    // This is code rather than current, because for a code not yet in the table it now holds the
    // newly added slot.
    previous = code;
  }
  // A partial last line is padded with zeros before it goes out.
  if (wanted && filled > 0) {
    std::memset(buffer.data() + filled, 0, static_cast<size_t>(width - filled));
    line(buffer.data());
  }
  SkipRemainingBlocks();
  return Result::kDone;
}

}  // namespace vellumora::imagelib
