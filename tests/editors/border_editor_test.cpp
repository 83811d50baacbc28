// The border editor's rules without its window: what the controls show, which take input, what
// OK writes or refuses, and the points its two polygon editors write.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "editors/border/BorderEditor.h"
#include "editors/border/BorderForm.h"

namespace vellumora::editors {
namespace {

using Ending = EditEnding;

// ShowBorder turns the record into the text and flags the dialog shows. Corner sizes get two
// decimals, so 3.14159 shows as "3.14", and an untouched corner height as "3.00". The adjustment
// array runs left, top, right, bottom, so adjust_right lands at index 2. kBottomLeft is also index
// 2 of the slash flags. A default record shows unused, shape index 0, thickness "1" and background
// adjustment on.
TEST(BorderForm, ShowsTheRecord) {
  model::Border border;
  border.corner_width = 3.14159;
  border.adjust_right = -7;
  border.slash[model::Border::kBottomLeft] = 1;
  BorderForm form = ShowBorder(border);
  EXPECT_FALSE(form.used);
  EXPECT_EQ(form.shape_index, 0);
  EXPECT_EQ(form.thickness, "1");
  EXPECT_EQ(form.corner_width, "3.14");
  EXPECT_EQ(form.corner_height, "3.00");
  EXPECT_EQ(form.adjust, (std::array<std::string, 4>{"0", "0", "-7", "0"}));
  EXPECT_EQ(form.slash, (std::array<bool, 4>{false, false, true, false}));
  EXPECT_TRUE(form.adjust_background);
  // Polygons sit at index 5; a shape the combo does not know selects nothing.
  EXPECT_EQ(ShapeIndexOf(model::Border::kShapeUserPolygon), 5);
  // A raw shape value that is not one of the combo's shapes maps to -1, as -1 itself does.
  EXPECT_EQ(ShapeIndexOf(5), -1);
  EXPECT_EQ(ShapeIndexOf(-1), -1);
}

// Each row maps the used flag and the shape combo index to the five enable flags. An unused border
// disables everything. Index 3 adds the corner size, and 4 adds the slash boxes too. Index 5 swaps
// the rings for the polygon controls. An unknown index (-1) is treated like the plain shapes 0 to
// 2.
TEST(BorderForm, EnableTable) {
  struct Case {
    bool used;
    int32_t shape_index;
    BorderEnabling expected;  // line, rings, corner size, slash, polygon
  };
  const Case cases[] = {
      {false, 0, {false, false, false, false, false}},
      {false, 5, {false, false, false, false, false}},
      {true, 0, {true, true, false, false, false}},
      {true, 1, {true, true, false, false, false}},
      {true, 2, {true, true, false, false, false}},
      {true, 3, {true, true, true, false, false}},
      {true, 4, {true, true, true, true, false}},
      {true, 5, {true, false, false, false, true}},
      {true, -1, {true, true, false, false, false}},
  };
  // Streaming the inputs names the failing row, since the loop has no SCOPED_TRACE.
  for (const Case& c : cases)
    EXPECT_EQ(BorderEnableRules(c.used, c.shape_index), c.expected)
        << c.used << " " << c.shape_index;
}

// A used border of the shape with three user polygon points.
model::Border UsedBorder(int32_t shape) {
  // Point 0 keeps its default and points 1 and 2 are set, giving exactly three points.
  // APolygonNeedsThreePoints shows that three is the fewest a polygon accepts.
  model::Border border;
  border.used = 1;
  border.shape = shape;
  border.point_count = 3;
  border.points[1] = {65024, 0};
  border.points[2] = {0, 65024};
  return border;
}

// Each case starts from a fresh UsedBorder of its shape, edits the form the editor shows and
// confirms it. It then checks the ending, the refusal text and the record. The cases named as
// polygons use shape 0x10000, and their rules differ: no gap check, and a ring count below one
// becomes one.
TEST(BorderEditorOk, Table) {
  struct Case {
    const char* what;
    int32_t shape;
    std::function<void(BorderForm&)> edit;
    // Without a label size, the adjustments are only range-checked, not measured against a label;
    // see the last case.
    std::optional<BorderEditor::LabelSize> label;
    Ending ending;
    std::string refusal;  // between "Error\n" and the final "\n"
    // Left null when the ending and the unchanged-record check already say enough.
    std::function<bool(const model::Border&)> written = nullptr;
  };
  // Builds an edit that types only the ring count, leaving everything else as shown.
  const auto set_count = [](const char* text) {
    return [text](BorderForm& form) { form.count = text; };
  };
  const Case cases[] = {
      {"nothing changed", 0, [](BorderForm&) {}, std::nullopt, Ending::kCancelled, ""},
      {"thicker", 0, [](BorderForm& f) { f.thickness = "3"; }, std::nullopt, Ending::kWritten, "",
       [](const model::Border& b) { return b.thickness == 3; }},
      {"ellipse without rings", 1, set_count("0"), std::nullopt, Ending::kStayOpen,
       "Border count must >= 1"},
      {"diamond with too many rings", 2, set_count("1001"), std::nullopt, Ending::kStayOpen,
       "Border count must <= 1000"},
      {"corner slash without rings", 4, set_count("0"), std::nullopt, Ending::kStayOpen,
       "Border count must >= 1"},
      {"corner slash without a corner", 4, [](BorderForm& f) { f.thickness = "2"; }, std::nullopt,
       Ending::kStayOpen, "At lease one slash-at must be selected."},
      {"corner slash of no size", 4,
       [](BorderForm& f) {
         // Choosing a slash corner gets past the "at least one slash" check, so the zero height is
         // what gets refused.
         f.slash[3] = true;
         f.corner_height = "0";
       },
       std::nullopt, Ending::kStayOpen, "Corner width and height must be positive value"},
      {"corner ellipse of no size", 3, [](BorderForm& f) { f.corner_width = "-1"; }, std::nullopt,
       Ending::kStayOpen, "Corner width and height must be positive value"},
      {"negative gap", 0, [](BorderForm& f) { f.gap = "-1"; }, std::nullopt, Ending::kStayOpen,
       "Border gap must be from 0 to 1000"},
      {"no pen", 0, [](BorderForm& f) { f.thickness = "0"; }, std::nullopt, Ending::kStayOpen,
       "Border thickness must be from 1 to 1000"},
      {"polygon with a negative pen", 0x10000, [](BorderForm& f) { f.thickness = "-2"; },
       std::nullopt, Ending::kStayOpen, "Border thickness must be from 1 to 1000"},
      // A polygon has no rings: its gap is not checked, and a count that would keep it from
      // being drawn becomes the one ring it is drawn with.
      {"polygon with any gap and no rings", 0x10000,
       [](BorderForm& f) {
         f.gap = "-5";
         f.count = "0";
       },
       std::nullopt, Ending::kWritten, "",
       [](const model::Border& b) { return b.gap == -5 && b.count == 1; }},
      {"polygon with a negative count", 0x10000,
       [](BorderForm& f) {
         f.count = "-3";
         f.thickness = "2";
       },
       std::nullopt, Ending::kWritten, "",
       [](const model::Border& b) { return b.thickness == 2 && b.count == 1; }},
      {"polygon with rings", 0x10000, set_count("4"), std::nullopt, Ending::kWritten, "",
       [](const model::Border& b) { return b.count == 4; }},
      {"unused polygon: the count as typed", 0x10000,
       [](BorderForm& f) {
         f.used = false;
         f.count = "0";
       },
       std::nullopt, Ending::kWritten, "",
       [](const model::Border& b) { return b.used == 0 && b.count == 0; }},
      {"polygons chosen", 0, [](BorderForm& f) { f.shape_index = 5; }, std::nullopt,
       Ending::kWritten, "",
       [](const model::Border& b) { return b.shape == model::Border::kShapeUserPolygon; }},
      {"unused: no checks", 1,
       [](BorderForm& f) {
         f.used = false;
         f.count = "0";
       },
       std::nullopt, Ending::kWritten, "",
       [](const model::Border& b) { return b.used == 0 && b.count == 0; }},
      // A number beyond its 16-bit field is refused, used or not, never wrapped.
      {"unused but too thick", 0,
       [](BorderForm& f) {
         f.used = false;
         f.thickness = "70000";
       },
       std::nullopt, Ending::kStayOpen, "Border thickness must be from -32768 to 32767"},
      {"adjustment too far", 0, [](BorderForm& f) { f.adjust[2] = "-40000"; }, std::nullopt,
       Ending::kStayOpen, "Border adjustments must be from -32768 to 32767"},
      {"adjustments cover the label", 0,
       [](BorderForm& f) {
         // Left 60 plus right 40 takes all 100 of the label's width, so no column of the label is
         // left between them.
         f.adjust[0] = "60";
         f.adjust[2] = "40";
       },
       BorderEditor::LabelSize{100, 50}, Ending::kStayOpen,
       "Border adjustments leave nothing of the label inside them"},
      {"adjustments leave a column", 0,
       [](BorderForm& f) {
         // 60 plus 39 is 99 of the 100, leaving one column, so the edit is written; the top
         // adjustment of -10 is written with it.
         f.adjust[0] = "60";
         f.adjust[2] = "39";
         f.adjust[1] = "-10";
       },
       BorderEditor::LabelSize{100, 50}, Ending::kWritten, "",
       [](const model::Border& b) { return b.adjust_left == 60 && b.adjust_top == -10; }},
      {"adjustments unchecked without a label size", 0, [](BorderForm& f) { f.adjust[3] = "5000"; },
       std::nullopt, Ending::kWritten, "",
       [](const model::Border& b) { return b.adjust_bottom == 5000; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh record per case keeps one case's write from leaking into the next.
    model::Border border = UsedBorder(c.shape);
    const model::Border before = border;
    // The editor writes into the record passed to it, which is why the checks below read border
    // directly.
    BorderEditor editor(border, c.label);
    BorderForm form = editor.Form();
    c.edit(form);
    // Confirm fills this only when it refuses; a write or a cancel leaves it empty.
    std::string refusal;
    EXPECT_EQ(editor.Confirm(form, &refusal), c.ending);
    if (c.ending == Ending::kStayOpen) {
      EXPECT_EQ(refusal, "Error\n" + c.refusal + "\n");
    } else {
      EXPECT_EQ(refusal, "");
    }
    // A refusal and a cancel must both leave the record exactly as it was.
    if (c.ending != Ending::kWritten) {
      EXPECT_TRUE(border.Equals(before));
    }
    if (c.written) {
      EXPECT_TRUE(c.written(border));
    }
  }
}

// Confirming the form as shown is a cancel. After changing only the thickness, the corner width
// the user never retyped keeps 3.14159 rather than the shown "3.14". Only a typed value such as
// "2.5" replaces it.
TEST(BorderEditorOk, CornerSizesLeftAsShownKeepTheirDigits) {
  model::Border border = UsedBorder(model::Border::kShapeCornerEllipse);
  border.corner_width = 3.14159;
  BorderEditor editor(border);
  std::string refusal;
  EXPECT_EQ(editor.Confirm(editor.Form(), &refusal), Ending::kCancelled);
  BorderForm form = editor.Form();
  form.thickness = "2";
  EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kWritten);
  EXPECT_EQ(border.corner_width, 3.14159);
  form.corner_width = "2.5";
  EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kWritten);
  EXPECT_EQ(border.corner_width, 2.5);
}

// Four corner points in order, for the tests that load points as if from the polygon library.
PolygonPointList Square() {
  PolygonPointList square;
  for (auto [x, y] : {std::pair{0, 0}, {65024, 0}, {65024, 65024}, {0, 65024}})
    square.AppendPoint(x, y);
  return square;
}

// A library result goes into the record at once, before any Confirm. So Cancel has to restore the
// points the editors wrote.
TEST(BorderEditorPoints, CancelPutsBackThePointsTheEditorsWrote) {
  model::Border border = UsedBorder(model::Border::kShapeUserPolygon);
  const model::Border before = border;
  BorderEditor editor(border);
  editor.TakeLibraryResult(Square());
  EXPECT_EQ(border.point_count, 4);
  EXPECT_EQ(editor.PointsText(), "Points = 4");
  EXPECT_TRUE(editor.PointsChanged());
  editor.Cancel();
  EXPECT_TRUE(border.Equals(before));
}

TEST(BorderEditorPoints, NewPointsMakeAnOtherwiseUnchangedOkWrite) {
  model::Border border = UsedBorder(model::Border::kShapeUserPolygon);
  BorderEditor editor(border);
  const BorderForm form = editor.Form();
  // An empty result and a user polygon left unchanged write nothing.
  editor.TakeLibraryResult(PolygonPointList());
  // False reports that the user polygon editor closed without changing the points, so nothing
  // counts as changed.
  editor.UserPolygonEnded(false);
  EXPECT_FALSE(editor.PointsChanged());
  EXPECT_EQ(editor.PointsText(), "Points = 3");
  std::string refusal;
  // With no form change and no new points, OK ends as a cancel.
  EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kCancelled);

  // The user polygon editor wrote its points into the record itself.
  border.point_count = 5;
  // True marks the points as changed. The otherwise unchanged form then writes and keeps the five
  // points already in the record.
  editor.UserPolygonEnded(true);
  EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kWritten);
  EXPECT_EQ(border.point_count, 5);
}

// Two points are refused even though the thickness was changed. The refusal runs over two lines
// and names both ways to get points. After the library supplies four points, the same form writes,
// keeping thickness 2.
TEST(BorderEditorPoints, APolygonNeedsThreePoints) {
  model::Border border = UsedBorder(model::Border::kShapeUserPolygon);
  border.point_count = 2;
  BorderEditor editor(border);
  BorderForm form = editor.Form();
  form.thickness = "2";
  std::string refusal;
  EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kStayOpen);
  EXPECT_EQ(refusal,
            "Error\nPolygons need at least 3 points:\nedit the user polygon or load points from "
            "the polygon library\n");
  editor.TakeLibraryResult(Square());
  EXPECT_EQ(editor.Confirm(form, &refusal), Ending::kWritten);
  EXPECT_EQ(border.thickness, 2);
  EXPECT_EQ(border.point_count, 4);
}

}  // namespace
}  // namespace vellumora::editors
