/*
 * Sets a label's drawing state on a device context and takes it back. Each old value goes into the
 * state; a restore acts only on a state marked selected, then clears the mark, so a second restore
 * does nothing.
 */
#include "render/drawing/LabelGdiState.h"

namespace vellumora::render {

void SelectLabelGdi(Dc& dc, const model::Font& font, const model::Border& border,
                    LabelGdiState* state, bool set_map_mode) {
  state->font = LabelLogFont(font);
  state->previous_font = dc.SelectFont(state->font);
  // -1 tells RestoreLabelGdi to leave the mapping mode alone.
  state->previous_map_mode = set_map_mode ? dc.SetMapMode(kMmLoEnglish) : -1;
  state->previous_text_color = dc.SetTextColor(font.color);
  state->previous_bk_mode = dc.SetBkMode(kTransparent);
  state->pen = Pen::Solid(border.thickness, border.color);
  state->previous_pen = dc.SelectPen(state->pen);
  state->selected = true;
}

void RestoreLabelGdi(Dc& dc, LabelGdiState* state) {
  if (!state->selected) return;
  dc.SelectFont(state->previous_font);
  dc.SetTextColor(state->previous_text_color);
  dc.SelectPen(state->previous_pen);
  dc.SetBkMode(state->previous_bk_mode);
  if (state->previous_map_mode >= 0) dc.SetMapMode(state->previous_map_mode);
  state->selected = false;
}

}  // namespace vellumora::render
