#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "util/Win32File.h"

namespace vellumora::settings {

// A text file of sections, keys and lists (see SettingsText.h for the grammar). Nothing is
// cached: every operation reads the file afresh. Every change is made on a copy of the whole
// file that is written beside it and renamed over it, so a failed write reports false and
// leaves the old file as it was; the file is then opened again for the next operation.
//
// Positions are byte offsets from the start of the file.
class SectionFile {
 public:
  struct LinePositions {
    int64_t start = 0;  // where the line begins
    int64_t next = 0;   // where the next line begins
  };

  enum class EnsureResult { kExisted, kAdded, kFailed };

  SectionFile() = default;
  virtual ~SectionFile();
  SectionFile(const SectionFile&) = delete;
  SectionFile& operator=(const SectionFile&) = delete;

  // Opens an existing regular file for reading and writing.
  bool Open(const std::string& path);
  // Creates a new empty file; fails when one exists already (an unreadable file is never
  // emptied by mistake).
  bool CreateNew(const std::string& path);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  util::Win32File& File() { return file_; }

  // Reads one line from the current position, of any length. False only at the end of the
  // file with nothing read.
  bool ReadLine(std::string& line, LinePositions* positions = nullptr);
  // Writes the text and CR LF over the bytes at the current position (the file grows when it
  // is shorter); the position moves after them.
  bool WriteLine(std::string_view text);
  // Writes n times CR LF in the same way.
  bool WriteEmptyLines(int count);

  // The header is the section name already in braces. Found: true, the positions of its "{"
  // and of the line after it, and the current position moved there. Not found: false, the
  // position unchanged.
  bool FindSection(std::string_view header, LinePositions* positions = nullptr);
  // Existing: the current position after its header. Missing: a new empty section (two empty
  // lines, header, "<KEY>", "<LIST>") appended at the end of the file.
  EnsureResult EnsureSection(std::string_view section);

  // Writes "[key]value" into the section: over the key's line when it has one, else (with
  // create) just before the section's "<LIST>" line. False when the section is missing, when
  // the key is missing and create is off, when the value holds CR or LF (it would split the
  // line), or when the file could not be written.
  bool WriteKey(std::string_view section, std::string_view key, std::string_view value,
                bool create = true);
  // Replaces the bytes [start, end) by the text (the empty text deletes them). False for a
  // range outside the file or a failed write.
  bool SpliceRange(int64_t start, int64_t end, std::string_view text);

  // The next list item after the list cursor: lines that begin with "(" are items, other lines
  // are skipped, and a line that begins with "{" or the end of the file ends the list.
  bool NextListItem(std::string& item);
  void SetListCursor(int64_t position) { list_cursor_ = position; }
  int64_t ListCursor() const { return list_cursor_; }
  int64_t LineStart() const { return line_start_; }

  // The key's value text; false when the section or the key is missing.
  bool ReadValue(std::string_view section, std::string_view key, std::string& value);
  // Typed reads: true and the value when the key exists; false and the value untouched
  // otherwise. Integers read like atoi; ReadByte keeps the low 8 bits, ReadUInt and ReadColor
  // the low 32; ReadInt saturates at the int32 range.
  bool ReadInt(std::string_view section, std::string_view key, int32_t& value);
  bool ReadUInt(std::string_view section, std::string_view key, uint32_t& value);
  bool ReadColor(std::string_view section, std::string_view key, uint32_t& value);
  bool ReadByte(std::string_view section, std::string_view key, uint8_t& value);
  bool ReadDouble(std::string_view section, std::string_view key, double& value);

  bool WriteByte(std::string_view section, std::string_view key, uint8_t value, bool create = true);
  bool WriteDouble(std::string_view section, std::string_view key, double value,
                   bool create = true);

  // The whole file as it stands; false when it cannot be read.
  bool ReadAll(std::string& text);
  // Replaces the whole file with the text (temporary file and rename) and opens it again.
  bool Rewrite(std::string_view text);

 private:
  bool Seek(int64_t position);
  // Another SectionFile on the same path may have renamed a new file over the one held open:
  // then the held file is stale, and the path is opened again (at the same position) so every
  // operation still sees the file as it is now.
  bool FollowReplacedFile();
  void RememberOpenedFile();

  util::Win32File file_;
  // Identity (device, inode) of the file held open, as the path named it when it was opened.
  uint64_t opened_device_ = 0;
  uint64_t opened_inode_ = 0;
  int64_t line_start_ = 0;
  int64_t list_cursor_ = 0;
};

}  // namespace vellumora::settings
