#pragma once

#include <functional>
#include <string>

#include "render/dc/PrintDocument.h"

namespace vellumora::render {

// Why a document that ran out of memory failed (a one-page document: the setup pages).
inline constexpr const char* kNoMemoryToPrintPage = "Not enough memory to print the page";

// Ends a document after its step failed: aborted, with the document's reason (or "<step>
// failed") in *error. Answers false.
bool AbortDocument(PrintDocument& document, const char* step, std::string* error);

// Runs the steps of a document (StartDoc to EndDoc, answering whether they worked). Memory that
// runs out on the way (Qt's PDF writer throws std::bad_alloc when it cannot hold a large picture
// or a page's drawing) fails the document as a failed step does: it is aborted, its file
// removed, and *error is no_memory_reason.
bool RunDocumentSteps(PrintDocument& document, const char* no_memory_reason, std::string* error,
                      const std::function<bool()>& steps);

// A document of one page with that title: StartDoc, StartPage, the drawing, EndPage, EndDoc.
// The drawing's changes to the device context (mapping mode, font, pen) end with the page. The
// first step that fails aborts the document and answers false with the reason in *error.
bool DrawOnePageDocument(PrintDocument& document, const std::string& title,
                         const std::function<void(Dc&)>& draw, std::string* error);

}  // namespace vellumora::render
