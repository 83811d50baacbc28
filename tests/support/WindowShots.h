#pragma once

// Saves screenshots of windows for people to look at (fonts differ between machines, so
// nothing compares them). Header-only; for programs that run with a QApplication, under Xvfb.

#include <QDir>
#include <QImage>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>
#include <cstdio>

namespace vellumora::testing {

class WindowShooter {
 public:
  explicit WindowShooter(QString folder) : folder_(std::move(folder)) { QDir().mkpath(folder_); }

  // Shows the window, waits until it is drawn, saves <folder>/<name>.png and hides it again.
  void Shoot(QWidget* window, const QString& name) {
    window->show();
    window->raise();
    if (!QTest::qWaitForWindowExposed(window))
      std::fprintf(stderr, "%s never exposed\n", qPrintable(name));
    QTest::qWait(200);
    QImage image = window->screen()->grabWindow(window->winId()).toImage();
    if (image.isNull()) image = window->grab().toImage();
    const QString path = QDir(folder_).filePath(name + ".png");
    if (!image.save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ++failures_;
    } else {
      std::printf("%s\n", qPrintable(path));
    }
    window->hide();
  }

  int Failures() const { return failures_; }

 private:
  QString folder_;
  int failures_ = 0;
};

}  // namespace vellumora::testing
