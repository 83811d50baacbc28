// The place, trace, align and z-order editors' rules without their windows: what the controls
// show, what OK writes, refuses or counts as no change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/align/AlignEditor.h"
#include "editors/place/PlaceEditor.h"
#include "editors/trace/TraceEditor.h"
#include "editors/trace/TraceMultipleEditor.h"
#include "editors/zorder/ZorderEditor.h"
#include "model/LabelGeometry.h"
#include "support/ScopedLocale.h"

namespace vellumora::editors {
namespace {

using Ending = EditEnding;

// The scoped comma locale shows that Form writes its two-decimal texts with "." even where the
// locale's decimal mark is a comma.
TEST(PlaceEditor, ShowsTwoDecimalsAndKeepsUntouchedDigits) {
  vellumora::testing::ScopedDecimalCommaLocale comma;
  model::Place place;
  place.label_width = 66.666;
  PlaceEditor editor(place);
  PlaceForm form = editor.Form();
  // The six texts map to fields by index: 0 is margin_x, 2 the label width, 3 the label height, 4
  // gap_x and 5 gap_y; 66.666 is rounded to "66.67" only for display.
  EXPECT_EQ(form, (PlaceForm{"4.76", "12.70", "66.67", "25.40", "3.17", "0.00"}));
  // OK without a change still ends with OK, and the width keeps every digit it had.
  const model::Place before = place;
  std::string refusal;
  // Every text equals what Form showed, so no field is rewritten; "66.67" does not replace the
  // stored 66.666.
  EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kWritten);
  EXPECT_EQ(place, before);

  // A margin that parses, a gap that does not, and a negative gap: only the label size is checked,
  // so all three are accepted.
  form[0] = "5.5";
  form[4] = "not a number";
  form[5] = "-1";
  EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kWritten);
  EXPECT_EQ(place.margin_x, 5.5);
  // Text that does not parse as a number is written as 0.
  EXPECT_EQ(place.gap_x, 0.0);
  EXPECT_EQ(place.gap_y, -1.0);  // checked when the sheet is laid out, as before
  // The width text was left as shown, so its exact stored digits survive even though other fields
  // in the same OK changed.
  EXPECT_EQ(place.label_width, 66.666);
}

TEST(PlaceEditor, RefusesALabelWithoutSize) {
  // Zero, negative, empty and non-numeric widths all parse to a value that is not above 0, and
  // each is refused with the same message.
  for (const char* width : {"0", "-3", "", "abc"}) {
    SCOPED_TRACE(width);
    model::Place place;
    const model::Place before = place;
    PlaceEditor editor(place);
    PlaceForm form = editor.Form();
    form[0] = "9";
    form[2] = width;
    std::string refusal;
    EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kStayOpen);
    EXPECT_EQ(refusal, model::kLabelSizeNotPositive);
    EXPECT_EQ(place, before);  // nothing written, not even the valid margin
  }
  model::Place place;
  PlaceEditor editor(place);
  PlaceForm form = editor.Form();
  // Any positive height is enough, however small; index 3 is the height.
  form[3] = "0.01";
  std::string refusal;
  EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kWritten);
  EXPECT_EQ(place.label_height, 0.01);
}

