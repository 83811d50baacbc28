/*
 * Tests the summary texts shown for a project's records, and the z-order popup. Describe turns a
 * trace record into a print-range summary. The Show*Summaries functions write each record's
 * summary into five TextStatic controls or, for common properties, into a caption and one summary
 * for the selected item. The popup fixture builds a ZorderPopup under two anchors and drives it by
 * sending mouse-release events straight to it. It checks which row a release picks, that picking
 * the row already selected emits nothing, and that the popup closes after a pick.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

#include "controls/ProjectSummaries.h"
#include "controls/TextStatic.h"
#include "controls/ZorderPopup.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/RecordSummaries.h"
#include "model/ZorderTexts.h"

namespace vellumora::controls {
namespace {

TEST(ProjectSummaries, PrintRangeOfSingleAndFormatProjects) {
  // Start row, column and place are stored from zero and shown counted from one. count_kind picks
  // the end part: 0 pages, 1 rows, 2 labels; any other kind prints no end part.
  struct Case {
    bool by_place;
    int32_t row, column, place, kind, pages, rows, labels;
    const char* text;
  };
  const Case cases[] = {
      {false, 0, 0, 0, 0, 2, 2, 10, "from=(row=1, col=1), to=(2 pages)"},
      {false, 3, 1, 0, 1, 1, 4, 10, "from=(row=4, col=2), to=(4 rows)"},
      {true, 0, 0, 4, 2, 1, 2, 12, "from=(label=5), to=(12 labels)"},
      {false, 0, 0, 0, 7, 1, 2, 10, "from=(row=1, col=1)"},  // unknown kind: no end part
      {true, 0, 0, 2147483647, 0, 1, 2, 10, "from=(label=2147483648), to=(1 pages)"},
  };
  for (const Case& c : cases) {
    model::TraceSF trace;
    trace.start_by_place = c.by_place ? 1 : 0;
    trace.start_row = c.row;
    trace.start_column = c.column;
    trace.start_place = c.place;
    trace.count_kind = c.kind;
    trace.page_count = c.pages;
    trace.row_count = c.rows;
    trace.label_count = c.labels;
    EXPECT_EQ(Describe(trace), c.text);
  }
}

TEST(ProjectSummaries, FiveSummariesAndTheSelectedCommonItem) {
  QWidget page;
  TextStatic place(&page), range(&page), zorder(&page), font(&page), align(&page);
  // The five controls are given in the order place, range, zorder, font, align, which the checks
  // below rely on.
  SummaryControls controls{&place, &range, &zorder, &font, &align};
  model::BaseSingle single;
  single.trace.page_count = 3;
  ShowSingleSummaries(single, controls);
  EXPECT_EQ(place.Text(), model::Describe(single.place));
  EXPECT_EQ(range.Text(), "from=(row=1, col=1), to=(3 pages)");
  // A single project's z-order summary is the fixed text "label text", not a Describe of a record.
  EXPECT_EQ(zorder.Text(), "label text");
  EXPECT_EQ(font.Text(), model::Describe(single.font));
  EXPECT_EQ(align.Text(), model::Describe(single.align));

  model::BaseMultiple multiple;
  ShowMultipleSummaries(multiple, controls);
  EXPECT_EQ(range.Text(), model::Describe(multiple.trace));

  QLabel caption(&page);
  TextStatic summary(&page);
  model::CommonProps common;
  // selected_item counts as the popup's rows do: 0 border, 1 background, 2 to 5 images, 6 to 9
  // marks. So 3 is "Image 2", shown from images[1], and 8 is "Mark 3", whose summary is the text
  // passed in.
  common.selected_item = 3;
  ShowSelectedCommonSummary(common, "mark text", &caption, &summary);
  EXPECT_EQ(caption.text(), "Image 2");
  EXPECT_EQ(summary.Text(), model::Describe(common.images[1]));
  common.selected_item = 8;
  ShowSelectedCommonSummary(common, "mark text", &caption, &summary);
  EXPECT_EQ(caption.text(), "Mark 3");
  EXPECT_EQ(summary.Text(), "mark text");
}

class ZorderPopupTest : public ::testing::Test {
 protected:
  // The page is 400 by 400 with a button and a label as the two anchors. The popup is created
  // hidden over common_, and the page is shown so mapping to global points works.
  void SetUp() override {
    page_.resize(400, 400);
    anchor1_ = new QPushButton("pick", &page_);
    anchor1_->setGeometry(20, 20, 80, 24);
    anchor2_ = new QLabel("summary", &page_);
    anchor2_->setGeometry(200, 20, 150, 24);
    popup_ = new ZorderPopup(&page_);
    popup_->Create(&page_, anchor1_, anchor2_, &common_);
    page_.show();
  }
  // A click released at a point of the popup.
  void ReleaseAt(QPoint at) {
    // The event carries both the popup-local and the global point, as a real release does. It is
    // sent straight to the popup, so no window-system routing is involved.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), popup_->mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(popup_, &release);
  }
  QPoint RowPoint(int row) const {
    // Middle of a row. Rows start below kTopLines and lie ItemHeight apart; x 20 falls in the
    // first column.
    return QPoint(20,
                  ZorderPopup::kTopLines + row * popup_->ItemHeight() + popup_->ItemHeight() / 2);
  }
  QWidget page_;
  QPushButton* anchor1_ = nullptr;
  QLabel* anchor2_ = nullptr;
  ZorderPopup* popup_ = nullptr;
  model::CommonProps common_;
};

TEST_F(ZorderPopupTest, IsBuiltHiddenAndDropsUnderTheAnchor) {
  EXPECT_TRUE(popup_->IsReady());
  EXPECT_FALSE(popup_->isVisible());
  EXPECT_EQ(popup_->ItemHeight(), popup_->fontMetrics().height() + 5);
  // The two column widths add up to the popup's width of 184, checked in the next test.
  EXPECT_EQ(popup_->FirstColumnWidth(), 84);
  EXPECT_EQ(popup_->SecondColumnWidth(), 100);
  popup_->Show();
  EXPECT_TRUE(popup_->isVisible());
  // The popup sits 4 pixels left of the first anchor (20 to 16) and just below it (20 + 24 = 44).
  // It is ten rows tall plus 4, and it holds the mouse grab while shown.
  EXPECT_EQ(popup_->geometry(), QRect(16, 44, 184, 10 * popup_->ItemHeight() + 4));
  EXPECT_EQ(QWidget::mouseGrabber(), popup_);
}

TEST_F(ZorderPopupTest, PicksANewRowOnlyAndAlwaysCloses) {
  QSignalSpy picked(popup_, &ZorderPopup::Picked);
  popup_->Show();
  ReleaseAt(RowPoint(3));
  // A pick writes the row into common_.selected_item, emits Picked once, hides the popup and gives
  // up the mouse grab.
  EXPECT_EQ(common_.selected_item, 3);
  EXPECT_EQ(picked.count(), 1);
  EXPECT_FALSE(popup_->isVisible());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

  popup_->Show();
  ReleaseAt(RowPoint(3));  // the row already selected
  EXPECT_EQ(picked.count(), 1);
  EXPECT_FALSE(popup_->isVisible());

  popup_->Show();
  // Releases above the rows or left of the popup change nothing and emit nothing.
  ReleaseAt(QPoint(20, 1));                 // on the lines above the rows
  ReleaseAt(QPoint(-30, RowPoint(5).y()));  // outside the list
  EXPECT_EQ(common_.selected_item, 3);
  EXPECT_EQ(picked.count(), 1);

  popup_->Show();
  ReleaseAt(RowPoint(9));
  EXPECT_EQ(common_.selected_item, 9);
  EXPECT_EQ(picked.count(), 2);
}

TEST_F(ZorderPopupTest, RowsShowCaptionsSummariesAndTheSelection) {
  const char* captions[] = {"Border",  "Bkgnd",  "Image 1", "Image 2", "Image 3",
                            "Image 4", "Mark 1", "Mark 2",  "Mark 3",  "Mark 4"};
  for (int row = 0; row < ZorderPopup::kItemCount; ++row) {
    EXPECT_EQ(ZorderPopup::RowCaption(row), captions[row]);
  }
  // With rows 20 high, row 0 begins at y 3. A y above that, or one past the ten rows (3 + 200),
  // maps to -1.
  EXPECT_EQ(ZorderPopup::RowAt(2, 20), -1);
  EXPECT_EQ(ZorderPopup::RowAt(3, 20), 0);
  EXPECT_EQ(ZorderPopup::RowAt(3 + 10 * 20, 20), -1);
  EXPECT_EQ(popup_->RowSummary(0), model::Describe(common_.border));
  EXPECT_EQ(popup_->RowSummary(1), model::Describe(common_.bkgnd));
  EXPECT_EQ(popup_->RowSummary(4), model::Describe(common_.images[2]));
  // Row 7 is a mark that is not used, so it shows this fixed sentence instead of a record summary.
  EXPECT_EQ(popup_->RowSummary(7), "the mark is not used");

  common_.selected_item = 2;
  popup_->Show();
  QImage shown = popup_->grab().toImage();
  // The selected row is filled with the face colour, the others with the cell colour; probe
  // near the right edge of each caption cell, clear of the text.
  int x = popup_->FirstColumnWidth() - 4;
  EXPECT_EQ(shown.pixel(x, RowPoint(2).y()) & 0xFFFFFF, 0xDCDCDCu);
  EXPECT_EQ(shown.pixel(x, RowPoint(5).y()) & 0xFFFFFF, 0xF0F0F0u);
  // x 0 lies on the popup's outline, which is drawn black.
  EXPECT_EQ(shown.pixel(0, RowPoint(5).y()) & 0xFFFFFF, 0u);  // the outline
}

}  // namespace
}  // namespace vellumora::controls
