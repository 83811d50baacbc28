#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "render/dc/PaperGeometry.h"
#include "render/dc/PdfDocument.h"
#include "render/printers/PaperSetup.h"
#include "render/printers/PrinterDeviceInfo.h"

namespace vellumora::render {

// The device context of an installed printer. Pages drawn on it go into a PDF document of the
// chosen paper, whose device pixel (0, 0) is the printable corner given by the unprintable
// edges, so labels land on the paper where the layout put them. The print job hands the
// finished document (DocumentPath() after EndDoc) to the queue with the media keyword of
// DeviceInfo().
//
// GetDeviceCaps answers for that page: the paper (PHYSICALWIDTH/HEIGHT), the printable offset
// and area, the queue's default resolution as LOGPIXELS (600 dpi when it names none or one
// outside 300..1200) and its colour ability; the rest are the fixed values every device
// context here shares.
class PrinterDc final : public PrintDocument {
 public:
  // Null with the reason when no temporary folder can be made for the document.
  static std::unique_ptr<PrinterDc> Create(std::string queue, const PaperSetup& paper,
                                           const PrinterDeviceInfo& info, std::string* error);
  ~PrinterDc() override;  // drops the document and its temporary folder

  Dc& dc() override { return document_.dc(); }
  bool StartDoc(std::string_view name) override;
  bool StartPage() override { return document_.StartPage(); }
  bool EndPage() override { return document_.EndPage(); }
  bool EndDoc() override { return document_.EndDoc(); }
  void AbortDoc() override { document_.AbortDoc(); }
  const std::string& LastError() const override { return document_.LastError(); }
  int64_t BytesWritten() const override { return document_.BytesWritten(); }

  const std::string& QueueName() const { return queue_; }
  // The name StartDoc was given (the job's title).
  const std::string& DocumentName() const { return document_name_; }
  // The PDF file; complete once EndDoc succeeded, and until this object goes.
  std::string DocumentPath() const { return (folder_ / "document.pdf").string(); }
  int PageCount() const { return document_.PageCount(); }
  const PrinterDeviceInfo& DeviceInfo() const { return info_; }
  const PaperGeometry& Page() const { return page_; }

  // The page a queue with that information draws on for that paper.
  static PaperGeometry PageFor(const PaperSetup& paper, const PrinterDeviceInfo& info);

 private:
  PrinterDc(std::string queue, std::filesystem::path folder, const PaperGeometry& page,
            const PrinterDeviceInfo& info);

  std::string queue_;
  std::filesystem::path folder_;
  PaperGeometry page_;
  PrinterDeviceInfo info_;
  PdfDocument document_;
  std::string document_name_;
};

}  // namespace vellumora::render
