// The Single page's place, trace, align and z-order buttons with the real editors: OK reaches
// the record and the summary, marks the project modified and repaints the live preview; an
// editor that ends as cancelled leaves all three alone.

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "PageFixture.h"
#include "controls/ControlId.h"
#include "controls/ProjectSummaries.h"
#include "controls/TextStatic.h"
#include "editors/align/DlgEditAlign.h"
#include "editors/place/DlgEditPlace.h"
#include "editors/trace/DlgTrace.h"
#include "editors/trace/DlgTraceMultiple.h"
#include "editors/trace/TraceStartBox.h"
#include "editors/zorder/DlgEditZorder.h"
#include "model/RecordSummaries.h"
#include "model/ZorderTexts.h"
#include "pages/QtPropertyEditors.h"
#include "pages/single/SheetMainPgSingle.h"
#include "render/printers/PrinterList.h"
#include "support/ModalDriver.h"

namespace vellumora::pages::testing {
namespace {

using controls::FindControl;
using vellumora::testing::ModalDriver;
using Window = SheetMainPgSingle;

// Clicks with the left mouse button on the control that has this id inside the dialog.
void Press(QWidget* dialog, int id) { QTest::mouseClick(FindControl(dialog, id), Qt::LeftButton); }

// Sets the text directly, with no key events, so only the final value reaches the dialog.
void Type(QWidget* dialog, int id, const char* text) {
  FindControl<QLineEdit>(dialog, id)->setText(text);
}

class BasicEditorsOnThePage : public SinglePageTest {
 protected:
  BasicEditorsOnThePage() {
    // Real Qt editors replace the answering ones of SinglePageTest. Their message boxes still go
    // to the scripted service, so an unexpected message fails at teardown.
    editors::EditorServices editor_services;
    editor_services.dialogs = {&messages_, nullptr, nullptr};
    // The unit converter is only counted, not opened; the Place test expects exactly one press.
    editor_services.show_unit_exchange = [this] { ++converters_; };
    real_editors_ = std::make_unique<QtPropertyEditors>(nullptr, editor_services);
    // Set before the window is built, so the window's buttons open the real editors.
    services_.editors = real_editors_.get();
    // A4 without unprintable edges: the template's labels make sheets of 3 columns and 10 rows.
    settings::PrinterSettings& paper = printers_.Settings();
    paper.use_custom_paper = 0;
    paper.paper_selection = 2;
    paper.edge_left = paper.edge_top = paper.edge_right = paper.edge_bottom = 0;
    // The printer settings must be in place before the window is built, because the trace editor
    // uses the sheet of the current paper.
    services_.printers = &printers_;
    window_ = std::make_unique<Window>(services_);
    window_->resize(window_->sizeHint());
    window_->show();
    // Waits until the window is painted, so grabbing the preview gives real pixels to compare.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // The New command asks for its file through the scripted dialog, so the answer is queued
    // before the command runs.
    files_.ExpectChoose(controls::FileDialogKind::kNewProject, File("p.vqs"));
    std::string given;
    EXPECT_EQ(Logic().DoProjectCommand(kCmdNew, given), kStatusNewDone);
    // The text is put into both the editor and the record. Clearing the modified flag afterwards
    // lets every test start checking `IsModified` from 0.
    window_->SetEditorText("Parcel\nlabel");
    Logic().Project().text = "Parcel\nlabel";
    Logic().SetModifiedFlag(false);
  }

  SingleProjectPage& Logic() { return window_->Logic(); }
  model::BaseSingle& Project() { return Logic().Project(); }
  std::string Summary(int id) {
    return FindControl<controls::TextStatic>(window_.get(), id)->Text();
  }
  // Grabs the preview control as an image; comparing two grabs shows whether an edit repainted it.
  QImage Preview() { return FindControl(window_.get(), Window::kIdPreview)->grab().toImage(); }
  // Presses the page's button; the editor that opens is handled by act.
  template <typename Dialog>
  void Edit(int button, std::function<void(QWidget*)> act) {
    bool right_kind = false;
    // The driver handles the modal dialog that the click opens. `right_kind` records whether it
    // was of the expected class before `act` runs.
    ModalDriver driver([&](QWidget* modal) {
      right_kind = qobject_cast<Dialog*>(modal) != nullptr;
      act(modal);
    });
    QTest::mouseClick(FindControl(window_.get(), button), Qt::LeftButton);
    // Fails when the click opened no modal dialog at all.
    EXPECT_TRUE(driver.Appeared());
    EXPECT_TRUE(right_kind);
  }

