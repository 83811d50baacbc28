#pragma once

#include <QPointer>
#include <QWidget>

#include "util/MessageBoxService.h"

namespace vellumora::platform {

// Message boxes as modal QMessageBoxes over a parent window (the "owner window").
class QtMessageBoxService : public util::MessageBoxService {
 public:
  explicit QtMessageBoxService(QWidget* parent) : parent_(parent) {}

  util::MessageResult Show(const std::string& text, const std::string& caption,
                           util::MessageButtons buttons, util::MessageIcon icon) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace vellumora::platform
