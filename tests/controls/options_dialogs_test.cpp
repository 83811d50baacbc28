/*
 * Tests the General options and Preview looking dialogs, which edit a `settings::AppOptions`
 * passed in by reference and write it back only when OK's checks pass. Controls are found by
 * numeric ID, and the message boxes and colour chooser are scripted services: each warning or
 * colour pick a case expects is queued first, and `Done` then reports anything that was unexpected
 * or never used. Refused input must leave the dialog open and the options equal to the loaded
 * defaults, while Escape or Cancel must reject without writing anything.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/ControlId.h"
#include "controls/DlgGeneralOptions.h"
#include "controls/DlgPreviewLooking.h"
#include "controls/OptionsForms.h"
#include "controls/ScriptedColorChooser.h"
#include "controls/TextStatic.h"
#include "platform/ScriptedMessageBoxService.h"

namespace vellumora::controls {
namespace {

// The baseline that every refused or cancelled case is compared against with `==`.
settings::AppOptions LoadedDefaults() {
  settings::AppOptions options;
  options.PaperColor = 0xFFFFFF;
  options.EdgeColor = 0xFF0000;
  options.EdgeThickness = 2;
  options.FalseBorderColor = 0;
  options.FalseBorderThickness = 1;
  options.MaxRecentCount = 5;
  return options;
}

template <typename T = QWidget>
T* Control(QWidget& dialog, int id) {
  T* control = FindControl<T>(&dialog, id);
  // A non-fatal check that names the missing ID; the null is still returned to the caller.
  EXPECT_NE(control, nullptr) << "control " << id;
  return control;
}

void ClickOk(QWidget& dialog) {
  // The tests use ID 1038 as OK in both dialogs; clicking it runs the dialog's checks before
  // anything is written.
  QTest::mouseClick(Control<QPushButton>(dialog, 1038), Qt::LeftButton);
}

class OptionsDialogTest : public ::testing::Test {
 protected:
  DialogServices Services() {
    DialogServices services;
    services.messages = &messages_;
    services.colors = &colors_;
    return services;
  }
  void ExpectScriptDone() {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
    EXPECT_TRUE(colors_.Done(&why)) << why;
  }
  platform::ScriptedMessageBoxService messages_;
  ScriptedColorChooser colors_;
  settings::AppOptions options_ = LoadedDefaults();
};

TEST_F(OptionsDialogTest, GeneralOptionsShowTheOptions) {
  options_.PaperColor = 0x00FFFF;  // yellow
  options_.NoPrintPrompt = 1;
  DlgGeneralOptions dialog(options_, Services());
  EXPECT_EQ(dialog.windowTitle(), "General options");
  // Colour texts show the bytes in reverse order: the value 0x00FFFF reads as "FFFF00".
  EXPECT_EQ(Control<TextStatic>(dialog, 1076)->Text(), "FFFF00");
  EXPECT_EQ(Control<QLineEdit>(dialog, 1081)->text(), "5");
  EXPECT_TRUE(Control<QCheckBox>(dialog, 1153)->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(dialog, 1154)->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(dialog, 1154)->isEnabled());
  EXPECT_NE(Control(dialog, 1002), nullptr);
  EXPECT_EQ(Control(dialog, 1077)->toolTip(), "Edit paper color for preview ");
}

TEST_F(OptionsDialogTest, RecentCountMustBeFrom3To10) {
  struct Case {
    const char* typed;
    bool taken;
  };
  // Accepted counts run from 3 to 10, with surrounding spaces allowed; " 7 " stores 7, while 2,
  // 11, an empty field, text and a negative number each bring up the warning.
  const Case cases[] = {{"2", false},  {"11", false}, {"", false},  {"seven", false},
                        {"-3", false}, {"3", true},   {"10", true}, {" 7 ", true}};
  for (const Case& c : cases) {
    // Fresh options and a fresh message script for every case, so that one case's refusal or
    // leftover expectation cannot affect the next.
    settings::AppOptions options = LoadedDefaults();
    platform::ScriptedMessageBoxService messages;
    if (!c.taken) messages.Expect(kRecentCountMessage);
    DialogServices services;
    services.messages = &messages;
    DlgGeneralOptions dialog(options, services);
    dialog.show();
    Control<QLineEdit>(dialog, 1081)->setText(c.typed);
    // The checkbox is ticked in every case: it must be written when the count is taken and left
    // unwritten when the count is refused.
    Control<QCheckBox>(dialog, 1153)->setChecked(true);
    ClickOk(dialog);
    std::string why;
    EXPECT_TRUE(messages.Done(&why)) << c.typed << ": " << why;
    if (c.taken) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
      EXPECT_EQ(options.MaxRecentCount, std::stoi(c.typed)) << c.typed;
      EXPECT_EQ(options.NoPrintPrompt, 1);
    } else {
      EXPECT_TRUE(dialog.isVisible()) << c.typed;
      EXPECT_EQ(options, LoadedDefaults()) << c.typed;
    }
  }
}

// Enter runs the OK checks and takes the typed values, instead of closing without them.
TEST_F(OptionsDialogTest, EnterRunsTheOkChecks) {
  messages_.Expect(kRecentCountMessage);
  DlgGeneralOptions dialog(options_, Services());
  dialog.show();
  auto* count = Control<QLineEdit>(dialog, 1081);
  count->setFocus();
  count->setText("2");
  // Return with "2" must show exactly one warning and keep the dialog open; the second Return with
  // "8" then accepts and stores the new count.
  QTest::keyClick(count, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  count->setText("8");
  QTest::keyClick(count, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(options_.MaxRecentCount, 8);
  ExpectScriptDone();
}

TEST_F(OptionsDialogTest, PaperColourAndEscape) {
  colors_.ExpectConfirm(0x00FF00);
  // Picking the colour that is already shown must leave the text as it is.
  colors_.ExpectConfirm(0x00FF00);  // the colour already shown: nothing changes
  {
    DlgGeneralOptions dialog(options_, Services());
    dialog.show();
    QTest::mouseClick(Control<QAbstractButton>(dialog, 1077), Qt::LeftButton);
    EXPECT_EQ(Control<TextStatic>(dialog, 1076)->Text(), "00FF00");
    QTest::mouseClick(Control<QAbstractButton>(dialog, 1077), Qt::LeftButton);
    EXPECT_EQ(Control<TextStatic>(dialog, 1076)->Text(), "00FF00");
    ClickOk(dialog);
    EXPECT_EQ(options_.PaperColor, 0x00FF00u);
  }
  colors_.ExpectConfirm(0x0000FF);
  DlgGeneralOptions dialog(options_, Services());
  dialog.show();
  QTest::mouseClick(Control<QAbstractButton>(dialog, 1077), Qt::LeftButton);
  Control<QLineEdit>(dialog, 1081)->setText("9");
  // A colour was picked and a count typed before Escape; the rejected result and the first
  // dialog's values remaining show that neither was written.
  QTest::keyClick(Control(dialog, 1081), Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(options_.PaperColor, 0x00FF00u);
  EXPECT_EQ(options_.MaxRecentCount, 5);
  // Each pick starts from the colour currently shown: white from the defaults, then the first
  // pick, then the colour the second dialog loaded.
  EXPECT_EQ(colors_.Presets(), (std::vector<util::ColorRef>{0xFFFFFF, 0x00FF00, 0x00FF00}));
  ExpectScriptDone();
}

TEST_F(OptionsDialogTest, PreviewLookingChecksEdgeThenFalseBorder) {
  struct Case {
    const char* edge;
    const char* false_border;
    const char* message;  // null: taken
  };
  // Both thicknesses must be between 1 and 10, and the edge is checked first: "11" with "0" gives
  // only the edge warning, even though the false border is out of range too.
  const Case cases[] = {
      {"11", "0", kEdgeThicknessMessage},       {"0", "5", kEdgeThicknessMessage},
      {"5", "0", kFalseBorderThicknessMessage}, {"5", "11", kFalseBorderThicknessMessage},
      {"5", "x", kFalseBorderThicknessMessage}, {"1", "10", nullptr},
  };
  for (const Case& c : cases) {
    settings::AppOptions options = LoadedDefaults();
    platform::ScriptedMessageBoxService messages;
    if (c.message != nullptr) messages.Expect(c.message);
    DialogServices services;
    services.messages = &messages;
    DlgPreviewLooking dialog(options, services);
    dialog.show();
    // Initial fields come from `LoadedDefaults`; the edge colour 0xFF0000 reads as "0000FF".
    EXPECT_EQ(Control<QLineEdit>(dialog, 1080)->text(), "2");
    EXPECT_EQ(Control<QLineEdit>(dialog, 1082)->text(), "1");
    EXPECT_EQ(Control<TextStatic>(dialog, 1078)->Text(), "0000FF");
    EXPECT_EQ(Control<TextStatic>(dialog, 1065)->Text(), "000000");
    Control<QLineEdit>(dialog, 1080)->setText(c.edge);
    Control<QLineEdit>(dialog, 1082)->setText(c.false_border);
    ClickOk(dialog);
    std::string why;
    EXPECT_TRUE(messages.Done(&why)) << c.edge << "/" << c.false_border << ": " << why;
    if (c.message == nullptr) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(options.EdgeThickness, 1);
      EXPECT_EQ(options.FalseBorderThickness, 10);
    } else {
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(options, LoadedDefaults());
    }
  }
}

TEST_F(OptionsDialogTest, PreviewLookingColoursAndCancel) {
  colors_.ExpectConfirm(0x123456);
  colors_.ExpectConfirm(0x654321);
  {
    DlgPreviewLooking dialog(options_, Services());
    EXPECT_EQ(dialog.windowTitle(), "Preview looking");
    dialog.show();
    QTest::mouseClick(Control<QAbstractButton>(dialog, 1079), Qt::LeftButton);
    // In this dialog the button with ID 1081 sets the false-border colour, as the second half
    // shows.
    QTest::mouseClick(Control<QAbstractButton>(dialog, 1081), Qt::LeftButton);
    Control<QLineEdit>(dialog, 1080)->setText("4");
    // Two colours and a thickness were changed, then Cancel with ID 1031 must reject and leave the
    // options equal to the defaults.
    QTest::mouseClick(Control<QPushButton>(dialog, 1031), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(options_, LoadedDefaults());
  }
  colors_.ExpectConfirm(0x123456);
  DlgPreviewLooking dialog(options_, Services());
  dialog.show();
  QTest::mouseClick(Control<QAbstractButton>(dialog, 1081), Qt::LeftButton);
  Control<QLineEdit>(dialog, 1080)->setFocus();
  // Keypad Enter in the edge field runs OK's checks and accepts, storing the picked false-border
  // colour.
  QTest::keyClick(Control(dialog, 1080), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(options_.FalseBorderColor, 0x123456u);
  // Only the false-border colour was picked, so the edge colour keeps its loaded value.
  EXPECT_EQ(options_.EdgeColor, 0xFF0000u);
  ExpectScriptDone();
}

}  // namespace
}  // namespace vellumora::controls
