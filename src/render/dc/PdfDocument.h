#pragma once

#include <memory>
#include <string>

#include "render/dc/CheckedSaveFile.h"
#include "render/dc/PainterDc.h"
#include "render/dc/PaperGeometry.h"
#include "render/dc/PrintDocument.h"

class QPainter;
class QPdfWriter;

namespace vellumora::render {

// A print document written as a PDF file, one PDF page per StartPage/EndPage, at the paper's
// size and resolution (600 dpi by default). Drawing is limited to the printable area, whose
// top-left corner is device pixel (0, 0). The file appears only when EndDoc succeeds: it is
// written beside the target and renamed over it, so a failed or aborted document leaves any
// older file untouched. Write errors (a full disk) make EndPage or EndDoc fail.
class PdfDocument final : public PrintDocument {
 public:
  PdfDocument(std::string output_path, const PaperGeometry& paper);
  ~PdfDocument() override;  // aborts a document that was not ended

  Dc& dc() override { return dc_; }
  bool StartDoc(std::string_view name) override;
  bool StartPage() override;
  bool EndPage() override;
  bool EndDoc() override;
  void AbortDoc() override;
  const std::string& LastError() const override { return error_; }
  // The bytes handed to the file so far (a page's are handed over when the next page starts).
  int64_t BytesWritten() const override { return file_ ? file_->pos() : -1; }

  int PageCount() const { return pages_; }
  // The temporary file the document is written to, from StartDoc until the document ends or is
  // aborted; "" otherwise.
  std::string TemporaryPath() const { return file_ ? file_->TemporaryPath() : std::string(); }

 private:
  enum class Phase { kIdle, kDocument, kPage };
  bool Fail(std::string message);
  bool WriteFailed();
  void Reset();

  std::string path_;
  PaperGeometry paper_;
  PainterDc dc_;
  std::unique_ptr<CheckedSaveFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  Phase phase_ = Phase::kIdle;
  int pages_ = 0;
  std::string error_;
};

}  // namespace vellumora::render
