#include "imagelib/GifPixelCoder.h"

#include <algorithm>
#include <vector>

#include "imagelib/PxBytes.h"
#include "imagelib/PxStreamWriter.h"

namespace vellumora::imagelib {
namespace {

constexpr int kMaxCodes = 4096;

// Packs codes least significant bit first into sub-blocks of a length byte and the data.
class CodeSink {
 public:
  CodeSink(PxStreamWriter* out, int block_size) : out_(out), block_size_(block_size) {}
  void Put(int code, int width) {
    accumulator_ |= static_cast<uint32_t>(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      Byte(static_cast<uint8_t>(accumulator_));
      accumulator_ >>= 8;
      bits_ -= 8;
    }
  }
  void Finish() {
    if (bits_ > 0) Byte(static_cast<uint8_t>(accumulator_));
    accumulator_ = 0;
    bits_ = 0;
    if (count_ > 0) WriteBlock();
  }

 private:
  void Byte(uint8_t value) {
    block_[count_++] = value;
    if (count_ == block_size_) WriteBlock();
  }
  void WriteBlock() {
    out_->U8(static_cast<uint8_t>(count_));
    out_->Bytes(block_, static_cast<size_t>(count_));
    count_ = 0;
  }

  PxStreamWriter* out_;
  int block_size_;
  uint32_t accumulator_ = 0;
  int bits_ = 0;
  uint8_t block_[255];
  int count_ = 0;
};

// Code output of the table-building coders: the width grows once the next free code passes the
// current maximum, and falls back after a clear.
class LzwOutput {
 public:
  LzwOutput(PxStreamWriter* out, int minimum)
      : sink_(out, 254), initial_width_(minimum + 1), clear_(1 << minimum) {
    Reset();
  }
  int clear() const { return clear_; }
  int end() const { return clear_ + 1; }
  int first_free() const { return clear_ + 2; }
  int next_free = 0;

  void Output(int code) {
    sink_.Put(code, width_);
    if (code == clear_) {
      Reset();
    } else if (next_free > max_code_) {
      ++width_;
      max_code_ = width_ == 12 ? kMaxCodes : (1 << width_) - 1;
    }
  }
  void Finish() { sink_.Finish(); }

 private:
  void Reset() {
    width_ = initial_width_;
    max_code_ = (1 << width_) - 1;
    next_free = first_free();
  }

  CodeSink sink_;
  int initial_width_;
  int clear_;
  int width_ = 0;
  int max_code_ = 0;
};

void EncodePlain(int minimum, const uint8_t* indices, size_t count, PxStreamWriter* out) {
  LzwOutput lzw(out, minimum);
  lzw.Output(lzw.clear());
  for (size_t i = 0; i < count; ++i) {
    lzw.Output(indices[i]);
    // The decoder adds a string for every code; clear before its table is full.
    if (++lzw.next_free > kMaxCodes - 1) lzw.Output(lzw.clear());
  }
  lzw.Output(lzw.end());
  lzw.Finish();
}

void EncodeHashedLzw(int minimum, const uint8_t* indices, size_t count, PxStreamWriter* out) {
  constexpr int kTableSize = 5003;
  constexpr int kHashShift = 4;
  std::vector<int32_t> hashes(kTableSize, -1);
  std::vector<uint16_t> codes(kTableSize, 0);
  LzwOutput lzw(out, minimum);
  lzw.Output(lzw.clear());
  if (count == 0) {
    lzw.Output(lzw.end());
    lzw.Finish();
    return;
  }
  int prefix = indices[0];
  for (size_t i = 1; i < count; ++i) {
    const int pixel = indices[i];
    const int32_t key = (pixel << 12) + prefix;
    int slot = (pixel << kHashShift) ^ prefix;
    bool found = false;
    if (hashes[slot] == key) {
      found = true;
    } else if (hashes[slot] >= 0) {
      const int step = slot == 0 ? 1 : kTableSize - slot;
      do {
        slot -= step;
        if (slot < 0) slot += kTableSize;
        if (hashes[slot] == key) {
          found = true;
          break;
        }
      } while (hashes[slot] >= 0);
    }
    if (found) {
      prefix = codes[slot];
      continue;
    }
    lzw.Output(prefix);
    prefix = pixel;
    if (lzw.next_free < kMaxCodes) {
      codes[slot] = static_cast<uint16_t>(lzw.next_free++);
      hashes[slot] = key;
    } else {
      std::fill(hashes.begin(), hashes.end(), -1);
      lzw.Output(lzw.clear());
    }
  }
  lzw.Output(prefix);
  lzw.Output(lzw.end());
  lzw.Finish();
}

// Codes runs of one index so that a standard decoder reads them: right after a clear, codes
// that are not yet in the decoder's table make it learn the run's strings of growing length
// (the previous string plus its own first index), and those strings serve later runs of the
// same index until the next clear. The coder follows the decoder's table and code width
// exactly, so every code it writes is one the decoder knows or is about to learn.
class RunLengthCoder {
 public:
  RunLengthCoder(PxStreamWriter* out, int minimum)
      : sink_(out, 255), minimum_(minimum), clear_(1 << minimum), width_(minimum + 1) {
    Clear();
  }

