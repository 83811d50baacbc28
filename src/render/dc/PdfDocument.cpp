#include "render/dc/PdfDocument.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "render/dc/DisplayText.h"
#include "util/AllocationFailure.h"

namespace vellumora::render {

PdfDocument::PdfDocument(std::string output_path, const PaperGeometry& paper)
    : path_(std::move(output_path)), paper_(paper), dc_(PrinterDeviceCaps(paper)) {
  // Hatches and patterns as large on paper as in the preview, where a pixel is 0.01 inch.
  dc_.SetPatternScale(static_cast<int>(std::lround(dc_.Caps().log_pixels_x / 100.0)));
  dc_.SetDrawWholeImages(true);
}

PdfDocument::~PdfDocument() {
  if (phase_ != Phase::kIdle) AbortDoc();
}

bool PdfDocument::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

bool PdfDocument::WriteFailed() {
  if (!file_->Failed()) return false;
  error_ = file_->Error();
  return true;
}

void PdfDocument::Reset() {
  dc_.SetPainter(nullptr);
  if (painter_ && painter_->isActive()) {
    // Ending writes out what the page holds, which takes memory again when a page ran out of it.
    // Should that fail too, the painter is let go unended (its destructor would try once more,
    // and a throw there ends the program); the writer and its pages are freed all the same.
    const bool ended = util::UnlessAllocationFails([&] { return painter_->end(); }).has_value();
    if (!ended) (void)painter_.release();
  }
  painter_.reset();
  writer_.reset();
  file_.reset();  // discards an uncommitted file
  phase_ = Phase::kIdle;
  pages_ = 0;
}

bool PdfDocument::StartDoc(std::string_view name) {
  if (phase_ != Phase::kIdle) return Fail("A document is already open");
  if (paper_.width_mm <= 0 || paper_.height_mm <= 0) return Fail("The paper size is not positive");
  error_.clear();
  pages_ = 0;
  file_ = std::make_unique<CheckedSaveFile>(path_);
  if (!file_->Open()) {
    std::string reason = file_->Error();
    file_.reset();
    return Fail(reason);
  }
  writer_ = std::make_unique<QPdfWriter>(file_.get());
  writer_->setResolution(dc_.Caps().log_pixels_x);
  writer_->setPageLayout(
      QPageLayout(QPageSize(QSizeF(paper_.width_mm, paper_.height_mm), QPageSize::Millimeter),
                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  writer_->setTitle(DecodeDisplayText(name));
  writer_->setCreator("Vellumora");
  phase_ = Phase::kDocument;
  return true;
}

bool PdfDocument::StartPage() {
  if (phase_ != Phase::kDocument) return Fail("No document is open, or a page is already open");
  if (pages_ == 0) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) return Fail("Cannot start drawing the PDF document");
  } else if (!writer_->newPage()) {
    return Fail("Cannot start a new page of the PDF document");
  }
  const DeviceCaps& caps = dc_.Caps();
  QRectF printable(caps.physical_offset_x, caps.physical_offset_y, caps.horz_res, caps.vert_res);
  dc_.SetPainter(painter_.get(), printable.topLeft(), printable);
  ++pages_;
  phase_ = Phase::kPage;
  return true;
}

bool PdfDocument::EndPage() {
  if (phase_ != Phase::kPage) return Fail("No page is open");
  dc_.SetPainter(nullptr);
  phase_ = Phase::kDocument;
  return !WriteFailed();
}

bool PdfDocument::EndDoc() {
  if (phase_ == Phase::kIdle) return Fail("No document is open");
  if (phase_ == Phase::kPage && !EndPage()) {
    std::string error = error_;
    Reset();
    return Fail(error);
  }
  if (pages_ == 0) {
    Reset();
    return Fail("The document has no pages");
  }
  dc_.SetPainter(nullptr);
  painter_->end();
  if (WriteFailed()) {
    std::string error = error_;
    Reset();
    return Fail(error);
  }
  if (!file_->Commit()) {
    std::string error = file_->Error();
    Reset();
    return Fail(error);
  }
  file_.reset();
  int pages = pages_;
  Reset();
  pages_ = pages;
  return true;
}

void PdfDocument::AbortDoc() { Reset(); }

}  // namespace vellumora::render
