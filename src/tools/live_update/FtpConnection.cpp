/*
 * Drives one libcurl easy handle for FTP: a login check, a folder listing parsed into entries, and
 * a download streamed through the caller's write callback under a byte limit. Every operation
 * resets the handle and sets the shared options again before adding its own URL and callbacks. The
 * shared options are credentials, time-outs, binary mode and a progress callback that polls the
 * caller's stop flag. A failing connect or listing throws FtpError. A download reports a write
 * failure, an over-long file or a stop as DownloadEnd values, and throws on any other failure.
 */
#include "tools/live_update/FtpConnection.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <sstream>

namespace vellumora::tools {
namespace {

// Used for the connect, for each server reply, and as the low-speed window: a rate under 1 byte/s
// for 60 s ends the transfer.
constexpr long kTimeoutSeconds = 60;
// A listing longer than this is no update folder.
constexpr size_t kMaxListing = size_t{16} << 20;

CURL* Handle(void* curl) { return static_cast<CURL*>(curl); }

void InitialiseCurlOnce() {
  static std::once_flag once;
  // call_once makes the process-wide libcurl setup run once, however many connections are made and
  // from whichever threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t CollectListing(char* data, size_t size, size_t count, void* user) {
  auto* text = static_cast<std::string*>(user);
  const size_t n = size * count;
  // Returning 0 instead of n makes libcurl fail the transfer with a write error, so a listing over
  // 16 MiB ends List with FtpError.
  if (text->size() + n > kMaxListing) return 0;
  text->append(data, n);
  return n;
}

// libcurl asks this about once a second even while nothing arrives, in every step from the
// connect on; a time-out alone would let a stalling or trickling server hold a stop for
// minutes, or for ever.
int AbortWhenStopped(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* flag = static_cast<const std::atomic<bool>*>(stop);
  // A null flag never stops the transfer; a nonzero return makes libcurl end it with
  // CURLE_ABORTED_BY_CALLBACK.
  return flag != nullptr && flag->load() ? 1 : 0;
}

// Per-download state for WriteBlock; its pointers refer to Download's own arguments and are used
// only while curl_easy_perform runs.
struct DownloadTarget {
  uint64_t limit;
  const std::function<bool(const char*, size_t)>* write;
  const std::function<void(uint64_t)>* on_block;
  uint64_t written = 0;
  bool write_failed = false;
  bool too_long = false;
};

size_t WriteBlock(char* data, size_t size, size_t count, void* user) {
  auto* target = static_cast<DownloadTarget*>(user);
  const size_t n = size * count;
  // The listed size is all the server may send: a server that goes on is not believed, and
  // the disk is not filled with what it says.
  if (n > target->limit - target->written) {
    // For example, with limit 1000 and 900 written, a 200-byte block is refused whole. limit -
    // written cannot wrap, because written only grows by blocks that fit.
    target->too_long = true;
    return 0;
  }
  if (!(*target->write)(data, n)) {
    // A refused write also returns 0; the flags tell Download which cause it was.
    target->write_failed = true;
    return 0;
  }
  target->written += n;
  (*target->on_block)(n);
  return n;
}

// The fields of a line split at runs of blanks; `rest` is what follows the first `count`.
std::vector<std::string> Fields(std::string_view line, size_t count, std::string_view* rest) {
  std::vector<std::string> fields;
  size_t at = 0;
  // For example, "a  b c" with count 2 gives a and b, and rest " c" keeps its leading blank; a
  // line with fewer fields leaves rest empty.
  while (fields.size() < count) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at >= line.size()) break;
    const size_t end = line.find_first_of(" \t", at);
    fields.emplace_back(line.substr(at, end == std::string_view::npos ? line.npos : end - at));
    at = end == std::string_view::npos ? line.size() : end;
  }
  *rest = line.substr(std::min(at, line.size()));
  return fields;
}

// A size a file can have here (off_t), so that sizes add up without wrapping around.
bool ParseSize(const std::string& text, uint64_t* size) {
  // Digits only, so the sign and leading blanks that strtoull would accept are refused; errno
  // catches overflow, and the cap keeps a size within int64.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    return false;
  }
  *size = value;
  return true;
}

}  // namespace

FtpConnection::FtpConnection(UpdateServer server, const std::atomic<bool>* stop)
    : server_(std::move(server)), stop_(stop), curl_(nullptr) {
  InitialiseCurlOnce();
  curl_ = curl_easy_init();
}

FtpConnection::~FtpConnection() {
  if (curl_ != nullptr) curl_easy_cleanup(Handle(curl_));
}

