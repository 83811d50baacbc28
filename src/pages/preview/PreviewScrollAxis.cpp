/*
 * Holds one axis of the preview's scrolling. Reset stores the bitmap and area extents and rewinds
 * to 0. Scroll turns a bar action into a clamped position. The source start, destination offset
 * and copy extent tell the painter which part of the bitmap to copy and where to put it.
 */
#include "pages/preview/PreviewScrollAxis.h"

#include <algorithm>
#include <cstdint>

namespace vellumora::pages {

void PreviewScrollAxis::Reset(int content, int visible) {
  content_ = std::max(content, 0);
  visible_ = std::max(visible, 0);
  position_ = 0;
}

// Example: a 1000-pixel bitmap in a 400-pixel area gives 600; a bitmap smaller than the area gives
// 0, so it cannot move.
int PreviewScrollAxis::MaxPosition() const { return std::max(content_ - visible_, 0); }

bool PreviewScrollAxis::ScrollTo(int position) {
  const int target = std::clamp(position, 0, MaxPosition());
  const bool changed = target != position_;
  position_ = target;
  return changed;
}

bool PreviewScrollAxis::Scroll(ScrollAction action, int thumb_position) {
  // The target is held in 64 bits so that adding a page to the position cannot overflow an int
  // before the clamp.
  int64_t target = position_;
  switch (action) {
    case ScrollAction::kLineBack:
      target -= 1;
      break;
    case ScrollAction::kLineForward:
      target += 1;
      break;
    case ScrollAction::kPageBack:
      target -= visible_;
      break;
    case ScrollAction::kPageForward:
      target += visible_;
      break;
    case ScrollAction::kThumb:
      // The thumb position is taken as given; the clamp below keeps it within range.
      target = thumb_position;
      break;
  }
  return ScrollTo(static_cast<int>(std::clamp<int64_t>(target, 0, MaxPosition())));
}

int PreviewScrollAxis::DestinationOffset() const {
  // Example: a 300-pixel bitmap in a 500-pixel area is drawn 100 pixels in, which centres it.
  return content_ < visible_ ? (visible_ - content_) / 2 : 0;
}

int PreviewScrollAxis::CopyExtent() const { return std::min(content_, visible_); }

}  // namespace vellumora::pages
