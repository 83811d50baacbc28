#pragma once

#include <string>

#include "util/ProgressService.h"

namespace vellumora::render {

// One finished PDF document on its way to a CUPS queue.
struct CupsJobRequest {
  std::string queue;          // the queue's name
  std::string document_path;  // the PDF file
  std::string title;          // the job's name
  std::string media;          // the media keyword of the paper, so no filter rescales the page
};

// What the progress display says while the document goes to the queue.
inline constexpr const char* kSendingDocumentText = "Sending the document to the printer";

// What became of a document sent to a queue.
struct CupsSubmission {
  int job = 0;  // the job's id once the queue took the whole document; else 0
  // The user stopped the sending: the job, if one was made, was cancelled. Nothing in error.
  bool stopped = false;
  // A job that was created and then failed, and whose cancel failed too: it may still print.
  int stranded_job = 0;
  std::string error;  // why the queue did not take the document (not stopped)
};

// Sends the document to the queue as one job: asks the server about the queue (a stopped queue
// or one that refuses jobs is refused here, with its reasons), creates the job, streams the
// document as application/pdf and finishes it, with print-scaling=none so no filter centres or
// shrinks the page. A job that was created and then failed is cancelled, so nothing half-sent
// prints. The progress, when given, is told how many of the document's bytes are sent after
// each part; when it answers that the user asked to stop, the sending ends unfinished and the
// job is cancelled.
CupsSubmission SubmitPdfToQueue(const CupsJobRequest& request,
                                util::ProgressService* progress = nullptr);

}  // namespace vellumora::render
