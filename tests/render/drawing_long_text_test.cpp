// Long label texts: what the label's clip throws away is not drawn at all, and what is drawn
// gives exactly the pixels of drawing every line whole under the clip, on the preview's bitmap,
// the close-up's screen scale and the printer's resolution, in every alignment.

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "model/BaseFormat.h"
#include "model/BaseSingle.h"
#include "model/CrtRandom.h"
#include "platform/ScriptedMessageBoxService.h"
#include "render/dc/ImageDc.h"
#include "render/dc/RecordingDc.h"
#include "render/drawing/LabelGdiState.h"
#include "render/drawing/LabelImageSet.h"
#include "render/drawing/LabelPainter.h"
#include "render/drawing/SheetDrawing.h"
#include "render/layout/FixedDeviceMeasurer.h"
#include "render/layout/LabelFont.h"
#include "util/Units.h"

namespace vellumora::render {
namespace {

// Words of ordinary length, with accents, ligature pairs ("ffi") and digits; `line_bytes` > 0
// breaks the text into lines of about that length.
std::string Words(size_t bytes, size_t line_bytes = 0) {
  static const char* const kWords[] = {"office", "label", "Wave", "To.",    "harbour",
                                       "naïve",  "1234",  "fox",  "Straße", "affine"};
  std::string text;
  size_t line = 0;
  for (size_t i = 0; text.size() < bytes; ++i) {
    const std::string word = kWords[(i * 7 + i / 3) % 10];
    text += word;
    line += word.size() + 1;
    if (line_bytes > 0 && line >= line_bytes) {
      text += '\n';
      line = 0;
    } else {
      text += ' ';
    }
  }
  return text;
}

// A project whose labels show nothing but their text.
model::BaseSingle TextOnlyProject(std::string text) {
  model::BaseSingle project;
  project.text = std::move(text);
  project.place.label_width = 30;
  project.place.label_height = 12;
  project.common.border.used = 0;
  project.common.bkgnd.used = 0;
  for (model::Image& image : project.common.images) image.used = 0;
  return project;
}

TextBlock Measured(const model::BaseSingle& project) {
  FixedDeviceMeasurer measurer;
  MeasurerFontGuard font(measurer, LabelLogFont(project.font));
  TextBlock block;
  block.Measure(measurer, project.text, project.align,
                util::MmToHundredthsInch(project.place.label_width),
                util::MmToHundredthsInch(project.place.label_height));
  return block;
}

// How the labels were drawn before lines were cut: every line whole, the label's clip throwing
// away what lies outside.
void DrawEveryLineWhole(Dc& dc, int32_t x, int32_t y, const TextBlock& block,
                        const LabelPainter& painter, bool y_up) {
  DrawLabelLayers(dc, x, y, painter, y_up, false,
                  [&](Dc& target, int32_t left, int32_t top, bool up) {
                    const int32_t down = up ? -1 : 1;
                    int32_t line_y = top + down * block.Top();
                    for (const TextLine& line : block.Lines()) {
                      target.TextOut(left + line.left, line_y, line.text);
                      line_y += down * block.LineHeight();
                    }
                  });
}

struct Device {
  const char* name;
  int dpi;
  bool y_up;  // MM_LOENGLISH, as the close-up and the printer draw
};
constexpr Device kDevices[] = {
    {"preview", 100, false}, {"close-up", 96, true}, {"printer", 600, true}};

int64_t TextBytes(const RecordingDc& dc) {
  int64_t bytes = 0;
  for (const DcCall& call : dc.CallsNamed("TextOut"))
    bytes += static_cast<int64_t>(call.text.size());
  return bytes;
}

// How many bytes of text the label's drawing gives the device.
int64_t DrawnBytes(const Device& device, const model::BaseSingle& project, const TextBlock& block) {
  RecordingDc dc(ImageDeviceCaps(2000, 2000, device.dpi, device.dpi));
  ScopedLabelGdi gdi(dc, project.font, project.common.border, device.y_up);
  const LabelImageSet images;
  const LabelPainter painter(project, images);
  DrawLabel(dc, 40, device.y_up ? -30 : 30, block, painter, device.y_up, false);
  return TextBytes(dc);
}

// The label drawn at (40, 30) hundredths of an inch in from the image's top-left corner.
QImage DrawnLabel(const Device& device, const model::BaseSingle& project, const TextBlock& block,
                  bool whole) {
  const double scale = device.dpi / 100.0;
  QImage image(static_cast<int>(200 * scale), static_cast<int>(110 * scale), QImage::Format_RGB32);
  image.fill(Qt::white);
  ImageDc dc(&image, device.dpi, device.dpi);
  ScopedLabelGdi gdi(dc, project.font, project.common.border, device.y_up);
  const LabelImageSet images;
  const LabelPainter painter(project, images);
  const int32_t y = device.y_up ? -30 : 30;
  if (whole) {
    DrawEveryLineWhole(dc, 40, y, block, painter, device.y_up);
  } else {
    DrawLabel(dc, 40, y, block, painter, device.y_up, false);
  }
  return image;
}

TEST(LongLabelText, CutLinesGiveThePixelsOfWholeLines) {
  std::string marks;
  for (int i = 0; i < 40; ++i) marks += "\xCD\x9F";  // combining double macron below
  struct Text {
    const char* what;
    std::string text;
    bool cut;  // less than the whole text is drawn
  };
  const Text texts[] = {
      {"one long line", Words(3000), true},
      {"many lines", Words(6000, 70), true},
      {"lines of other scripts and bytes",
       "日本語のテキスト " + Words(900) + " \x80\x93 Ωmega e\xCC\x81\xCC\x81 " + Words(900) + "\n" +
           Words(1500, 90),
       true},
      {"a right-to-left line, drawn whole", "שלום עולם " + Words(1500), false},
      {"stacked marks far below the label", Words(3000, 40) + "\nA" + marks, true},
  };
  const char* const faces[] = {"Arial", "Tahoma", "Courier New"};
  int variant = 0;
  for (const Text& text : texts) {
    for (uint8_t horizontal = 0; horizontal <= 4; ++horizontal) {
      model::BaseSingle project = TextOnlyProject(text.text);
      project.align.horizontal = horizontal;
      project.align.vertical = static_cast<uint8_t>(variant % 3);
      project.align.horizontal_margin = 12;
      project.align.vertical_margin = 1.5;
      std::snprintf(project.font.face, sizeof project.font.face, "%s", faces[variant % 3]);
      project.font.height = -(12 + 5 * (variant % 4));
      project.font.italic = variant % 2;
      project.font.underline = horizontal == 2;
      ++variant;
      const TextBlock block = Measured(project);
      for (const Device& device : kDevices) {
        const QImage cut = DrawnLabel(device, project, block, false);
        const QImage whole = DrawnLabel(device, project, block, true);
        EXPECT_TRUE(cut == whole) << text.what << ", alignment " << int(horizontal) << ", "
                                  << device.name;
        const int64_t bytes = DrawnBytes(device, project, block);
        if (text.cut) {
          EXPECT_LT(bytes, static_cast<int64_t>(text.text.size()) * 2 / 3)
              << text.what << ", alignment " << int(horizontal) << ", " << device.name;
        }
      }
    }
  }
}

// A sheet of 36 labels whose text is 300 KB: one line, or 6,000 lines.
TEST(LongLabelText, ALabelDrawsWhatCanShowOnIt) {
  const size_t kBytes = 300000;
  for (size_t line_bytes : {size_t{0}, size_t{50}}) {
    for (uint8_t horizontal : {model::Align::kLeft, model::Align::kCenter, model::Align::kRight}) {
      model::BaseSingle project = TextOnlyProject(Words(kBytes, line_bytes));
      project.align.horizontal = horizontal;
      project.trace.count_kind = model::TraceSF::kByLabels;
      project.trace.label_count = 36;
      settings::PrinterSettings settings;
      settings.edge_left = settings.edge_top = settings.edge_right = settings.edge_bottom = 0;
      const PaperSetup paper = PaperSetup::Fill(settings);
      FixedDeviceMeasurer measurer;
      platform::ScriptedMessageBoxService messages;
      SinglePrintLayout layout;
      ASSERT_TRUE(layout.Build(measurer, paper, project, project.text, project.align, messages));
      RecordingDc dc(ImageDeviceCaps(5000, 7000, 600, 600));
      ScopedLabelGdi gdi(dc, project.font, project.common.border, true);
      const LabelImageSet images;
      const LabelPainter painter(project, images);
      DrawSingleSheet(dc, painter, layout, 0, true, false);
      // A label 30 mm wide holds some 25 characters a line and a few lines; what is drawn beyond
      // them keeps the cut exact. Drawn whole, it would be all 300 KB on every label.
      const size_t lines = dc.CallsNamed("TextOut").size();
      EXPECT_LE(lines, 36u * 12) << line_bytes << " " << int(horizontal);
      EXPECT_LE(TextBytes(dc), 36 * 2000) << line_bytes << " " << int(horizontal);
      EXPECT_GE(lines, 36u) << line_bytes << " " << int(horizontal);
    }
  }
}

}  // namespace
}  // namespace vellumora::render
