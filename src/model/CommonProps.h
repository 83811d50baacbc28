#pragma once

#include <cstdint>

#include "model/Bkgnd.h"
#include "model/Border.h"
#include "model/Image.h"
#include "model/Mark.h"
#include "util/Win32File.h"

namespace vellumora::model {

// The group of border, background, four marks and four images, with the item selected on the
// project page.
struct CommonProps {
  static constexpr int32_t kFileBytes = 6977;
  static constexpr int32_t kFileBytesVersion3 = 4929;
  static constexpr int32_t kItems = 4;  // images, and marks

  // Selected item numbers.
  static constexpr int32_t kSelectBorder = 0;
  static constexpr int32_t kSelectBackground = 1;
  static constexpr int32_t kSelectImage1 = 2;  // images 1-4: 2-5
  static constexpr int32_t kSelectMark1 = 6;   // marks 1-4: 6-9

  Border border;
  Bkgnd bkgnd;
  Mark marks[kItems];
  Image images[kItems];
  int32_t selected_item = kSelectBorder;

  // Border, background, marks 1-4, images 1-4, the selected item.
  bool Transfer(util::Win32File& file, util::TransferDirection direction, int32_t version);
  // Every member to its default, the border selected.
  void Reset() { *this = CommonProps(); }

  static constexpr int32_t ImageCount() { return kItems; }
  // Member i (0..3); null outside.
  Image* GetImage(int32_t i) { return i >= 0 && i < kItems ? &images[i] : nullptr; }
  const Image* GetImage(int32_t i) const { return i >= 0 && i < kItems ? &images[i] : nullptr; }
  Mark* GetMark(int32_t i) { return i >= 0 && i < kItems ? &marks[i] : nullptr; }
  const Mark* GetMark(int32_t i) const { return i >= 0 && i < kItems ? &marks[i] : nullptr; }
  // 0..3 for one of its own images; -1 for any other, so that no caller edits image 1 by
  // mistake.
  int32_t IndexOfImage(const Image* image) const;
  // Points the reference of the selected item at it and the others at null; false when the
  // selected item is outside 0..9.
  bool GetSelected(Border*& border, Bkgnd*& bkgnd, Image*& image, Mark*& mark);

  bool operator==(const CommonProps&) const = default;
};

}  // namespace vellumora::model
