#pragma once

#include <array>
#include <cstdint>

#include "settings/PrinterSettings.h"

namespace vellumora::render {

class PrinterList;

// A standard paper of the paper choice.
struct StandardPaper {
  const char* name;
  double width_mm;
  double height_mm;
};
// A2, A3, A4, A5, B2, B3, B4, B5: the index is the stored paper choice.
inline constexpr std::array<StandardPaper, 8> kStandardPapers = {{{"A2", 420, 594},
                                                                  {"A3", 297, 420},
                                                                  {"A4", 210, 297},
                                                                  {"A5", 148, 210},
                                                                  {"B2", 500, 707},
                                                                  {"B3", 353, 500},
                                                                  {"B4", 250, 353},
                                                                  {"B5", 176, 250}}};
// The paper of a stored choice; any index outside the table is A4.
const StandardPaper& StandardPaperAt(int32_t index);

// The paper description of one run (preview, print, close-up), in millimetres: where the
// device's printable corner lies, the calibration ratios that scale label positions, the paper
// and the part of it the labels may use (the paper less the right and bottom unprintable
// edges).
struct PaperSetup {
  double offset_left = 0;  // the unprintable left edge
  double offset_top = 0;   // the unprintable top edge
  double ratio_x = 1.0;
  double ratio_y = 1.0;
  double paper_width = 0;
  double paper_height = 0;
  double usable_width = 0;
  double usable_height = 0;

  // From the printer list's paper and printer settings. A calibration ratio that is not a
  // positive finite number counts as 1.0 (not calibrated).
  static PaperSetup Fill(const PrinterList& printers);
  static PaperSetup Fill(const settings::PrinterSettings& settings);

  bool operator==(const PaperSetup&) const = default;
};

}  // namespace vellumora::render
