#pragma once

#include <cstdint>
#include <string>

#include "render/dc/PrintDocument.h"
#include "render/drawing/LabelImageSet.h"
#include "render/layout/FormatPrintLayout.h"
#include "render/layout/MultiplePrintLayout.h"
#include "render/layout/SinglePrintLayout.h"
#include "util/ProgressService.h"

namespace vellumora::render {

// The title of every print job: the labels' documents have no name of their own.
inline constexpr const char* kPrintJobName = "Vellumora";
// Why a print that ran out of memory failed.
inline constexpr const char* kNoMemoryToPrintLabels = "Not enough memory to print the labels";

// The caption of a print's progress display.
inline constexpr const char* kPrintingCaption = "Printing";
// What the progress display says once that page (1-based) of the pages is drawn.
std::string PrintingPageText(int64_t page, int64_t pages);

// How a print job ended: its document drawn whole, failed, or stopped by the user.
enum class JobOutcome { kDone, kFailed, kStopped };

// Prints every page of the layout as one document: StartDoc, then for each page in order
// StartPage, the sheet (printer path: MM_LOENGLISH, y up, no false border) and EndPage, then
// EndDoc. The label state (font, colours, pen, mapping) is put on the document's device
// context for the job and taken off afterwards. The images are the run's label images.
//
// A layout without pages starts no document and is done. The first step that fails ends the
// job: the document is aborted and kFailed comes back with the reason in *error. Memory that
// runs out while drawing or writing a page fails the job the same way, with
// kNoMemoryToPrintLabels; so does a document that would grow past what a PDF file holds
// (DocumentSizeWatch: told within the first pages when they show it), with its size and what to
// ask for instead.
//
// The progress is told after every page (PrintingPageText); when it answers that the user asked
// to stop, the document is aborted and kStopped comes back, *error left as it was. Without a
// progress the job runs to its end.
JobOutcome PrintSingleJob(PrintDocument& document, const LabelImageSet& images,
                          const SinglePrintLayout& layout, std::string* error,
                          util::ProgressService* progress = nullptr);
JobOutcome PrintMultipleJob(PrintDocument& document, const LabelImageSet& images,
                            const MultiplePrintLayout& layout, std::string* error,
                            util::ProgressService* progress = nullptr);
JobOutcome PrintFormatJob(PrintDocument& document, const LabelImageSet& images,
                          const FormatPrintLayout& layout, std::string* error,
                          util::ProgressService* progress = nullptr);

}  // namespace vellumora::render
