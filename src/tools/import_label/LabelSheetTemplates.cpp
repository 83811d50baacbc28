/*
 * Holds the stock sheets as a constant table in inches. From a sheet it derives its millimetre
 * copy, its list entry, the paper it fills and its info text. PaperOfSheet and LabelSheetInfo read
 * lengths as millimetres, so callers convert a sheet with InMillimetres first.
 */
#include "tools/import_label/LabelSheetTemplates.h"

#include <cstdio>

#include "controls/TextStatic.h"
#include "util/Units.h"

namespace vellumora::tools {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kInchPerMm = 0.03937007874015748;

// The fields follow the struct order: stock, labels, columns, label width and height, left and top
// margin, gap width and height, kind.
constexpr std::array<LabelSheetTemplate, kLabelSheetCount> kSheets = {{
    {5164, 6, 2, 4.0, 3.33, 0.148, 0.5, 0, 0, "Shipping"},
    {5346, 8, 2, 4.25, 2.75, 0, 0, 0, 0, "Address"},
    {8196, 9, 3, 2.75, 2.75, 0.125, 0.5, 0, 0.25, "3.5 Diskette"},
    {5163, 10, 2, 4.0, 2.0, 0.164, 1.0, 0.1719, 0, "Shipping"},
    {5197, 12, 2, 4.0, 1.5, 0.164, 1.0, 0.1719, 0, "Shipping"},
    {5162, 14, 2, 4.0, 1.33, 0.156, 0.875, 0.187, 0, "Address"},
    {5195, 15, 1, 5.8438, 0.667, 1.33, 0.5, 0, 0, "VHS Cassette"},
    {5161, 20, 2, 4.0, 1.0, 0.2422, 0.4, 0.0781, 0, "Address"},
    {5360, 21, 3, 2.8, 1.5, 0, 0.25, 0, 0, "Address"},
    {5160, 30, 3, 2.625, 1.0, 0.1875, 0.5, 0.125, 0, "Address"},
    {5167, 80, 4, 1.75, 0.5, 0.2969, 0.5, 0.3125, 0, "Address"},
}};

std::string Length(double mm, bool in_inches) {
  return in_inches ? util::FormatPadded(mm * kInchPerMm, "%2.4f", 7)
                   : util::FormatPadded(mm, "%4.2f", 7);
}

}  // namespace

const std::array<LabelSheetTemplate, kLabelSheetCount>& LabelSheetsInInches() { return kSheets; }

// Only the six lengths go through the member-pointer loop; stock, label count, columns and kind
// are copied unchanged.
LabelSheetTemplate InMillimetres(const LabelSheetTemplate& inches) {
  LabelSheetTemplate mm = inches;
  for (double LabelSheetTemplate::*length :
       {&LabelSheetTemplate::label_width, &LabelSheetTemplate::label_height,
        &LabelSheetTemplate::margin_left, &LabelSheetTemplate::margin_top,
        &LabelSheetTemplate::gap_width, &LabelSheetTemplate::gap_height})
    mm.*length = inches.*length * kMmPerInch;
  return mm;
}

std::string LabelSheetEntry(const LabelSheetTemplate& sheet) {
  char text[128];
  // The stock number is left-aligned in four characters; snprintf truncates at 128 characters
  // instead of overrunning.
  std::snprintf(text, sizeof text, "Avery %-4d: %2d labels/sheet,%2d columns,(%s)", sheet.stock,
                sheet.labels, sheet.columns, sheet.kind);
  return text;
}

SheetPaper PaperOfSheet(const LabelSheetTemplate& mm) {
  // Rows come from integer division, and the right and bottom margins are taken equal to the left
  // and top ones. For 5160 (30 labels, 3 columns) that gives 10 rows, a width of 3 x (2.625 +
  // 0.125) - 0.125 + 2 x 0.1875 = 8.5 in = 215.9 mm, and a height of 10 x 1.0 + 2 x 0.5 = 11 in =
  // 279.4 mm.
  const int rows = mm.columns > 0 ? mm.labels / mm.columns : 0;
  return {mm.columns * (mm.label_width + mm.gap_width) - mm.gap_width + 2 * mm.margin_left,
          rows * (mm.label_height + mm.gap_height) - mm.gap_height + 2 * mm.margin_top};
}

std::string LabelSheetInfo(const LabelSheetTemplate& mm, bool in_inches) {
  const SheetPaper paper = PaperOfSheet(mm);
  // For 5160 shown in millimetres, the left margin of 0.1875 in prints as "   4.76", and the paper
  // line reads 215.90 x 279.40 in either unit.
  std::string text(controls::kFixedFontMarker);
  text += "margin-left: " + Length(mm.margin_left, in_inches) +
          ",\tmargin-top  : " + Length(mm.margin_top, in_inches) + "\n";
  text += "place-width: " + Length(mm.label_width, in_inches) +
          ",\tlabel-height: " + Length(mm.label_height, in_inches) + "\n";
  text += "gap-width  : " + Length(mm.gap_width, in_inches) +
          ",\tgap-height  : " + Length(mm.gap_height, in_inches) + "\n";
  text += "paper size:\t" + util::FormatDoubleC("%.2f", paper.width) + " x " +
          util::FormatDoubleC("%.2f", paper.height) + "\n";
  return text;
}

}  // namespace vellumora::tools
