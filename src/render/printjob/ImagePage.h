#pragma once

#include <array>
#include <span>
#include <string>

#include "render/dc/Dc.h"
#include "render/printers/PrinterList.h"
#include "util/ColorRef.h"
#include "util/Dib.h"
#include "util/MessageBoxService.h"
#include "util/Rect.h"

namespace vellumora::render {

inline constexpr const char* kImagePageJobName = "Vellumora - Setup for image";
inline constexpr const char* kImagePageFailedMessage = "The image page was not printed:";
// The sample bitmap, in the program's images folder.
inline constexpr const char* kImagePageSampleName = "allow.bmp";

// The colours the transparent copy may leave out, in the order they are offered: red, green,
// blue, black, white.
inline constexpr std::array<util::ColorRef, 5> kImagePageColors = {0x0000FF, 0x00FF00, 0xFF0000,
                                                                   0x000000, 0xFFFFFF};

enum class ImagePairTarget { kScreen, kPaper };

// The sample twice side by side, one pixel per logical unit: opaque ("Opaque") and with the
// left-out colours transparent ("Transparent"), each framed and captioned when `frames` is set.
// On the screen in MM_TEXT (y down) with a small variable font; on paper in MM_LOENGLISH (y up)
// with the device's own font, further in from the corner. Answers the rectangle inside the
// transparent copy's frame, in the device context's logical units, so that a view can redraw
// just that part. An empty sample draws only the frames and captions.
util::Rect DrawImagePair(Dc& dc, const util::Dib& sample, std::span<const util::ColorRef> left_out,
                         ImagePairTarget target, bool frames);

// The image page on the list's chosen printer, as the job "Vellumora - Setup for image": the
// pair for paper, frames and captions always. Every failure is told; true when the queue took
// the job.
bool PrintImagePage(const PrinterList& printers, util::MessageBoxService& messages,
                    const util::Dib& sample, std::span<const util::ColorRef> left_out);

}  // namespace vellumora::render
