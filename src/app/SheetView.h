#pragma once

#include "pages/MainPage.h"
#include "pages/PageKind.h"

namespace vellumora::app {

// What the sheet's logic asks of the main window: its pages in tab order, which one is active,
// and the few things only the window can do.
class SheetView {
 public:
  virtual ~SheetView() = default;

  virtual int PageCount() const = 0;
  virtual pages::MainPage& PageAt(int index) = 0;
  virtual pages::PageKind KindAt(int index) const = 0;
  virtual int ActiveIndex() const = 0;
  virtual void SetActiveIndex(int index) = 0;

  // Adds the news page after the project pages, or takes it away.
  virtual void SetNewsPageShown(bool show) = 0;
  virtual void ApplyAlwaysOnTop(bool on) = 0;
  // The active page repaints at once, its redraw flag set.
  virtual void RepaintActivePage() = 0;
};

}  // namespace vellumora::app