// Stored starts are zero-based and shown one-based: row 2 shows "3", column 0 shows "1", place 7
// shows "8".
TEST(TraceEditor, ShowsTheRangeOneBased) {
  model::TraceSF trace;
  trace.start_by_place = 1;
  trace.start_row = 2;
  trace.start_column = 0;
  trace.start_place = 7;
  trace.count_kind = model::TraceSF::kByRows;
  // The bool chooses the caption's project kind: true gives "Single", false gives "Format".
  EXPECT_EQ(TraceEditor(trace, true).Caption(), "Trace properties of Single project");
  EXPECT_EQ(TraceEditor(trace, false).Caption(), "Trace properties of Format project");
  const TraceForm form = TraceEditor(trace, true).Form();
  EXPECT_EQ(form.start, (TraceStartForm{true, "3", "1", "8"}));
  // kByRows shows as index 1 of the count kinds: 0 pages, 1 rows, 2 places, in the order
  // CountCaption uses.
  EXPECT_EQ(form.count_kind, 1);
  EXPECT_EQ(form.counts, (std::array<std::string, 3>{"1", "2", "10"}));
  EXPECT_STREQ(TraceEditor::CountCaption(0), "page count");
  EXPECT_STREQ(TraceEditor::CountCaption(1), "row count");
  EXPECT_STREQ(TraceEditor::CountCaption(2), "place count");
  // Starting by place disables the row and column boxes and enables the place box; starting by row
  // and column does the reverse.
  EXPECT_EQ(TraceStartEnableRules(false).row_column, true);
  EXPECT_EQ(TraceStartEnableRules(false).place, false);
  EXPECT_EQ(TraceStartEnableRules(true).row_column, false);
  EXPECT_EQ(TraceStartEnableRules(true).place, true);
}