  void Run(uint8_t pixel, size_t n) {
    while (n > 0) {
      if (slot_ >= kMaxCodes) Clear();
      std::vector<uint16_t>& known = strings_[pixel];
      const size_t longest = known.size() + 1;  // lengths 1 to longest are known
      size_t length = std::min(longest, n);
      int code = length == 1 ? pixel : known[length - 2];
      if (n > longest && last_pixel_ == pixel && last_length_ == longest) {
        // The decoder builds the next longer string from the one just sent.
        length = longest + 1;
        code = slot_;
      }
      Emit(code, pixel, length);
      n -= length;
    }
  }

  void Finish() {
    Send(clear_ + 1);
    sink_.Finish();
  }

 private:
  void Clear() {
    if (after_clear_) return;
    Send(clear_);
    width_ = minimum_ + 1;
    top_ = 1 << width_;
    slot_ = clear_ + 2;
    after_clear_ = true;
    for (auto& known : strings_) known.clear();
    last_length_ = 0;
    pixels_since_clear_ = 0;
    codes_since_clear_ = 0;
  }

  void Send(int code) { sink_.Put(code, width_); }

  void Emit(int code, uint8_t pixel, size_t length) {
    // Codes of mostly single pixels are cheapest at the narrowest width: start afresh rather
    // than let the width grow.
    const int clear_width = std::max(minimum_ + 1, 5);
    if (!after_clear_ && slot_ + 1 == top_ && width_ >= clear_width && width_ < 12 &&
        pixels_since_clear_ < 2 * codes_since_clear_ && code < clear_) {
      Clear();
    }
    Send(code);
    ++codes_since_clear_;
    pixels_since_clear_ += length;
    if (after_clear_) {
      after_clear_ = false;
    } else if (slot_ < kMaxCodes) {
      // The decoder adds the previous string plus this string's first index.
      std::vector<uint16_t>& known = strings_[pixel];
      if (last_pixel_ == pixel && last_length_ == known.size() + 1) {
        known.push_back(static_cast<uint16_t>(slot_));
      }
      if (++slot_ == top_ && width_ < 12) {
        ++width_;
        top_ <<= 1;
      }
    }
    last_pixel_ = pixel;
    last_length_ = length;
  }

  CodeSink sink_;
  int minimum_;
  int clear_;
  int width_ = 0;
  int top_ = 0;
  int slot_ = 0;
  bool after_clear_ = false;
  std::vector<uint16_t> strings_[256];  // codes of the strings of 2, 3... copies of an index
  int last_pixel_ = -1;
  size_t last_length_ = 0;
  size_t pixels_since_clear_ = 0;
  size_t codes_since_clear_ = 0;
};

void EncodeRunLength(int minimum, const uint8_t* indices, size_t count, PxStreamWriter* out) {
  RunLengthCoder coder(out, minimum);
  size_t i = 0;
  while (i < count) {
    size_t j = i + 1;
    while (j < count && indices[j] == indices[i]) ++j;
    coder.Run(indices[i], j - i);
    i = j;
  }
  coder.Finish();
}

}  // namespace

void GifPixelCoder::Encode(Method method, int minimum_code_size, const uint8_t* indices,
                           size_t count, PxStreamWriter* out) {
  switch (method) {
    case Method::kPlain:
      EncodePlain(minimum_code_size, indices, count, out);
      break;
    case Method::kHashedLzw:
      EncodeHashedLzw(minimum_code_size, indices, count, out);
      break;
    default:
      EncodeRunLength(minimum_code_size, indices, count, out);
      break;
  }
}

}  // namespace vellumora::imagelib
