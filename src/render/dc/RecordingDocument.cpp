/*
 * Each document step writes itself into the recorder's log through Note. A step marked by FailStep
 * logs nothing; it sets LastError to "<step> failed" and returns false.
 */
#include "render/dc/RecordingDocument.h"

namespace vellumora::render {

RecordingDocument::RecordingDocument(const DeviceCaps& caps) : dc_(caps) {}

bool RecordingDocument::Step(const char* name, std::string text) {
  if (failing_.count(name) != 0) {
    error_ = std::string(name) + " failed";
    return false;
  }
  dc_.Note(name, std::move(text));
  return true;
}

bool RecordingDocument::StartDoc(std::string_view name) {
  return Step("StartDoc", std::string(name));
}
bool RecordingDocument::StartPage() { return Step("StartPage"); }
bool RecordingDocument::EndPage() { return Step("EndPage"); }
bool RecordingDocument::EndDoc() { return Step("EndDoc"); }
// AbortDoc cannot be made to fail and is logged even when other steps are set to fail.
void RecordingDocument::AbortDoc() { dc_.Note("AbortDoc"); }

}  // namespace vellumora::render
