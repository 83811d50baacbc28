/*
 * Formats the one-line description under the image preview from a bitmap and the scale it is shown
 * at.
 */
#include "controls/ImagePreviewText.h"

#include "util/Units.h"

namespace vellumora::controls {

std::string PreviewSizeLine(const util::Dib& dib, double scale) {
  int32_t width = dib.Width();
  int32_t height = dib.AbsHeight();
  // A nonzero clr_used shows the colour-table entry count followed by two spaces; otherwise the
  // bit count followed by " bits".
  std::string colors = dib.Info().clr_used != 0 ? std::to_string(dib.ColorTableEntries()) + "  "
                                                : std::to_string(dib.BitCount()) + " bits";
  // 0.254 mm per pixel is 100 pixels per inch: a width of 400 pixels gives "101.60 mm", and a
  // scale of 0.5 gives "50.00%".
  return "Size : (" + std::to_string(width) + " x " + std::to_string(height) + ") pixels or (" +
         util::FormatDoubleC("%.2f", width * 0.254) + " mm x " +
         util::FormatDoubleC("%.2f", height * 0.254) + " mm),  color=" + colors +
         ", display : " + util::FormatDoubleC("%.2f", scale * 100.0) + "%";
}

}  // namespace vellumora::controls