TEST(TraceEditor, OkTable) {
  // An overflowing count such as 99999999999 gets this same message, so out-of-range text counts
  // as too large rather than wrapping or becoming 0.
  const std::string too_many_pages =
      "The page count must not be greater than 100000:\nat most that many labels can be "
      "previewed or printed at once.";
  struct Case {
    TraceStartForm start;
    int32_t kind;
    std::array<std::string, 3> counts;
    // An empty refusal means the case is written.
    std::string refusal;  // empty: written
  };
  // Every start field must be between 1 and 100000 whether or not it is used; only the chosen
  // kind's count must be at least 1, and a page count may not exceed 100000.
  const Case cases[] = {
      {{false, "1", "1", "1"}, 0, {"1", "2", "10"}, ""},
      {{false, "0", "1", "1"}, 0, {"1", "2", "10"}, kStartNotPositive},
      {{false, "1", "-4", "1"}, 0, {"1", "2", "10"}, kStartNotPositive},
      // The place counts even while it is not used, as does a row while starting by place.
      {{false, "1", "1", "0"}, 0, {"1", "2", "10"}, kStartNotPositive},
      {{true, "x", "1", "5"}, 0, {"1", "2", "10"}, kStartNotPositive},
      {{false, "100000", "1", "1"}, 0, {"1", "2", "10"}, ""},
      {{false, "100001", "1", "1"},
       0,
       {"1", "2", "10"},
       "'from' row,col and place must not be greater than 100000"},
      {{false, "1", "1", "1"},
       0,
       {"0", "2", "10"},
       "The page count must be at least 1,\nor nothing would be printed."},
      {{false, "1", "1", "1"},
       1,
       {"1", "-2", "10"},
       "The row count must be at least 1,\nor nothing would be printed."},
      {{false, "1", "1", "1"},
       2,
       {"1", "2", ""},
       "The place count must be at least 1,\nor nothing would be printed."},
      {{false, "1", "1", "1"}, 0, {"100001", "2", "10"}, too_many_pages},
      {{false, "1", "1", "1"}, 0, {"99999999999", "2", "10"}, too_many_pages},
      // Only the checked kind's count is checked; the others are kept as typed.
      {{false, "1", "1", "1"}, 2, {"0", "-5", "100000"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.row + " " + c.start.place + " " + c.counts[c.kind]);
    model::TraceSF trace;
    // The non-default row makes a partial write visible: any refused case that wrote a start row
    // would no longer equal before.
    trace.start_row = 4;
    const model::TraceSF before = trace;
    TraceEditor editor(trace, true);
    std::string refusal;
    // The form is built from the case: the start, the chosen count kind and all three count texts.
    const Ending ending = editor.Confirm({c.start, c.kind, c.counts}, &refusal);
    EXPECT_EQ(refusal, c.refusal);
    // A refusal leaves the dialog open and writes no field at all.
    if (!c.refusal.empty()) {
      EXPECT_EQ(ending, Ending::kStayOpen);
      EXPECT_EQ(trace, before);
    } else {
      EXPECT_EQ(ending, Ending::kWritten);
    }
  }
}

// Against a sheet of 2 columns and 8 rows: a start beyond them would print whole blank sheets
// before the first label, and is refused by both editors; the number of the way not taken is
// not checked.
TEST(TraceEditor, StartOnTheSheet) {
  // A 2 by 8 sheet holds 16 places, so row 8, column 2 and place 16 are the last starts accepted.
  const render::SheetGrid sheet{2, 8};
  // Every sheet refusal ends with this sentence; only the opening wording differs, as "label"
  // against "place" for a start by place.
  const std::string please = ".\nPlease choose a start on the sheet.";
  struct Case {
    TraceStartForm start;
    std::string single_refusal;  // empty: written
    std::string multiple_refusal;
  };
  // Only the chosen way is checked against the sheet: row 500 passes when starting by place, and
  // place 500 passes when starting by row.
  const std::vector<Case> cases = {
      {{false, "8", "2", "1"}, "", ""},
      {{true, "1", "1", "16"}, "", ""},
      {{false, "500", "1", "1"},
       "The print range starts at row 500, but a sheet holds only 8 rows of labels" + please,
       "The print range starts at row 500, but a sheet holds only 8 rows of labels" + please},
      {{false, "9", "1", "1"},
       "The print range starts at row 9, but a sheet holds only 8 rows of labels" + please,
       "The print range starts at row 9, but a sheet holds only 8 rows of labels" + please},
      {{false, "1", "3", "1"},
       "The print range starts at column 3, but a sheet holds only 2 columns of labels" + please,
       "The print range starts at column 3, but a sheet holds only 2 columns of labels" + please},
      {{true, "1", "1", "17"},
       "The print range starts at label 17, but a sheet holds only 16 labels" + please,
       "The print range starts at place 17, but a sheet holds only 16 places" + please},
      {{true, "500", "9", "3"}, "", ""},
      {{false, "1", "1", "500"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.row + " " + c.start.column + " " + c.start.place);
    model::TraceSF trace;
    TraceEditor editor(trace, true, sheet);
    std::string refusal;
    // Count kind 0 with the default counts keeps the count checks out of the way, so only the
    // start decides.
    const Ending ending = editor.Confirm({c.start, 0, {"1", "2", "10"}}, &refusal);
    EXPECT_EQ(refusal, c.single_refusal);
    EXPECT_EQ(ending, c.single_refusal.empty() ? Ending::kWritten : Ending::kStayOpen);
    if (!c.single_refusal.empty()) {
      EXPECT_EQ(trace, model::TraceSF());
    }

    model::TraceM multiple;
    TraceMultipleEditor multiple_editor(multiple, sheet);
    // The multiple editor gets the same start with the default from "1" and to "-1" texts.
    const Ending multiple_ending = multiple_editor.Confirm({c.start, "1", "-1"}, &refusal);
    EXPECT_EQ(refusal, c.multiple_refusal);
    EXPECT_EQ(multiple_ending, c.multiple_refusal.empty() ? Ending::kWritten : Ending::kStayOpen);
    if (!c.multiple_refusal.empty()) {
      EXPECT_EQ(multiple, model::TraceM());
    }
  }
  // Without a sheet (no paper known, or no label fits) the start is not checked against one.
  model::TraceSF trace;
  std::string refusal;
  EXPECT_EQ(
      TraceEditor(trace, true).Confirm({{false, "500", "1", "1"}, 0, {"1", "2", "10"}}, &refusal),
      Ending::kWritten);
  // Row "500" is stored zero-based as 499.
  EXPECT_EQ(trace.start_row, 499);
}

TEST(TraceEditor, WritesEveryFieldWhateverTheKind) {
  model::TraceSF trace;
  TraceEditor editor(trace, false);
  std::string refusal;
  // Starting by place with the row-count kind still writes the row and column, and writes the page
  // count "0" because only the chosen kind's count is checked.
  ASSERT_EQ(editor.Confirm({{true, "1", "3", "12"}, 1, {"0", "4", "77"}}, &refusal),
            Ending::kWritten);
  EXPECT_EQ(trace.start_by_place, 1);
  // Row "1" and column "3" become 0 and 2, place "12" becomes 11: each start loses one when
  // stored.
  EXPECT_EQ(trace.start_row, 0);
  EXPECT_EQ(trace.start_column, 2);
  EXPECT_EQ(trace.start_place, 11);
  EXPECT_EQ(trace.count_kind, model::TraceSF::kByRows);
  EXPECT_EQ(trace.page_count, 0);
  EXPECT_EQ(trace.row_count, 4);
  EXPECT_EQ(trace.label_count, 77);
  // OK without a change still ends with OK.
  const model::TraceSF before = trace;
  // Form rebuilds the texts from what was just written, so confirming them changes nothing.
  EXPECT_EQ(editor.Confirm(editor.Form(), &refusal), Ending::kWritten);
  EXPECT_EQ(trace, before);
}

TEST(TraceMultipleEditor, RecordsFromAndTo) {
  model::TraceM trace;
  TraceMultipleEditor editor(trace);
  TraceMultipleForm form = editor.Form();
  // The defaults show as from "1" and to "-1".
  EXPECT_EQ(form.from, "1");
  EXPECT_EQ(form.to, "-1");
  std::string refusal;
  const model::TraceM before = trace;
  EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kWritten);
  EXPECT_EQ(trace, before);  // the default -1 survives

  struct Case {
    const char* from;
    const char* to;
    int32_t first;
    int32_t last;
  };
  // From is stored one lower but never below 0, so "0" and "-2147483648" both give 0 and "3" gives
  // 2; to is stored as typed, and "abc" gives 0; 99999999999 is clamped to the int32 range, giving
  // 2147483646 for from and 2147483647 for to.
  const Case cases[] = {{"0", "5", 0, 5},
                        {"-2147483648", "0", 0, 0},
                        {"3", "abc", 2, 0},
                        {"99999999999", "99999999999", 2147483646, 2147483647}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    form.from = c.from;
    form.to = c.to;
    EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kWritten);
    EXPECT_EQ(trace.first_record, c.first);
    EXPECT_EQ(trace.last_record, c.last);
  }

  // The multiple editor checks the start like the single one: place "0" is refused and the new
  // from "7" is not written either.
  form.start = {true, "1", "1", "0"};
  form.from = "7";
  const model::TraceM kept = trace;
  EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kStayOpen);
  EXPECT_EQ(refusal, kStartNotPositive);
  EXPECT_EQ(trace, kept);
  form.start.place = "4";
  EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kWritten);
  EXPECT_EQ(trace.start_by_place, 1);
  EXPECT_EQ(trace.start_place, 3);
  // After the place is fixed, place 4 is stored as 3 and from 7 as 6 in one OK.
  EXPECT_EQ(trace.first_record, 6);
}

