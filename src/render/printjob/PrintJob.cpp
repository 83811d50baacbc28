/*
 * Prints a label layout as one multi-page document. The Single, Multiple and Format jobs share
 * PrintPages and differ only in the sheet-drawing function and the advice given for an oversized
 * document. PrintPages runs the pages inside RunDocumentSteps, checks the size after each page and
 * reports progress. The outcome is done, stopped by the user, or failed.
 */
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
JobOutcome PrintPages(PrintDocument& document, const LabelImageSet& images, const Layout& layout,
                      DrawSheet draw_sheet, const char* what_to_change,
                      util::ProgressService* progress, std::string* error) {
  // A layout with no pages or no project starts no document and counts as done.
  if (layout.PageCount() == 0 || layout.Project() == nullptr) return JobOutcome::kDone;
  const auto& project = *layout.Project();
  util::ProgressService& shown = util::ProgressOrNone(progress);
  bool stopped = false;
  const bool drawn = RunDocumentSteps(document, kNoMemoryToPrintLabels, error, [&] {
    // The painter and the label state are made inside the steps, so memory running out while
    // making them fails the job like a failed step.
    const LabelPainter painter(project, images);
    ScopedLabelGdi gdi(document.dc(), project.font, project.common.border, true);
    if (!document.StartDoc(kPrintJobName)) return AbortDocument(document, "StartDoc", error);
    const int pages = layout.PageCount();
    DocumentSizeWatch size(pages);
    for (int page = 0; page < pages; ++page) {
      if (!document.StartPage()) return AbortDocument(document, "StartPage", error);
      draw_sheet(document.dc(), painter, layout, page, true, false);
      if (!document.EndPage()) return AbortDocument(document, "EndPage", error);
      // The check follows EndPage so the bytes include the finished page. page + 1 is the count of
      // pages ended, so the first page sets the watch's baseline.
      if (!size.Fits(page + 1, document.BytesWritten())) {
        document.AbortDoc();
        if (error != nullptr) *error = size.TooLargeMessage(what_to_change);
        return false;
      }
      // A false answer means the user stopped: the document is aborted with no error text, and the
      // outcome below becomes kStopped.
      if (!shown.Report(page + 1, pages, PrintingPageText(page + 1, pages))) {
        document.AbortDoc();
        stopped = true;
        return false;
      }
    }
    if (!document.EndDoc()) return AbortDocument(document, "EndDoc", error);
    return true;
  });
  if (drawn) return JobOutcome::kDone;
  return stopped ? JobOutcome::kStopped : JobOutcome::kFailed;
}

}  // namespace

// For page 2 of 10 this gives "Printing page 2 of 10".
std::string PrintingPageText(int64_t page, int64_t pages) {
  return "Printing page " + std::to_string(page) + " of " + std::to_string(pages);
}

JobOutcome PrintSingleJob(PrintDocument& document, const LabelImageSet& images,
                          const SinglePrintLayout& layout, std::string* error,
                          util::ProgressService* progress) {
  return PrintPages(document, images, layout, DrawSingleSheet, kFewerLabels, progress, error);
}

JobOutcome PrintMultipleJob(PrintDocument& document, const LabelImageSet& images,
                            const MultiplePrintLayout& layout, std::string* error,
                            util::ProgressService* progress) {
  return PrintPages(document, images, layout, DrawMultipleSheet, kFewerRecords, progress, error);
}

JobOutcome PrintFormatJob(PrintDocument& document, const LabelImageSet& images,
                          const FormatPrintLayout& layout, std::string* error,
                          util::ProgressService* progress) {
  return PrintPages(document, images, layout, DrawFormatSheet, kFewerLabels, progress, error);
}

}  // namespace vellumora::render
