/*
 * Sends a finished PDF to a CUPS queue as one job. The file is opened first, then a timed
 * connection finds the queue and refuses it when it is stopped or not accepting jobs. The job is
 * then created with media and print-scaling options, and the file is streamed in 64 KiB chunks.
 * Any failure after creation cancels the job, and a cancel that fails is reported as stranded_job.
 * The progress display can stop the upload, which cancels the job over a fresh connection.
 */
#include "render/printjob/CupsJobSubmission.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "render/printers/CupsConnection.h"
#include "render/printers/CupsPrinterState.h"

namespace vellumora::render {
namespace {

constexpr int kConnectTimeoutMs = 10000;
constexpr size_t kChunkBytes = 64 * 1024;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Owns the option array that cupsAddOption grows and frees it at scope exit. Empty values are
// skipped, so a request without media sends no media option.
struct CupsOptions {
  int count = 0;
  cups_option_t* options = nullptr;
  ~CupsOptions() { cupsFreeOptions(count, options); }
  void Add(const char* name, const std::string& value) {
    if (!value.empty()) count = cupsAddOption(name, value.c_str(), count, &options);
  }
};

std::string Option(const cups_dest_t* dest, const char* name) {
  const char* value = cupsGetOption(name, dest->num_options, dest->options);
  return value != nullptr ? value : "";
}

CupsSubmission Fail(std::string reason) {
  CupsSubmission failed;
  failed.error = std::move(reason);
  return failed;
}

// Why the queue cannot take a job now; empty when it can.
std::string QueueRefusal(const cups_dest_t* dest) {
  const std::string reasons = Option(dest, "printer-state-reasons");
  // Reasons "media-empty" give " (media-empty)"; an empty value or "none" gives no suffix.
  const std::string suffix = reasons.empty() || reasons == "none" ? "" : " (" + reasons + ")";
  if (Option(dest, "printer-state") == std::to_string(kCupsStateStopped))
    return "The printer is stopped" + suffix + ".";
  if (Option(dest, "printer-is-accepting-jobs") == "false")
    return "The printer does not accept jobs" + suffix + ".";
  return {};
}

}  // namespace

CupsSubmission SubmitPdfToQueue(const CupsJobRequest& request, util::ProgressService* progress) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(request.document_path.c_str(), "rb"));
  if (!file) return Fail("Cannot read the print document: " + std::string(std::strerror(errno)));
  std::error_code unknown;
  const auto document_bytes = std::filesystem::file_size(request.document_path, unknown);
  // The total is -1 when the size is unknown; max(total, sent) then reports the bytes sent so far
  // as the total.
  const int64_t total = unknown ? -1 : static_cast<int64_t>(document_bytes);
  CupsConnection connection = CupsConnection::Open(kConnectTimeoutMs);
  if (connection.Failed()) return Fail("Cannot reach the print server: " + LastCupsError());
  CupsDestPtr dest = FindCupsQueue(connection, request.queue);
  if (!dest) {
    const std::string why = LastCupsError();
    return Fail("The printer is not installed" + (why.empty() ? "" : ": " + why) + ".");
  }
  if (std::string refusal = QueueRefusal(dest.get()); !refusal.empty()) return Fail(refusal);

  CupsOptions options;
  options.Add("media", request.media);
  // The page is already the paper, drawn from the printable corner: any scaling moves labels.
  options.Add("print-scaling", "none");
  http_t* http = connection.Get();
  const char* queue = request.queue.c_str();
  const int job = cupsCreateJob(http, queue, request.title.c_str(), options.count, options.options);
  if (job <= 0) return Fail(LastCupsError());

  CupsSubmission result;
  // Cancels the created job over the given connection and returns the result as it stands; the job
  // id goes to stranded_job only when the cancel fails.
  auto cancel = [&](const CupsConnection& over) {
    if (!IppSucceeded(cupsCancelJob2(over.Get(), queue, job, 0))) result.stranded_job = job;
    return result;
  };
  if (cupsStartDocument(http, queue, job, request.title.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    result.error = LastCupsError();
    return cancel(connection);
  }
  std::unique_ptr<char[]> chunk(new char[kChunkBytes]);
  int64_t sent = 0;
  while (result.error.empty()) {
    const size_t bytes = std::fread(chunk.get(), 1, kChunkBytes, file.get());
    if (bytes > 0 && cupsWriteRequestData(http, chunk.get(), bytes) != HTTP_STATUS_CONTINUE)
      result.error = "Sending the document failed: " + LastCupsError();
    sent += static_cast<int64_t>(bytes);
    // A chunk shorter than kChunkBytes means end of file or a read error; either way the loop ends
    // after that chunk is written.
    if (bytes < kChunkBytes) {
      if (std::ferror(file.get()) != 0 && result.error.empty())
        result.error = "Cannot read the print document";
      break;
    }
    // Progress is reported only after a full chunk. A 150 KiB file reports 64 and 128 KiB, and
    // then its last 22 KiB ends the loop unreported.
    if (result.error.empty() && progress != nullptr &&
        !progress->Report(sent, std::max(total, sent), kSendingDocumentText)) {
      result.stopped = true;
      break;
    }
  }
  if (result.stopped) {
    // The document is left unfinished: a finished one would start printing before the cancel
    // reaches it. The cut request ends this connection, so the cancel goes over a new one.
    connection.Close();
    const CupsConnection over = CupsConnection::Open(kConnectTimeoutMs);
    if (over.Failed()) {
      // Without a new connection the job cannot be cancelled, so it is reported as stranded.
      result.stranded_job = job;
      return result;
    }
    return cancel(over);
  }
  // This is also reached after a send or read error, but its status sets the error only when none
  // was set before.
  const ipp_status_t status = cupsFinishDocument(http, queue);
  if (result.error.empty() && !IppSucceeded(status)) result.error = LastCupsError();
  if (!result.error.empty()) return cancel(connection);
  result.job = job;
  return result;
}

}  // namespace vellumora::render
