#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "imagelib/PxImage.h"

namespace vellumora::imagelib {

class PxStream;
class PxTiffHandle;

// TIFF through libtiff: reads one page (the frame number), writes single pages or, with
// append, one page per call into the same file. The codec option is the compression: read
// from the file, and written when set (otherwise one chosen by depth).
class PxImageTIF : public PxImage {
 public:
  explicit PxImageTIF(ImageFormat type = ImageFormat::kTif);
  ~PxImageTIF() override;

  bool Decode(PxStream* stream);
  // With append the handle stays open for the next page; a call without it ends the file.
  bool Encode(PxStream* stream, bool append = false);
  // libtiff's text for the last failure of this object's handle ("" when none).
  const char* LibraryMessage() const { return library_message_; }

 private:
  struct Layout;  // what the directory says about the pixels

  bool DecodeBody(PxStream* stream);
  void ReadLayout(Layout* layout) const;
  void ReadThroughRgba(const Layout& layout);
  void BuildPalette(const Layout& layout);
  void ReadStrips(const Layout& layout);
  void ReadTiles(const Layout& layout);
  void StoreRow(const Layout& layout, const uint8_t* line, int32_t file_row);
  void ApplyOrientation(int orientation);
  bool WritePage(int page_index);
  void KeepLibraryMessage();

  std::unique_ptr<PxTiffHandle> handle_;  // reading: this decode's; writing: kept between pages
  bool multi_page_ = false;
  int pages_written_ = 0;
  std::vector<uint8_t> scratch_;  // one reduced line
  char library_message_[256] = {};
};

}  // namespace vellumora::imagelib
