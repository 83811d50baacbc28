#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vellumora::settings {

// The line and section grammar of the settings file, on a copy of the file in memory. The file
// class reads the file afresh for every operation and scans that copy with these functions, so
// there is one definition of a line, a header, a key line and a list.

// One line: [begin, content_end) is its text, next is where the following line begins. A line
// ends at CR LF (neither belongs to the text) or at a CR followed by any other byte (the CR
// stays as the last character); a lone LF is an ordinary character. At the end of the text the
// line is whatever was left.
struct LineSpan {
  size_t begin = 0;
  size_t content_end = 0;
  size_t next = 0;
  // False when the line may go on beyond the text (no line end seen and more may follow).
  bool complete = true;
};

// The line starting at begin; at_end tells whether the text ends where the file ends.
LineSpan SplitLine(std::string_view text, size_t begin, bool at_end = true);

inline std::string_view LineText(std::string_view text, const LineSpan& line) {
  return text.substr(line.begin, line.content_end - line.begin);
}

// "{name}", "[name]" and "(item)".
std::string SectionHeader(std::string_view section);
std::string KeyPrefix(std::string_view key);

// A header is recognised only at the start of a line: the line, without its trailing spaces,
// equals the header in full (case-sensitive). A "{" elsewhere, as inside a stored value, is
// text.
struct HeaderHit {
  size_t header_begin = 0;  // the "{"
  size_t body_begin = 0;    // the line after the header
};
std::optional<HeaderHit> FindHeader(std::string_view text, std::string_view header);

// Where a key stands in its section, or where a new key line goes. The scan runs from the line
// after the header to the section's "<LIST>" line. It also stops at the next section's header,
// so that a section that lost its "<LIST>" line never reads or overwrites another section's
// keys; a new key then goes right after the section's last non-empty line.
struct KeyScan {
  bool found = false;
  size_t line_begin = 0;   // found: the key line; else where a new key line is inserted
  size_t line_next = 0;    // found: the line after it
  size_t value_begin = 0;  // found: the value, up to value_end
  size_t value_end = 0;
};
KeyScan ScanKey(std::string_view text, size_t body_begin, std::string_view key);

// The line after the section's "<LIST>" line; none when the section has no such line before
// the next header or the end of the file.
std::optional<size_t> FindListStart(std::string_view text, size_t body_begin);

// FindHeader of the section, then FindListStart after it.
std::optional<size_t> FindSectionList(std::string_view text, std::string_view section);

// A list line begins with "(". Its item is the line without its first and last character
// (the empty text for a line of two characters or fewer).
std::string ItemOfLine(std::string_view line);
// Line tests used by the scans.
bool BeginsListMarker(std::string_view line);  // "<LIST>"
bool BeginsHeader(std::string_view line);      // "{"
bool BeginsItem(std::string_view line);        // "("

// The list block written for items joined with LF after each: "(item)" CR LF for each item,
// where CR and LF inside an item split it and empty items vanish, except that an empty first
// item gives "()". The empty text for no items.
std::string ListBlock(std::string_view joined);

// text with [start, end) replaced by insert. An insertion at the very end of a text whose last
// byte is not LF first adds CR LF, so the inserted line never runs on from the last one.
std::string Spliced(std::string_view text, size_t start, size_t end, std::string_view insert);

}  // namespace vellumora::settings
