#pragma once

#include "render/dc/Dc.h"
#include "render/printers/PaperSetup.h"
#include "render/printers/PrinterList.h"
#include "util/MessageBoxService.h"

namespace vellumora::render {

// The distances the test page prints for calibration, mm: 7 and 10 inches.
inline constexpr double kCheckWidthMm = 177.8;
inline constexpr double kCheckHeightMm = 254.0;
inline constexpr const char* kTestPageFailedMessage = "The test page was not printed:";

// The printer setup's test page, in hundredths of an inch with y up from the printable corner:
// a line along the top and one along the left of the printable area (the user measures the
// unprintable edges to them), a line 10 inches below the top one and one 7 inches right of the
// left one (the calibration distances), each pair marked by arrows and its caption. Sets
// MM_LOENGLISH on the device context.
void DrawTestPage(Dc& dc, const PaperSetup& paper);

// Prints the test page on the list's chosen printer and paper, through the labels' job path.
// Every failure is told to the user; true when the queue took the job.
bool PrintTestPage(const PrinterList& printers, util::MessageBoxService& messages);

}  // namespace vellumora::render
