/*
 * Runs the Single page's real window over the scripted services of SinglePageTest, so tests can
 * click its controls and still reach the page logic the window owns. `Editor` finds the label text
 * editor by its control id.
 */
#pragma once

// The Single page's real window over the scripted services of SinglePageTest.

#include "PageFixture.h"
#include "controls/ControlId.h"
#include "controls/LabelRichEdit.h"
#include "pages/single/SheetMainPgSingle.h"

namespace vellumora::pages::testing {

class SingleWindowTest : public SinglePageTest {
 protected:
  SingleWindowTest() : window_(services_) {
    window_.resize(window_.sizeHint());
    window_.show();
  }

  SingleProjectPage& Logic() { return window_.Logic(); }
  controls::LabelRichEdit* Editor() {
    return controls::FindControl<controls::LabelRichEdit>(&window_,
                                                          SheetMainPgSingle::kIdLabelText);
  }

  SheetMainPgSingle window_;
};

}  // namespace vellumora::pages::testing
