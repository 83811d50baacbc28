/*
 * Wraps a pointer to at most one of three print layouts without owning it, and answers page, grid,
 * project and paper queries through Ask. Ask calls its function on whichever pointer is set,
 * trying Single, then Multiple, then Format. Overflow checks and drawing go to the code for the
 * layout's kind and run under UnlessAllocationFails, so running out of memory gives an empty
 * result instead of an exception. Without a layout the queries give 0, null or an empty overflow,
 * and ProjectKind gives -1.
 */
#include "pages/preview/PreviewedLayout.h"

#include "model/ProjectKind.h"
#include "render/drawing/SheetDrawing.h"
#include "util/AllocationFailure.h"

namespace vellumora::pages {

PreviewedLayout PreviewedLayout::FirstOf(const render::SinglePrintLayout* single,
                                         const render::MultiplePrintLayout* multiple,
                                         const render::FormatPrintLayout* format) {
  // The order sets the priority: when several pointers are given, Single wins, then Multiple.
  if (single != nullptr) return PreviewedLayout(*single);
  if (multiple != nullptr) return PreviewedLayout(*multiple);
  if (format != nullptr) return PreviewedLayout(*format);
  return PreviewedLayout();
}

int PreviewedLayout::PageCount() const {
  // The lambda is generic, so the same call compiles against each layout type Ask may pass it.
  return Ask(0, [](const auto& layout) { return layout.PageCount(); });
}

int32_t PreviewedLayout::Columns() const {
  return Ask(int32_t{0}, [](const auto& layout) { return layout.Columns(); });
}

int32_t PreviewedLayout::Rows() const {
  return Ask(int32_t{0}, [](const auto& layout) { return layout.Rows(); });
}

const model::Base* PreviewedLayout::Project() const {
  // The none value is cast, and the lambda's return type is spelled out, so both agree on the T
  // that Ask returns.
  return Ask(static_cast<const model::Base*>(nullptr),
             [](const auto& layout) -> const model::Base* { return layout.Project(); });
}

const render::PaperSetup* PreviewedLayout::Paper() const {
  return Ask(static_cast<const render::PaperSetup*>(nullptr),
             [](const auto& layout) { return layout.Paper(); });
}

// Unlike Empty, this looks only at the pointers, so a layout that was set but never built still
// reports its kind.
int PreviewedLayout::ProjectKind() const {
  if (single_ != nullptr) return model::kProjectSingle;
  if (multiple_ != nullptr) return model::kProjectMultiple;
  if (format_ != nullptr) return model::kProjectFormat;
  return -1;
}

render::TextOverflow PreviewedLayout::PageOverflow(int page) const {
  render::TextOverflow overflow;
  // The range check also protects the Pages() index in SheetOverflow.
  if (Empty() || page < 0 || page >= PageCount()) return overflow;
  // A Single layout has one overflow, the same for every page.
  if (single_ != nullptr) return single_->Overflow();
  // When memory runs out, value_or falls back to the empty overflow.
  return util::UnlessAllocationFails([&] { return SheetOverflow(page); }).value_or(overflow);
}

render::TextOverflow PreviewedLayout::SheetOverflow(int page) const {
  render::TextOverflow overflow;
  // ORs together the overflow of every item not marked skip, across every row of the page.
  const auto add_page = [&](const auto& sheet, auto&& of_item) {
    for (const auto& row : sheet.rows)
      for (const auto& item : row.items)
        if (!item.skip) overflow |= of_item(item);
  };
  if (multiple_ != nullptr) {
    const model::Base& project = *multiple_->Project();
    // A Multiple page is laid out again with its texts, and each text's rectangle is measured
    // against the project's place and border.
    add_page(multiple_->PageWithTexts(page), [&](const render::MultipleLabelItem& item) {
      return render::TextOverflow::Of(item.text.GetRect(), project.place, project.common.border);
    });
  } else {
    // Here format_ is the layout: Empty ruled out having none, and a Single layout has already
    // returned.
    add_page(format_->Pages()[static_cast<size_t>(page)],
             [](const render::FormatLabelItem& item) { return render::TextOverflow::Of(item); });
  }
  return overflow;
}

bool PreviewedLayout::DrawSheet(render::Dc& dc, const render::LabelPainter& painter, int page,
                                bool for_printer, bool draw_false_border) const {
  // An empty layout counts as drawn: true, with nothing painted.
  if (Empty()) return true;
  return util::UnlessAllocationFails([&] {
           if (single_ != nullptr) {
             render::DrawSingleSheet(dc, painter, *single_, page, for_printer, draw_false_border);
           } else if (multiple_ != nullptr) {
             render::DrawMultipleSheet(dc, painter, *multiple_, page, for_printer,
                                       draw_false_border);
           } else {
             render::DrawFormatSheet(dc, painter, *format_, page, for_printer, draw_false_border);
           }
           // The lambda returns true, so has_value is true only when drawing finished without
           // running out of memory.
           return true;
         })
      .has_value();
}

}  // namespace vellumora::pages
