// The progress window of a long operation: nothing for an operation shorter than a second, then
// a modal window over the owner with the caption, the text and the bar; Stop, Escape and the
// window's close button each ask to stop, and the window stays until the operation ends.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/ProgressWindow.h"
#include "platform/QtProgressService.h"

namespace vellumora::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Reports steps of an operation every few milliseconds for that long or until the display
// asks to stop; answers whether it went on.
bool ReportFor(QtProgressService& progress, std::chrono::milliseconds how_long) {
  const Clock::time_point end = Clock::now() + how_long;
  int64_t step = 0;
  while (Clock::now() < end) {
    ++step;
    if (!progress.Report(step, 1000, "Step " + std::to_string(step))) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Reports until the window shows (within five seconds); the window, or null.
ProgressWindow* ReportUntilShown(QtProgressService& progress) {
  const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
  for (int64_t step = 1; progress.Window() == nullptr && Clock::now() < end; ++step) {
    progress.Report(step, 4, "Step " + std::to_string(step));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return progress.Window();
}

TEST(QtProgressService, ShowsNothingForAShortOperation) {
  QWidget owner;
  QtProgressService progress(&owner);
  progress.Begin("Printing");
  EXPECT_TRUE(ReportFor(progress, std::chrono::milliseconds(500)));
  EXPECT_EQ(progress.Window(), nullptr);
  progress.End();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(QtProgressService, ALongOperationShowsItsWindowUntilItEnds) {
  QWidget owner;
  QtProgressService progress(&owner);
  progress.Begin("Printing");
  const Clock::time_point begun = Clock::now();
  ProgressWindow* window = ReportUntilShown(progress);
  ASSERT_NE(window, nullptr);
  EXPECT_GE(Clock::now() - begun, QtProgressService::kShowAfter);
  EXPECT_EQ(window->windowTitle(), "Printing");
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(window->parentWidget(), &owner);
  EXPECT_TRUE(ReportFor(progress, std::chrono::milliseconds(100)));
  EXPECT_TRUE(progress.Report(3, 4, "Sending"));
  QTest::qWait(60);
  EXPECT_TRUE(progress.Report(3, 4, "Sending"));
  EXPECT_EQ(window->findChild<QLabel*>(ProgressWindow::kTextName)->text(), "Sending");
  EXPECT_EQ(window->findChild<QProgressBar*>(ProgressWindow::kBarName)->value(), 750);
  progress.End();
  EXPECT_EQ(progress.Window(), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(QtProgressService, StopEscapeOrClosingAskToStop) {
  const std::pair<const char*, std::function<void(ProgressWindow*)>> ways[] = {
      {"Stop",
       [](ProgressWindow* window) {
         QTest::mouseClick(window->findChild<QPushButton*>(ProgressWindow::kStopName),
                           Qt::LeftButton);
       }},
      {"Escape", [](ProgressWindow* window) { QTest::keyClick(window, Qt::Key_Escape); }},
      {"close", [](ProgressWindow* window) { window->close(); }},
  };
  QWidget owner;
  QtProgressService progress(&owner);
  for (const auto& [what, ask] : ways) {
    SCOPED_TRACE(what);
    progress.Begin("Printing");
    ProgressWindow* window = ReportUntilShown(progress);
    ASSERT_NE(window, nullptr);
    ask(window);
    EXPECT_TRUE(window->StopAsked());
    // The window stays, and every report from now on answers "stop", until the operation ends.
    EXPECT_TRUE(window->isVisible());
    QTest::qWait(60);
    EXPECT_FALSE(progress.Report(2, 4, "Step"));
    EXPECT_FALSE(progress.Report(3, 4, "Step"));
    progress.End();
    EXPECT_EQ(progress.Window(), nullptr);
  }
  // A new operation goes on again.
  progress.Begin("Printing");
  EXPECT_TRUE(progress.Report(1, 4, "Step"));
  progress.End();
}

}  // namespace
}  // namespace vellumora::platform
