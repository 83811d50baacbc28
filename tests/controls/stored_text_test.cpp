/*
 * Checks that stored bytes are shown as UTF-8 text with line feeds, yet written back byte for byte
 * while the shown text is unchanged. Once the text is edited, the bytes written are UTF-8 with
 * plain line feeds.
 */
#include <gtest/gtest.h>

#include "controls/StoredText.h"

namespace vellumora::controls {
namespace {

struct RoundTrip {
  const char* what;
  std::string bytes;
  const char* shown_utf8;
};

TEST(StoredText, UntouchedTextKeepsItsBytes) {
  // Each case gives the stored bytes and the UTF-8 text the control must show. Only CR LF pairs
  // become line feeds; a lone CR stays as it is.
  const RoundTrip cases[] = {
      {"CR LF line ends", "one\r\ntwo\r\n", "one\ntwo\n"},
      {"Windows-1252 accents", "Caf\xE9 M\xFCller", "Caf\xC3\xA9 M\xC3\xBCller"},
      {"UTF-8 stays UTF-8", "Caf\xC3\xA9", "Caf\xC3\xA9"},
      {"lone CR kept", "a\rb", "a\rb"},
      {"empty", "", ""},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.what);
    StoredText text(c.bytes);
    EXPECT_EQ(text.Shown(), QString::fromUtf8(c.shown_utf8));
    EXPECT_FALSE(text.IsEdited(text.Shown()));
    // Handing back the unchanged shown text must give the original bytes, not a new encoding of
    // them.
    EXPECT_EQ(text.BytesFor(text.Shown()), c.bytes);
  }
}

TEST(StoredText, EditedTextBecomesUtf8WithLineFeeds) {
  StoredText text(std::string("Caf\xE9\r\nline"));
  QString edited = text.Shown() + QStringLiteral("\nmore");
  EXPECT_TRUE(text.IsEdited(edited));
  // After an edit the CR LF stays a single line feed, and the non-UTF-8 byte is written re-encoded
  // as UTF-8.
  EXPECT_EQ(text.BytesFor(edited), "Caf\xC3\xA9\nline\nmore");
}

}  // namespace
}  // namespace vellumora::controls
