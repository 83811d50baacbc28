/*
 * Checks the conversions between the record's font and colour fields and Qt's, and the
 * font-and-colour dialog that edits them. Colour tests go through ToQColor and FromQColor, and
 * font tests turn heights and point sizes into a QFont and back. The chooser tests pass
 * ModalDriver a callback that gets the modal widget, works the dialog and ends it with accept or
 * reject, after which Choose returns whether anything was taken.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include "platform/FontChoiceConversion.h"
#include "platform/QtColor.h"
#include "platform/QtFontChooser.h"
#include "support/ModalDriver.h"

namespace vellumora::platform {
namespace {

// The record keeps red in the low byte and blue in the high byte: 0x0000FF is pure red, and Qt's
// (0x12, 0x34, 0x56) comes back as 0x563412. The last check shows a round trip changes nothing.
TEST(QtColor, RecordColoursKeepTheirByteOrder) {
  QColor red = ToQColor(0x0000FF);
  EXPECT_EQ(red, QColor(255, 0, 0));
  EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
  EXPECT_EQ(FromQColor(ToQColor(0xE0FFFF)), 0xE0FFFFu);
}

// Heights are LOGFONT heights at 96 logical units per inch: -12 is 9 points, as the record's
// defaults say (height -12, point size 90).
TEST(FontChoiceConversion, HeightsAndPointSizes) {
  struct Case {
    int32_t height;
    int32_t tenths;
    double points;
  };
  // A nonzero height decides and its sign is ignored, so -16 and 16 both give 12 points. With
  // height 0 the tenths decide (105 is 10.5 points), and with both 0 the result is 9 points.
  const Case cases[] = {{-12, 90, 9.0}, {-16, 0, 12.0}, {16, 0, 12.0}, {0, 105, 10.5}, {0, 0, 9.0}};
  for (const Case& c : cases) {
    util::FontChoice choice;
    choice.height = c.height;
    choice.point_size_tenths = c.tenths;
    EXPECT_DOUBLE_EQ(PointSizeOfChoice(choice), c.points) << c.height << " " << c.tenths;
  }
  QFont font("Liberation Sans");
  font.setPointSizeF(10);
  font.setWeight(QFont::Bold);
  font.setItalic(true);
  font.setStrikeOut(true);
  // Reading a QFont back fills every field: the height from the point size, Bold as weight 700,
  // the style flags, the colour passed in, and the family as the face.
  util::FontChoice choice = QFontToFontChoice(font, 0x00FF00);
  EXPECT_EQ(choice.height, -13);  // 10 points at 96 units per inch, rounded
  EXPECT_EQ(choice.point_size_tenths, 100);
  EXPECT_EQ(choice.weight, 700);
  EXPECT_TRUE(choice.italic);
  EXPECT_FALSE(choice.underline);
  EXPECT_TRUE(choice.strike_out);
  EXPECT_EQ(choice.color, 0x00FF00u);
  EXPECT_EQ(choice.face, "Liberation Sans");
}

TEST(FontChoiceConversion, RoundTripThroughQFont) {
  util::FontChoice choice;
  choice.face = "DejaVu Sans";
  choice.height = -16;
  // Weight 0 becomes QFont::Normal and reads back as 400, so a zero weight does not come back as
  // zero. Height -16 gives 12 points, which reads back as 120 tenths.
  choice.weight = 0;
  choice.underline = true;
  QFont font = FontChoiceToQFont(choice);
  EXPECT_EQ(font.weight(), QFont::Normal);
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 12.0);
  util::FontChoice back = QFontToFontChoice(font, 0);
  EXPECT_EQ(back.height, -16);
  EXPECT_EQ(back.point_size_tenths, 120);
  EXPECT_EQ(back.weight, 400);
  EXPECT_TRUE(back.underline);
}

TEST(QtFontChooser, OkTakesFontAndColour) {
  QtFontChooser chooser(nullptr);
  util::FontChoice choice;
  choice.face = "DejaVu Sans";
  choice.height = -12;
  choice.color = 0x0000FF;
  util::FontChoice shown;
  // The callback records what the dialog opened with, then picks 14-point bold and green and
  // accepts, so Choose writes those values into choice.
  testing::ModalDriver driver([&](QWidget* modal) {
    auto* dialog = qobject_cast<FontColorDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    shown = dialog->Choice();
    QFont font("DejaVu Sans");
    font.setPointSize(14);
    font.setWeight(QFont::Bold);
    dialog->FontPane()->setCurrentFont(font);
    dialog->SetTextColor(QColor(0, 128, 0));
    dialog->accept();
  });
  ASSERT_TRUE(chooser.Choose(choice));
  ASSERT_TRUE(driver.Appeared());
  EXPECT_EQ(shown.height, -12);       // the dialog opened on the record's font
  EXPECT_EQ(shown.color, 0x0000FFu);  // and colour
  EXPECT_EQ(choice.point_size_tenths, 140);
  EXPECT_EQ(choice.height, -19);  // 14 points: 18.67 units, rounded
  EXPECT_GT(choice.weight, 400);
  EXPECT_EQ(choice.color, 0x008000u);
}

// A face that resolves to another installed family (Arial to Liberation Sans) is shown as that
// family, and stays as the record named it unless the user picks another family.
TEST(QtFontChooser, SubstitutedFaceKeepsItsName) {
  QtFontChooser chooser(nullptr);
  util::FontChoice choice;
  choice.face = "Arial";
  choice.height = -12;
  QString shown_family;
  testing::ModalDriver driver([&](QWidget* modal) {
    auto* dialog = qobject_cast<FontColorDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    shown_family = dialog->FontPane()->currentFont().family();
    // Only the size changes and the family shown is kept, so the face is not replaced by the
    // substituted family's name. 12 points is 16 units at 96 per inch.
    QFont bigger = dialog->FontPane()->currentFont();
    bigger.setPointSize(12);
    dialog->FontPane()->setCurrentFont(bigger);
    dialog->accept();
  });
  ASSERT_TRUE(chooser.Choose(choice));
  ASSERT_TRUE(driver.Appeared());
  EXPECT_EQ(shown_family, QFontInfo(QFont("Arial")).family());
  EXPECT_EQ(choice.face, "Arial");
  EXPECT_EQ(choice.height, -16);
}

TEST(QtFontChooser, CancelChangesNothing) {
  QtFontChooser chooser(nullptr);
  util::FontChoice choice;
  choice.face = "Arial";
  choice.height = -12;
  choice.color = 0x123456;
  // The colour is changed before rejecting, so the checks below show that a cancelled dialog
  // leaves the colour as it was. Any other modal is closed rather than left open.
  testing::ModalDriver driver([](QWidget* modal) {
    if (auto* dialog = qobject_cast<FontColorDialog*>(modal)) {
      dialog->SetTextColor(Qt::red);
      dialog->reject();
    } else {
      modal->close();
    }
  });
  EXPECT_FALSE(chooser.Choose(choice));
  EXPECT_TRUE(driver.Appeared());
  EXPECT_EQ(choice.face, "Arial");
  EXPECT_EQ(choice.color, 0x123456u);
}

}  // namespace
}  // namespace vellumora::platform
