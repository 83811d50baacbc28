#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "util/BmpCheck.h"
#include "util/BmpFile.h"
#include "util/MemBlock.h"
#include "util/UtilObject.h"

namespace vellumora::util {

// A whole BMP file held in memory, in file order: file header, the 40-byte information header
// (with the bit-field masks after it where the picture has them), colour table, pixel rows. It
// is filled only by the loaders below, which apply the BMP checks and rewrite a file with a
// later (108- or 124-byte) header into that layout, so every accessor of a non-empty Dib sees
// a 40-byte header and stays inside the block.
class Dib : public UtilObject {
 public:
  static constexpr int64_t kMinFileBytes = BmpFile::kMinFileBytes;
  static constexpr int64_t kMaxBitmapBytes = BmpFile::kMaxBytes;

  Dib() = default;
  ~Dib() override = default;
  Dib(Dib&&) noexcept = default;
  Dib& operator=(Dib&&) noexcept = default;

  // Reads a regular file's bitmap and checks it (BmpFile): the headers first, then only the
  // bytes they say the bitmap takes. A file that fails leaves the Dib empty.
  bool Load(const std::string& path);
  // The same checks on bytes already in memory (which are copied, or rewritten).
  bool LoadBytes(const uint8_t* data, size_t size);
  void Clear();

  bool Empty() const { return block_.Empty(); }
  const MemBlock& Block() const { return block_; }

  // The following describe a non-empty Dib.
  const BmpInfoHeader& Info() const { return layout_.info; }
  int32_t Width() const { return layout_.info.width; }
  int32_t Height() const { return layout_.info.height; }
  int32_t AbsHeight() const { return layout_.abs_height; }
  bool BottomUp() const { return layout_.info.height > 0; }
  int32_t BitCount() const { return layout_.info.bit_count; }
  int32_t ColorTableEntries() const { return layout_.color_entries; }
  int32_t RowStride() const { return layout_.row_stride; }
  // Colour table entries, 4 bytes each: blue, green, red, 0.
  const uint8_t* ColorTable() const { return block_.Data() + layout_.color_table_offset; }
  // The first stored pixel row (the bottom row of a bottom-up image).
  const uint8_t* Bits() const { return block_.Data() + layout_.bits_offset; }
  // Stored row number line (0 .. AbsHeight() - 1, storage order).
  const uint8_t* StoredRow(int32_t line) const {
    return Bits() + static_cast<size_t>(line) * static_cast<size_t>(layout_.row_stride);
  }
  // Red, green and blue masks of a bit-field image; has_masks is false otherwise.
  const BmpLayout& Layout() const { return layout_; }

 private:
  // Checks the bytes read into the block and keeps them with the 40-byte header; a failure
  // empties the Dib.
  bool TakeLoadedBlock();

  MemBlock block_;
  BmpLayout layout_;
};

}  // namespace vellumora::util
