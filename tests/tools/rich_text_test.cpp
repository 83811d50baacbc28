// The tagged rich text: the tag reader, colours and styles, the layout checked by pixel probes,
// the view's links and scrolling, and the About box's text as it is laid out.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include "tools/about/DlgAbout.h"
#include "tools/about/RichTextLayout.h"
#include "tools/about/RichTextTags.h"
#include "tools/about/RichTextView.h"

namespace vellumora::tools {
namespace {

using Kind = RichTextToken::Kind;

// "T:text", "LF", "<name a=v b=w>" for each token.
std::vector<std::string> Describe(const std::string& text) {
  std::vector<std::string> out;
  for (const RichTextToken& token : TokenizeRichText(text)) {
    if (token.kind == Kind::kText) {
      out.push_back("T:" + token.text);
    } else if (token.kind == Kind::kLineFeed) {
      out.push_back("LF");
    } else {
      std::string tag = "<" + token.tag.name;
      for (const auto& [name, value] : token.tag.attributes) tag += " " + name + "=" + value;
      out.push_back(tag + ">");
    }
  }
  return out;
}

TEST(RichTextTags, TokensOfTheTagLanguage) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"ab<br>cd", {"T:ab", "<br>", "T:cd", "LF"}},
      {"", {"LF"}},
      {"a\r\nb", {"T:a", "LF", "T:b", "LF"}},
      // The quote must follow "=" directly; names are trimmed and lowered.
      {"<FONT Size='26' face=\"Comic Sans MS\"  Style ='b-i' x= 'y'>",
       {"<font size=26 face=Comic Sans MS style=b-i>", "LF"}},
      {"<font color='1,2,3' color='4,5,6'>", {"<font color=1,2,3 color=4,5,6>", "LF"}},
      // ">" ends a tag wherever it stands, inside quotes too.
      {"<a href='x>y'>", {"<a href=x>", "T:y'>", "LF"}},
      // A value without quotes is not an attribute.
      {"<img src=#5 border='1'>", {"<img border=1>", "LF"}},
      // An unterminated tag takes the rest, its line feed included.
      {"text <font size='20'", {"T:text ", "<font size=20>"}},
      {"<>x", {"<>", "T:x", "LF"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(c.text), c.tokens) << c.text;
}

TEST(RichTextTags, ParseColour) {
  struct Case {
    const char* text;
    bool set;
    int64_t colour;
  };
  const Case cases[] = {
      {"", false, 7},
      {"none", true, -1},
      {"transparant", true, -1},
      {"255,204,51", true, 0x33CCFF},
      {"256,0,0", true, 0},    // low 8 bits
      {"-1,0,0", true, 0xFF},  // -1 cut to 8 bits
      {" 12 , 34 ,56x", true, 12 + 34 * 256 + 56 * 65536},
      {"1,2,3,4", true, 1 + 2 * 256 + 3 * 65536},  // blue is the rest, read like atoi
      {"a,b,c", true, 0},
      {"1,2", false, 7},
      {"red", false, 7},
      {"None", false, 7},
  };
  for (const Case& c : cases) {
    int64_t colour = 7;
    EXPECT_EQ(ParseColour(c.text, colour), c.set) << c.text;
    EXPECT_EQ(colour, c.colour) << c.text;
  }
}

TEST(RichTextTags, StyleLetters) {
  struct Case {
    const char* letters;
    RichTextStyles before;
    RichTextStyles after;
  };
  const Case cases[] = {
      {"b-i", {0, 1, 0, 0}, {1, 0, 0, 0}},
      {"-B", {1, 1, 1, 1}, {0, 1, 1, 1}},
      {"", {1, 0, 1, 0}, {1, 0, 1, 0}},
      {"BIUS", {0, 0, 0, 0}, {1, 1, 1, 1}},
      {"u", {-10, -10, -10, -10}, {-10, -10, 1, -10}},  // a link's unset styles stay unset
  };
  for (const Case& c : cases) {
    RichTextStyles styles = c.before;
    ApplyStyleLetters(c.letters, styles);
    EXPECT_EQ(styles, c.after) << c.letters;
  }
}

// Layout over a 200-pixel width with a white rule colour and a 4 x 4 green picture #1.
RichTextContent Lay(const std::string& text, int width = 200) {
  RichTextLayoutSetup setup;
  setup.width = width;
  setup.rule_colour = Qt::white;
  setup.load_picture = [](int id) {
    if (id != 1) return QImage();
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(0, 255, 0));
    return picture;
  };
  return LayoutRichText(text, setup);
}

int Blank(int size = 12) {
  RichTextFont font;
  font.size = size;
  return QFontMetrics(RichTextQFont(font)).height();
}

// Pixels of exactly that colour, fully opaque.
int Count(const QImage& image, QColor colour, QRect area = QRect()) {
  if (area.isNull()) area = image.rect();
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) == colour.rgba()) ++count;
  return count;
}

bool Empty(const QImage& image, int rows) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return false;
  return true;
}

