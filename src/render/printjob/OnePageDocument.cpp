/*
 * Runs a print document's steps so that any failure, running out of memory included, aborts the
 * document and leaves a reason in *error.
 */
#include "render/printjob/OnePageDocument.h"

#include <optional>

#include "util/AllocationFailure.h"

namespace vellumora::render {

bool AbortDocument(PrintDocument& document, const char* step, std::string* error) {
  // LastError is read before AbortDoc so the reason is the failed step's; an empty reason becomes,
  // for example, "StartPage failed".
  std::string reason = document.LastError();
  document.AbortDoc();
  if (error != nullptr) *error = reason.empty() ? std::string(step) + " failed" : reason;
  return false;
}

bool RunDocumentSteps(PrintDocument& document, const char* no_memory_reason, std::string* error,
                      const std::function<bool()>& steps) {
  // An empty optional means an allocation failed inside steps; otherwise it holds the steps' own
  // answer.
  if (const std::optional<bool> done = util::UnlessAllocationFails(steps)) return *done;
  document.AbortDoc();
  if (error != nullptr) *error = no_memory_reason;
  return false;
}

bool DrawOnePageDocument(PrintDocument& document, const std::string& title,
                         const std::function<void(Dc&)>& draw, std::string* error) {
  return RunDocumentSteps(document, kNoMemoryToPrintPage, error, [&] {
    if (!document.StartDoc(title)) return AbortDocument(document, "StartDoc", error);
    if (!document.StartPage()) return AbortDocument(document, "StartPage", error);
    {
      // The guard's scope closes before EndPage, so the drawing's state changes end with the page.
      DcSaveGuard guard(document.dc());
      draw(document.dc());
    }
    if (!document.EndPage()) return AbortDocument(document, "EndPage", error);
    if (!document.EndDoc()) return AbortDocument(document, "EndDoc", error);
    return true;
  });
}

}  // namespace vellumora::render