std::string FtpConnection::UrlOf(const std::string& path, bool folder) const {
  std::string url = "ftp://" + server_.host + ":" + std::to_string(server_.port) + "/";
  std::string part;
  std::istringstream parts(path);
  bool first = true;
  while (std::getline(parts, part, '/')) {
    if (part.empty()) continue;
    char* escaped = curl_easy_escape(Handle(curl_), part.data(), static_cast<int>(part.size()));
    if (!first) url += "/";
    url += escaped != nullptr ? escaped : "";
    curl_free(escaped);
    first = false;
  }
  if (folder && !first) url += "/";
  return url;
}

void FtpConnection::SetCommonOptions() {
  CURL* curl = Handle(curl_);
  // The reset drops the last call's URL, NOBODY flag and write callback, which would otherwise
  // carry into this call.
  curl_easy_reset(curl);
  curl_easy_setopt(curl, CURLOPT_USERNAME, server_.user.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, server_.password.c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kTimeoutSeconds);
  // Without signals libcurl can serve a multi-threaded program, and the transfer is binary.
  // NOPROGRESS off is what makes libcurl call AbortWhenStopped.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopped);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stop_);
}

void FtpConnection::Perform(const char* what) {
  const CURLcode code = curl_easy_perform(Handle(curl_));
  if (code != CURLE_OK) throw FtpError(std::string(what) + ": " + curl_easy_strerror(code));
}

void FtpConnection::Connect() {
  if (curl_ == nullptr) throw FtpError("cannot start a session");
  SetCommonOptions();
  CURL* curl = Handle(curl_);
  curl_easy_setopt(curl, CURLOPT_URL, UrlOf("", true).c_str());
  // NOBODY on the root folder logs in and checks the server without listing or fetching anything;
  // libcurl copies the temporary URL string.
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  Perform("connect");
}

std::vector<FtpEntry> FtpConnection::List(const std::string& folder) {
  if (curl_ == nullptr) throw FtpError("cannot start a session");
  SetCommonOptions();
  CURL* curl = Handle(curl_);
  std::string text;
  curl_easy_setopt(curl, CURLOPT_URL, UrlOf(folder, true).c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectListing);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &text);
  Perform("list");
  return ParseListing(text);
}

FtpConnection::DownloadEnd FtpConnection::Download(
    const std::string& path, uint64_t limit, const std::function<bool(const char*, size_t)>& write,
    const std::function<void(uint64_t)>& on_block, uint64_t* written) {
  if (curl_ == nullptr) throw FtpError("cannot start a session");
  SetCommonOptions();
  CURL* curl = Handle(curl_);
  DownloadTarget target{limit, &write, &on_block};
  curl_easy_setopt(curl, CURLOPT_URL, UrlOf(path, false).c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBlock);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
  // curl_easy_perform is called directly rather than through Perform, because a failed transfer
  // may be one of the expected ends below.
  const CURLcode code = curl_easy_perform(curl);
  *written = target.written;
  if (code == CURLE_OK) return DownloadEnd::kDone;
  // The flags are checked before the stop code, because both refusals make libcurl report a write
  // error.
  if (target.write_failed) return DownloadEnd::kWriteFailed;
  if (target.too_long) return DownloadEnd::kTooLong;
  if (code == CURLE_ABORTED_BY_CALLBACK) return DownloadEnd::kStopped;
  throw FtpError(std::string("download: ") + curl_easy_strerror(code));
}

// Accepts Unix lines (a type letter, eight fields, then the name) and DOS-style lines (date, time,
// <DIR> or size, then the name). Links, totals and unparsable sizes are skipped. For example,
// "12-12-26  06:00PM  1234 a b.txt" gives the file "a b.txt" of 1234 bytes, because the name is
// the whole rest of the line.
std::vector<FtpEntry> FtpConnection::ParseListing(std::string_view text) {
  std::vector<FtpEntry> entries;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // A trailing carriage return is cut, so CRLF listings parse the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    FtpEntry entry;
    std::string_view name;
    if (line[0] == '-' || line[0] == 'd') {
      // drwxr-xr-x 2 owner group 4096 Dec 12 18:00 name
      const std::vector<std::string> f = Fields(line, 8, &name);
      if (f.size() < 8 || !ParseSize(f[4], &entry.size)) continue;
      entry.folder = line[0] == 'd';
    } else if (line.size() > 2 && line[0] >= '0' && line[0] <= '9') {
      // 12-12-26  06:00PM       <DIR>          name   or   ... 1234 name
      const std::vector<std::string> f = Fields(line, 3, &name);
      if (f.size() < 3) continue;
      entry.folder = f[2] == "<DIR>";
      if (!entry.folder && !ParseSize(f[2], &entry.size)) continue;
    } else {
      continue;  // links, devices, totals
    }
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    if (name.empty() || name == "." || name == "..") continue;
    entry.name = std::string(name);
    // Folders always carry size 0, whatever size the Unix line showed.
    if (entry.folder) entry.size = 0;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace vellumora::tools
