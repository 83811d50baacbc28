#pragma once

namespace vellumora::pages {

// How a scroll bar of the preview moves.
enum class ScrollAction { kLineBack, kLineForward, kPageBack, kPageForward, kThumb };

// One direction of the preview's view of its page bitmap: the bitmap's extent, the visible
// extent of the drawing area, the scroll position and what part of the bitmap goes where.
// A bitmap smaller than the area is centred and cannot scroll.
class PreviewScrollAxis {
 public:
  // A new bitmap or area size: back to position 0.
  void Reset(int content, int visible);

  int Content() const { return content_; }
  int Visible() const { return visible_; }
  int Position() const { return position_; }
  // The scroll bar's page: the visible extent.
  int PageStep() const { return visible_; }
  // The furthest position: the bitmap's end at the area's end.
  int MaxPosition() const;
  // The bar is enabled only when the bitmap does not fit.
  bool Enabled() const { return visible_ < content_; }

  // Answers whether the position changed; the position stays within 0 .. MaxPosition().
  bool ScrollTo(int position);
  // A line is 1 pixel, a page the visible extent; the thumb goes to thumb_position.
  bool Scroll(ScrollAction action, int thumb_position = 0);

  // The first bitmap pixel shown, the offset of the picture within the area (centred when
  // the bitmap is smaller) and how many pixels are copied.
  int SourceStart() const { return position_; }
  int DestinationOffset() const;
  int CopyExtent() const;

 private:
  int content_ = 0;
  int visible_ = 0;
  int position_ = 0;
};

}  // namespace vellumora::pages
