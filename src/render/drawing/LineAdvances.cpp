#include "render/drawing/LineAdvances.h"

#include <QChar>
#include <algorithm>

#include "render/dc/DisplayText.h"

namespace vellumora::render {
namespace {

// Every how many positions one is kept for the ends of cuts.
constexpr size_t kEndPositionStep = 8;
// The advances (64ths) at which starts are kept: a whole unit at 1 or 6 pixels a unit, and a
// multiple of 8 also serves the 0.96 pixels a unit of a 96-dpi screen (3.125 units).
constexpr int64_t kStartStep = 8;
// How far back a start is looked for before the line is drawn from its beginning.
constexpr size_t kStartSearchLimit = 4096;

bool RightToLeftOrControl(char32_t code) {
  if (QChar::category(code) == QChar::Other_Control) return true;
  switch (QChar::direction(code)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirPDF:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI:
      return true;
    default:
      return false;
  }
}

bool Joiner(char32_t code) { return code == 0x200C || code == 0x200D; }

bool CombiningMark(char32_t code) {
  switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
      return true;
    default:
      return false;
  }
}

// Characters that belong to the one before them: a cut never falls in front of them.
bool Attaches(char32_t code) { return CombiningMark(code) || Joiner(code); }

// The character at `unit` of the text, and how many UTF-16 units it takes.
char32_t CharacterAt(const QString& text, qsizetype unit, qsizetype* units) {
  const char16_t first = text[unit].unicode();
  if (QChar::isHighSurrogate(first) && unit + 1 < text.size() && text[unit + 1].isLowSurrogate()) {
    *units = 2;
    return QChar::surrogateToUcs4(text[unit], text[unit + 1]);
  }
  *units = 1;
  return first;
}

// The bytes the decoder read for the character it gave: the character's UTF-8 form when the
// bytes hold exactly that, otherwise the one byte it read as Windows-1252.
size_t ByteLength(std::string_view bytes, size_t at, char32_t code) {
  if (code < 0x80) return 1;
  const QByteArray utf8 = QString::fromUcs4(&code, 1).toUtf8();
  const std::string_view form(utf8.constData(), static_cast<size_t>(utf8.size()));
  return bytes.substr(at, form.size()) == form ? form.size() : 1;
}

struct Character {
  char32_t code = 0;
  qsizetype unit = 0;  // in the decoded text
  size_t byte = 0;     // in the line's bytes
};

std::vector<Character> Characters(std::string_view bytes, const QString& text, bool* consistent) {
  std::vector<Character> characters;
  size_t byte = 0;
  for (qsizetype unit = 0, units = 0; unit < text.size(); unit += units) {
    const char32_t code = CharacterAt(text, unit, &units);
    characters.push_back({code, unit, byte});
    byte += ByteLength(bytes, byte, code);
  }
  *consistent = byte == bytes.size();
  return characters;
}

}  // namespace

bool HoldsCombiningMarks(std::string_view bytes) {
  if (std::all_of(bytes.begin(), bytes.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return false;
  }
  const QString text = DecodeDisplayText(bytes);
  for (qsizetype unit = 0, units = 0; unit < text.size(); unit += units)
    if (CombiningMark(CharacterAt(text, unit, &units))) return true;
  return false;
}

LineAdvances::LineAdvances(std::string_view bytes, ChunkAdvances& chunks) : size_(bytes.size()) {
  const QString text = DecodeDisplayText(bytes);
  bool consistent = false;
  const std::vector<Character> characters = Characters(bytes, text, &consistent);
  if (!consistent) return;
  for (const Character& c : characters)
    if (RightToLeftOrControl(c.code)) return;

  const auto piece = [&](size_t from, size_t to) {
    const qsizetype start = characters[from].unit;
    const qsizetype end = to < characters.size() ? characters[to].unit : text.size();
    return text.mid(start, end - start);
  };
  // A cut between characters `at - 1` and `at` that leaves the advances around it alone.
  const auto local = [&](size_t at) {
    const size_t from = at >= 2 ? at - 2 : 0;
    const size_t to = std::min(at + 2, characters.size());
    const int64_t both = chunks.Of(piece(from, to));
    const int64_t before = chunks.Of(piece(from, at));
    const int64_t after = chunks.Of(piece(at, to));
    return both >= 0 && before >= 0 && after >= 0 && both == before + after;
  };

  positions_.push_back({0, 0});
  int64_t advance = 0;
  size_t start = 0;
  size_t pieces = 0;
  for (size_t i = 1; i <= characters.size(); ++i) {
    if (i < characters.size()) {
      const char32_t previous = characters[i - 1].code;
      const char32_t next = characters[i].code;
      if (Attaches(next) || Joiner(previous)) continue;
      if (previous != U' ' && !local(i)) continue;
    }
    const int64_t width = chunks.Of(piece(start, i));
    if (width < 0) return;
    advance += width;
    ++pieces;
    const size_t byte = i < characters.size() ? characters[i].byte : bytes.size();
    if (advance % kStartStep == 0 || pieces % kEndPositionStep == 0 || i == characters.size())
      positions_.push_back({byte, advance});
    start = i;
  }
  // The pieces add up to the whole line exactly, or the line is drawn whole.
  const int64_t whole = chunks.Measure(text);
  cuttable_ = whole >= 0 && whole == advance;
  if (!cuttable_) positions_.clear();
}

LineAdvances::Part LineAdvances::Cut(int64_t low, int64_t high, const StartPlacer& place) const {
  if (!cuttable_) return Part{0, size_, 0};
  const auto by_advance = [](const Position& p, int64_t value) { return p.advance < value; };
  const auto end_at = std::lower_bound(positions_.begin(), positions_.end(), high * 64, by_advance);
  const size_t end = end_at == positions_.end() ? size_ : end_at->byte;

  Part part{0, end, 0};
  auto at = std::upper_bound(positions_.begin(), positions_.end(), low * 64,
                             [](int64_t value, const Position& p) { return value < p.advance; });
  for (size_t looked = 0; at != positions_.begin() && looked < kStartSearchLimit;) {
    --at;
    if (at->advance % kStartStep != 0) continue;
    ++looked;
    if (const std::optional<int64_t> offset = place(at->advance)) {
      part.begin = at->byte;
      part.offset = *offset;
      break;
    }
  }
  part.begin = std::min(part.begin, end);
  return part;
}

}  // namespace vellumora::render
