/*
 * Exercises the shared dialog base through a small subclass that adds an edit, an extra button and
 * the shared OK, Cancel and Help buttons, with an OK handler that counts its runs and accepts only
 * when told to. The tests drive the subclass with real key presses, mouse clicks and window-system
 * close events, and check which of these reach the OK handler, which reject the dialog and which
 * do nothing. Modal runs go through a driver whose callback gets the widget that `exec` shows, so
 * the test can act on it while it is modal.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "controls/BaseDialog.h"
#include "controls/ControlId.h"
#include "support/ModalDriver.h"

namespace vellumora::controls {
namespace {

// The window manager's close button: a close event from the window system.
void CloseFromWindowManager(QWidget& window) {
  // The event goes to the native window rather than the widget, so it takes the window-system
  // close path; `windowHandle` exists only once the widget has been shown, so call this after
  // `show` or from inside a modal run.
  QCloseEvent close;
  QApplication::sendEvent(window.windowHandle(), &close);
}

// Records each help topic it is asked for, so a test can compare the whole sequence of requests.
struct RecordingHelp : util::HelpService {
  void ShowTopic(const std::string& topic) override { topics.push_back(topic); }
  std::vector<std::string> topics;
};

// A dialog with the shared buttons, an edit and one more button; its OK refuses until told to
// take the values.
class SampleDialog : public BaseDialog {
 public:
  // The help topic given to the base is what both F1 and the Help button must request in the help
  // test.
  SampleDialog(const DialogServices& services, EnterKey enter)
      : BaseDialog(nullptr, services, "options/general.htm", enter) {
    auto* layout = new QVBoxLayout(this);
    edit = new QLineEdit(this);
    other = new QPushButton("Other", this);
    layout->addWidget(edit);
    layout->addWidget(other);
    layout->addWidget(MakeOkButton());
    layout->addWidget(MakeCancelButton());
    layout->addWidget(HelpButton());
  }
  int ok_runs = 0;
  bool take = false;
  QLineEdit* edit = nullptr;
  QPushButton* other = nullptr;

 protected:
  // Counts every call even when it refuses, so a test can tell "ran and refused" from "never ran".
  void OnOK() override {
    ++ok_runs;
    if (take) accept();
  }
};

TEST(BaseDialog, EnterFiresNoButton) {
  SampleDialog dialog({}, BaseDialog::EnterKey::kIgnored);
  QSignalSpy other_clicks(dialog.other, &QPushButton::clicked);
  dialog.show();
  // Return and keypad Enter are tried with focus on the edit, on the extra button and on OK
  // itself; with `kIgnored` even a focused OK must not be clicked by the key.
  for (QWidget* focus : {static_cast<QWidget*>(dialog.edit), static_cast<QWidget*>(dialog.other),
                         static_cast<QWidget*>(FindControl<QPushButton>(&dialog, kOkButtonId))}) {
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Return);
    QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
  }
  EXPECT_EQ(dialog.ok_runs, 0);
  EXPECT_EQ(other_clicks.count(), 0);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);
  // The buttons still work when clicked.
  QTest::mouseClick(FindControl<QPushButton>(&dialog, kOkButtonId), Qt::LeftButton);
  EXPECT_EQ(dialog.ok_runs, 1);
}

// With `kRunsOk` Enter calls the subclass's `OnOK` instead of accepting directly: the first press
// counts a run but leaves the dialog open, and the second accepts only because `take` was set.
TEST(BaseDialog, EnterCanRunTheOwnOkHandler) {
  SampleDialog dialog({}, BaseDialog::EnterKey::kRunsOk);
  dialog.show();
  dialog.edit->setFocus();
  QTest::keyClick(dialog.edit, Qt::Key_Return);
  EXPECT_EQ(dialog.ok_runs, 1);
  EXPECT_TRUE(dialog.isVisible());  // the handler refused
  dialog.take = true;
  QTest::keyClick(dialog.edit, Qt::Key_Return);
  EXPECT_EQ(dialog.ok_runs, 2);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(BaseDialog, EscapeCancelAndTheCloseButtonCancel) {
  enum class How { kEscape, kCancel, kClose };
  for (How how : {How::kEscape, How::kCancel, How::kClose}) {
    SampleDialog dialog({}, BaseDialog::EnterKey::kRunsOk);
    testing::ModalDriver driver([&](QWidget* modal) {
      ASSERT_EQ(modal, &dialog);
      // `take` is set so that an accidental OK run would accept; the expected Rejected result and
      // zero runs then show that all three ways reject without calling `OnOK`.
      dialog.take = true;
      switch (how) {
        case How::kEscape:
          QTest::keyClick(dialog.edit, Qt::Key_Escape);
          break;
        case How::kCancel:
          QTest::mouseClick(FindControl<QPushButton>(&dialog, kCancelButtonId), Qt::LeftButton);
          break;
        case How::kClose:
          CloseFromWindowManager(dialog);
          break;
      }
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(driver.Appeared());
    EXPECT_EQ(dialog.ok_runs, 0);
  }
}

TEST(BaseDialog, PropertyEditorsLoseTheirCloseCommandButKeepEscape) {
  SampleDialog dialog({}, BaseDialog::EnterKey::kIgnored);
  // Removing the close item also clears the close-button hint, after which a window-system close
  // is ignored and the dialog stays shown, while Escape still rejects it.
  RemoveSystemMenuItem(&dialog, kScClose);
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  dialog.show();
  CloseFromWindowManager(dialog);
  EXPECT_TRUE(dialog.isVisible());
  QTest::keyClick(dialog.edit, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(BaseDialog, F1AndTheHelpButtonOpenTheTopic) {
  RecordingHelp help;
  DialogServices services;
  services.help = &help;
  SampleDialog dialog(services, BaseDialog::EnterKey::kIgnored);
  dialog.show();
  dialog.activateWindow();
  // F1 is only delivered to an active window, so the test waits for activation before pressing it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.edit->setFocus();
  QTest::keyClick(dialog.edit, Qt::Key_F1);
  QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
  EXPECT_EQ(help.topics, (std::vector<std::string>{"options/general.htm", "options/general.htm"}));
  EXPECT_TRUE(dialog.HelpButton()->isVisible());
}

TEST(BaseDialog, BackgroundAndHideButton) {
  SampleDialog dialog({}, BaseDialog::EnterKey::kIgnored);
  dialog.resize(200, 200);
  dialog.show();
  QImage image = dialog.grab().toImage();
  // Bottom-right pixel of the 200 by 200 grab, masked to drop the alpha byte, so only the
  // background colour is compared.
  EXPECT_EQ(image.pixel(199, 199) & 0xFFFFFF, 0xA0D8DFu);
  QWidget* hide = FindControl(&dialog, 1002);
  ASSERT_NE(hide, nullptr);
  EXPECT_EQ(hide->focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace vellumora::controls
