#pragma once

#include <string>

namespace vellumora::render {

// One finished PDF document on its way to a CUPS queue.
struct CupsJobRequest {
  std::string queue;          // the queue's name
  std::string document_path;  // the PDF file
  std::string title;          // the job's name
  std::string media;          // the media keyword of the paper, so no filter rescales the page
};

// Sends the document to the queue as one job: asks the server about the queue (a stopped queue
// or one that refuses jobs is refused here, with its reasons), creates the job, streams the
// document as application/pdf and finishes it, with print-scaling=none so no filter centres or
// shrinks the page. Answers the job's id, or 0 with the reason in *error; a job that was
// created and then failed is cancelled, so nothing half-sent prints. When that cancel itself
// fails, *stranded_job gets the job's id (it may still print); otherwise it stays 0.
int SubmitPdfToQueue(const CupsJobRequest& request, std::string* error,
                     int* stranded_job = nullptr);

}  // namespace vellumora::render