TEST(AlignEditor, ListsAndEnableTable) {
  model::Align align;
  // Outside format the horizontal list has five modes; in a format it offers only left and
  // center-left.
  EXPECT_EQ(AlignEditor(align, false).HorizontalNames().size(), 5u);
  EXPECT_EQ(AlignEditor(align, true).HorizontalNames(),
            (std::vector<std::string>{"left", "center-left"}));
  EXPECT_EQ(AlignEditor(align, true).VerticalNames(),
            (std::vector<std::string>{"top", "middle", "bottom"}));
  AlignEditor editor(align, false);
  struct Case {
    int32_t horizontal;
    int32_t vertical;
    AlignEnabling expected;
  };
  // Indices 0 and 4 enable both controls, 1 and 3 neither, and 2 only the second field of
  // AlignEnabling.
  const Case cases[] = {{0, 0, {true, true}},
                        {1, 1, {false, false}},
                        {2, 2, {false, true}},
                        {3, 1, {false, false}},
                        {4, 0, {true, true}}};
  for (const Case& c : cases) {
    AlignForm form = editor.Form();
    form.horizontal_index = c.horizontal;
    form.vertical_index = c.vertical;
    // Marking both lists as picked makes the enabling follow the chosen indices rather than the
    // stored modes.
    form.horizontal_picked = form.vertical_picked = true;
    EXPECT_EQ(editor.Enabling(form), c.expected) << c.horizontal << " " << c.vertical;
  }
}

