/*
 * Checks the two message-box services. The Qt one shows a real QMessageBox and maps the pressed
 * button to a MessageResult. The scripted one answers from a list of expected texts. The Qt tests
 * work the modal box through ModalDriver, reading its caption, text, buttons and icon before
 * pressing. The scripted test checks what Done reports about expected texts that were never shown
 * and unexpected ones that were.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "platform/QtMessageBoxService.h"
#include "platform/ScriptedMessageBoxService.h"
#include "support/ModalDriver.h"

namespace vellumora::platform {
namespace {

using util::MessageButtons;
using util::MessageIcon;
using util::MessageResult;

// Every button set shows its buttons, and the button pressed comes back as the answer.
TEST(QtMessageBoxService, AnswersWithThePressedButton) {
  struct Case {
    MessageButtons buttons;
    QMessageBox::StandardButton press;
    MessageResult expected;
    QMessageBox::StandardButtons shown;
  };
  // Each row presses a different button, so each result named here is reached once. Each row also
  // lists the standard buttons its set must show.
  const Case cases[] = {
      {MessageButtons::Ok, QMessageBox::Ok, MessageResult::Ok, QMessageBox::Ok},
      {MessageButtons::OkCancel, QMessageBox::Cancel, MessageResult::Cancel,
       QMessageBox::Ok | QMessageBox::Cancel},
      {MessageButtons::YesNo, QMessageBox::No, MessageResult::No,
       QMessageBox::Yes | QMessageBox::No},
      {MessageButtons::YesNoCancel, QMessageBox::Yes, MessageResult::Yes,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
      {MessageButtons::RetryCancel, QMessageBox::Retry, MessageResult::Retry,
       QMessageBox::Retry | QMessageBox::Cancel},
  };
  QWidget owner;
  QtMessageBoxService service(&owner);
  for (const Case& c : cases) {
    QString caption, text;
    QMessageBox::StandardButtons shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // A new driver is made for each case, since each Show opens its own box.
    testing::ModalDriver driver([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      caption = box->windowTitle();
      text = box->text();
      shown = box->standardButtons();
      icon = box->icon();
      // The click ends the modal box, and Show returns that button's result.
      box->button(c.press)->click();
    });
    MessageResult result =
        service.Show("Save change before exit?", "Message", c.buttons, MessageIcon::Question);
    ASSERT_TRUE(driver.Appeared());
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(caption, "Message");
    EXPECT_EQ(text, "Save change before exit?");
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(icon, QMessageBox::Question);
  }
}

// Closing the box (Escape) answers like its cautious button.
TEST(QtMessageBoxService, EscapeAnswersCautiously) {
  struct Case {
    MessageButtons buttons;
    MessageResult expected;
  };
  // Closing gives the most cautious button present: Ok when it is the only one, No for Yes/No, and
  // Cancel when there is one.
  const Case cases[] = {{MessageButtons::Ok, MessageResult::Ok},
                        {MessageButtons::YesNo, MessageResult::No},
                        {MessageButtons::YesNoCancel, MessageResult::Cancel}};
  // There is no owner here: a null parent is accepted.
  QtMessageBoxService service(nullptr);
  for (const Case& c : cases) {
    testing::ModalDriver driver([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(service.Show("text", "Message", c.buttons, MessageIcon::None), c.expected);
    EXPECT_TRUE(driver.Appeared());
  }
}

TEST(ScriptedMessageBoxService, ReportsWhatDidNotGoToScript) {
  ScriptedMessageBoxService script;
  script.Expect("first", MessageResult::Yes);
  // The third argument is the caption the text must come with. Without it the caption "Message" is
  // expected, as the first Show and the last case show.
  script.Expect("second", MessageResult::Retry, "Other caption");
  EXPECT_EQ(script.Show("first", "Message", MessageButtons::YesNo, MessageIcon::None),
            MessageResult::Yes);
  std::string why;
  EXPECT_FALSE(script.Done(&why));  // "second" is still waiting
  EXPECT_NE(why.find("second"), std::string::npos);
  EXPECT_EQ(script.Show("second", "Other caption", MessageButtons::RetryCancel, MessageIcon::Error),
            MessageResult::Retry);
  EXPECT_TRUE(script.Done(&why)) << why;

  // Anything unexpected is answered cautiously and remembered.
  EXPECT_EQ(script.Show("surprise", "Message", MessageButtons::YesNo, MessageIcon::None),
            MessageResult::No);
  EXPECT_FALSE(script.Done(&why));
  EXPECT_NE(why.find("surprise"), std::string::npos);

  // Expecting the text under the default caption but showing it as "Warning" counts as unexpected.
  // It is answered Cancel, the cautious button for OK/Cancel, Done fails, and the showing is still
  // kept in History.
  ScriptedMessageBoxService caption_matters;
  caption_matters.Expect("text");
  EXPECT_EQ(caption_matters.Show("text", "Warning", MessageButtons::OkCancel, MessageIcon::None),
            MessageResult::Cancel);
  EXPECT_FALSE(caption_matters.Done());
  EXPECT_EQ(caption_matters.History().size(), 1u);
}

}  // namespace
}  // namespace vellumora::platform
