/*
 * Implements the line scanner and the search, list and splice helpers, all working on byte offsets
 * into one in-memory copy of the settings file. SplitLine is the single step every scan takes, and
 * each loop moves to line.next, which always lies beyond the line's start, so each scan ends.
 * Scans return offsets rather than copies, and Spliced builds a new text from such an offset pair.
 */
#include "settings/SettingsText.h"

namespace vellumora::settings {
namespace {

constexpr std::string_view kListMarker = "<LIST>";

}  // namespace

LineSpan SplitLine(std::string_view text, size_t begin, bool at_end) {
  size_t cr = text.find('\r', begin);
  // No CR left, so the rest is one line; complete is at_end, since more bytes could still extend
  // it.
  if (cr == std::string_view::npos) return {begin, text.size(), text.size(), at_end};
  if (cr + 1 < text.size()) {
    if (text[cr + 1] == '\n') return {begin, cr, cr + 2, true};
    // Example: in "A\rB" the CR stays as text, giving content [0, 2) and next 2.
    return {begin, cr + 1, cr + 1, true};
  }
  // The CR is the last byte we have: whether an LF follows is known only at the real end.
  return {begin, cr + 1, cr + 1, at_end};
}

std::string SectionHeader(std::string_view section) {
  std::string header = "{";
  header += section;
  header += '}';
  return header;
}

std::string KeyPrefix(std::string_view key) {
  std::string prefix = "[";
  prefix += key;
  prefix += ']';
  return prefix;
}

bool BeginsListMarker(std::string_view line) { return line.starts_with(kListMarker); }
bool BeginsHeader(std::string_view line) { return line.starts_with('{'); }
bool BeginsItem(std::string_view line) { return line.starts_with('('); }

std::optional<HeaderHit> FindHeader(std::string_view text, std::string_view header) {
  for (size_t pos = 0; pos < text.size();) {
    LineSpan line = SplitLine(text, pos);
    std::string_view content = LineText(text, line);
    if (BeginsHeader(content)) {
      // The line begins with "{", so find_last_not_of never returns npos here. Trailing spaces are
      // cut before the full comparison.
      size_t length = content.find_last_not_of(' ');
      if (content.substr(0, length + 1) == header) return HeaderHit{pos, line.next};
    }
    pos = line.next;
  }
  return std::nullopt;
}

KeyScan ScanKey(std::string_view text, size_t body_begin, std::string_view key) {
  std::string prefix = KeyPrefix(key);
  KeyScan scan;
  size_t after_last_text = body_begin;
  for (size_t pos = body_begin; pos < text.size();) {
    LineSpan line = SplitLine(text, pos);
    std::string_view content = LineText(text, line);
    if (BeginsListMarker(content)) {
      scan.line_begin = pos;
      return scan;
    }
    if (BeginsHeader(content)) {
      // With "<LIST>" missing, a new key goes just after the last non-empty line, so blank lines
      // before the next header stay below it.
      scan.line_begin = after_last_text;
      return scan;
    }
    if (content.starts_with(prefix)) {
      scan.found = true;
      scan.line_begin = pos;
      scan.line_next = line.next;
      scan.value_begin = pos + prefix.size();
      scan.value_end = line.content_end;
      return scan;
    }
    if (!content.empty()) after_last_text = line.next;
    pos = line.next;
  }
  // End of text with neither a marker nor a header: a new key is appended there, and Spliced
  // supplies any missing CR LF.
  scan.line_begin = text.size();
  return scan;
}

std::optional<size_t> FindListStart(std::string_view text, size_t body_begin) {
  for (size_t pos = body_begin; pos < text.size();) {
    LineSpan line = SplitLine(text, pos);
    std::string_view content = LineText(text, line);
    if (BeginsListMarker(content)) return line.next;
    if (BeginsHeader(content)) return std::nullopt;
    pos = line.next;
  }
  return std::nullopt;
}

std::optional<size_t> FindSectionList(std::string_view text, std::string_view section) {
  std::optional<HeaderHit> hit = FindHeader(text, SectionHeader(section));
  if (!hit) return std::nullopt;
  return FindListStart(text, hit->body_begin);
}

std::string ItemOfLine(std::string_view line) {
  if (line.size() <= 2) return std::string();
  return std::string(line.substr(1, line.size() - 2));
}

std::string ListBlock(std::string_view joined) {
  if (joined.empty()) return std::string();
  // "(" + the items, every CR taken as LF and every run of LFs as one: each LF now closes an
  // item and opens the next, and a final LF only closes the last.
  std::string block = "(";
  for (char c : joined) {
    if (c == '\r') c = '\n';
    // Example: "a\n\nb\n" builds "(a\nb\n", the final LF becomes ")", and the loop below writes
    // "(a)\r\n(b)\r\n".
    if (c == '\n' && block.back() == '\n') continue;
    block += c;
  }
  if (block.back() == '\n') {
    block.back() = ')';
  } else {
    block += ')';
  }
  std::string out;
  out.reserve(block.size() + 16);
  for (char c : block) {
    if (c == '\n') {
      out += ")\r\n(";
    } else {
      out += c;
    }
  }
  out += "\r\n";
  return out;
}

std::string Spliced(std::string_view text, size_t start, size_t end, std::string_view insert) {
  std::string out;
  out.reserve(text.size() - (end - start) + insert.size() + 2);
  out.append(text.substr(0, start));
  // Only an insertion at the end of non-empty text whose last byte is not LF gets the CR LF; the
  // extra 2 bytes reserved above cover it.
  if (start == end && start != 0 && start == text.size() && text.back() != '\n' &&
      !insert.empty()) {
    out += "\r\n";
  }
  out.append(insert);
  out.append(text.substr(end));
  return out;
}

}  // namespace vellumora::settings
