#pragma once

#include <QString>
#include <QWidget>

#include "pages/MainPage.h"

namespace vellumora::pages {

// A tab of the main sheet: the window of one page and the page it shows.
class PageWidget : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  virtual MainPage& Page() = 0;
  virtual QString TabCaption() const = 0;

 protected:
  // The project pages are painted in the dialogs' colour, as the sheet around them is.
  void FillWithDialogColour();
};

}  // namespace vellumora::pages
