#pragma once

#include <set>
#include <string>

#include "render/dc/PrintDocument.h"
#include "render/dc/RecordingDc.h"

namespace vellumora::render {

// A print document that records: its steps (StartDoc, StartPage, EndPage, EndDoc, AbortDoc)
// go into the same log as the drawing calls, so a test sees what was drawn on which page. A
// step can be made to fail, to test how the print code handles a refusing printer.
class RecordingDocument final : public PrintDocument {
 public:
  explicit RecordingDocument(const DeviceCaps& caps = ImageDeviceCaps(850, 1100, 100, 100));

  RecordingDc& Recorder() { return dc_; }
  Dc& dc() override { return dc_; }
  bool StartDoc(std::string_view name) override;
  bool StartPage() override;
  bool EndPage() override;
  bool EndDoc() override;
  void AbortDoc() override;
  const std::string& LastError() const override { return error_; }

  // Makes the named step ("StartDoc", "StartPage", "EndPage", "EndDoc") fail from now on.
  void FailStep(std::string step) { failing_.insert(std::move(step)); }

 private:
  bool Step(const char* name, std::string text = {});

  RecordingDc dc_;
  std::set<std::string> failing_;
  std::string error_;
};

}  // namespace vellumora::render
