/*
 * Tests for the dialog helper functions: reading typed numbers, moving numbers, colours and text
 * through Qt controls, radio groups, colour combo boxes, rectangle placement, refusing folders
 * inside the program folder and the save question. Each test calls a helper directly on plain Qt
 * widgets or on plain values and checks the result. Where a helper asks the user, a scripted
 * message-box or colour-chooser service replays queued answers, and its Done check runs
 * afterwards. Tests that depend on a decimal-comma locale first assert that the locale exists.
 * AppDirectoryTest points the module directory at a temporary folder and resets it in TearDown.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <cfloat>
#include <filesystem>
#include <limits>

#include "controls/ColorLists.h"
#include "controls/ControlValues.h"
#include "controls/NumberText.h"
#include "controls/ProjectQuestions.h"
#include "controls/RadioGroups.h"
#include "controls/ScriptedColorChooser.h"
#include "controls/TextStatic.h"
#include "controls/WindowPlacement.h"
#include "controls/WindowText.h"
#include "platform/ScriptedMessageBoxService.h"
#include "support/ScopedLocale.h"
#include "support/TempDir.h"
#include "util/ProgramFolders.h"

namespace vellumora::controls {
namespace {

using util::Rect;

// Typed numbers: leading blanks and a sign, digits up to the first other character, nothing
// read as 0, and values beyond the type saturating instead of wrapping. The user's decimal
// comma changes nothing.
TEST(NumberText, ReadsLikeTheProgramButSaturates) {
  // The comma locale is set before any parsing, so a parser that followed the locale would read
  // "1,5" as 1.5; the table below expects 1.0.
  testing::ScopedDecimalCommaLocale comma;
  ASSERT_TRUE(comma.Available()) << "the test needs the de_DE.UTF-8 locale";
  struct IntCase {
    const char* text;
    int32_t value;
    int16_t short_value;
  };
  // Worked cases: "70000" fits in int32_t but is above 32767, so only the short read saturates. "-
  // 3" gives 0 because the blank after the sign ends the text before any digit.
  const IntCase ints[] = {
      {"12", 12, 12},
      {"  -7xyz", -7, -7},
      {"+5", 5, 5},
      {"", 0, 0},
      {"abc", 0, 0},
      {"- 3", 0, 0},
      {"70000", 70000, 32767},
      {"-70000", -70000, -32768},
      {"2147483648", 2147483647, 32767},
      {"-99999999999999999999", std::numeric_limits<int32_t>::min(), -32768},
  };
  for (const IntCase& c : ints) {
    EXPECT_EQ(ParseIntText(c.text), c.value) << c.text;
    EXPECT_EQ(ParseShortText(c.text), c.short_value) << c.text;
  }
  struct DoubleCase {
    const char* text;
    double value;
  };
  // Only a dot separates decimals, so "1,5" stops at the comma and gives 1.0. "inf", "nan" and hex
  // text read as 0. Overflow clamps to ±DBL_MAX, underflow gives 0, and a trailing unit such as
  // "mm" is ignored.
  const DoubleCase doubles[] = {
      {"1.5", 1.5},     {"1,5", 1.0},       {" -2.25e1x", -22.5}, {".5", 0.5},
      {"7.", 7.0},      {"", 0.0},          {"inf", 0.0},         {"nan", 0.0},
      {"0x10", 0.0},    {"1e999", DBL_MAX}, {"-1e999", -DBL_MAX}, {"1e-999", 0.0},
      {"25.4mm", 25.4},
  };
  for (const DoubleCase& c : doubles) EXPECT_EQ(ParseDoubleText(c.text), c.value) << c.text;
}

TEST(ControlValues, NumbersThroughControlsIgnoreTheLocale) {
  testing::ScopedDecimalCommaLocale comma;
  ASSERT_TRUE(comma.Available());
  QLineEdit edit;
  // Doubles are written with two decimals: 3.14159 shows as "3.14", and reading it back gives
  // 3.14, not the value that was set.
  SetControlDouble(&edit, 3.14159);
  EXPECT_EQ(edit.text(), "3.14");
  EXPECT_DOUBLE_EQ(GetControlDouble(&edit), 3.14);
  SetControlInt(&edit, -5);
  EXPECT_EQ(edit.text(), "-5");
  EXPECT_EQ(GetControlInt(&edit), -5);

  edit.setText("12");
  // 12 is above the upper bound 10, so it reads as 10. Empty text parses as 0, below the lower
  // bound 3, so it reads as 3.
  EXPECT_EQ(GetControlIntClamped(&edit, 3, 10), 10);
  edit.setText("");
  EXPECT_EQ(GetControlIntClamped(&edit, 3, 10), 3);
  edit.setText("70000");
  EXPECT_EQ(GetControlShort(&edit), 32767);

  QLineEdit a, b, c, d;
  // 0.126 is shown rounded as "0.13", so the round trip returns 0.13, and -2.5 keeps both decimals
  // as "-2.50".
  SetControlDoubles4({&a, &b, &c, &d}, {1.0, -2.5, 0.126, 210.0});
  EXPECT_EQ(b.text(), "-2.50");
  EXPECT_EQ(c.text(), "0.13");
  std::array<double, 4> back = GetControlDoubles4({&a, &b, &c, &d});
  EXPECT_EQ(back, (std::array<double, 4>{1.0, -2.5, 0.13, 210.0}));
}

TEST(ControlValues, ColoursAreSixHexDigitsRedFirst) {
  TextStatic shown;
  SetControlColor(&shown, 0x0000FF);  // red in a COLORREF
  // A COLORREF holds red in its low byte, and the control shows red first. So 0xA0D8DF (blue A0,
  // green D8, red DF) shows as "DFD8A0", and GetControlColor reverses the text back.
  EXPECT_EQ(shown.Text(), "FF0000");
  SetControlColorAndRedraw(&shown, 0xA0D8DF);
  EXPECT_EQ(shown.Text(), "DFD8A0");
  EXPECT_EQ(GetControlColor(&shown), 0xA0D8DFu);
}

TEST(ControlValues, ChooseControlColorWritesOnlyANewConfirmedColour) {
  TextStatic shown;
  SetControlColor(&shown, 0x00FF00);
  // The chooser answers in queue order: a cancel, then a confirm of the colour already shown, then
  // a new colour. Only the third call writes and returns true, and 0x123456 shows as "563412".
  // Each call opens preset to the colour shown at that moment, which stays 00FF00 because the
  // first two calls write nothing.
  ScriptedColorChooser chooser;
  chooser.ExpectCancel();
  chooser.ExpectConfirm(0x00FF00);  // the colour already shown
  chooser.ExpectConfirm(0x123456);
  EXPECT_FALSE(ChooseControlColor(&shown, chooser));
  EXPECT_EQ(shown.Text(), "00FF00");
  EXPECT_FALSE(ChooseControlColor(&shown, chooser));
  EXPECT_EQ(shown.Text(), "00FF00");
  EXPECT_TRUE(ChooseControlColor(&shown, chooser));
  EXPECT_EQ(shown.Text(), "563412");
  EXPECT_EQ(chooser.Presets(), (std::vector<util::ColorRef>{0x00FF00, 0x00FF00, 0x00FF00}));
  std::string why;
  EXPECT_TRUE(chooser.Done(&why)) << why;
}

class RadioGroupTest : public ::testing::Test {
 protected:
  // Auto-exclusive radio buttons in one parent, as dialogs have them.
  QWidget parent_;
  // The buttons are created with new and have parent_ as their Qt parent, so they are deleted
  // together with parent_.
  QRadioButton* r_[4] = {new QRadioButton(&parent_), new QRadioButton(&parent_),
                         new QRadioButton(&parent_), new QRadioButton(&parent_)};
  std::vector<bool> States() const {
    return {r_[0]->isChecked(), r_[1]->isChecked(), r_[2]->isChecked(), r_[3]->isChecked()};
  }
};

TEST_F(RadioGroupTest, CheckRadioInGroupChecksOneAndFallsBackToTheFirst) {
  struct Case {
    int index;
    std::vector<bool> present;  // which of the four positions are given
    std::vector<bool> checked;
  };
  // The button at the index is checked and the rest are cleared. When there is no button at the
  // index (past the three given, outside 0..8, or a null slot), the first button is checked
  // instead.
  const Case cases[] = {
      {1, {1, 1, 1, 0}, {0, 1, 0, 0}},  {2, {1, 1, 1, 1}, {0, 0, 1, 0}},
      {3, {1, 1, 1, 0}, {1, 0, 0, 0}},   // index past three buttons
      {-1, {1, 1, 1, 1}, {1, 0, 0, 0}},  // index outside 0..8
      {9, {1, 1, 1, 1}, {1, 0, 0, 0}},  {1, {1, 0, 1, 1}, {1, 0, 0, 0}},  // no button at the index
  };
  for (const Case& c : cases) {
    // r_[3] is checked before each call; when r_[3] belongs to the group, the call has to uncheck
    // it.
    r_[3]->setChecked(true);  // a previous choice that must be cleared
    std::vector<QAbstractButton*> buttons;
    for (int i = 0; i < 4; ++i) buttons.push_back(c.present[i] ? r_[i] : nullptr);
    CheckRadioInGroup(c.index, buttons);
    std::vector<bool> expected = c.checked;
    // A button left out of the group keeps its own state.
    if (!c.present[3]) expected[3] = true;
    EXPECT_EQ(States(), expected) << "index " << c.index;
  }
}

TEST_F(RadioGroupTest, GetCheckedRadioGivesTheFirstCheckedPresentButton) {
  // When no button is checked, the result is still 0.
  EXPECT_EQ(GetCheckedRadio4(r_[0], r_[1], r_[2], r_[3]), 0);  // none checked
  CheckRadio4(2, r_[0], r_[1], r_[2], r_[3]);
  EXPECT_EQ(GetCheckedRadio4(r_[0], r_[1], r_[2], r_[3]), 2);
  // The null slot is skipped but keeps its position, so r_[2] is reported as 2, not as 1.
  QAbstractButton* with_gap[] = {r_[0], nullptr, r_[2]};
  EXPECT_EQ(GetCheckedRadio(with_gap), 2);
  // r_[2] is the one checked, and it is not among these three, so the result is 0.
  EXPECT_EQ(GetCheckedRadio3(r_[0], r_[1], r_[3]), 0);
}

TEST(ColorLists, UnusedEntriesAreHiddenAndRemovalsMoveUp) {
  QComboBox combo;
  const util::ColorRef colors[] = {kUnusedColor, 0x0000FF, kUnusedColor};
  // Unused entries are skipped, so three colours give one item. Its text is the red-first form of
  // 0x0000FF.
  FillColorCombo(&combo, colors);
  ASSERT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.itemText(0), "FF0000");
  EXPECT_EQ(combo.currentIndex(), 0);
  // back starts as 1, 2, 3 to show that ReadColorCombo writes kUnusedColor into every slot past
  // the last item.
  util::ColorRef back[3] = {1, 2, 3};
  ReadColorCombo(&combo, back);
  EXPECT_EQ(back[0], 0x0000FFu);
  EXPECT_EQ(back[1], kUnusedColor);
  EXPECT_EQ(back[2], kUnusedColor);

  // Any value with a high byte counts as unused; more items than entries are cut.
  QComboBox many;
  // 0x01000000 has a non-zero high byte, so it is dropped and three items remain.
  const util::ColorRef mixed[] = {0x01000000, 0x112233, 0x445566, 0x778899};
  FillColorCombo(&many, mixed);
  EXPECT_EQ(many.count(), 3);
  // With only two slots, the third item is not read.
  util::ColorRef two[2];
  ReadColorCombo(&many, two);
  EXPECT_EQ(two[0], 0x112233u);
  EXPECT_EQ(two[1], 0x445566u);
}

TEST(ColorLists, ListSelection) {
  QListWidget list;
  list.addItems({"a", "b", "c"});
  list.setSelectionMode(QAbstractItemView::MultiSelection);
  list.item(1)->setSelected(true);
  EXPECT_FALSE(IsListItemSelected(&list, 0));
  EXPECT_TRUE(IsListItemSelected(&list, 1));
  // An index past the end of the list gives false.
  EXPECT_FALSE(IsListItemSelected(&list, 7));
}

TEST(WindowPlacement, FixedHeightAndCentring) {
  struct Case {
    Rect in;
    Rect out;
  };
  // Each result is 18 tall, placed around the input's vertical middle. 10..25 has its middle at
  // 17.5 and becomes 8..26, 0..17 becomes -1..17 (the top may go negative), and a rectangle
  // already 18 tall stays the same.
  const Case heights[] = {
      {{0, 10, 50, 25}, {0, 8, 50, 26}},
      {{0, 0, 50, 30}, {0, 6, 50, 24}},
      {{0, 5, 50, 23}, {0, 5, 50, 23}},
      {{0, 0, 50, 17}, {0, -1, 50, 17}},
  };
  for (const Case& c : heights) EXPECT_EQ(FixedHeightRect(c.in), c.out);

  // The width 201 halves to 100 with integer division, so the centre is at x 200 and the 50-wide
  // result spans 175..225. The height 101 gives y 90..110 the same way.
  EXPECT_EQ(CenteredRect({100, 50, 301, 151}, 50, 20), (Rect{175, 90, 225, 110}));
  // A size larger than the outer rectangle gives negative coordinates; nothing is clamped.
  EXPECT_EQ(CenteredRect({0, 0, 10, 10}, 30, 30), (Rect{-10, -10, 20, 20}));
}

TEST(WindowPlacement, FileDialogsStayOnTheDesktop) {
  const Rect desktop{0, 0, 1000, 800};
  const Rect dialog{0, 0, 400, 300};
  // Centred over an owner well inside.
  EXPECT_EQ(PlaceOverOwner(dialog, {200, 100, 800, 700}, desktop), (Rect{300, 250, 700, 550}));
  // Owner near the right edge: the right edges meet.
  EXPECT_EQ(PlaceOverOwner(dialog, {850, 300, 1050, 500}, desktop).right, 1000);
  // Owner partly above the desktop: the top edges meet.
  Rect high = PlaceOverOwner(dialog, {300, -300, 700, 100}, desktop);
  EXPECT_EQ(high.top, 0);
  EXPECT_EQ(high.Height(), 300);
  // Owner left of the desktop: the left edges meet.
  EXPECT_EQ(PlaceOverOwner(dialog, {-500, 300, -100, 500}, desktop).left, 0);
}

TEST(WindowPlacement, WidgetsMoveIntoTheirRectangles) {
  QWidget parent;
  parent.resize(300, 200);
  QWidget child(&parent);
  // The same 18-high rule as FixedHeightRect applies: 10..25 gives top 8, with width 100 and
  // height 18.
  MoveWindowFixedHeight(&child, {10, 10, 110, 25});
  EXPECT_EQ(child.geometry(), QRect(10, 8, 100, 18));
  // The 100 by 40 rectangle is centred in the 300 by 200 parent and lands at 100,80.
  CenterWindowOverParent(&child, {0, 0, 100, 40});
  EXPECT_EQ(child.geometry(), QRect(100, 80, 100, 40));
  QWidget inner(&child);
  inner.setGeometry(5, 6, 10, 10);
  // The child sits at 100,80, so inner at 5,6 is 105,86 in the parent. Right and bottom are left
  // plus width: 115,96.
  EXPECT_EQ(GetControlRectIn(&inner, &parent), (Rect{105, 86, 115, 96}));
}

class AppDirectoryTest : public ::testing::Test {
 protected:
  // Vellumora2 only extends the program folder's name; it checks that matching works on whole
  // folders and not on a text prefix.
  void SetUp() override {
    std::filesystem::create_directories(program_.path() / "Vellumora" / "bin");
    std::filesystem::create_directories(program_.path() / "Vellumora2");
    util::SetModuleDirectoryForTesting((program_.path() / "Vellumora").string());
  }
  // Resets the module directory so later tests do not see the temporary folder.
  void TearDown() override { util::SetModuleDirectoryForTesting(""); }
  std::string Under(const std::string& relative) const {
    return (program_.path() / relative).string();
  }
  testing::TempDir program_;
};

TEST_F(AppDirectoryTest, RefusesFoldersInsideTheProgramFolder) {
  // The link lives outside the program folder but points at bin inside it, so the guard has to
  // resolve links.
  std::filesystem::create_directory_symlink(program_.path() / "Vellumora" / "bin",
                                            program_.path() / "link");
  struct Case {
    std::string path;
    bool refused;
  };
  const Case cases[] = {
      {Under("Vellumora"), false},  // the program folder itself
      {Under("Vellumora/"), false},
      {Under("Vellumora2"), false},  // only shares the leading letters
      {Under("Vellumora/bin"), true},
      {Under("Vellumora/bin/new/deeper"), true},  // need not exist
      {Under("VELLUMORA/Bin"), false},            // letter case counts: another folder
      {Under("Vellumora") + "\\bin", true},       // either slash
      {Under("link"), true},                      // a link into the program folder
      {Under("Vellumora/bin/../../Vellumora2"), false},
      {"", false},
  };
  for (const Case& c : cases) {
    platform::ScriptedMessageBoxService messages;
    // Only refused paths queue the refusal message, so Done ties the message to the refusal.
    if (c.refused) messages.Expect(kAppDirectoryRefused);
    EXPECT_EQ(GuardAppDirectory(c.path, messages), c.refused) << c.path;
    std::string why;
    EXPECT_TRUE(messages.Done(&why)) << c.path << ": " << why;
  }
}

TEST(ProjectQuestions, AsksOnlyWhenModified) {
  platform::ScriptedMessageBoxService quiet;
  // When nothing is modified, the helper answers No without asking, so the history stays empty.
  EXPECT_EQ(ConfirmSaveProject("Single", quiet, false), util::MessageResult::No);
  EXPECT_TRUE(quiet.Done());
  EXPECT_TRUE(quiet.History().empty());

  platform::ScriptedMessageBoxService asked;
  // The question names the project kind it was given, and the scripted Cancel comes back
  // unchanged.
  asked.Expect("Save change of the Multiple project?", util::MessageResult::Cancel);
  EXPECT_EQ(ConfirmSaveProject("Multiple", asked, true), util::MessageResult::Cancel);
  std::string why;
  EXPECT_TRUE(asked.Done(&why)) << why;
  ASSERT_EQ(asked.History().size(), 1u);
  EXPECT_EQ(asked.History()[0].buttons, util::MessageButtons::YesNoCancel);
}

// Text moves through every kind of control the helpers are given; stored bytes from the
// Windows program (not UTF-8) show as Windows-1252.
TEST(WindowText, EveryControlKindAndOldBytes) {
  QLineEdit edit;
  QLabel label;
  QCheckBox box;
  QGroupBox group;
  QComboBox combo;
  combo.setEditable(true);
  TextStatic text_static;
  QWidget window;
  // Every control kind, a bare window included, must give back the same UTF-8 text it was given.
  for (QWidget* control : std::initializer_list<QWidget*>{&edit, &label, &box, &group, &combo,
                                                          &text_static, &window}) {
    SetWindowText(control, "caf\xC3\xA9 1");
    EXPECT_EQ(WindowText(control), "caf\xC3\xA9 1") << control->metaObject()->className();
  }
  QLineEdit old;
  // These bytes are not valid UTF-8, so SetWindowText reads them as Windows-1252 before showing
  // them.
  SetWindowText(&old, "\xE9t\xE9 \x80");
  EXPECT_EQ(old.text(), QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"));
  // A TextStatic keeps the bytes as given (its markers are bytes).
  SetWindowText(&text_static,
                "\xAB"
                "fixed");
  EXPECT_EQ(text_static.Text(),
            "\xAB"
            "fixed");
}

}  // namespace
}  // namespace vellumora::controls
