/*
 * Checks the recording context and recording document used to test drawing code. Each accepted
 * drawing call is logged as a string of its logical arguments, together with the map mode, pen,
 * brush, font and colours in effect; refused calls leave no entry. Document steps go into the same
 * log, and a named step can be made to fail.
 */
#include <gtest/gtest.h>

#include "render/DcTestSupport.h"
#include "render/dc/DeviceImage.h"
#include "render/dc/RecordingDocument.h"
#include "render/dc/Region.h"

namespace vellumora::render {
namespace {

// Drawing code is tested by what it asked for: every call with its logical arguments and the
// state it drew with.
TEST(DcRecording, LogsCallsWithLogicalCoordinatesAndState) {
  RecordingDc dc;
  dc.SetMapMode(kMmLoEnglish);
  dc.SelectPen(Pen::Solid(3, 0x0000FF));
  dc.SelectBrush(Brush::Hatch(kHsCross, 0x00FF00));
  dc.Rectangle(10, -20, 110, -70);
  dc.Ellipse(0, 0, 50, -50);
  dc.RoundRect(0, 0, 50, -50, 6, 8);
  const DcPoint triangle[] = {{1, 2}, {3, 4}, {5, 6}};
  dc.Polygon(triangle);
  dc.Polyline(triangle);
  dc.MoveTo(7, 8);
  // MoveTo is not logged itself; the LineTo entry carries the start point (7, 8), taken from the
  // current position, before its end point.
  dc.LineTo(9, 10);
  dc.FillRect(util::Rect{1, 1, 2, 2}, Brush::Solid(0xFF));
  // The region is logged by its bounds in ascending order, so (5, -5, 25, -45) appears as (5, -45,
  // 25, -5).
  dc.FillRgn(CreateRectRgn(5, -5, 25, -45), Brush::Solid(0x123456));
  dc.FrameRgn(CreateEllipticRgn(0, 0, 10, 10), Brush::Solid(0), 2, 3);
  dc.SelectFont(LogFont{"Arial", -12, kFwBold});
  dc.SetTextColor(0xFF0000);
  dc.TextOut(30, -40, "Hello");
  std::vector<uint8_t> dib =
      testing::BuildPackedDib(testing::Fixture(24, 4, 3), [](int, int) { return 0u; });
  // The entry ends with the bitmap's size, 4 by 3, after the destination and source rectangles.
  dc.StretchDIBits(0, 0, 40, -30, 1, 0, 2, 3, DeviceImage::FromPackedDib(dib));

  EXPECT_EQ(dc.CallStrings(), (std::vector<std::string>{
                                  "Rectangle(10,-20,110,-70)",
                                  "Ellipse(0,0,50,-50)",
                                  "RoundRect(0,0,50,-50,6,8)",
                                  "Polygon(1,2,3,4,5,6)",
                                  "Polyline(1,2,3,4,5,6)",
                                  "LineTo(7,8,9,10)",
                                  "FillRect(1,1,2,2)",
                                  "FillRgn(5,-45,25,-5)",
                                  "FrameRgn(0,0,10,10,2,3)",
                                  "TextOut(30,-40,\"Hello\")",
                                  "StretchDIBits(0,0,40,-30,1,0,2,3,4,3)",
                              }));
  // Each entry records the map mode, pen and brush in effect when the call was made; the FillRgn
  // entry shows the brush passed to that call instead.
  const DcCall& rectangle = dc.Calls()[0];
  EXPECT_EQ(rectangle.map_mode, kMmLoEnglish);
  EXPECT_EQ(rectangle.pen, Pen::Solid(3, 0x0000FF));
  EXPECT_EQ(rectangle.brush, Brush::Hatch(kHsCross, 0x00FF00));
  EXPECT_EQ(dc.CallsNamed("FillRgn")[0].brush, Brush::Solid(0x123456));
  const DcCall text = dc.CallsNamed("TextOut")[0];
  EXPECT_EQ(text.font.weight, kFwBold);
  EXPECT_EQ(text.text_color, 0xFF0000u);
  // The background mode was never set, so the entry shows the default, opaque.
  EXPECT_EQ(text.bk_mode, kOpaque);
}

// Calls that cannot draw are refused before they reach the log.
TEST(DcRecording, RefusedCallsAreNotLogged) {
  RecordingDc dc;
  const DcPoint one[] = {{1, 1}};
  // One point is too few for a polygon or a polyline, and a frame of width 0 or an empty image
  // cannot draw, so each of these calls answers false.
  EXPECT_FALSE(dc.Polygon(one));
  EXPECT_FALSE(dc.Polyline(one));
  EXPECT_FALSE(dc.FrameRgn(CreateRectRgn(0, 0, 5, 5), Brush::Solid(0), 0, 1));
  EXPECT_FALSE(dc.StretchDIBits(0, 0, 5, 5, 0, 0, 5, 5, DeviceImage()));
  EXPECT_TRUE(dc.Calls().empty());
}

// The document's steps go into the same log as the drawing, so a test sees what was drawn on
// which page; a step can be made to fail.
TEST(DcRecording, DocumentStepsAndFailures) {
  RecordingDocument doc;
  ASSERT_TRUE(doc.StartDoc("Labels"));
  ASSERT_TRUE(doc.StartPage());
  doc.dc().Rectangle(0, 0, 1, 1);
  ASSERT_TRUE(doc.EndPage());
  ASSERT_TRUE(doc.EndDoc());
  EXPECT_EQ(doc.Recorder().CallStrings(),
            (std::vector<std::string>{"StartDoc(\"Labels\")", "StartPage()", "Rectangle(0,0,1,1)",
                                      "EndPage()", "EndDoc()"}));

  RecordingDocument refusing;
  // Only StartPage is set to fail: it answers false with the message "StartPage failed" and leaves
  // no entry in the log. The empty title is logged as StartDoc() with no quotes.
  refusing.FailStep("StartPage");
  ASSERT_TRUE(refusing.StartDoc(""));
  EXPECT_FALSE(refusing.StartPage());
  EXPECT_EQ(refusing.LastError(), "StartPage failed");
  refusing.AbortDoc();
  EXPECT_EQ(refusing.Recorder().CallStrings(),
            (std::vector<std::string>{"StartDoc()", "AbortDoc()"}));
}

}  // namespace
}  // namespace vellumora::render
