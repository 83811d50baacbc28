#include "render/printjob/CupsJobSubmission.h"

#include <cups/cups.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

int Fail(std::string* error, std::string reason) {
  if (error != nullptr) *error = std::move(reason);
  return 0;
}

// Why the queue cannot take a job now; empty when it can.
std::string QueueRefusal(const cups_dest_t* dest) {
  const std::string reasons = Option(dest, "printer-state-reasons");
  const std::string suffix = reasons.empty() || reasons == "none" ? "" : " (" + reasons + ")";
  if (Option(dest, "printer-state") == std::to_string(kCupsStateStopped))
    return "The printer is stopped" + suffix + ".";
  if (Option(dest, "printer-is-accepting-jobs") == "false")
    return "The printer does not accept jobs" + suffix + ".";
  return {};
}

}  // namespace

int SubmitPdfToQueue(const CupsJobRequest& request, std::string* error, int* stranded_job) {
  if (stranded_job != nullptr) *stranded_job = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(request.document_path.c_str(), "rb"));
  if (!file) {
    return Fail(error, "Cannot read the print document: " + std::string(std::strerror(errno)));
  }
  CupsConnection connection = CupsConnection::Open(kConnectTimeoutMs);
  if (connection.Failed()) {
    return Fail(error, "Cannot reach the print server: " + LastCupsError());
  }
  CupsDestPtr dest = FindCupsQueue(connection, request.queue);
  if (!dest) {
    const std::string why = LastCupsError();
    return Fail(error, "The printer is not installed" + (why.empty() ? "" : ": " + why) + ".");
  }
  if (std::string refusal = QueueRefusal(dest.get()); !refusal.empty()) return Fail(error, refusal);

  CupsOptions options;
  options.Add("media", request.media);
  // The page is already the paper, drawn from the printable corner: any scaling moves labels.
  options.Add("print-scaling", "none");
  http_t* http = connection.Get();
  const char* queue = request.queue.c_str();
  const int job = cupsCreateJob(http, queue, request.title.c_str(), options.count, options.options);
  if (job <= 0) return Fail(error, LastCupsError());

  auto cancel = [&](std::string reason) {
    if (!IppSucceeded(cupsCancelJob2(http, queue, job, 0)) && stranded_job != nullptr)
      *stranded_job = job;
    return Fail(error, std::move(reason));
  };
  if (cupsStartDocument(http, queue, job, request.title.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    return cancel(LastCupsError());
  }
  std::unique_ptr<char[]> chunk(new char[kChunkBytes]);
  std::string write_error;
  while (write_error.empty()) {
    const size_t bytes = std::fread(chunk.get(), 1, kChunkBytes, file.get());
    if (bytes > 0 && cupsWriteRequestData(http, chunk.get(), bytes) != HTTP_STATUS_CONTINUE)
      write_error = "Sending the document failed: " + LastCupsError();
    if (bytes < kChunkBytes) {
      if (std::ferror(file.get()) != 0 && write_error.empty())
        write_error = "Cannot read the print document";
      break;
    }
  }
  const ipp_status_t status = cupsFinishDocument(http, queue);
  if (!write_error.empty()) return cancel(write_error);
  if (!IppSucceeded(status)) return cancel(LastCupsError());
  return job;
}

}  // namespace vellumora::render
