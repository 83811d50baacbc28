#pragma once

#include <functional>
#include <string>

#include "render/dc/PrintDocument.h"

namespace vellumora::render {

// Ends a document after its step failed: aborted, with the document's reason (or "<step>
// failed") in *error. Answers false.
bool AbortDocument(PrintDocument& document, const char* step, std::string* error);

// A document of one page with that title: StartDoc, StartPage, the drawing, EndPage, EndDoc.
// The drawing's changes to the device context (mapping mode, font, pen) end with the page. The
// first step that fails aborts the document and answers false with the reason in *error.
bool DrawOnePageDocument(PrintDocument& document, const std::string& title,
                         const std::function<void(Dc&)>& draw, std::string* error);

}  // namespace vellumora::render