TEST(AlignEditor, UnchangedIsCancelledChangedIsWritten) {
  vellumora::testing::ScopedDecimalCommaLocale comma;
  model::Align align;
  align.horizontal = model::Align::kRight;
  align.horizontal_margin = 1.005;  // shown as "1.00" or "1.01": either way not a change
  align.line_gap = 0.5;
  align.reserved[0] = 9;
  AlignEditor editor(align, false);
  AlignForm form = editor.Form();
  // kRight shows at index 4 of the five-item list, and the default vertical mode at index 1.
  EXPECT_EQ(form.horizontal_index, 4);
  EXPECT_EQ(form.vertical_index, 1);
  EXPECT_EQ(form.line_gap, "0.50");
  const model::Align before = align;
  // When every control still shows what Form gave, OK ends as kCancelled and nothing is written.
  EXPECT_EQ(editor.Confirm(form), Ending::kCancelled);
  EXPECT_EQ(align, before);

  form.vertical_index = 2;
  form.vertical_picked = true;
  form.vertical_margin = "2,5";  // the decimal point is "." whatever the locale
  // "2,5" is read up to the comma, giving 2.0; the vertical mode is written because it was picked.
  EXPECT_EQ(editor.Confirm(form), Ending::kWritten);
  EXPECT_EQ(align.vertical, model::Align::kBottom);
  EXPECT_EQ(align.vertical_margin, 2.0);
  // The horizontal margin text was untouched, so the stored 1.005 stays even though the record is
  // rewritten.
  EXPECT_EQ(align.horizontal_margin, 1.005);
  EXPECT_EQ(align.reserved[0], 0);  // a fresh record is written
}

TEST(AlignEditor, AModeTheListLacksIsKeptUntilPicked) {
  struct Case {
    bool format;
    uint8_t horizontal;
    uint8_t vertical;
  };
  // In a format, center and right are missing from the two-item list; outside one, 9 and 200 match
  // no item.
  const Case cases[] = {{true, model::Align::kCenter, model::Align::kTop},
                        {true, model::Align::kRight, model::Align::kBottom},
                        {false, 9, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.horizontal});
    model::Align align;
    align.horizontal = c.horizontal;
    align.vertical = c.vertical;
    AlignEditor editor(align, c.format);
    AlignForm form = editor.Form();
    // A stored mode the list cannot show is displayed as item 0 without being treated as picked.
    EXPECT_EQ(form.horizontal_index, 0);  // a valid item shows
    // The enabling follows the stored mode, not the item shown in its place.
    EXPECT_EQ(editor.Enabling(form).horizontal_margin, c.horizontal == model::Align::kRight);
    // Unpicked lists count as no change, so both stored modes survive a Confirm.
    EXPECT_EQ(editor.Confirm(form), Ending::kCancelled);
    EXPECT_EQ(align.horizontal, c.horizontal);
    EXPECT_EQ(align.vertical, c.vertical);
    form.horizontal_picked = true;  // "left" chosen by the user
    EXPECT_EQ(editor.Confirm(form), Ending::kWritten);
    EXPECT_EQ(align.horizontal, model::Align::kLeft);
    // Only the horizontal list was picked, so the vertical mode, even the invalid 200, is still
    // kept.
    EXPECT_EQ(align.vertical, c.vertical);
  }
}

