#pragma once

#include <cstdint>

#include "model/Base.h"
#include "render/dc/Dc.h"
#include "render/drawing/LabelPainter.h"
#include "render/layout/FormatPrintLayout.h"
#include "render/layout/MultiplePrintLayout.h"
#include "render/layout/SinglePrintLayout.h"
#include "render/layout/TextOverflow.h"
#include "render/printers/PaperSetup.h"

namespace vellumora::pages {

// The layout a preview or close-up shows: one of a Single, Multiple or Format layout (not
// owned: the project page that built it keeps it for the run), or none.
class PreviewedLayout {
 public:
  PreviewedLayout() = default;
  explicit PreviewedLayout(const render::SinglePrintLayout& layout) : single_(&layout) {}
  explicit PreviewedLayout(const render::MultiplePrintLayout& layout) : multiple_(&layout) {}
  explicit PreviewedLayout(const render::FormatPrintLayout& layout) : format_(&layout) {}
  // The first layout given; none when all three are null.
  static PreviewedLayout FirstOf(const render::SinglePrintLayout* single,
                                 const render::MultiplePrintLayout* multiple,
                                 const render::FormatPrintLayout* format);

  const render::SinglePrintLayout* Single() const { return single_; }
  const render::MultiplePrintLayout* Multiple() const { return multiple_; }
  const render::FormatPrintLayout* Format() const { return format_; }

  // Without a layout, or with a layout that was never built, there is nothing to draw.
  bool Empty() const { return Project() == nullptr || Paper() == nullptr; }
  int PageCount() const;
  int32_t Columns() const;
  int32_t Rows() const;
  // The project and the paper the layout was built from; null when empty.
  const model::Base* Project() const;
  const render::PaperSetup* Paper() const;
  // model::kProjectSingle, kProjectMultiple or kProjectFormat; -1 when there is no layout.
  int ProjectKind() const;

  // Whether the texts of the page's printed labels fit them: the Single layout's one text, or
  // every Multiple and Format label of the page together. None for an empty layout, and none
  // when the memory to lay the page out again is not there.
  render::TextOverflow PageOverflow(int page) const;

  // Draws one page with the sheet drawer of the layout's kind; nothing when empty. False when
  // memory ran out on the way (a Multiple sheet is laid out as it is drawn, and its records may
  // be long): the page is then drawn in part, or not at all. The preview and the close-up draw
  // from the window's event handlers, where an exception must not pass.
  bool DrawSheet(render::Dc& dc, const render::LabelPainter& painter, int page, bool for_printer,
                 bool draw_false_border) const;

 private:
  // PageOverflow of a Multiple or Format page, which may run out of memory.
  render::TextOverflow SheetOverflow(int page) const;
  // f(layout) of the layout there is, or none_value without one.
  template <typename T, typename F>
  T Ask(T none_value, F&& f) const {
    if (single_ != nullptr) return f(*single_);
    if (multiple_ != nullptr) return f(*multiple_);
    if (format_ != nullptr) return f(*format_);
    return none_value;
  }

  const render::SinglePrintLayout* single_ = nullptr;
  const render::MultiplePrintLayout* multiple_ = nullptr;
  const render::FormatPrintLayout* format_ = nullptr;
};

}  // namespace vellumora::pages