TEST(RichTextLayout, LinesAndBreaks) {
  const int line = Lay("ab").height;
  ASSERT_GT(line, 0);
  struct Case {
    const char* text;
    int height;
  };
  const Case cases[] = {
      {"ab<br>cd", 2 * line},
      {"ab\ncd", 2 * line},
      {"ab<p>cd", 2 * line + Blank()},  // the line, one empty line, the next
      {"<p>cd", 2 * Blank() + line},    // on an empty line: two empty lines
      {"</font>ab", line},              // no scope to close
      {"<font size='0'>ab", line},      // out of range: unchanged
      {"<font size='2000'>ab", line},
      {"<vspace size='30'>ab", 30 + line},
      // The text's own final line feed falls on an empty line after a rule.
      {"<hr>", 6 + Blank()},
      {"ab<hr size='5'>", line + 9 + Blank()},
      {"<img src='#1' border='3'>", 10 + 0},  // the picture's line; its line feed ends it
      {"<img src='#99'>ab", line},            // a missing picture places nothing
      {"<img src='5'>ab", line},
      {"<img>ab", line},
  };
  for (const Case& c : cases) EXPECT_EQ(Lay(c.text).height, c.height) << c.text;
  EXPECT_GT(Lay("<font size='40'>ab").height, line);
}

TEST(RichTextLayout, PixelsOfColoursRulesAndPictures) {
  // A bare font tag opens no scope: its </font> closes the red one.
  const RichTextContent bare = Lay("<font color='255,0,0'><font>X</font>HHHH");
  EXPECT_EQ(Count(bare.normal, Qt::red), 0);
  EXPECT_GT(Count(bare.normal, Qt::black), 0);
  const RichTextContent red = Lay("<font color='255,0,0'>HHHH");
  EXPECT_GT(Count(red.normal, Qt::red), 0);
  // Text in no colour, or in the key colour, is not drawn at all.
  EXPECT_TRUE(Empty(Lay("<font color='none'>HHHH").normal, 40));
  EXPECT_TRUE(Empty(Lay("<font color='255,0,255'>HHHH").normal, 40));
  // A background fills the text's extent, and no-colour text cuts holes in it.
  const RichTextContent blue = Lay("<font background='0,0,255' color='none'>HHHH</font>");
  EXPECT_GT(Count(blue.normal, Qt::blue), 0);
  EXPECT_GT(Count(blue.normal, Qt::transparent), 200 * 4);

  // A bare rule: width 100, centred, two rows from y = 2; with attributes: width - 10 unless
  // given.
  const RichTextContent rule = Lay("<hr>");
  EXPECT_EQ(Count(rule.normal, Qt::white, QRect(50, 2, 100, 2)), 200);
  EXPECT_EQ(Count(rule.normal, Qt::white), 200);
  const RichTextContent right = Lay("<hr color='255,0,0' width='20' size='5' align='right'>");
  EXPECT_EQ(Count(right.normal, Qt::red, QRect(180, 2, 20, 5)), 100);
  EXPECT_EQ(Count(right.normal, Qt::red), 100);
  const RichTextContent wide = Lay("<hr size='1'>");
  EXPECT_EQ(Count(wide.normal, Qt::white, QRect(5, 2, 190, 1)), 190);

  // A picture with its border in the tag's colour, centred on its line.
  const RichTextContent picture = Lay("<img src='#1' border='3' color='0,0,255'>");
  EXPECT_EQ(Count(picture.normal, QColor(0, 255, 0), QRect(98, 3, 4, 4)), 16);
  EXPECT_EQ(Count(picture.normal, Qt::blue), 100 - 16);
}

TEST(RichTextLayout, LinksShowTheirOwnLookOnlyWhenHovered) {
  const RichTextContent content =
      Lay("go <a href='#3' color='255,0,0' style='u'>here</a> now\n<a>plain</a>");
  ASSERT_EQ(content.links.size(), 1u);
  EXPECT_EQ(content.links[0].target, "#3");
  const QRect link = content.links[0].rect;
  EXPECT_EQ(link.top(), 0);
  EXPECT_EQ(Count(content.normal, Qt::red), 0);
  EXPECT_GT(Count(content.hover, Qt::red, link), 0);
  EXPECT_EQ(Count(content.hover, Qt::red), Count(content.hover, Qt::red, link));
  // Outside the link both renderings agree.
  EXPECT_EQ(content.normal.copy(0, 0, link.left(), 20), content.hover.copy(0, 0, link.left(), 20));
}

TEST(RichTextLayout, OddInputsAreSafe) {
  const std::string long_face(5000, 'F');
  EXPECT_GT(Lay("<font face='" + long_face + "'>ab").height, 0);
  // The text before an unterminated tag shows.
  EXPECT_GT(Count(Lay("HHH<font size='20'").normal, Qt::black), 0);
  EXPECT_LE(Lay(std::string(3000, '\n')).height, RichTextContent::kContentHeight);
  EXPECT_EQ(Lay("<hspace size='-100000'><vspace size='99999999'>x").height,
            RichTextContent::kContentHeight);
}

