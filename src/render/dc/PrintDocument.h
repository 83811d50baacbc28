#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "render/dc/Dc.h"

namespace vellumora::render {

// One print document as the print-job code drives it: StartDoc, then StartPage / drawing on
// dc() / EndPage for every page, then EndDoc; AbortDoc drops an unfinished document. The device
// context keeps its state (font, pen, mapping mode...) from page to page. Every step answers
// whether it worked; LastError() says why one did not.
class PrintDocument {
 public:
  virtual ~PrintDocument() = default;

  virtual Dc& dc() = 0;
  virtual bool StartDoc(std::string_view name) = 0;
  virtual bool StartPage() = 0;
  virtual bool EndPage() = 0;
  virtual bool EndDoc() = 0;
  virtual void AbortDoc() = 0;
  virtual const std::string& LastError() const = 0;
  // How many bytes of the document are written so far; -1 when the document cannot tell.
  virtual int64_t BytesWritten() const { return -1; }
};

}  // namespace vellumora::render
