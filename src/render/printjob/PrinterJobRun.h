#pragma once

#include <functional>
#include <memory>
#include <string>

#include "render/printers/PrinterDc.h"
#include "render/printers/PrinterList.h"
#include "util/MessageBoxService.h"
#include "util/ProgressService.h"

namespace vellumora::render {

// Shown before a document is made for a queue that does not list the paper (OK goes on).
inline constexpr const char* kPaperNotListedMessage =
    "The printer \"%s\" does not list the paper %s x %s mm,\nit may print on another paper.\n"
    "Press OK to print anyway, Cancel to stop.";
// A job that failed and could not be cancelled: it may still come out. Followed by the reason.
inline constexpr const char* kJobMayStillPrintMessage =
    "Job %d may still print: it failed and could not be cancelled.\nCheck the printer's queue "
    "before printing again.";
// The same for a job whose sending the user stopped.
inline constexpr const char* kStoppedJobMayStillPrintMessage =
    "Job %d may still print: it was stopped and could not be cancelled.\nCheck the printer's "
    "queue before printing again.";

// The steps every document printed on the chosen printer shares (labels, the setup test page,
// the image page): a device context for the chosen printer on the chosen paper, the question
// when the queue does not list that paper, and, once the pages are drawn, the document's trip
// to the queue. Every failure is told to the user under the given heading (such as "The labels
// were not printed:"); a missing choice is "Error: please choose a printer". The progress, when
// given, watches the sending and is ended before anything is told.
class PrinterJobRun {
 public:
  PrinterJobRun(const PrinterList& printers, util::MessageBoxService& messages,
                std::string failure_heading, util::ProgressService* progress = nullptr);

  // False (after telling the user, or after the user declined) when there is nothing to draw
  // on; then Document() must not be used.
  bool Open();
  PrinterDc& Document() { return *printer_; }

  // Draws one page with that title on the opened printer and sends it (Open first).
  bool PrintOnePage(const std::string& title, const std::function<void(Dc&)>& draw);

  // Sends the finished document as one job with that title; true when the queue took it. A
  // sending the user stopped through the progress is not told (the job is cancelled).
  bool Submit(const std::string& title);
  // Ends the progress and tells the user the run failed for that reason; answers false.
  bool Failed(const std::string& reason);

 private:
  const PrinterList& printers_;
  util::MessageBoxService& messages_;
  std::string failure_heading_;
  util::ProgressService* progress_;
  std::unique_ptr<PrinterDc> printer_;
};

}  // namespace vellumora::render
