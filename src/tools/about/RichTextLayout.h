#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "tools/about/RichTextTags.h"

namespace vellumora::tools {

// A font of the rich text. Colours are 0x00BBGGRR values; kNoColour draws nothing (the
// background shows through). In a link's font, kInherit (styles) and kInheritColour mean: as
// the surrounding text, and an empty face or size 0 likewise.
struct RichTextFont {
  static constexpr int32_t kInherit = -10;
  static constexpr int64_t kNoColour = -1;
  static constexpr int64_t kInheritColour = 0xEEFFFFFF;

  std::string face = "Arial";
  int32_t size = 12;  // pixels
  RichTextStyles styles;
  int64_t text_colour = 0;
  int64_t background = kNoColour;
};

// One link of the laid-out text: where it lies in the content and where it leads.
struct RichTextLink {
  QRect rect;
  std::string target;
};

// The laid-out text: the content as it normally shows and as it shows under the pointer
// (links in their own font and colours), transparent where nothing was drawn, both of the
// layout width and kContentHeight rows; the rows used; the links.
struct RichTextContent {
  static constexpr int kContentHeight = 5000;
  QImage normal;
  QImage hover;
  int height = 0;
  std::vector<RichTextLink> links;
};

struct RichTextLayoutSetup {
  int width = 0;
  // Pixels of this colour in the laid-out content are not drawn (a text or picture drawn in it
  // vanishes).
  QColor key_colour = QColor(255, 0, 255);
  // The colour of a rule with no colour of its own.
  QColor rule_colour = QColor(128, 128, 128);
  // The picture of a resource number ("#n" in an image tag); a null image places nothing.
  std::function<QImage(int)> load_picture;
};

// Lays the tagged text out line by line, without wrapping. Tags: font, /font, br, p, hr, a, /a,
// img, vspace, hspace; the rest are ignored.
RichTextContent LayoutRichText(const std::string& text, const RichTextLayoutSetup& setup);

// The font face of a text run in Qt's terms (pixel size, weight, styles).
QFont RichTextQFont(const RichTextFont& font);

}  // namespace vellumora::tools
