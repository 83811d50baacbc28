/*
 * Draws a sample bitmap twice side by side, opaque and with chosen colours left out, for the
 * screen or a printed setup page. PlacementFor picks the positions and the y direction.
 * DrawImagePair blits both copies, then frames and captions each, and returns the inner rectangle
 * of the second copy's frame. PrintImagePage wraps the paper form in a one-page printer job.
 */
#include "render/printjob/ImagePage.h"

#include <vector>

#include "render/dc/DeviceImage.h"
#include "render/dc/GdiConstants.h"
#include "render/printjob/PrinterJobRun.h"

namespace vellumora::render {
namespace {

// Where each copy stands and which way y runs.
struct PairPlacement {
  int32_t opaque_x;
  int32_t transparent_x;
  int32_t y;
  bool y_up;
};

PairPlacement PlacementFor(ImagePairTarget target, int32_t width) {
  // Both targets leave 40 units between the copies: with width 100, paper puts them at 80..180 and
  // 220..320. y -60 lies below the top because y grows upward.
  if (target == ImagePairTarget::kPaper) return {80, width + 120, -60, true};
  return {20, width + 60, 10, false};
}

// The frame around one copy (four lines) and its caption centred under it.
void FrameAndCaption(Dc& dc, int32_t x, int32_t y, int32_t w, int32_t h, bool y_up,
                     const char* caption, util::Rect* inside) {
  // The frame sits 3 units outside the picture. On screen with y=10 and h=40, top is 7 and bottom
  // 53; the inside rectangle, one unit in, spans 8 to 52.
  const int32_t top = y_up ? y + 3 : y - 6 + 3;
  const int32_t bottom = y_up ? y - h - 3 : y + h + 6 - 3;
  if (inside != nullptr)
    *inside = {x - 3 + 1, top + (y_up ? -1 : 1), x + w + 3 - 1, bottom + (y_up ? 1 : -1)};
  // The inside rectangle is filled in even when frames are off.
  if (caption == nullptr) return;
  dc.MoveTo(x - 3, top);
  dc.LineTo(x + w + 3, top);
  dc.LineTo(x + w + 3, bottom);
  dc.LineTo(x - 3, bottom);
  dc.LineTo(x - 3, top);
  // The caption box reaches 50 units past the frame on each side and 20 units beyond its bottom.
  util::Rect text_rect{x - 50, bottom, x + w + 50, y_up ? y - h - 23 : y + h + 23};
  dc.DrawText(caption, &text_rect, kDtCenter | kDtVCenter | kDtSingleLine);
}

}  // namespace

util::Rect DrawImagePair(Dc& dc, const util::Dib& sample, std::span<const util::ColorRef> left_out,
                         ImagePairTarget target, bool frames) {
  DcSaveGuard guard(dc);
  const bool paper = target == ImagePairTarget::kPaper;
  dc.SetMapMode(paper ? kMmLoEnglish : kMmText);
  if (!paper) dc.SelectFont(LogFont{"Arial", -11});
  dc.SetBkMode(kTransparent);
  // An empty sample is sized 0 by 0, so each frame shrinks to a 6-unit square at its placement
  // point.
  const int32_t w = sample.Empty() ? 0 : sample.Width();
  const int32_t h = sample.Empty() ? 0 : sample.AbsHeight();
  const PairPlacement at = PlacementFor(target, w);

  if (!sample.Empty()) {
    const DeviceImage opaque = DeviceImage::FromDib(sample);
    const std::vector<util::ColorRef> colors(left_out.begin(), left_out.end());
    const DeviceImage transparent = DeviceImage::FromDib(sample, colors);
    // With y up a negative destination height draws the picture upright, downwards from y.
    const int32_t dest_h = at.y_up ? -h : h;
    dc.StretchDIBits(at.opaque_x, at.y, w, dest_h, 0, 0, w, h, opaque);
    dc.StretchDIBits(at.transparent_x, at.y, w, dest_h, 0, 0, w, h, transparent);
  }
  util::Rect inside;
  FrameAndCaption(dc, at.opaque_x, at.y, w, h, at.y_up, frames ? "Opaque" : nullptr, nullptr);
  FrameAndCaption(dc, at.transparent_x, at.y, w, h, at.y_up, frames ? "Transparent" : nullptr,
                  &inside);
  return inside;
}

bool PrintImagePage(const PrinterList& printers, util::MessageBoxService& messages,
                    const util::Dib& sample, std::span<const util::ColorRef> left_out) {
  PrinterJobRun run(printers, messages, kImagePageFailedMessage);
  if (!run.Open()) return false;
  return run.PrintOnePage(kImagePageJobName, [&](Dc& dc) {
    DrawImagePair(dc, sample, left_out, ImagePairTarget::kPaper, true);
  });
}

}  // namespace vellumora::render
