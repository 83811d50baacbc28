#include "render/drawing/LabelText.h"

namespace vellumora::render {

void DrawTextBlock(Dc& dc, int32_t x, int32_t y, const TextBlock& block, bool y_up) {
  const int32_t down = y_up ? -1 : 1;
  int32_t line_y = y + down * block.Top();
  for (const TextLine& line : block.Lines()) {
    dc.TextOut(x + line.left, line_y, line.text);
    line_y += down * block.LineHeight();
  }
}

void DrawFormatTextBlock(Dc& dc, int32_t x, int32_t y, const model::FormatTextBlock& block,
                         bool y_up) {
  const int32_t down = y_up ? -1 : 1;
  int32_t line_y = y + down * block.Top();
  for (const model::FormatTextRow& row : block.Rows()) {
    for (const model::FormatTextCell& cell : row)
      if (!cell.text.empty()) dc.TextOut(x + block.Left() + cell.left, line_y, cell.text);
    line_y += down * block.LineHeight();
  }
}

}  // namespace vellumora::render
