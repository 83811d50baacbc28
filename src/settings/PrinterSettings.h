#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace vellumora::settings {

// The paper sizes and unprintable edges the program keeps, in millimetres: far beyond any real
// paper or printer, well inside what the drawing's integer arithmetic holds. Written as "within"
// so that a value that is not a number is not.
inline constexpr double kMinPaperMm = 1.0;
inline constexpr double kMaxPaperMm = 10000.0;
inline constexpr double kMaxEdgeMm = 1000.0;
inline bool PaperSizeKept(double mm) { return mm >= kMinPaperMm && mm <= kMaxPaperMm; }
inline bool EdgeKept(double mm) { return mm >= -kMaxEdgeMm && mm <= kMaxEdgeMm; }
// A calibration ratio scales label places: 0 would pile every label onto the first place, one
// below 0 would throw them off the paper, an infinite one anywhere at all.
inline bool RatioUsable(double ratio) { return std::isfinite(ratio) && ratio > 0; }

// The paper and printer choices kept in the general section. The printer list embeds one and
// has it loaded and saved with the general options. Defaults are those of a missing key.
struct PrinterSettings {
  double custom_paper_width = 210.0;   // mm
  double custom_paper_height = 279.0;  // mm
  int32_t paper_selection = 2;         // standard paper index (2 = A4)
  uint8_t use_custom_paper = 0;        // non-zero: the custom size is used
  std::string printer_name;            // the chosen printer's display line
  double edge_left = -10.0;            // unprintable margins, mm
  double edge_top = -10.0;
  double edge_right = 2.0;
  double edge_bottom = 25.4;
  double rate_x = 1.0;  // calibration factors
  double rate_y = 1.0;

  friend bool operator==(const PrinterSettings&, const PrinterSettings&) = default;
};

}  // namespace vellumora::settings
