/*
 * Reads and edits a settings file of CR LF lines grouped under section headers. The file stays
 * open for reading line by line, while each edit reads the whole text, splices it in memory, has
 * ReplacingFile put the new text in place, and then reopens the file at the old byte offset. A
 * file replaced at the path gets a new inode, so before each read FollowReplacedFile compares the
 * device and inode recorded at open and reopens when they differ. list_cursor_ and line_start_
 * hold NextListItem's place between calls. Sizes are capped at the int32 maximum because reads and
 * writes take int32 counts.
 */
#include "settings/SectionFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <new>

#include "settings/SettingsText.h"
#include "settings/ValueText.h"
#include "util/ReplacingFile.h"
#include "util/SaveTarget.h"

namespace vellumora::settings {
namespace {

// The first read of a line tries 256 bytes; ReadLine doubles this until the line fits.
constexpr int32_t kFirstLineChunk = 256;
// The largest file read or written, bounded by the int32 counts of Read and Write.
constexpr int64_t kMaxFileBytes = std::numeric_limits<int32_t>::max();

// Two empty lines, the header, then a <KEY> line and a <LIST> line, each ending in CR LF;
// EnsureSection appends this at the end of the file.
std::string NewSectionText(std::string_view section) {
  std::string text = "\r\n\r\n";
  text += SectionHeader(section);
  text += "\r\n<KEY>\r\n<LIST>\r\n";
  return text;
}

}  // namespace

SectionFile::~SectionFile() { Close(); }

bool SectionFile::Open(const std::string& path) {
  // Both cursors go back to 0, so NextListItem starts over in the newly opened file.
  line_start_ = list_cursor_ = 0;
  if (!file_.Open(path, true)) return false;
  RememberOpenedFile();
  return true;
}

// When stat fails, the device and inode from the previous open stay.
void SectionFile::RememberOpenedFile() {
  struct stat info {};
  if (::stat(file_.Name().Str().c_str(), &info) == 0) {
    opened_device_ = info.st_dev;
    opened_inode_ = info.st_ino;
  }
}

// False only when nothing is open or the reopen or seek fails. A path that cannot be stat'ed keeps
// the handle already held; a changed device or inode reopens at the same offset, with a negative
// offset taken as 0.
bool SectionFile::FollowReplacedFile() {
  if (!file_.IsOpen()) return false;
  struct stat info {};
  const std::string path = file_.Name().Str();
  if (::stat(path.c_str(), &info) != 0) return true;  // keep what we hold
  if (info.st_dev == opened_device_ && info.st_ino == opened_inode_) return true;
  int64_t position = file_.Position();
  if (!file_.Open(path, true)) return false;
  RememberOpenedFile();
  return Seek(position < 0 ? 0 : position);
}

bool SectionFile::CreateNew(const std::string& path) {
  Close();
  // A link whose target is missing gets its target made, as any save through it would.
  const util::SaveTarget target = util::DecideSaveTarget(path);
  if (!target.Allowed()) return false;
  // O_EXCL makes this fail when the target already exists; the empty file is closed and then
  // opened through the original path.
  int fd = ::open(target.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  return Open(path);
}

void SectionFile::Close() { file_.Close(); }

bool SectionFile::Seek(int64_t position) { return file_.Seek(position, util::SeekOrigin::kBegin); }

// Moves the file position; callers that need it record it first. Fails on files over
// kMaxFileBytes, on allocation failure or on a short read.
bool SectionFile::ReadAll(std::string& text) {
  text.clear();
  int64_t size = 0;
  if (!FollowReplacedFile() || !file_.Seek(0, util::SeekOrigin::kEnd, &size)) return false;
  if (size > kMaxFileBytes || !Seek(0)) return false;
  try {
    text.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  int32_t got = 0;
  if (!file_.Read(text.data(), static_cast<int32_t>(size), &got) || got != size) {
    text.clear();
    return false;
  }
  return true;
}

bool SectionFile::Rewrite(std::string_view text) {
  // The descriptor held still refers to the old file after the rename, hence the reopen below; the
  // byte offset is kept even though the content under it may have changed.
  if (!file_.IsOpen() || text.size() > static_cast<size_t>(kMaxFileBytes)) return false;
  std::string path = file_.Name().Str();
  util::ReplacingFile replacement(path);
  if (!replacement.Begin() ||
      !replacement.File().Write(text.data(), static_cast<int32_t>(text.size())) ||
      !replacement.Commit()) {
    return false;
  }
  // The rename put a new file in place of the one we hold open.
  int64_t position = file_.Position();
  if (!file_.Open(path, true)) return false;
  RememberOpenedFile();
  return Seek(position < 0 ? 0 : position);
}

bool SectionFile::ReadLine(std::string& line, LinePositions* positions) {
  line.clear();
  if (!FollowReplacedFile()) return false;
  int64_t start = file_.Position();
  if (start < 0) return false;
  // Read a piece; when the line runs beyond it, read again from the line's start with twice
  // the room. Lines of any length are read whole.
  std::string buffer;
  LineSpan span;
  // For a 600-byte line the reads take 256, then 512, then 1024 bytes, and only the last one holds
  // the whole line.
  for (int64_t room = kFirstLineChunk;; room *= 2) {
    if (room > kMaxFileBytes) room = kMaxFileBytes;
    try {
      buffer.resize(static_cast<size_t>(room));
    } catch (const std::bad_alloc&) {
      return false;
    }
    int32_t got = 0;
    if (!Seek(start) || !file_.Read(buffer.data(), static_cast<int32_t>(room), &got)) {
      return false;
    }
    buffer.resize(static_cast<size_t>(got));
    // The last argument is true when the read stopped short of the room, meaning it reached the
    // end of the file.
    span = SplitLine(buffer, 0, got < room);
    // At kMaxFileBytes the loop stops whether or not the line is complete.
    if (span.complete || room == kMaxFileBytes) break;
  }
  line.assign(LineText(buffer, span));
  int64_t next = start + static_cast<int64_t>(span.next);
  if (positions != nullptr) *positions = {start, next};
  Seek(next);
  // False when no bytes were consumed, as at the end of the file; positions still receives the
  // line's start and next offsets.
  return span.next > 0;
}

bool SectionFile::WriteLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  std::string all;
  int64_t at = file_.Position();
  if (at < 0 || !ReadAll(all)) return false;
  size_t start = std::min(static_cast<size_t>(at), all.size());
  // As many bytes as the new line holds are overwritten, not the old line: at offset 10 of a
  // 15-byte file, an 8-byte line replaces 5 bytes and adds 3, giving 18. An offset past the end is
  // clamped to the end.
  all.replace(start, std::min(line.size(), all.size() - start), line);
  if (!Rewrite(all)) return false;
  return Seek(static_cast<int64_t>(start + line.size()));
}

// A count of zero or less writes nothing and answers true. For 3, six bytes are built and the
// first four passed on.
bool SectionFile::WriteEmptyLines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "\r\n";
  if (lines.empty()) return true;
  // WriteLine adds the last CR LF itself.
  return WriteLine(std::string_view(lines).substr(0, lines.size() - 2));
}

bool SectionFile::FindSection(std::string_view header, LinePositions* positions) {
  std::string all;
  int64_t before = file_.Position();
  if (!ReadAll(all)) return false;
  std::optional<HeaderHit> hit = FindHeader(all, header);
  if (!hit) {
    // On a miss the position goes back to where it was; on a hit it lands on the first byte of the
    // section's body.
    Seek(before);
    return false;
  }
  if (positions != nullptr) {
    *positions = {static_cast<int64_t>(hit->header_begin), static_cast<int64_t>(hit->body_begin)};
  }
  return Seek(static_cast<int64_t>(hit->body_begin));
}

SectionFile::EnsureResult SectionFile::EnsureSection(std::string_view section) {
  if (FindSection(SectionHeader(section))) return EnsureResult::kExisted;
  std::string all;
  // kFailed when the file cannot be read or rewritten; otherwise the new section goes at the end.
  if (!ReadAll(all) || !Rewrite(all + NewSectionText(section))) return EnsureResult::kFailed;
  return EnsureResult::kAdded;
}

bool SectionFile::WriteKey(std::string_view section, std::string_view key, std::string_view value,
                           bool create) {
  // A line break in the key or value would split the key line into several lines, so such input is
  // refused.
  if (HasLineBreak(value) || HasLineBreak(key)) return false;
  std::string all;
  if (!ReadAll(all)) return false;
  std::optional<HeaderHit> hit = FindHeader(all, SectionHeader(section));
  if (!hit) return false;
  KeyScan scan = ScanKey(all, hit->body_begin, key);
  if (!scan.found && !create) return false;
  std::string line = KeyPrefix(key);
  line += value;
  line += "\r\n";
  // A found key's whole line is replaced through line_next; a missing one is inserted at
  // line_begin, without removing anything.
  size_t end = scan.found ? scan.line_next : scan.line_begin;
  return Rewrite(Spliced(all, scan.line_begin, end, line));
}

bool SectionFile::SpliceRange(int64_t start, int64_t end, std::string_view text) {
  std::string all;
  if (!ReadAll(all)) return false;
  // Offsets are into the whole file text and are checked against it: 0 ≤ start ≤ end ≤ size.
  if (start < 0 || end < start || static_cast<uint64_t>(end) > all.size()) return false;
  return Rewrite(Spliced(all, static_cast<size_t>(start), static_cast<size_t>(end), text));
}

bool SectionFile::NextListItem(std::string& item) {
  // Resumes after the last item found. Stops with false at the next header line, which ends the
  // section, or at the end of the file; lines that are neither a header nor an item are passed
  // over.
  if (!Seek(list_cursor_)) return false;
  std::string line;
  LinePositions positions;
  while (ReadLine(line, &positions)) {
    if (BeginsHeader(line)) return false;
    if (BeginsItem(line)) {
      item = ItemOfLine(line);
      line_start_ = positions.start;
      list_cursor_ = positions.next;
      return true;
    }
  }
  return false;
}

bool SectionFile::ReadValue(std::string_view section, std::string_view key, std::string& value) {
  std::string all;
  if (!ReadAll(all)) return false;
  std::optional<HeaderHit> hit = FindHeader(all, SectionHeader(section));
  if (!hit) return false;
  KeyScan scan = ScanKey(all, hit->body_begin, key);
  // A missing section or key leaves value untouched.
  if (!scan.found) return false;
  value.assign(all, scan.value_begin, scan.value_end - scan.value_begin);
  return true;
}

bool SectionFile::ReadInt(std::string_view section, std::string_view key, int32_t& value) {
  std::string text;
  if (!ReadValue(section, key, text)) return false;
  int64_t number = ParseLeadingInteger(text);
  // Clamped to int32: a parsed 3000000000 becomes 2147483647.
  if (number > std::numeric_limits<int32_t>::max()) number = std::numeric_limits<int32_t>::max();
  if (number < std::numeric_limits<int32_t>::min()) number = std::numeric_limits<int32_t>::min();
  value = static_cast<int32_t>(number);
  return true;
}

bool SectionFile::ReadUInt(std::string_view section, std::string_view key, uint32_t& value) {
  std::string text;
  if (!ReadValue(section, key, text)) return false;
  // Not clamped: the value wraps modulo 2^32, so -1 becomes 4294967295.
  value = static_cast<uint32_t>(static_cast<uint64_t>(ParseLeadingInteger(text)));
  return true;
}

bool SectionFile::ReadColor(std::string_view section, std::string_view key, uint32_t& value) {
  return ReadUInt(section, key, value);
}

bool SectionFile::ReadByte(std::string_view section, std::string_view key, uint8_t& value) {
  std::string text;
  if (!ReadValue(section, key, text)) return false;
  // Only the low 8 bits are kept: 300 becomes 44 and -1 becomes 255, so callers check the range
  // themselves.
  value = static_cast<uint8_t>(static_cast<uint64_t>(ParseLeadingInteger(text)));
  return true;
}

bool SectionFile::ReadDouble(std::string_view section, std::string_view key, double& value) {
  std::string text;
  if (!ReadValue(section, key, text)) return false;
  value = ParseLeadingDouble(text);
  return true;
}

bool SectionFile::WriteByte(std::string_view section, std::string_view key, uint8_t value,
                            bool create) {
  // Goes through WriteKey, so with create false a missing key is not added.
  return WriteKey(section, key, FormatInt(value), create);
}

bool SectionFile::WriteDouble(std::string_view section, std::string_view key, double value,
                              bool create) {
  return WriteKey(section, key, FormatDouble(value), create);
}

}  // namespace vellumora::settings