  int converters_ = 0;
  render::PrinterList printers_{std::vector<render::InstalledPrinter>{}};
  std::unique_ptr<QtPropertyEditors> real_editors_;
  std::unique_ptr<Window> window_;
};

TEST_F(BasicEditorsOnThePage, Place) {
  const QImage before = Preview();
  Edit<editors::DlgEditPlace>(Window::kIdPlaceButton, [](QWidget* modal) {
    // Opens the unit converter once before typing; `converters_` must be 1 afterwards.
    Press(modal, editors::DlgEditPlace::kUnitExchangeId);
    Type(modal, editors::DlgEditPlace::kLabelWidthId, "30");
    Press(modal, controls::kOkButtonId);
  });
  EXPECT_EQ(converters_, 1);
  EXPECT_EQ(Project().place.label_width, 30.0);
  EXPECT_EQ(Summary(Window::kIdPlaceSummary), model::Describe(Project().place));
  // Only the width was typed, so the height keeps the template's 25.40.
  EXPECT_NE(Summary(Window::kIdPlaceSummary).find("size=(30.00 x 25.40)"), std::string::npos);
  EXPECT_EQ(Logic().IsModified(), 1);
  EXPECT_NE(Preview(), before);

  // OK without a change still counts; Cancel does not.
  Logic().SetModifiedFlag(false);
  // Pressing OK with nothing changed still marks the project modified.
  Edit<editors::DlgEditPlace>(Window::kIdPlaceButton,
                              [](QWidget* modal) { Press(modal, controls::kOkButtonId); });
  EXPECT_EQ(Logic().IsModified(), 1);
  Logic().SetModifiedFlag(false);
  // The width typed before Cancel must not reach the record.
  Edit<editors::DlgEditPlace>(Window::kIdPlaceButton, [](QWidget* modal) {
    Type(modal, editors::DlgEditPlace::kLabelWidthId, "44");
    Press(modal, controls::kCancelButtonId);
  });
  EXPECT_EQ(Project().place.label_width, 30.0);
  EXPECT_EQ(Logic().IsModified(), 0);
}

TEST_F(BasicEditorsOnThePage, Trace) {
  Edit<editors::DlgTrace>(Window::kIdTraceButton, [](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Trace properties of Single project");
    // Counting by rows replaces the page count of a new project.
    FindControl<QRadioButton>(modal, editors::DlgTrace::kRowsId)->click();
    Type(modal, editors::DlgTrace::kRowCountId, "5");
    Press(modal, controls::kOkButtonId);
  });
  EXPECT_EQ(Project().trace.count_kind, model::TraceSF::kByRows);
  EXPECT_EQ(Project().trace.row_count, 5);
  EXPECT_EQ(Summary(Window::kIdTraceSummary), "from=(row=1, col=1), to=(5 rows)");
  EXPECT_EQ(Summary(Window::kIdTraceSummary), controls::Describe(Project().trace));
  EXPECT_EQ(Logic().IsModified(), 1);
}

// The trace editor knows the sheet of the project's place on the current paper: a start below
// its last row is refused, and a taller label since makes fewer rows.
TEST_F(BasicEditorsOnThePage, TraceRefusesAStartOffTheCurrentSheet) {
  const std::string please = ".\nPlease choose a start on the sheet.";
  Edit<editors::DlgTrace>(Window::kIdTraceButton, [&](QWidget* modal) {
    // Rows are entered from 1; 11 is one past the 10 rows of the A4 sheet set up in the
    // constructor. The message is queued before OK, and the dialog must stay open after refusing.
    Type(modal, editors::TraceStartBox::kRowId, "11");
    messages_.Expect("The print range starts at row 11, but a sheet holds only 10 rows of labels" +
                     please);
    Press(modal, controls::kOkButtonId);
    EXPECT_TRUE(modal->isVisible());
    Type(modal, editors::TraceStartBox::kRowId, "10");
    Press(modal, controls::kOkButtonId);
  });
  // The start row is stored counted from 0, so row 10 becomes 9.
  EXPECT_EQ(Project().trace.start_row, 9);
  EXPECT_EQ(Logic().IsModified(), 1);

  Logic().SetModifiedFlag(false);
  // Changed behind the editor's back; the next trace dialog must judge the stored start against
  // the new sheet.
  Project().place.label_height = 50.8;  // 5 rows
  Edit<editors::DlgTrace>(Window::kIdTraceButton, [&](QWidget* modal) {
    // Row 10 was valid before, but now OK alone is refused with no field touched. Cancel then
    // leaves both the start row and the modified flag alone.
    messages_.Expect("The print range starts at row 10, but a sheet holds only 5 rows of labels" +
                     please);
    Press(modal, controls::kOkButtonId);
    EXPECT_TRUE(modal->isVisible());
    Press(modal, controls::kCancelButtonId);
  });
  EXPECT_EQ(Project().trace.start_row, 9);
  EXPECT_EQ(Logic().IsModified(), 0);
}

TEST_F(BasicEditorsOnThePage, Align) {
  const QImage before = Preview();
  // Kept so the first edit can be shown to leave the record unchanged.
  const model::Align stored = Project().align;
  // Apply without a change ends as cancelled: nothing becomes modified.
  Edit<editors::DlgEditAlign>(Window::kIdAlignButton, [](QWidget* modal) {
    // The Single page's editor offers five horizontal modes. The same editor opened with false
    // offers two, as the last test checks.
    EXPECT_EQ(FindControl<QComboBox>(modal, editors::DlgEditAlign::kHorizontalId)->count(), 5);
    Press(modal, editors::DlgEditAlign::kApplyId);
  });
  EXPECT_EQ(Logic().IsModified(), 0);
  EXPECT_EQ(Project().align, stored);

  Edit<editors::DlgEditAlign>(Window::kIdAlignButton, [](QWidget* modal) {
    FindControl<QComboBox>(modal, editors::DlgEditAlign::kHorizontalId)
        ->setCurrentIndex(model::Align::kRight);
    FindControl<QComboBox>(modal, editors::DlgEditAlign::kVerticalId)
        ->setCurrentIndex(model::Align::kTop);
    Press(modal, editors::DlgEditAlign::kApplyId);
  });
  EXPECT_EQ(Project().align.horizontal, model::Align::kRight);
  EXPECT_EQ(Project().align.vertical, model::Align::kTop);
  EXPECT_EQ(Summary(Window::kIdAlignSummary), model::Describe(Project().align));
  EXPECT_EQ(Logic().IsModified(), 1);
  EXPECT_NE(Preview(), before);
}

TEST_F(BasicEditorsOnThePage, Zorder) {
  Project().common.border.used = 1;
  window_->ShowSummaries(Project());
  // The border over the label text: it is drawn last.
  Edit<editors::DlgEditZorder>(Window::kIdZorderButton, [](QWidget* modal) {
    // The border sits in row 8 of the list; Down moves it below the label text, so it is drawn
    // after it.
    auto* list = FindControl<QTableWidget>(modal, editors::DlgEditZorder::kListId);
    EXPECT_EQ(list->item(8, 0)->text(), "border");
    EXPECT_EQ(list->item(8, 2)->text(), "used");
    list->selectRow(8);
    Press(modal, editors::DlgEditZorder::kDownId);
    Press(modal, controls::kOkButtonId);
  });
  // The border and the label text swap places: the border goes from 8 to 9, and the text from 9 to
  // 8.
  EXPECT_EQ(Project().zorder.positions[model::Zorder::kItemBorder], 9);
  EXPECT_EQ(Project().zorder.positions[model::Zorder::kItemText], 8);
  EXPECT_EQ(Summary(Window::kIdZorderSummary), model::DescribeZorder(Project()));
  EXPECT_NE(Summary(Window::kIdZorderSummary).find("label text, border"), std::string::npos);
  EXPECT_EQ(Logic().IsModified(), 1);

  Logic().SetModifiedFlag(false);
  // Unlike the place editor, OK without a change here leaves the project unmodified.
  Edit<editors::DlgEditZorder>(Window::kIdZorderButton,
                               [](QWidget* modal) { Press(modal, controls::kOkButtonId); });
  EXPECT_EQ(Logic().IsModified(), 0);
}

// What the Multiple and Format pages open through the same editors.
TEST_F(BasicEditorsOnThePage, EditorsOfTheOtherProjectKinds) {
  std::string caption;
  int horizontal_modes = 0;
  model::TraceSF format_trace;
  {
    // Each driver lives in its own block, so it is gone before the next dialog's driver is made.
    ModalDriver driver([&](QWidget* modal) {
      caption = modal->windowTitle().toStdString();
      Press(modal, controls::kCancelButtonId);
    });
    // Cancel makes the Format trace editor return false.
    EXPECT_FALSE(real_editors_->EditFormatTrace(format_trace, {}));
    EXPECT_TRUE(driver.Appeared());
  }
  EXPECT_EQ(caption, "Trace properties of Format project");

  model::Align align;
  {
    ModalDriver driver([&](QWidget* modal) {
      horizontal_modes =
          FindControl<QComboBox>(modal, editors::DlgEditAlign::kHorizontalId)->count();
      FindControl<QComboBox>(modal, editors::DlgEditAlign::kHorizontalId)->setCurrentIndex(0);
      Press(modal, editors::DlgEditAlign::kApplyId);
    });
    EXPECT_TRUE(real_editors_->EditAlign(align, false));
    EXPECT_TRUE(driver.Appeared());
  }
  EXPECT_EQ(horizontal_modes, 2);
  EXPECT_EQ(align.horizontal, model::Align::kLeft);

  model::TraceM trace;
  {
    ModalDriver driver([&](QWidget* modal) {
      caption = modal->windowTitle().toStdString();
      // The column is entered from 1 and stored from 0, so 3 becomes 2; the last record 8 is
      // stored as typed.
      Type(modal, editors::TraceStartBox::kColumnId, "3");
      Type(modal, editors::DlgTraceMultiple::kToId, "8");
      Press(modal, controls::kOkButtonId);
    });
    EXPECT_TRUE(real_editors_->EditTraceMultiple(trace, {}));
    EXPECT_TRUE(driver.Appeared());
  }
  EXPECT_EQ(caption, "Trace properties of multiple project");
  EXPECT_EQ(trace.start_column, 2);
  EXPECT_EQ(trace.last_record, 8);
}

}  // namespace
}  // namespace vellumora::pages::testing