// The rows' items from top to bottom.
std::vector<int> Items(const ZorderEditor& editor) {
  // Rows come in drawing-position order, so the result lists the item at position 0 first.
  std::vector<int> items;
  for (const ZorderEditor::Row& row : editor.Rows()) items.push_back(row.item);
  return items;
}

TEST(ZorderEditor, RowsInDrawingOrderWithTheProjectsTexts) {
  model::Base project;
  // Image slot 1 is marked used and the border unused, to show both kinds of use text.
  project.common.images[1].used = 1;
  project.common.border.used = 0;
  model::Zorder zorder;
  for (int item = 0; item < model::Zorder::kItemCount; ++item)
    zorder.positions[item] = static_cast<int16_t>(9 - item);
  ZorderEditor editor(zorder, project);
  EXPECT_EQ(Items(editor), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  // Row 0 holds item 9, the label text, at position 0.
  const ZorderEditor::Row& text = editor.Rows()[0];
  EXPECT_EQ(text.text.name, "label text");
  EXPECT_EQ(text.text.use, "used");
  EXPECT_EQ(text.position, 0);
  // Row 8 holds item 1, image slot 1, whose number is shown one-based as "2".
  const ZorderEditor::Row& image = editor.Rows()[8];
  EXPECT_EQ(image.text.name, "image");
  EXPECT_EQ(image.text.number, "2");
  EXPECT_EQ(image.text.use, "used");
  EXPECT_EQ(editor.Rows()[1].text.name, "border");
  // An unused item shows an empty use text.
  EXPECT_EQ(editor.Rows()[1].text.use, "");
}

TEST(ZorderEditor, MovesAndOk) {
  model::Base project;
  model::Zorder zorder;
  ZorderEditor editor(zorder, project);
  std::string refusal;
  // The ends do nothing and say nothing.
  EXPECT_EQ(editor.MoveUp(0, &refusal), 0);
  EXPECT_EQ(editor.MoveDown(9, &refusal), 9);
  EXPECT_EQ(refusal, "");
  // A row outside 0–9 counts as no selection: the same row is returned along with the refusal
  // text.
  EXPECT_EQ(editor.MoveUp(-1, &refusal), -1);
  EXPECT_EQ(refusal, ZorderEditor::kNoSelection);
  // Clearing lets each later check see only the refusal of the next call.
  refusal.clear();
  EXPECT_EQ(editor.MoveDown(10, &refusal), 10);
  EXPECT_EQ(refusal, ZorderEditor::kNoSelection);
  refusal.clear();

  // Down and back up: no position changed.
  EXPECT_EQ(editor.MoveDown(3, &refusal), 4);
  EXPECT_EQ(Items(editor), (std::vector<int>{0, 1, 2, 4, 3, 5, 6, 7, 8, 9}));
  EXPECT_EQ(editor.MoveUp(4, &refusal), 3);
  // After the round trip every position equals the stored one, so Confirm ends as kCancelled
  // without writing.
  EXPECT_EQ(editor.Confirm(), Ending::kCancelled);
  EXPECT_EQ(zorder, model::Zorder());

  // The label text to the bottom: it passes every other item.
  int32_t row = 9;
  while (row > 0) row = editor.MoveUp(row, &refusal);
  EXPECT_EQ(Items(editor), (std::vector<int>{9, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(editor.Confirm(), Ending::kWritten);
  // The positions now read: item 9 at 0, and each of items 0 to 8 one place later than before.
  EXPECT_EQ(zorder.positions[model::Zorder::kItemText], 0);
  EXPECT_EQ(zorder.positions[0], 1);
  EXPECT_EQ(zorder.positions[8], 9);
  // ItemAtPosition is the inverse lookup of positions.
  EXPECT_EQ(zorder.ItemAtPosition(0), model::Zorder::kItemText);
}

}  // namespace
}  // namespace vellumora::editors
