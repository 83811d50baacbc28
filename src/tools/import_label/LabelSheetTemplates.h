#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vellumora::tools {

// One stock label sheet: its geometry, as listed in inches and converted to millimetres.
struct LabelSheetTemplate {
  int32_t stock = 0;
  int32_t labels = 0;
  int32_t columns = 1;
  double label_width = 0;
  double label_height = 0;
  double margin_left = 0;
  double margin_top = 0;
  double gap_width = 0;
  double gap_height = 0;
  const char* kind = "";
};

inline constexpr int kLabelSheetCount = 11;

// The eleven sheets with their lengths in inches, in the order the list shows them.
const std::array<LabelSheetTemplate, kLabelSheetCount>& LabelSheetsInInches();
// The same with every length in millimetres (inches x 25.4).
LabelSheetTemplate InMillimetres(const LabelSheetTemplate& inches);

// "Avery 5164: 6 labels/sheet, 2 columns,(Shipping)" with the list's own spacing.
std::string LabelSheetEntry(const LabelSheetTemplate& sheet);

// The paper a sheet fills, mm: its columns and rows of labels with the gaps between them, and
// the left and top margins on both sides.
struct SheetPaper {
  double width = 0;
  double height = 0;
};
SheetPaper PaperOfSheet(const LabelSheetTemplate& mm);

// The info text (a fixed-font TextStatic text): the six lengths in inches ("%2.4f") or
// millimetres ("%4.2f"), each right-aligned in 7 characters, and the paper size, always in mm.
std::string LabelSheetInfo(const LabelSheetTemplate& mm, bool in_inches);

}  // namespace vellumora::tools
