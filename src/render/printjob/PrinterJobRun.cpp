/*
 * Runs one print job on the chosen printer: Open makes a device context for the chosen printer and
 * paper, asking the user when the queue does not list that paper, then PrintOnePage draws a page
 * and Submit sends the document to the queue. Open must have succeeded before Document,
 * PrintOnePage or Submit, as they dereference printer_. Each failure goes through Failed, which
 * ends the progress before the message is shown under the run's heading.
 */
#include "render/printjob/PrinterJobRun.h"

#include "render/printjob/CupsJobSubmission.h"
#include "render/printjob/OnePageDocument.h"
#include "render/printjob/PrintOperation.h"
#include "util/Units.h"

namespace vellumora::render {
namespace {

// Only the first occurrence is replaced, so repeated calls with "%s" fill the markers in order:
// "paper %s x %s" becomes "paper 210.00 x %s", then "paper 210.00 x 297.00". Text without the
// marker comes back unchanged.
std::string Replace(std::string text, const std::string& marker, const std::string& value) {
  const size_t at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), value);
  return text;
}

}  // namespace

PrinterJobRun::PrinterJobRun(const PrinterList& printers, util::MessageBoxService& messages,
                             std::string failure_heading, util::ProgressService* progress)
    : printers_(printers),
      messages_(messages),
      failure_heading_(std::move(failure_heading)),
      progress_(progress) {}

// Always answers false, so callers can write "return Failed(why)".
bool PrinterJobRun::Failed(const std::string& reason) {
  if (progress_ != nullptr) progress_->End();
  messages_.Show(failure_heading_ + "\n" + reason, util::kMessageCaption, util::MessageButtons::Ok,
                 util::MessageIcon::Warning);
  return false;
}

bool PrinterJobRun::Open() {
  // A negative index means no printer is chosen; this message stands alone, without the failure
  // heading.
  if (printers_.FindSelectedPrinter() < 0) {
    messages_.Show(kChoosePrinterMessage, util::kMessageCaption, util::MessageButtons::Ok,
                   util::MessageIcon::Warning);
    return false;
  }
  // The printer is chosen and installed: a failure now is the server's, and its reason (gone,
  // not answering) helps the user more than being sent to choose a printer again.
  std::string why;
  if (!printers_.CreatePrinterDC(&printer_, &why)) return Failed(why);
  // The paper sizes come from the list's current setup, two decimals each, filling the three
  // markers in order: queue name, width, height.
  if (!printer_->DeviceInfo().media_listed) {
    const PaperSetup paper = PaperSetup::Fill(printers_);
    std::string text = Replace(kPaperNotListedMessage, "%s", printer_->QueueName());
    text = Replace(text, "%s", util::FormatDoubleC("%.2f", paper.paper_width));
    text = Replace(text, "%s", util::FormatDoubleC("%.2f", paper.paper_height));
    if (messages_.Show(text, util::kMessageCaption, util::MessageButtons::OkCancel,
                       util::MessageIcon::Question) != util::MessageResult::Ok) {
      // On Cancel the device context is dropped, so Document has nothing to draw on.
      printer_.reset();
      return false;
    }
  }
  return true;
}

bool PrinterJobRun::PrintOnePage(const std::string& title, const std::function<void(Dc&)>& draw) {
  std::string error;
  if (!DrawOnePageDocument(*printer_, title, draw, &error)) return Failed(error);
  return Submit(title);
}

bool PrinterJobRun::Submit(const std::string& title) {
  const CupsJobRequest request{printer_->QueueName(), printer_->DocumentPath(), title,
                               printer_->DeviceInfo().media};
  const CupsSubmission sent = SubmitPdfToQueue(request, progress_);
  if (progress_ != nullptr) progress_->End();
  // A non-zero job number means the queue took the document.
  if (sent.job != 0) return true;
  if (sent.stranded_job != 0) {
    const std::string job = std::to_string(sent.stranded_job);
    // A stopped run shows the message alone; a failed one adds the error on a new line. Neither
    // uses the failure heading.
    messages_.Show(sent.stopped ? Replace(kStoppedJobMayStillPrintMessage, "%d", job)
                                : Replace(kJobMayStillPrintMessage, "%d", job) + "\n" + sent.error,
                   util::kMessageCaption, util::MessageButtons::Ok, util::MessageIcon::Warning);
    return false;
  }
  // Stopped with no job left behind: nothing is told.
  if (sent.stopped) return false;
  return Failed(sent.error);
}

}  // namespace vellumora::render
