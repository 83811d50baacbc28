#pragma once

#include <string>

#include "render/dc/PrintDocument.h"
#include "render/drawing/LabelImageSet.h"
#include "render/layout/FormatPrintLayout.h"
#include "render/layout/MultiplePrintLayout.h"
#include "render/layout/SinglePrintLayout.h"

namespace vellumora::render {

// The title of every print job: the labels' documents have no name of their own.
inline constexpr const char* kPrintJobName = "Vellumora";
// Why a print that ran out of memory failed.
inline constexpr const char* kNoMemoryToPrintLabels = "Not enough memory to print the labels";

// Prints every page of the layout as one document: StartDoc, then for each page in order
// StartPage, the sheet (printer path: MM_LOENGLISH, y up, no false border) and EndPage, then
// EndDoc. The label state (font, colours, pen, mapping) is put on the document's device
// context for the job and taken off afterwards. The images are the run's label images.
//
// A layout without pages starts no document and answers true. The first step that fails ends
// the job: the document is aborted and false comes back with the reason in *error. Memory that
// runs out while drawing or writing a page fails the job the same way, with
// kNoMemoryToPrintLabels; so does a document that would grow past what a PDF file holds
// (DocumentSizeWatch: told within the first pages when they show it), with its size and what to
// ask for instead.
bool PrintSingleJob(PrintDocument& document, const LabelImageSet& images,
                    const SinglePrintLayout& layout, std::string* error);
// A Multiple layout whose range holds more records than one print may send
// (MultiplePrintRefusal) starts no document: false, with that refusal in *error.
bool PrintMultipleJob(PrintDocument& document, const LabelImageSet& images,
                      const MultiplePrintLayout& layout, std::string* error);
bool PrintFormatJob(PrintDocument& document, const LabelImageSet& images,
                    const FormatPrintLayout& layout, std::string* error);

}  // namespace vellumora::render
