// The "Start printing" confirmation: the option that skips it, and the real dialog driven
// through its widgets (buttons, check box, Enter and Escape).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>

#include "render/printjob/DlgStartPrinting.h"
#include "render/printjob/StartPrintingConfirmation.h"
#include "settings/AppOptions.h"
#include "support/ModalDriver.h"

namespace vellumora::render {
namespace {

using Logic = StartPrintingDialogLogic;

// Presses nothing, so ConfirmStartPrinting gets the dialog logic's default answer, which is not
// confirmed.
class CountingPrompt : public StartPrintingPrompt {
 public:
  void Run(StartPrintingDialogLogic&) override { ++runs; }
  int runs = 0;
};

// Controls are found by their object name, which is the control id written as a decimal number.
template <typename T>
T* Control(QWidget* dialog, int id) {
  return dialog->findChild<T*>(QString::number(id));
}

// Sends only the key press, synchronously, with no release event.
void PressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

TEST(ConfirmStartPrinting, TurnedOffItNeverAsks) {
  settings::AppOptions options;
  // A value of 1 returns true without running the prompt.
  options.NoPrintPrompt = 1;
  CountingPrompt prompt;
  EXPECT_TRUE(ConfirmStartPrinting(options, prompt));
  EXPECT_EQ(prompt.runs, 0);
  options.NoPrintPrompt = 0;
  EXPECT_FALSE(ConfirmStartPrinting(options, prompt));  // the prompt pressed nothing
  EXPECT_EQ(prompt.runs, 1);
}

TEST(ConfirmStartPrinting, TheDialogsAnswerAndItsCheckBox) {
  struct Case {
    bool check;
    int action;  // the button's control id, or Qt::Key_Escape
    bool confirmed;
  };
  const Case cases[] = {
      {false, Logic::kBeginButtonId, true},  {true, Logic::kBeginButtonId, true},
      {true, Logic::kCancelButtonId, false}, {false, Logic::kCancelButtonId, false},
      {true, Qt::Key_Escape, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "check " << c.check << " action " << c.action);
    settings::AppOptions options;
    QtStartPrintingPrompt prompt;
    bool enter_ignored = false;
    // The driver runs this callback on the modal dialog once the dialog has appeared.
    vellumora::testing::ModalDriver driver([&](QWidget* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Start printing");
      ASSERT_NE(Control<QWidget>(dialog, Logic::kHideButtonId), nullptr);
      ASSERT_NE(Control<QWidget>(dialog, Logic::kTextAreaId), nullptr);
      Control<QCheckBox>(dialog, Logic::kDoNotShowId)->setChecked(c.check);
      PressKey(dialog, Qt::Key_Return);
      // Enter must not close the dialog. The visibility is recorded here and checked after the
      // dialog ends.
      enter_ignored = dialog->isVisible();
      if (c.action == Qt::Key_Escape) {
        PressKey(dialog, Qt::Key_Escape);
      } else {
        Control<QPushButton>(dialog, c.action)->click();
      }
    });
    EXPECT_EQ(ConfirmStartPrinting(options, prompt), c.confirmed);
    EXPECT_TRUE(driver.Appeared());
    EXPECT_TRUE(enter_ignored);
    // Stored whichever way the dialog ended.
    EXPECT_EQ(options.NoPrintPrompt, c.check ? 1 : 0);
    if (c.check) {
      // "Do not show next time" holds from the next print on, even after Cancel.
      CountingPrompt never;
      EXPECT_TRUE(ConfirmStartPrinting(options, never));
      EXPECT_EQ(never.runs, 0);
    }
  }
}

TEST(ConfirmStartPrinting, TextAreaIsBevelledGreyWithBlueText) {
  StartPrintingTextArea area;
  area.resize(320, 90);
  QImage image(area.size(), QImage::Format_RGB32);
  // Any pixel the area does not paint would stay green, so the colour probes below would fail.
  image.fill(Qt::green);
  area.render(&image);
  EXPECT_EQ(image.pixel(3, 3) & 0xFFFFFF, 0xFFFFFFu);     // first bevel: white top-left
  EXPECT_EQ(image.pixel(4, 4) & 0xFFFFFF, 0x000000u);     // then black
  EXPECT_EQ(image.pixel(316, 86) & 0xFFFFFF, 0x000000u);  // first bevel: black bottom-right
  EXPECT_EQ(image.pixel(12, 12) & 0xFFFFFF, 0xE6E6E6u);
  int blue = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 120 && c.green() < 120) ++blue;
    }
  // The pixel count only shows that some blue text was drawn, since the text's exact pixels are
  // not fixed.
  EXPECT_GT(blue, 50);
}

}  // namespace
}  // namespace vellumora::render
