#pragma once

#include <string>
#include <vector>

#include "render/printers/PrinterList.h"
#include "settings/PrinterSettings.h"

namespace vellumora::tools {

// What the "Setup printer & paper" dialog shows and reads, apart from its widgets.
struct PrinterSetupForm {
  std::vector<std::string> printer_lines;  // the printer combo's entries
  int printer_index = -1;                  // the selected entry, -1 none
  std::string status_line;                 // the selected printer's status text
  int paper_index = 2;
  bool use_custom = false;
  double custom_width = 0;
  double custom_height = 0;
  double edge_left = 0;
  double edge_top = 0;
  double edge_right = 0;
  double edge_bottom = 0;
  double measured_width = 0;   // the test page's 7 inches as the user measured them, mm
  double measured_height = 0;  // its 10 inches
};

class PrinterSetupLogic {
 public:
  static constexpr const char* kCaption = "Setup printer & paper";
  static constexpr const char* kHelpTopic = "options/setuppnt.htm";
  static constexpr const char* kMeasuredWidthMessage =
      "Check width must be a positive value,\nplease measure it on the printed lines.";
  static constexpr const char* kMeasuredHeightMessage =
      "Check height must be a positive value,\nplease measure it on the printed lines.";
  // The bounds of settings::PaperSizeKept and settings::EdgeKept.
  static constexpr const char* kCustomSizeMessage =
      "Paper width and height must be between 1 and 10000 mm,\nplease set them properly.";
  static constexpr const char* kEdgesMessage =
      "Unprintable margins must be between -1000 and 1000 mm,\nplease set them properly.";
  // Control ids.
  static constexpr int kPrinterId = 1068;
  static constexpr int kStatusId = 1070;
  static constexpr int kPaperId = 1124;
  static constexpr int kCustomId = 1125;
  static constexpr int kCustomWidthId = 1126;
  static constexpr int kCustomHeightId = 1127;
  static constexpr int kEdgeLeftId = 1071;
  static constexpr int kEdgeTopId = 1018;
  static constexpr int kEdgeRightId = 1073;
  static constexpr int kEdgeBottomId = 1021;
  static constexpr int kMeasuredWidthId = 1072;
  static constexpr int kMeasuredHeightId = 1020;
  static constexpr int kPrintLinesId = 1019;
  static constexpr int kApplyId = 1100;
  static constexpr int kCancelId = 1119;

  // The eight entries of the paper combo ("A4 210 x 297 mm"), in stored-index order.
  static std::vector<std::string> PaperEntries();

  // The dialog's start: the printers' lines, the stored choice selected (matched by queue name;
  // none when it is no longer installed; the server's default queue when nothing is stored
  // yet, so a first Apply keeps the printer the user already prints on), the paper (a stored
  // index outside the table shows as A4, the paper the program prints on), the edges and the
  // measured lengths from the calibration ratios (a ratio that is not positive counts as 1).
  static PrinterSetupForm Show(const render::PrinterList& printers);

  // The status text of a combo entry; empty for none.
  static std::string StatusLine(const render::PrinterList& printers, int index);

  // Reads the form into the settings. What the program would not keep is refused with its
  // message and nothing is taken: a custom paper size (when it is used) or an unprintable edge
  // out of its bounds, or a measured length that is not a positive number, or is so small that
  // its ratio is infinite.
  static std::string Read(const PrinterSetupForm& form, settings::PrinterSettings& settings);
};

}  // namespace vellumora::tools
