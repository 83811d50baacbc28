#include "render/printjob/TestPage.h"

#include <string>

#include "render/dc/GdiConstants.h"
#include "render/printjob/PrintJob.h"
#include "render/printjob/PrinterJobRun.h"
#include "util/Units.h"

namespace vellumora::render {
namespace {

constexpr int32_t kHead = 10;

int32_t Sign(int32_t value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// A line from `from` to `to` with a head of two strokes at `to`, each back 10 along the line
// and 10 across it.
void Arrow(Dc& dc, DcPoint from, DcPoint to) {
  dc.MoveTo(from.x, from.y);
  dc.LineTo(to.x, to.y);
  const int32_t back_x = -Sign(to.x - from.x) * kHead;
  const int32_t back_y = -Sign(to.y - from.y) * kHead;
  // Across a horizontal line is up and down; across a vertical one left and right.
  const int32_t across_x = back_x == 0 ? kHead : 0;
  const int32_t across_y = back_y == 0 ? kHead : 0;
  dc.MoveTo(to.x + back_x + across_x, to.y + back_y + across_y);
  dc.LineTo(to.x, to.y);
  dc.LineTo(to.x + back_x - across_x, to.y + back_y - across_y);
}

}  // namespace

void DrawTestPage(Dc& dc, const PaperSetup& paper) {
  dc.SetMapMode(kMmLoEnglish);
  const int32_t usable_w = util::MmToHundredthsInch(paper.usable_width);
  const int32_t usable_h = util::MmToHundredthsInch(paper.usable_height);

  dc.MoveTo(0, 0);
  dc.LineTo(usable_w + 1000, 0);
  dc.MoveTo(0, 0);
  dc.LineTo(0, -usable_h - 1000);
  dc.MoveTo(0, -1000);
  dc.LineTo(usable_w, -1000);
  dc.MoveTo(700, 0);
  dc.LineTo(700, -usable_h);

  const std::string t1 =
      "Check width (about " + util::FormatDoubleC("%.2f", kCheckWidthMm) + " mm)";
  const std::string t2 =
      "Check height (about " + util::FormatDoubleC("%.2f", kCheckHeightMm) + " mm)";
  const std::string t3 = "Left-margin (mm)";
  const std::string t4 = "Top-margin (mm)";
  const DcSize s1 = dc.GetTextExtentPoint32(t1);
  const DcSize s2 = dc.GetTextExtentPoint32(t2);
  const DcSize s3 = dc.GetTextExtentPoint32(t3);
  const DcSize s4 = dc.GetTextExtentPoint32(t4);
  const int32_t e = s1.cy / 2;

  // The left edge: an arrow to the left line, 2 inches down.
  Arrow(dc, {100, -200}, {0, -200});
  dc.TextOut(110, e - 200, t3);
  // The top edge: an arrow up to the top line, beside the left edge's caption.
  const int32_t top_x = s4.cx / 2 + s3.cx + 110;
  Arrow(dc, {top_x, -100}, {top_x, 0});
  dc.TextOut(s3.cx + 110, e - 100, t4);
  // The 10 inches between the top line and the line below it.
  const int32_t g = (1000 - s1.cy) / 2;
  const int32_t height_x = 2 * s3.cx + 140;
  Arrow(dc, {height_x, 10 - g}, {height_x, 0});
  Arrow(dc, {height_x, -s1.cy - g - 10}, {height_x, -1000});
  dc.TextOut(height_x - s2.cx / 2, -g, t2);
  // The 7 inches between the left line and the line right of it.
  const int32_t m = (700 - s1.cx) / 2;
  Arrow(dc, {m - 10, -1030}, {0, -1030});
  Arrow(dc, {m + s1.cx + 10, -1030}, {700, -1030});
  dc.TextOut(m, e - 1030, t1);
}

bool PrintTestPage(const PrinterList& printers, util::MessageBoxService& messages) {
  PrinterJobRun run(printers, messages, kTestPageFailedMessage);
  if (!run.Open()) return false;
  const PaperSetup paper = PaperSetup::Fill(printers);
  return run.PrintOnePage(kPrintJobName, [&paper](Dc& dc) { DrawTestPage(dc, paper); });
}

}  // namespace vellumora::render
