#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/Align.h"
#include "model/BaseSingle.h"
#include "render/layout/LabelMeasurer.h"
#include "render/layout/LayoutPages.h"
#include "render/layout/PrintLayoutBase.h"
#include "render/layout/TextBlock.h"
#include "render/layout/TextOverflow.h"
#include "render/printers/PaperSetup.h"
#include "util/MessageBoxService.h"

namespace vellumora::render {

// One place of a Single layout: every label shows the layout's one text.
struct SingleLabelItem {
  LabelRectMm rect;  // mm, scaled by the calibration ratios
  bool skip = true;  // before the first printed place: laid out, never drawn
};
using SingleLayoutRow = LayoutRow<SingleLabelItem>;
using SingleLayoutPage = LayoutPage<SingleLabelItem>;

// The sheets of a Single project's run: its print range laid out on the paper, and its label
// text measured once, with whether that text overflows the label.
class SinglePrintLayout : public KeptPagesLayout<SingleLabelItem, model::BaseSingle> {
 public:
  // Lays the project out. The label text is the one being edited, not the stored one; it is
  // measured in the project's font with the given alignment. A paper on which no label fits
  // gives no pages. False, after telling the user, when the run asks for more places than one
  // run may hold (then there are no pages either). Call once, on a fresh object; the project
  // and the paper must outlive the layout.
  bool Build(LabelMeasurer& measurer, const PaperSetup& paper, const model::BaseSingle& project,
             std::string_view label_text, const model::Align& align,
             util::MessageBoxService& messages);

  const TextBlock& Text() const { return text_; }

  // The text against the label, in mm: wider or taller than the label, and the same with the
  // border's rings added.
  const TextOverflow& Overflow() const { return overflow_; }
  bool TextWider() const { return overflow_.wider; }
  bool TextTaller() const { return overflow_.taller; }
  bool TextWiderWithRings() const { return overflow_.wider_with_rings; }
  bool TextTallerWithRings() const { return overflow_.taller_with_rings; }

 private:
  TextBlock text_;
  TextOverflow overflow_;
};

}  // namespace vellumora::render
