/*
 * Tests converting between inch, mm and pixel, first as text through ConvertUnitText and then
 * through the dialog. The dialog takes its starting units and text from a settings file in a
 * temporary program folder. It converts when the calculate button is clicked and writes the
 * choices back only when it is destroyed.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "controls/ControlId.h"
#include "controls/TextStatic.h"
#include "controls/TipBitmapButton.h"
#include "settings/SettingsFile.h"
#include "support/ScopedLocale.h"
#include "support/TempDir.h"
#include "tools/unit_converter/DlgUnitExchange.h"
#include "tools/unit_converter/UnitExchange.h"
#include "util/ProgramFolders.h"

namespace vellumora::tools {
namespace {

TEST(UnitExchange, ConversionsAndTheirRounding) {
  // Under a decimal-comma locale the text is still read with a point, so "2,5" converts only the
  // 2.
  testing::ScopedDecimalCommaLocale comma;
  ASSERT_TRUE(comma.Available());
  struct Case {
    const char* text;
    int32_t from;
    int32_t to;
    const char* shown;
  };
  // Pixels are 100 to the inch and rounded to a whole number: 0.005 in gives 0.5 px, shown "1";
  // -0.005 gives -0.5, shown "0"; -0.007 gives -0.7, shown "-1". Inch and mm show two decimals,
  // and 1e12 in is held at the int32 maximum.
  const Case cases[] = {
      {"1", kUnitInch, kUnitPixel, "100"},    {"0.004", kUnitInch, kUnitPixel, "0"},
      {"0.005", kUnitInch, kUnitPixel, "1"},  // one half rounds up
      {"0.025", kUnitInch, kUnitPixel, "3"},  {"25.4", kUnitMm, kUnitInch, "1.00"},
      {"1", kUnitInch, kUnitMm, "25.40"},     {"100", kUnitPixel, kUnitMm, "25.40"},
      {"254", kUnitPixel, kUnitInch, "2.54"}, {"1", kUnitMm, kUnitPixel, "4"},
      {"-0.005", kUnitInch, kUnitPixel, "0"}, {"-0.007", kUnitInch, kUnitPixel, "-1"},
      {"2,5", kUnitInch, kUnitMm, "50.80"},  // the comma ends the number
      {"abc", kUnitMm, kUnitInch, "0.00"},    {"1e12", kUnitInch, kUnitPixel, "2147483647"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertUnitText(c.text, c.from, c.to), c.shown)
        << c.text << " " << UnitName(c.from) << " -> " << UnitName(c.to);
  }
}

class UnitExchangeDialogTest : public ::testing::Test {
 protected:
  // Points the program folder at the temporary directory, so the settings file is created and read
  // there; TearDown clears it again.
  void SetUp() override { util::SetModuleDirectoryForTesting(program_.path().string()); }
  void TearDown() override { util::SetModuleDirectoryForTesting(""); }
  void Remember(const settings::UnitExchangeOptions& options) {
    settings::SettingsFile file;
    ASSERT_TRUE(file.CreateOrOpen());
    ASSERT_TRUE(file.SaveUnitExchangeOptions(options));
  }
  // Opens without creating, so a missing file fails the expectation instead of being made.
  settings::UnitExchangeOptions Remembered() {
    settings::SettingsFile file;
    EXPECT_TRUE(file.OpenExisting());
    return file.LoadUnitExchangeOptions();
  }
  template <typename T = QWidget>
  static T* Control(QWidget& dialog, int id) {
    T* control = controls::FindControl<T>(&dialog, id);
    EXPECT_NE(control, nullptr) << id;
    return control;
  }
  testing::TempDir program_;
};

TEST_F(UnitExchangeDialogTest, ConvertsWithTheRememberedChoicesAndStoresThemAtTheEnd) {
  // The options hold the unit converted to, then the unit converted from, then the text; the
  // buttons and labels below show this one as inch to pixel.
  Remember({kUnitPixel, kUnitInch, "0.005"});
  {
    DlgUnitExchange dialog({});
    EXPECT_EQ(dialog.windowTitle(), "Unit exchange");
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(dialog.isModal());
    dialog.ShowOnTop();
    EXPECT_TRUE(Control<QRadioButton>(dialog, 1048)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, 1360)->isChecked());
    EXPECT_EQ(Control<QLineEdit>(dialog, 1089)->text(), "0.005");
    EXPECT_EQ(Control<QLabel>(dialog, 1115)->text(), "inch");
    EXPECT_EQ(Control<QLabel>(dialog, 1116)->text(), "pixel");
    auto* result = Control<controls::TextStatic>(dialog, 1088);
    EXPECT_EQ(result->Text(), "");
    auto* calculate = Control<controls::TipBitmapButton>(dialog, 1090);
    EXPECT_EQ(calculate->TipText(), "Calculating ... ");
    QTest::mouseClick(calculate, Qt::LeftButton);
    EXPECT_EQ(result->Text(), "1");

    // The same unit on both sides: nothing to convert.
    QTest::mouseClick(Control(dialog, 1359), Qt::LeftButton);
    EXPECT_FALSE(Control(dialog, 1089)->isEnabled());
    EXPECT_FALSE(calculate->isEnabled());
    EXPECT_EQ(Control<QLabel>(dialog, 1116)->text(), "inch");

    QTest::mouseClick(Control(dialog, 1047), Qt::LeftButton);  // from mm to inch
    EXPECT_TRUE(calculate->isEnabled());
    Control<QLineEdit>(dialog, 1089)->setText("25.4");
    QTest::mouseClick(calculate, Qt::LeftButton);
    EXPECT_EQ(result->Text(), "1.00");
    // Closing only hides the window; the choices are kept until it is destroyed.
    dialog.close();
    EXPECT_EQ(Remembered(), (settings::UnitExchangeOptions{kUnitPixel, kUnitInch, "0.005"}));
  }
  // Destroying the dialog at the end of the scope stores its last choices, mm to inch with "25.4",
  // in the same to-then-from order.
  EXPECT_EQ(Remembered(), (settings::UnitExchangeOptions{kUnitInch, kUnitMm, "25.4"}));
}

TEST_F(UnitExchangeDialogTest, WithoutASettingsFileStartsFromInchToMmAndWritesNothing) {
  {
    DlgUnitExchange dialog({});
    EXPECT_TRUE(Control<QRadioButton>(dialog, 1048)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, 1358)->isChecked());
    EXPECT_EQ(Control<QLineEdit>(dialog, 1089)->text(), "");
  }
  EXPECT_FALSE(std::filesystem::exists(settings::SettingsFilePath(false)));
}

TEST_F(UnitExchangeDialogTest, UnknownRememberedUnitsFallBackToTheFirst) {
  // Both remembered units are unknown, so each side falls back to its first button, 1047 and 1358,
  // both mm; the sides match and the calculate button starts disabled.
  Remember({7, -1, "3"});
  DlgUnitExchange dialog({});
  EXPECT_TRUE(Control<QRadioButton>(dialog, 1047)->isChecked());
  EXPECT_TRUE(Control<QRadioButton>(dialog, 1358)->isChecked());
  EXPECT_FALSE(Control(dialog, 1090)->isEnabled());
}

}  // namespace
}  // namespace vellumora::tools
