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

bool IsRealFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An existing folder that is a real folder (not a link to somewhere else), or one made now.
bool EnsureFolder(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  return errno == EEXIST && IsRealFolder(path);
}

// The name under which `parent` holds a folder called `name` in another letter case: names
// compare without regard to case here, so a server folder Pattern/ is the local pattern/.
// `name` itself when there is none.
std::string FolderSpelling(const std::string& parent, const std::string& name) {
  DIR* dir = ::opendir(parent.c_str());
  if (dir == nullptr) return name;
  std::string found = name;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string candidate = entry->d_name;
    if (UpdateFileList::Compare(candidate, name) == 0 && IsRealFolder(parent + "/" + candidate)) {
      found = candidate;
      break;
    }
  }
  ::closedir(dir);
  return found;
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
  if (connection_ == nullptr) connection_ = std::make_unique<FtpConnection>(server_, stop_);
  connection_->Connect();
}

LiveUpdateWorker::CheckEnd LiveUpdateWorker::Check() {
  server_list_.Clear();
  local_list_.Clear();
  to_update_.Clear();
  entries_seen_ = 0;
  listings_ = 0;
  listing_failed_ = false;
  too_many_folders_ = false;
  listener_->Info("Connecting to server, please wait ...");
  try {
    Connect();
  } catch (const FtpError& error) {
    if (Stopped()) return CheckEnd::kStopped;
    last_error_ = error.what();
    return CheckEnd::kConnectFailed;
  }
  listener_->Info("Start cheching, please wait ...");
  ListServer(kServerFolder, 0);
  if (Stopped()) return CheckEnd::kStopped;
  if (too_many_folders_) return CheckEnd::kTooManyFolders;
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

void LiveUpdateWorker::ListServer(const std::string& folder, int depth) {
  if (Stopped() || too_many_folders_) return;
  // The depth and entry caps still let a server present an endless tree of folders for hours.
  if (++listings_ > kMaxListings) {
    too_many_folders_ = true;
    last_error_ = "the server lists too many folders";
    return;
  }
  std::vector<FtpEntry> entries;
  try {
    entries = connection_->List(folder);
  } catch (const FtpError& error) {
    if (Stopped()) return;
    listing_failed_ = true;
    last_error_ = error.what();
    return;
  }
  std::vector<std::string> folders;
  const size_t base = std::strlen(kServerFolder) + 1;
  for (const FtpEntry& entry : entries) {
    if (Stopped()) return;
    listener_->Step();
    if (++entries_seen_ > kMaxEntries) {
      listing_failed_ = true;
      last_error_ = "the server lists too many files";
      return;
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
  if (depth + 1 >= kMaxDepth) return;
  for (const std::string& sub : folders) ListServer(sub, depth + 1);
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
  folders_.Clear();
  listener_->Info("Reconnecting to server, please wait ...");
  try {
    Connect();
  } catch (const FtpError& error) {
    if (Stopped()) return UpdateEnd::kStopped;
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
        failed_bytes_ = AddSizes(failed_bytes_, file.size);
      }
    } catch (const FtpError& error) {
      listener_->Progress(0);
      if (Stopped()) return UpdateEnd::kStopped;
      last_error_ = error.what();
      return UpdateEnd::kFailed;
    }
  }
  listener_->Progress(0);
  if (Stopped()) return UpdateEnd::kStopped;
  return some_failed ? UpdateEnd::kSomeFailed : UpdateEnd::kUpdated;
}

// `folder` ("pattern/waves", server spelling) as it is spelt below the local folder, each level
// that exists here in another letter case taken as it is, the missing levels made. False when a
// level cannot be made; no deeper level is tried then.
bool LiveUpdateWorker::LocalFolderFor(const std::string& folder, std::string* local) {
  local->clear();
  size_t at = 0;
  while (at < folder.size()) {
    size_t slash = folder.find('/', at);
    if (slash == std::string::npos) slash = folder.size();
    const std::string part = folder.substr(at, slash - at);
    const std::string parent = local->empty() ? local_folder_ : local_folder_ + "/" + *local;
    const std::string server_path = folder.substr(0, slash);
    bool known = false;
    const size_t index = folders_.Find(server_path, &known);
    if (IsRealFolder(parent + "/" + part)) {
      *local = local->empty() ? part : *local + "/" + part;
    } else if (known) {
      *local = folders_[index].local_name;
    } else {
      // Looked for once, then remembered for the files that follow.
      const std::string name = FolderSpelling(parent, part);
      if (!EnsureFolder(parent + "/" + name)) return false;
      *local = local->empty() ? name : *local + "/" + name;
      folders_.Insert(server_path, 0, *local);
    }
    at = slash + 1;
  }
  return true;
}

bool LiveUpdateWorker::DownloadFile(const UpdateFile& file, uint64_t* progress,
                                    const std::string& total_text) {
  const std::string& name = file.local_name.empty() ? file.name : file.local_name;
  const size_t last = name.rfind('/');
  std::string folder;
  if (!IsPlainRelativePath(file.name) || !IsPlainRelativePath(name) ||
      !LocalFolderFor(last == std::string::npos ? "" : name.substr(0, last), &folder)) {
    *progress = AddSizes(*progress, file.size);
    return false;
  }
  const std::string local = folder.empty() ? name : folder + "/" + name.substr(last + 1);
  // The download goes beside the old file and replaces it only when it arrived whole.
  util::ReplacingFile target(local_folder_ + "/" + local);
  if (!target.Begin()) {
    *progress = AddSizes(*progress, file.size);
    return false;
  }
  auto write = [&target](const char* data, size_t n) {
    return n <= static_cast<size_t>(INT32_MAX) &&
           target.File().Write(data, static_cast<int32_t>(n));
  };
  uint64_t received = 0;
  auto on_block = [&](uint64_t bytes) {
    received += bytes;
    const uint64_t count = AddSizes(*progress, received);
    listener_->Progress(count);
    listener_->Info(FormatThousands(count) + " of " + total_text + " bytes have been updated.");
  };
  uint64_t written = 0;
  const FtpConnection::DownloadEnd end = connection_->Download(
      std::string(kServerFolder) + "/" + file.name, file.size, write, on_block, &written);
  *progress = AddSizes(*progress, file.size);
  listener_->Progress(*progress);
  listener_->Info(FormatThousands(*progress) + " of " + total_text + " bytes have been updated.");
  if (end != FtpConnection::DownloadEnd::kDone || written != file.size) return false;
  return target.Commit();
}

}  // namespace vellumora::tools
