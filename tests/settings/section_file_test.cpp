/*
 * Exercises SectionFile, which keeps settings as CRLF-ended lines grouped into sections: a
 * "{NAME}" header, then a "<KEY>" line with "[KEY]value" lines, then a "<LIST>" line with "(item)"
 * lines. Each test writes raw bytes to a file in its own temporary folder, opens it, calls the
 * class, and checks the bytes read back from disk, so what is compared is what reached the file
 * rather than what the object holds in memory. The cases cover line splitting and byte positions,
 * finding and appending sections, inserting, replacing and refusing key writes, typed reads,
 * walking list items from a cursor, raw splices, a write that fails partway, and file creation
 * modes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/SectionFile.h"
#include "support/TempDir.h"

namespace vellumora::settings {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// Fixture giving each test a fresh temporary folder, a path inside it and one unopened
// SectionFile.
class SectionFileTest : public ::testing::Test {
 protected:
  // Writes the bytes and opens them.
  void Load(const std::string& bytes) {
    // Load writes the bytes first, so the file exists before Open is asked for it; a failed Open
    // stops only this helper, as gtest fatal assertions do.
    WriteFileBytes(path_, bytes);
    ASSERT_TRUE(file_.Open(path_));
  }
  // Reads the file from disk each time, so every check sees the bytes after the last rename or
  // rewrite.
  std::string Bytes() const { return ReadFileBytes(path_); }

  TempDir dir_;
  // dir_ is declared before path_, so it is already built when path_ is initialised from it.
  std::string path_ = dir_.File("test.set");
  SectionFile file_;
};

// Byte offsets used below: SECT_A's header line starts at 4 and ends at 14, "<KEY>" runs to 21,
// "[KEY_ONE]1" to 33, "<LIST>" to 41, "(a1)" to 47, then two blank lines to 51, where "{SECT_B}"
// starts, ending at 61.
const char kTwoSections[] =
    "\r\n\r\n{SECT_A}\r\n<KEY>\r\n[KEY_ONE]1\r\n<LIST>\r\n(a1)\r\n"
    "\r\n\r\n{SECT_B}\r\n<KEY>\r\n<LIST>\r\n";

// Two objects open on one settings file (a dialog saving its section while the main window
// holds the file): each write replaces the file by a rename, so the other object must follow
// the path rather than keep reading, and later overwriting, the file it opened first.
TEST_F(SectionFileTest, SecondHolderSeesAndKeepsTheOtherHoldersWrites) {
  Load(kTwoSections);
  SectionFile other;
  ASSERT_TRUE(other.Open(path_));

  // A write through one holder must be visible to a read through the other.
  ASSERT_TRUE(other.WriteKey("SECT_A", "KEY_ONE", "2"));
  std::string value;
  ASSERT_TRUE(file_.ReadValue("SECT_A", "KEY_ONE", value));
  EXPECT_EQ(value, "2");

  // And the reverse: file_ writes after other did, and other reads it back.
  ASSERT_TRUE(file_.WriteKey("SECT_B", "KEY_TWO", "b"));
  ASSERT_TRUE(other.ReadValue("SECT_B", "KEY_TWO", value));
  EXPECT_EQ(value, "b");
  // Both writes survive on disk, so neither holder overwrote the other's change with an older
  // copy.
  EXPECT_NE(Bytes().find("[KEY_ONE]2\r\n"), std::string::npos);
  EXPECT_NE(Bytes().find("[KEY_TWO]b\r\n"), std::string::npos);
}

TEST_F(SectionFileTest, ReadLineGivesEveryLineWithItsPositions) {
  std::string long_line(100000, 'x');
  std::string at_piece_edge(255, 'y');  // its CR is the last byte of the first piece read
  // A CR with no LF after it ends a line and stays in its text, while an LF with no CR before it
  // stays inside the line; the long line checks that a line longer than one read piece is joined
  // whole.
  Load("a\r\nb\rc\nd\r\n" + long_line + "\r\n" + at_piece_edge + "\r\nz\r");
  struct Expected {
    std::string text;
    int64_t start;
  } expected[] = {
      {"a", 0}, {"b\r", 3}, {"c\nd", 5}, {long_line, 10}, {at_piece_edge, 100012}, {"z\r", 100269},
  };
  // ReadLine reads from the file's current position, so the test rewinds first.
  ASSERT_TRUE(file_.File().Seek(0, util::SeekOrigin::kBegin));
  std::string line;
  SectionFile::LinePositions positions;
  for (const Expected& e : expected) {
    ASSERT_TRUE(file_.ReadLine(line, &positions));
    EXPECT_EQ(line, e.text);
    EXPECT_EQ(positions.start, e.start);
    // After each line the file is left at the start of the next one, which is what positions.next
    // reports.
    EXPECT_EQ(positions.next, file_.File().Position());
  }
  // The last line "z\r" ends at the file's size, 100271 bytes; a further read fails and clears the
  // line.
  EXPECT_EQ(positions.next, static_cast<int64_t>(Bytes().size()));
  EXPECT_FALSE(file_.ReadLine(line, &positions));
  EXPECT_EQ(line, "");
}

// FindSection takes the header with its braces and compares case by case, so "{sect_b}" does not
// match "{SECT_B}".
TEST_F(SectionFileTest, FindSectionMovesAfterTheHeaderOrStaysWhenMissing) {
  Load(kTwoSections);
  SectionFile::LinePositions positions;
  ASSERT_TRUE(file_.FindSection("{SECT_B}", &positions));
  // From kTwoSections: SECT_B's header line starts at 51 and the next line at 61.
  EXPECT_EQ(positions.start, 51);
  EXPECT_EQ(positions.next, 61);
  EXPECT_EQ(file_.File().Position(), 61);

  // A miss must leave the position where it was, here 7, as checked below.
  ASSERT_TRUE(file_.File().Seek(7, util::SeekOrigin::kBegin));
  EXPECT_FALSE(file_.FindSection("{SECT_C}", &positions));
  EXPECT_FALSE(file_.FindSection("{sect_b}", &positions));
  EXPECT_EQ(file_.File().Position(), 7);
}

// EnsureSection takes the bare name: a present section leaves the file as it was and the position
// just after its header (14 for SECT_A); a missing one is appended as two blank lines, the header,
// "<KEY>" and "<LIST>".
TEST_F(SectionFileTest, EnsureSectionAppendsOnlyAMissingSection) {
  Load(kTwoSections);
  EXPECT_EQ(file_.EnsureSection("SECT_A"), SectionFile::EnsureResult::kExisted);
  EXPECT_EQ(file_.File().Position(), 14);
  EXPECT_EQ(Bytes(), kTwoSections);
  EXPECT_EQ(file_.EnsureSection("SECT_C"), SectionFile::EnsureResult::kAdded);
  EXPECT_EQ(Bytes(), std::string(kTwoSections) + "\r\n\r\n{SECT_C}\r\n<KEY>\r\n<LIST>\r\n");
}

TEST_F(SectionFileTest, FirstKeyWriteInsertsBeforeTheListLaterWritesReplaceInPlace) {
  Load(kTwoSections);
  // A new key goes after the section's existing keys, just before its "<LIST>" line, leaving other
  // sections untouched.
  ASSERT_TRUE(file_.WriteKey("SECT_A", "KEY_TWO", "two"));
  std::string after_insert =
      "\r\n\r\n{SECT_A}\r\n<KEY>\r\n[KEY_ONE]1\r\n[KEY_TWO]two\r\n<LIST>\r\n(a1)\r\n"
      "\r\n\r\n{SECT_B}\r\n<KEY>\r\n<LIST>\r\n";
  EXPECT_EQ(Bytes(), after_insert);

  // A longer value replaces the key's line where it stands; 10 is the length of "[KEY_ONE]1".
  ASSERT_TRUE(file_.WriteKey("SECT_A", "KEY_ONE", "a much longer value"));
  std::string after_replace = after_insert;
  after_replace.replace(after_insert.find("[KEY_ONE]1"), 10, "[KEY_ONE]a much longer value");
  EXPECT_EQ(Bytes(), after_replace);

  ASSERT_TRUE(file_.WriteKey("SECT_A", "KEY_ONE", ""));  // an empty value is a value
  // The preset text shows that ReadValue really overwrote value with the empty string.
  std::string value = "unchanged";
  ASSERT_TRUE(file_.ReadValue("SECT_A", "KEY_ONE", value));
  EXPECT_EQ(value, "");
}

// A refused write must not touch the file: unknown section, missing key when creation is turned
// off, or a value holding CR or LF.
TEST_F(SectionFileTest, RefusedKeyWritesLeaveTheFileAlone) {
  Load(kTwoSections);
  EXPECT_FALSE(file_.WriteKey("SECT_C", "KEY_ONE", "x"));            // no such section
  EXPECT_FALSE(file_.WriteKey("SECT_A", "KEY_NEW", "x", false));     // missing, no create
  EXPECT_FALSE(file_.WriteKey("SECT_A", "KEY_ONE", "a\n{SECT_B}"));  // would inject a line
  EXPECT_FALSE(file_.WriteKey("SECT_A", "KEY_ONE", "a\rb"));
  EXPECT_EQ(Bytes(), kTwoSections);
  // With creation off, a key that is already present is still replaced.
  EXPECT_TRUE(file_.WriteKey("SECT_A", "KEY_ONE", "2", false));  // present: replaced
}

// A value holding a whole header, or ending with an open brace, must not be taken for the start of
// a section when later lookups scan the file.
TEST_F(SectionFileTest, AValueHoldingABraceDoesNotHideTheSectionsAfterIt) {
  Load(kTwoSections);
  ASSERT_TRUE(file_.WriteKey("SECT_A", "KEY_ONE", "{SECT_B}"));
  ASSERT_TRUE(file_.WriteKey("SECT_A", "KEY_TWO", "ends with {"));
  ASSERT_TRUE(file_.WriteKey("SECT_B", "KEY_ONE", "b"));
  std::string a, b;
  ASSERT_TRUE(file_.ReadValue("SECT_A", "KEY_ONE", a));
  ASSERT_TRUE(file_.ReadValue("SECT_B", "KEY_ONE", b));
  EXPECT_EQ(a, "{SECT_B}");
  EXPECT_EQ(b, "b");
  // SECT_B's key goes into the real SECT_B block, after its "<KEY>" line.
  EXPECT_NE(Bytes().find("{SECT_B}\r\n<KEY>\r\n[KEY_ONE]b\r\n<LIST>\r\n"), std::string::npos);
}

// Without a "<LIST>" line, SECT_A's keys end at the next section's header: a read does not run on
// into SECT_B, and a new key is placed after [KEY_X], before SECT_B's blank lines.
TEST_F(SectionFileTest, ASectionThatLostItsListLineKeepsItsKeysToItself) {
  // SECT_A has no "<LIST>" line; SECT_B holds a key of the same name.
  const std::string damaged =
      "\r\n\r\n{SECT_A}\r\n<KEY>\r\n[KEY_X]a\r\n"
      "\r\n\r\n{SECT_B}\r\n<KEY>\r\n[KEY_Y]b\r\n<LIST>\r\n";
  Load(damaged);
  std::string value;
  EXPECT_FALSE(file_.ReadValue("SECT_A", "KEY_Y", value));  // B's key is not A's
  ASSERT_TRUE(file_.WriteKey("SECT_A", "KEY_Y", "mine"));
  EXPECT_EQ(Bytes(),
            "\r\n\r\n{SECT_A}\r\n<KEY>\r\n[KEY_X]a\r\n[KEY_Y]mine\r\n"
            "\r\n\r\n{SECT_B}\r\n<KEY>\r\n[KEY_Y]b\r\n<LIST>\r\n");
  ASSERT_TRUE(file_.ReadValue("SECT_B", "KEY_Y", value));
  EXPECT_EQ(value, "b");
}

// Integer reads clamp, so 99999999999 gives 2147483647, and text that is not a number reads as 0
// yet still counts as found; ReadUInt of -1 gives 0xFFFFFFFF, and ReadColor of 16777215 gives
// 0xFFFFFF.
TEST_F(SectionFileTest, TypedReadsFollowTheirFormats) {
  Load(
      "{S}\r\n<KEY>\r\n[KEY_INT]-42\r\n[KEY_BIG]99999999999\r\n[KEY_BYTE]300\r\n"
      "[KEY_NEG]-1\r\n[KEY_COLOR]16777215\r\n[KEY_DOUBLE]-10.000000\r\n[KEY_EMPTY]\r\n"
      "[KEY_TEXT]abc\r\n<LIST>\r\n");
  int32_t i = 7;
  ASSERT_TRUE(file_.ReadInt("S", "KEY_INT", i));
  EXPECT_EQ(i, -42);
  ASSERT_TRUE(file_.ReadInt("S", "KEY_BIG", i));
  EXPECT_EQ(i, 2147483647);
  ASSERT_TRUE(file_.ReadInt("S", "KEY_EMPTY", i));  // an empty value reads as 0
  EXPECT_EQ(i, 0);
  ASSERT_TRUE(file_.ReadInt("S", "KEY_TEXT", i));
  EXPECT_EQ(i, 0);

  uint8_t byte = 9;
  ASSERT_TRUE(file_.ReadByte("S", "KEY_BYTE", byte));
  EXPECT_EQ(byte, 44);  // the low 8 bits of 300
  ASSERT_TRUE(file_.ReadByte("S", "KEY_NEG", byte));
  EXPECT_EQ(byte, 255);

  uint32_t u = 0;
  ASSERT_TRUE(file_.ReadColor("S", "KEY_COLOR", u));
  EXPECT_EQ(u, 0xFFFFFFu);
  ASSERT_TRUE(file_.ReadUInt("S", "KEY_NEG", u));
  EXPECT_EQ(u, 0xFFFFFFFFu);

  double d = 0;
  ASSERT_TRUE(file_.ReadDouble("S", "KEY_DOUBLE", d));
  EXPECT_EQ(d, -10.0);

  // Missing keys and sections leave the value as it was.
  i = 5, byte = 6, u = 7, d = 8.5;
  EXPECT_FALSE(file_.ReadInt("S", "KEY_MISSING", i));
  EXPECT_FALSE(file_.ReadByte("T", "KEY_BYTE", byte));
  EXPECT_FALSE(file_.ReadUInt("S", "KEY_IN", u));  // a prefix of KEY_INT is another key
  EXPECT_FALSE(file_.ReadDouble("S", "KEY_MISSING", d));
  EXPECT_EQ(i, 5);
  EXPECT_EQ(byte, 6);
  EXPECT_EQ(u, 7u);
  EXPECT_EQ(d, 8.5);

  // Doubles are written with six decimals, so 25.4 is stored as "25.400000".
  ASSERT_TRUE(file_.WriteByte("S", "KEY_BYTE", 255));
  ASSERT_TRUE(file_.WriteDouble("S", "KEY_DOUBLE", 25.4));
  EXPECT_NE(Bytes().find("[KEY_BYTE]255\r\n"), std::string::npos);
  EXPECT_NE(Bytes().find("[KEY_DOUBLE]25.400000\r\n"), std::string::npos);
}

TEST_F(SectionFileTest, ListItemsAreReadFromTheCursorUpToTheNextHeader) {
  // Offsets: "(one)" starts at 13, "not an item" at 20, "()" at 33, "(x" at 37, a blank line at 41
  // and "{T}" at 43.
  Load("{S}\r\n<LIST>\r\n(one)\r\nnot an item\r\n()\r\n(x\r\n\r\n{T}\r\n(other)\r\n");
  // 13 is the first byte after the "<LIST>" line.
  file_.SetListCursor(13);
  std::vector<std::string> items;
  std::vector<int64_t> starts;
  std::string item;
  while (file_.NextListItem(item)) {
    items.push_back(item);
    starts.push_back(file_.LineStart());
  }
  // A line not starting with "(" is skipped; both "()" and "(x", which has no closing parenthesis,
  // come back empty; "(other)" under {T} is never reached.
  EXPECT_EQ(items, (std::vector<std::string>{"one", "", ""}));
  EXPECT_EQ(starts, (std::vector<int64_t>{13, 33, 37}));
  // The cursor ends at 41, just past the last item line.
  EXPECT_EQ(file_.ListCursor(), 41);
}

TEST_F(SectionFileTest, SpliceAndLineWrites) {
  Load("ab");
  EXPECT_FALSE(file_.SpliceRange(1, 3, "x"));  // beyond the end
  EXPECT_FALSE(file_.SpliceRange(2, 1, "x"));  // backwards
  // start equal to end inserts without removing anything; here the text is appended at byte 2.
  ASSERT_TRUE(file_.SpliceRange(2, 2, "cd\r\n"));
  EXPECT_EQ(Bytes(), "ab\r\ncd\r\n");
  // Removes bytes 0 to 4, the "ab\r\n" just made.
  ASSERT_TRUE(file_.SpliceRange(0, 4, ""));
  EXPECT_EQ(Bytes(), "cd\r\n");

  // Line writes overwrite at the current position and move past what they wrote.
  ASSERT_TRUE(file_.File().Seek(0, util::SeekOrigin::kBegin));
  ASSERT_TRUE(file_.WriteLine("X"));
  EXPECT_EQ(Bytes(), "X\r\n\n");  // the last byte of "cd\r\n" is left
  // Two CRLF pairs written from byte 3 extend the file to 7 bytes and leave the position at its
  // end.
  ASSERT_TRUE(file_.WriteEmptyLines(2));
  EXPECT_EQ(Bytes(), "X\r\n\r\n\r\n");
  EXPECT_EQ(file_.File().Position(), 7);
}

TEST_F(SectionFileTest, AFailedWriteReportsFalseAndKeepsTheOldFile) {
  // kTwoSections is 76 bytes, so the file is 3076 bytes, far over the 1500-byte limit set below.
  std::string big = kTwoSections + std::string(3000, ' ');
  Load(big);
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = 1500;  // the new copy cannot be written whole
  // SIGXFSZ is ignored so that going over the limit makes the write fail instead of ending the
  // process.
  sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  bool written = file_.WriteKey("SECT_B", "KEY_NEW", "value");
  // Limit and handler are restored before any check, so an early failure cannot leave them in
  // force.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);

  EXPECT_FALSE(written);
  EXPECT_EQ(Bytes(), big);
  size_t files = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir_.path())) ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left behind
  // The file is still open and usable.
  EXPECT_TRUE(file_.WriteKey("SECT_B", "KEY_NEW", "value"));
}

// file_ has not been opened yet, so every call fails and EnsureSection reports kFailed.
TEST_F(SectionFileTest, AClosedOrEmptyFileFindsNothing) {
  std::string value;
  EXPECT_FALSE(file_.FindSection("{S}"));
  EXPECT_FALSE(file_.ReadValue("S", "K", value));
  EXPECT_FALSE(file_.WriteKey("S", "K", "v"));
  EXPECT_EQ(file_.EnsureSection("S"), SectionFile::EnsureResult::kFailed);
  // An empty file has no sections, so WriteKey finds nothing to write into and the file stays
  // empty.
  Load("");
  EXPECT_FALSE(file_.FindSection("{S}"));
  EXPECT_FALSE(file_.WriteKey("S", "K", "v"));
  EXPECT_EQ(Bytes(), "");
}

// CreateNew must not truncate an existing file; a new path succeeds and leaves the object open.
TEST_F(SectionFileTest, CreateNewRefusesAnExistingFile) {
  WriteFileBytes(path_, "keep me");
  EXPECT_FALSE(file_.CreateNew(path_));
  EXPECT_EQ(Bytes(), "keep me");
  EXPECT_TRUE(file_.CreateNew(dir_.File("new.set")));
  EXPECT_TRUE(file_.IsOpen());
}

// A new settings file follows the user's umask, and keeps its permissions through every
// rewrite.
TEST_F(SectionFileTest, NewFileFollowsTheUmaskAndKeepsItsModeThroughWrites) {
  // Keeps only the permission bits, so the file-type bits do not enter the comparison.
  const auto mode_of = [](const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
  };
  // umask both sets and returns the old mask; the old one is put back after the loop.
  const mode_t previous = ::umask(022);
  for (mode_t mask : {mode_t{002}, mode_t{077}}) {
    ::umask(mask);
    const std::string path = dir_.File("new" + std::to_string(mask) + ".set");
    SectionFile file;
    ASSERT_TRUE(file.CreateNew(path));
    // With mask 002 the file is 0664, with 077 it is 0600.
    EXPECT_EQ(mode_of(path), 0666u & ~mask);
    // Rewrites the file; since writes go through a replacement file, the mode has to be carried
    // over to it.
    ASSERT_TRUE(file.SpliceRange(0, 0, kTwoSections));
    EXPECT_EQ(mode_of(path), 0666u & ~mask);
  }
  ::umask(previous);
}

}  // namespace
}  // namespace vellumora::settings
