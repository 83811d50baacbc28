#include "tools/live_update/LiveUpdateWorker.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include "util/ReplacingFile.h"

namespace vellumora::tools {
namespace {

bool IsPlainComponent(const std::string& part) {
  if (part.empty() || part == "." || part == "..") return false;
  for (const char c : part) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '\\' || c == '/') return false;
  }
  return true;
}

// An existing folder that is a real folder (not a link to somewhere else), or one made now.
bool EnsureFolder(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  return errno == EEXIST && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

LiveUpdateWorker::LiveUpdateWorker(UpdateServer server, std::string local_folder,
                                   LiveUpdateListener* listener, const std::atomic<bool>* stop)
    : server_(std::move(server)),
      local_folder_(std::move(local_folder)),
      listener_(listener),
      stop_(stop) {
  while (local_folder_.size() > 1 && local_folder_.back() == '/') local_folder_.pop_back();
}

LiveUpdateWorker::~LiveUpdateWorker() = default;

bool LiveUpdateWorker::IsPlainRelativePath(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  size_t at = 0;
  while (true) {
    const size_t slash = name.find('/', at);
    if (!IsPlainComponent(name.substr(at, slash == std::string::npos ? slash : slash - at))) {
      return false;
    }
    if (slash == std::string::npos) return true;
    at = slash + 1;
  }
}

void LiveUpdateWorker::Connect() {
  // The session, once made, is reused by the next run.
  if (connection_ == nullptr) connection_ = std::make_unique<FtpConnection>(server_);
  connection_->Connect();
}

LiveUpdateWorker::CheckEnd LiveUpdateWorker::Check() {
  server_list_.Clear();
  local_list_.Clear();
  to_update_.Clear();
  entries_seen_ = 0;
  listing_failed_ = false;
  listener_->Info("Connecting to server, please wait ...");
  try {
    Connect();
  } catch (const FtpError& error) {
    last_error_ = error.what();
    return CheckEnd::kConnectFailed;
  }
  listener_->Info("Start cheching, please wait ...");
  ListServer(kServerFolder, 0);
  if (Stopped()) return CheckEnd::kStopped;
  if (listing_failed_) return CheckEnd::kListingFailed;
  ListLocal(local_folder_, "", 0);
  for (const UpdateFile& file : server_list_) {
    bool found = false;
    const size_t at = local_list_.Find(file.name, &found);
    if (!found) {
      to_update_.Insert(file.name, file.size);
    } else if (local_list_[at].size != file.size) {
      to_update_.Insert(file.name, file.size, local_list_[at].name);
    }
  }
  listener_->Progress(0);
  return to_update_.Empty() ? CheckEnd::kNothingToUpdate : CheckEnd::kFilesToUpdate;
}

bool LiveUpdateWorker::ListServer(const std::string& folder, int depth) {
  if (Stopped()) return true;
  std::vector<FtpEntry> entries;
  try {
    entries = connection_->List(folder);
  } catch (const FtpError& error) {
    listing_failed_ = true;
    last_error_ = error.what();
    return false;
  }
  std::vector<std::string> folders;
  const size_t base = std::strlen(kServerFolder) + 1;
  for (const FtpEntry& entry : entries) {
    if (Stopped()) return true;
    listener_->Step();
    if (++entries_seen_ > kMaxEntries) {
      listing_failed_ = true;
      last_error_ = "the server lists too many files";
      return false;
    }
    // A name that would lead out of the folder, or is no name at all, is not ours to fetch.
    if (!IsPlainComponent(entry.name)) continue;
    const std::string path = folder + "/" + entry.name;
    if (entry.folder) {
      folders.push_back(path);
    } else {
      server_list_.Insert(path.substr(base), entry.size);
    }
  }
  if (depth + 1 >= kMaxDepth) return true;
  for (const std::string& sub : folders) {
    if (Stopped()) return true;
    ListServer(sub, depth + 1);
  }
  return true;
}

void LiveUpdateWorker::ListLocal(const std::string& folder, const std::string& relative,
                                 int depth) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> subfolders;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    // Links are not followed: what they point at is not part of the update folder.
    if (::lstat((folder + "/" + name).c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      subfolders.push_back(name);
    } else if (S_ISREG(info.st_mode)) {
      local_list_.Insert(relative + name, static_cast<uint64_t>(info.st_size));
    }
  }
  ::closedir(dir);
  if (depth + 1 >= kMaxDepth) return;
  for (const std::string& name : subfolders) {
    ListLocal(folder + "/" + name, relative + name + "/", depth + 1);
  }
}

LiveUpdateWorker::UpdateEnd LiveUpdateWorker::Update() {
  failed_bytes_ = 0;
  listener_->Info("Reconnecting to server, please wait ...");
  try {
    Connect();
  } catch (const FtpError& error) {
    last_error_ = error.what();
    return UpdateEnd::kFailed;
  }
  listener_->Info("Start updating, please wait ...");
  const std::string total_text = FormatThousands(to_update_.TotalSize());
  uint64_t progress = 0;
  bool some_failed = false;
  EnsureFolder(local_folder_);
  for (const UpdateFile& file : to_update_) {
    if (Stopped()) break;
    try {
      if (!DownloadFile(file, &progress, total_text)) {
        some_failed = true;
        failed_bytes_ += file.size;
      }
    } catch (const FtpError& error) {
      last_error_ = error.what();
      listener_->Progress(0);
      return UpdateEnd::kFailed;
    }
  }
  listener_->Progress(0);
  if (Stopped()) return UpdateEnd::kStopped;
  return some_failed ? UpdateEnd::kSomeFailed : UpdateEnd::kUpdated;
}

bool LiveUpdateWorker::MakeFolders(const std::string& relative_file) {
  const size_t last = relative_file.rfind('/');
  if (last == std::string::npos) return EnsureFolder(local_folder_);
  size_t at = 0;
  while (at <= last) {
    const size_t slash = relative_file.find('/', at);
    if (!EnsureFolder(local_folder_ + "/" + relative_file.substr(0, slash))) return false;
    at = slash + 1;
  }
  return true;
}

bool LiveUpdateWorker::DownloadFile(const UpdateFile& file, uint64_t* progress,
                                    const std::string& total_text) {
  const std::string& local = file.local_name.empty() ? file.name : file.local_name;
  if (!IsPlainRelativePath(file.name) || !IsPlainRelativePath(local) || !MakeFolders(local)) {
    *progress += file.size;
    return false;
  }
  // The download goes beside the old file and replaces it only when it arrived whole.
  util::ReplacingFile target(local_folder_ + "/" + local);
  if (!target.Begin()) {
    *progress += file.size;
    return false;
  }
  auto write = [&target](const char* data, size_t n) {
    return n <= static_cast<size_t>(INT32_MAX) &&
           target.File().Write(data, static_cast<int32_t>(n));
  };
  uint64_t received = 0;
  auto on_block = [&](uint64_t bytes) {
    received += bytes;
    listener_->Progress(*progress + received);
    listener_->Info(FormatThousands(*progress + received) + " of " + total_text +
                    " bytes have been updated.");
    return !Stopped();
  };
  uint64_t written = 0;
  const FtpConnection::DownloadEnd end = connection_->Download(
      std::string(kServerFolder) + "/" + file.name, write, on_block, &written);
  *progress += file.size;
  listener_->Progress(*progress);
  listener_->Info(FormatThousands(*progress) + " of " + total_text + " bytes have been updated.");
  if (end != FtpConnection::DownloadEnd::kDone || written != file.size) return false;
  return target.Commit();
}

}  // namespace vellumora::tools
