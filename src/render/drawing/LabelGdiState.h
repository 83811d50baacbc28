#pragma once

#include <exception>

#include "model/Border.h"
#include "model/Font.h"
#include "render/dc/Dc.h"
#include "render/layout/LabelFont.h"

namespace vellumora::render {

// What SelectLabelGdi changed on a device context, so that RestoreLabelGdi can put it back.
// The font and pen are values here; nothing needs deleting when the state goes.
struct LabelGdiState {
  LogFont font;  // the label font that was selected
  Pen pen;       // the border pen that was selected
  LogFont previous_font;
  ColorRef previous_text_color = 0;
  int previous_bk_mode = 0;
  Pen previous_pen;
  int previous_map_mode = -1;  // -1: the mapping mode was not changed
  bool selected = false;
};

// Puts the label's font, text colour (the Font record's), transparent text background and
// border pen (solid, the Border's thickness and colour) on the device context, and, when
// asked, the MM_LOENGLISH mapping (0.01 inch, y up). Every previous value goes into *state.
void SelectLabelGdi(Dc& dc, const model::Font& font, const model::Border& border,
                    LabelGdiState* state, bool set_map_mode);
// Undoes SelectLabelGdi: font, text colour, pen, background mode and, when it was changed,
// the mapping mode. A state that was never selected changes nothing.
void RestoreLabelGdi(Dc& dc, LabelGdiState* state);

// SelectLabelGdi for one scope.
class ScopedLabelGdi {
 public:
  ScopedLabelGdi(Dc& dc, const model::Font& font, const model::Border& border, bool set_map_mode)
      : dc_(dc), unwinding_(std::uncaught_exceptions()) {
    SelectLabelGdi(dc_, font, border, &state_, set_map_mode);
  }
  // As DcSaveGuard: a failure to restore while an error unwinds is dropped, else passed on.
  ~ScopedLabelGdi() noexcept(false) {
    try {
      RestoreLabelGdi(dc_, &state_);
    } catch (...) {
      if (std::uncaught_exceptions() == unwinding_) throw;
    }
  }
  ScopedLabelGdi(const ScopedLabelGdi&) = delete;
  ScopedLabelGdi& operator=(const ScopedLabelGdi&) = delete;

 private:
  Dc& dc_;
  LabelGdiState state_;
  int unwinding_;
};

}  // namespace vellumora::render
