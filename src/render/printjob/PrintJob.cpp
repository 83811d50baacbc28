#include "render/printjob/PrintJob.h"

#include "render/drawing/LabelGdiState.h"
#include "render/drawing/LabelPainter.h"
#include "render/drawing/SheetDrawing.h"
#include "render/printjob/DocumentSizeWatch.h"
#include "render/printjob/OnePageDocument.h"

namespace vellumora::render {
namespace {

// What the user changes to print less at once: a Single or Format run's counts, a Multiple run's
// records.
constexpr const char* kFewerLabels = "Please ask for fewer pages, rows or labels (Print range).";
constexpr const char* kFewerRecords =
    "Please print fewer records at once: choose the first and last record to print (Print "
    "range).";

template <typename Layout, typename DrawSheet>
bool PrintPages(PrintDocument& document, const LabelImageSet& images, const Layout& layout,
                DrawSheet draw_sheet, const char* what_to_change, std::string* error) {
  if (layout.PageCount() == 0 || layout.Project() == nullptr) return true;
  const auto& project = *layout.Project();
  return RunDocumentSteps(document, kNoMemoryToPrintLabels, error, [&] {
    const LabelPainter painter(project, images);
    ScopedLabelGdi gdi(document.dc(), project.font, project.common.border, true);
    if (!document.StartDoc(kPrintJobName)) return AbortDocument(document, "StartDoc", error);
    DocumentSizeWatch size(layout.PageCount());
    for (int page = 0; page < layout.PageCount(); ++page) {
      if (!document.StartPage()) return AbortDocument(document, "StartPage", error);
      draw_sheet(document.dc(), painter, layout, page, true, false);
      if (!document.EndPage()) return AbortDocument(document, "EndPage", error);
      if (!size.Fits(page + 1, document.BytesWritten())) {
        document.AbortDoc();
        if (error != nullptr) *error = size.TooLargeMessage(what_to_change);
        return false;
      }
    }
    if (!document.EndDoc()) return AbortDocument(document, "EndDoc", error);
    return true;
  });
}

}  // namespace

bool PrintSingleJob(PrintDocument& document, const LabelImageSet& images,
                    const SinglePrintLayout& layout, std::string* error) {
  return PrintPages(document, images, layout, DrawSingleSheet, kFewerLabels, error);
}

bool PrintMultipleJob(PrintDocument& document, const LabelImageSet& images,
                      const MultiplePrintLayout& layout, std::string* error) {
  const std::string too_many = MultiplePrintRefusal(layout.Places());
  if (!too_many.empty()) {
    if (error != nullptr) *error = too_many;
    return false;
  }
  return PrintPages(document, images, layout, DrawMultipleSheet, kFewerRecords, error);
}

bool PrintFormatJob(PrintDocument& document, const LabelImageSet& images,
                    const FormatPrintLayout& layout, std::string* error) {
  return PrintPages(document, images, layout, DrawFormatSheet, kFewerLabels, error);
}

}  // namespace vellumora::render
