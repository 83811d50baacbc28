// Runs the live update's check and then its download, as the dialog does, printing each
// line the dialog would show. Exit 0 when the folder is up to date afterwards, 1 otherwise.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/live_update/LiveUpdateFlow.h"
#include "tools/live_update/LiveUpdateWorker.h"
#include "tools/live_update/UpdateFileList.h"

namespace {

using vellumora::tools::FormatThousands;
using vellumora::tools::LiveUpdateFlow;
using vellumora::tools::LiveUpdateWorker;

// Prints each info line as it arrives, except byte-count lines: it holds only the latest of those
// and prints it just before the next other line or on Flush. So where several counts come in a
// row, only the last one is shown.
class PrintingListener : public vellumora::tools::LiveUpdateListener {
 public:
  void Info(const std::string& text) override {
    // Byte counts come after every block: only the last of a file is worth a line.
    if (text.find(" bytes have been updated.") != std::string::npos) {
      // Overwrites any count still held, so an earlier count in the same run is dropped without
      // being printed.
      last_count_ = text;
      return;
    }
    // The held count goes out first so the output keeps the order in which the messages arrived.
    Flush();
    std::printf("%s\n", text.c_str());
  }
  void Step() override {}
  void Progress(uint64_t) override {}
  void Flush() {
    if (!last_count_.empty()) std::printf("%s\n", last_count_.c_str());
    last_count_.clear();
  }

 private:
  std::string last_count_;
};

// An info line as the dialog lays it out, on one line: no centring marker, no line breaks.
std::string OneLine(std::string text) {
  // For example, "^Too many\nfolders" becomes "Too many folders".
  if (!text.empty() && text.front() == '^') text.erase(0, 1);
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

int Usage() {
  std::fprintf(stderr, "usage: vqupdate --server HOST:PORT --user NAME --password WORD FOLDER\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  vellumora::tools::UpdateServer server;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--server" && has_value) {
      const std::string value = argv[++i];
      // Splits at the last colon, so "host:8080" gives host "host" and port 8080. strtol reads the
      // leading digits, so "host:" or "host:abc" yields 0 and is rejected below.
      const size_t colon = value.rfind(':');
      if (colon == std::string::npos) return Usage();
      server.host = value.substr(0, colon);
      const long port = std::strtol(value.c_str() + colon + 1, nullptr, 10);
      // The port must lie in 1 to 65535 to fit the uint16_t field.
      if (port <= 0 || port > 65535) return Usage();
      server.port = static_cast<uint16_t>(port);
    } else if (arg == "--user" && has_value) {
      server.user = argv[++i];
    } else if (arg == "--password" && has_value) {
      server.password = argv[++i];
    } else if (folder.empty() && !arg.empty() && arg[0] != '-') {
      folder = arg;
    } else {
      return Usage();
    }
  }
  // Host and folder are required; user and password may be left empty.
  if (server.host.empty() || folder.empty()) return Usage();

  PrintingListener listener;
  // Nothing here ever sets the flag, so the worker runs to its own end.
  std::atomic<bool> stop{false};
  LiveUpdateWorker worker(server, folder, &listener, &stop);
  // Only kFilesToUpdate falls through to the download; every other result ends the run here with
  // its own exit code.
  switch (worker.Check()) {
    case LiveUpdateWorker::CheckEnd::kNothingToUpdate:
      std::printf("There is no files to be updated\n");
      return 0;
    case LiveUpdateWorker::CheckEnd::kFilesToUpdate:
      std::printf("%s bytes need to be updated.\n",
                  FormatThousands(worker.FilesToUpdate().TotalSize()).c_str());
      break;
    case LiveUpdateWorker::CheckEnd::kListingFailed:
      std::printf("%s (%s)\n", LiveUpdateFlow::kListingFailedInfo, worker.LastError().c_str());
      return 1;
    case LiveUpdateWorker::CheckEnd::kTooManyFolders:
      std::printf("%s\n", OneLine(LiveUpdateFlow::kTooManyFoldersInfo).c_str());
      return 1;
    default:
      std::printf("Error: can not connect to server and check update info. (%s)\n",
                  worker.LastError().c_str());
      return 1;
  }
  const LiveUpdateWorker::UpdateEnd end = worker.Update();
  // Update's last byte count has no later line to print it, so it is flushed here before the
  // summary.
  listener.Flush();
  switch (end) {
    case LiveUpdateWorker::UpdateEnd::kUpdated:
      std::printf("Software has been updated successfully.\n");
      return 0;
    case LiveUpdateWorker::UpdateEnd::kSomeFailed:
      std::printf("Error: %s of %s have not been updated.\n",
                  FormatThousands(worker.FailedBytes()).c_str(),
                  FormatThousands(worker.FilesToUpdate().TotalSize()).c_str());
      return 1;
    default:
      std::printf("Error: can not connect to server and update software. (%s)\n",
                  worker.LastError().c_str());
      return 1;
  }
}
