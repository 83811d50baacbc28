#pragma once

#include <QString>
#include <QWidget>

#include "util/HelpService.h"

class QTextBrowser;

namespace vellumora::platform {

// The program's help window: one window, reused for every topic, showing the page
// <program folder>/help/htm/<topic> with its links followed inside the window.
class HelpWindow : public QWidget, public util::HelpService {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the topic's page (or says that it is missing) and brings the window to the front.
  void ShowTopic(const std::string& topic) override;

  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_ = nullptr;
};

}  // namespace vellumora::platform