TEST(RichTextView, LinksCallTheHostOrOpenOnlyWebAndMailAddresses) {
  struct Case {
    const char* target;
    const char* result;
  };
  const Case cases[] = {
      {"#7", "callback 7 ()"},
      {"#some text#7", "callback 7 (some text)"},
      {"#a#b#7", "callback 7 (a#b)"},
      {"#0", ""},
      {"#x", ""},
      {"#9", ""},  // nobody registered
      {"http://example.org/", "open http://example.org/"},
      {"HTTPS://example.org/", "open HTTPS://example.org/"},
      {"mailto:someone@example.org", "open mailto:someone@example.org"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"ftp://example.org/", ""},
      {"/usr/bin/xterm", ""},
      {"http://exa\nmple.org/", ""},
  };
  RichTextView view;
  std::string result;
  view.SetLinkCallback(
      7, [&](const std::string& argument) { result = "callback 7 (" + argument + ")"; });
  view.SetAddressOpener([&](const std::string& address) { result = "open " + address; });
  for (const Case& c : cases) {
    result.clear();
    view.FollowLink(c.target);
    EXPECT_EQ(result, c.result) << c.target;
  }
}

TEST(RichTextView, ScrollsInARingAndFollowsClicksAndDrags) {
  RichTextView view;
  std::string clicked;
  view.SetLinkCallback(2, [&](const std::string& argument) { clicked = argument; });
  view.resize(200, 40);
  view.SetText("<a href='#top#2'>top</a>\nb\nc\nd\ne\nf");
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const int h = view.Content().height;
  ASSERT_GT(h, 40);
  const QPoint on_link = view.Content().links[0].rect.center();
  EXPECT_EQ(view.HitTestLink(on_link), 0);
  // Scrolled by 10 the link is 10 higher; scrolled by the whole height it is back in place,
  // and a negative offset shows the content lower down.
  view.SetScrollOffset(10);
  EXPECT_EQ(view.HitTestLink(on_link - QPoint(0, 10)), 0);
  view.SetScrollOffset(h);
  EXPECT_EQ(view.HitTestLink(on_link), 0);
  view.SetScrollOffset(-5);
  EXPECT_EQ(view.HitTestLink(on_link + QPoint(0, 5)), 0);
  view.SetScrollOffset(h - 1);
  view.ScrollStep();
  EXPECT_EQ(view.ScrollOffset(), h);
  view.ScrollStep();
  EXPECT_EQ(view.ScrollOffset(), 1);  // past the content: back to the top

  view.SetScrollOffset(0);
  QTest::mouseClick(&view, Qt::LeftButton, {}, on_link);
  EXPECT_EQ(clicked, "top");
  // Dragging off a link moves the text with the pointer.
  const QPoint below(5, 35);
  ASSERT_EQ(view.HitTestLink(below), -1);
  QTest::mousePress(&view, Qt::LeftButton, {}, below);
  QTest::mouseMove(&view, below - QPoint(0, 12));
  EXPECT_EQ(view.ScrollOffset(), 12);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, below - QPoint(0, 12));
  EXPECT_EQ(view.ScrollOffset(), 13);  // the release runs one step at once
}

TEST(RichTextView, ShortContentStaysStill) {
  RichTextView view;
  view.resize(200, 100);
  view.SetBackgroundColour(0x333333);
  view.SetText("<font color='255,255,255'>short");
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QImage before = view.grab().toImage();
  for (int i = 0; i < 7; ++i) view.ScrollStep();
  EXPECT_EQ(view.ScrollOffset(), 7);  // the offset counts on, but is not used
  EXPECT_EQ(view.grab().toImage(), before);
}

TEST(DlgAbout, TitleInItsColourOverTheDarkBackground) {
  DlgAbout dialog({});
  EXPECT_EQ(dialog.windowTitle(), "About");
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  RichTextView* view = dialog.View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ScrollInterval(), 80);
  EXPECT_EQ(view->ScrollOffset(), -50);
  const QColor title(255, 204, 51);
  const QColor version(255, 255, 51);
  const RichTextContent& content = view->Content();
  EXPECT_GT(Count(content.normal, title), 20);
  EXPECT_GT(Count(content.normal, version), 5);
  // The title's line lies above the version's.
  int title_bottom = -1;
  int version_top = -1;
  for (int y = 0; y < content.height; ++y) {
    if (Count(content.normal, title, QRect(0, y, content.normal.width(), 1)) > 0) title_bottom = y;
    if (version_top < 0 && Count(content.normal, version, QRect(0, y, content.normal.width(), 1)))
      version_top = y;
  }
  EXPECT_LT(title_bottom, version_top);
  // On screen, from the top of the text: the title over the dark grey.
  view->SetScrollOffset(0);
  const QImage shown = view->grab().toImage();
  EXPECT_GT(Count(shown, title), 20);
  EXPECT_GT(Count(shown, QColor(0x33, 0x33, 0x33)), shown.width() * shown.height() / 2);
}

}  // namespace
}  // namespace vellumora::tools
