#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "tools/live_update/FtpConnection.h"
#include "tools/live_update/UpdateFileList.h"

namespace vellumora::tools {

// What the worker tells whoever shows its progress; called on the worker's thread.
class LiveUpdateListener {
 public:
  virtual ~LiveUpdateListener() = default;
  virtual void Info(const std::string& text) = 0;
  // The progress bar: one step per server entry while checking, bytes while updating.
  virtual void Step() = 0;
  virtual void Progress(uint64_t position) = 0;
};

// The check and the download of the live update, without a window: lists the server's
// "update" folder and the local update folder, finds the files that are missing here or of
// another size, and downloads exactly those. Only names that are plain relative paths are
// taken from the server, and every file lands below the local folder through a temporary file
// that replaces the old one only when it arrived whole. A raised stop flag ends a run within
// about a second, whatever step the server holds it in.
class LiveUpdateWorker {
 public:
  enum class CheckEnd {
    kFilesToUpdate,
    kNothingToUpdate,
    kConnectFailed,
    kListingFailed,
    kTooManyFolders,
    kStopped
  };
  enum class UpdateEnd { kUpdated, kSomeFailed, kFailed, kStopped };

  static constexpr const char* kServerFolder = "update";
  // Bounds on what a server listing can make the worker walk.
  static constexpr int kMaxDepth = 16;
  static constexpr size_t kMaxEntries = 100000;
  static constexpr size_t kMaxListings = 500;

  LiveUpdateWorker(UpdateServer server, std::string local_folder, LiveUpdateListener* listener,
                   const std::atomic<bool>* stop);
  ~LiveUpdateWorker();

  CheckEnd Check();
  UpdateEnd Update();

  const UpdateFileList& FilesToUpdate() const { return to_update_; }
  uint64_t FailedBytes() const { return failed_bytes_; }
  const std::string& LastError() const { return last_error_; }

  // A server name is used only when it is a plain relative path: no "..", no "." part, no
  // leading "/", no backslash, no control characters.
  static bool IsPlainRelativePath(const std::string& name);

 private:
  bool Stopped() const { return stop_ != nullptr && stop_->load(); }
  void Connect();
  void ListServer(const std::string& folder, int depth);
  void ListLocal(const std::string& folder, const std::string& relative, int depth);
  bool LocalFolderFor(const std::string& folder, std::string* local);
  bool DownloadFile(const UpdateFile& file, uint64_t* progress, const std::string& total_text);

  UpdateServer server_;
  std::string local_folder_;
  LiveUpdateListener* listener_;
  const std::atomic<bool>* stop_;
  std::unique_ptr<FtpConnection> connection_;
  UpdateFileList server_list_;
  UpdateFileList local_list_;
  UpdateFileList to_update_;
  // Server folder paths already found or made here, each with its local spelling.
  UpdateFileList folders_;
  size_t entries_seen_ = 0;
  size_t listings_ = 0;
  bool listing_failed_ = false;
  bool too_many_folders_ = false;
  uint64_t failed_bytes_ = 0;
  std::string last_error_;
};

}  // namespace vellumora::tools
