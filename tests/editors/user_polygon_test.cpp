// The user polygon editor's rules without its window: the typed points, how they are stored and
// shown, and every edit with its refusals and questions.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editors/polygon/UserPolygon.h"
#include "platform/ScriptedMessageBoxService.h"

namespace vellumora::editors {
namespace {

using Points = std::vector<model::BorderPoint>;
using util::MessageResult;

// The text the message service is expected to show whenever the typed text does not parse as a
// point; the Add test below expects it for "5;6".
constexpr const char* kInputFormat =
    "Please input a point in the format:\nx , y\nwhere 1<= x and y <=256\nsuch as:\n12 , 37 or "
    "1 , 240\n";

// The table fixes what the parser accepts. Spaces and tabs anywhere are skipped ("1 2,3 7" gives
// 12, 37). Text after a number is ignored. Both values must lie in 1..256. A missing comma, an
// empty side, a non-digit start or a number too large for its type gives no point.
TEST(UserPolygonInput, TypedPoints) {
  struct Case {
    const char* input;
    std::optional<std::pair<int, int>> point;
  };
  const Case cases[] = {
      {"12,37", std::pair{12, 37}},
      {" 12 , 37 ", std::pair{12, 37}},
      {"1 2,3 7", std::pair{12, 37}},
      {"\t1,\t240", std::pair{1, 240}},
      {"256,256", std::pair{256, 256}},
      {"12,37,5", std::pair{12, 37}},  // the rest is ignored
      {"12x,37y", std::pair{12, 37}},
      {"1237", std::nullopt},  // no comma
      {"0,5", std::nullopt},
      {"5,257", std::nullopt},
      {"-1,5", std::nullopt},
      {"12,", std::nullopt},
      {",12", std::nullopt},
      {"abc,5", std::nullopt},
      {"", std::nullopt},
      {"99999999999,1", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<UserPoint> parsed = ParseUserPoint(c.input);
    // ASSERT ends the test at the first mismatch, so the lines below read c.point only when both
    // sides hold a value.
    ASSERT_EQ(parsed.has_value(), c.point.has_value()) << "'" << c.input << "'";
    if (!parsed) continue;
    EXPECT_EQ(parsed->x, c.point->first) << c.input;
    EXPECT_EQ(parsed->y, c.point->second) << c.input;
  }
}

// Stored values are (u - 1) * 256: 256 gives 255 * 256 = 65280, 12 gives 11 * 256 = 2816, and 1
// gives 0.
TEST(UserPolygonInput, StorageAndDisplay) {
  EXPECT_EQ(StoredUserPoint({256, 256}), (model::BorderPoint{65280, 65280}));
  EXPECT_EQ(StoredUserPoint({1, 12}), (model::BorderPoint{0, 2816}));
  // Every user coordinate shows again as itself.
  for (int32_t u = 1; u <= 256; ++u) {
    const model::BorderPoint stored = StoredUserPoint({u, u});
    ASSERT_EQ(ShownUserCoordinate(stored.x), u);
  }
  // The library's points show on the same grid.
  EXPECT_EQ(ShownUserCoordinate(65024), 255);
  EXPECT_EQ(ShownUserCoordinate(0), 1);
  EXPECT_EQ(ShownUserCoordinate(65535), 256);
  EXPECT_EQ(ListedPointText({65024, 0}), "255, 1");
  // Picked values are taken one below the shown value, so 0 and 11 show as 1 and 12. Out-of-range
  // values are expected to be held to 1 and 256.
  EXPECT_EQ(PickedPointText(0, 11), "1, 12");
  EXPECT_EQ(PickedPointText(-4, 300), "1, 256");
}

// Each test scripts the messages it expects. TearDown fails the test if a scripted message was not
// shown, or if an unscripted one was.
class UserPolygonEdits : public ::testing::Test {
 protected:
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(messages_.Done(&why)) << why;
  }
  // A polygon of the user points given, as the record holds them.
  UserPolygon Polygon(const std::vector<UserPoint>& points) {
    // The record is built by hand in border_, so Confirm in the tests can write back into the same
    // record the polygon was made from.
    border_.point_count = static_cast<uint16_t>(points.size());
    for (size_t i = 0; i < points.size(); ++i) border_.points[i] = StoredUserPoint(points[i]);
    // The polygon keeps a pointer to messages_, which is a fixture member and so outlives every
    // polygon a test makes.
    return UserPolygon(border_, &messages_);
  }
  static Points Stored(const std::vector<UserPoint>& points) {
    Points stored;
    for (const UserPoint& p : points) stored.push_back(StoredUserPoint(p));
    return stored;
  }
  static Points Of(const UserPolygon& polygon) {
    return Points(polygon.Points().begin(), polygon.Points().end());
  }

  model::Border border_;
  platform::ScriptedMessageBoxService messages_;
};

// With no selection (-1), the new point goes first and becomes the selection. With selection 1, it
// goes at index 2, so the list reads 9,9 then 1,1 then 5,6 then 2,2.
TEST_F(UserPolygonEdits, AddInsertsAfterTheSelectionOrFirst) {
  UserPolygon polygon = Polygon({{1, 1}, {2, 2}});
  int32_t selected = -1;
  EXPECT_TRUE(polygon.Add("9,9", selected));
  EXPECT_EQ(selected, 0);
  selected = 1;
  EXPECT_TRUE(polygon.Add(" 5 , 6 ", selected));
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(Of(polygon), Stored({{9, 9}, {1, 1}, {5, 6}, {2, 2}}));

  // A refused add leaves both the point count and the selection as they were, for a duplicate and
  // for unparsable text alike.
  messages_.Expect("The point exists already");
  EXPECT_FALSE(polygon.Add("5,6", selected));
  messages_.Expect(kInputFormat);
  EXPECT_FALSE(polygon.Add("5;6", selected));
  EXPECT_EQ(polygon.Count(), 4);
  EXPECT_EQ(selected, 2);
}

TEST_F(UserPolygonEdits, AFullPolygonTakesNoMorePoints) {
  border_.point_count = 1024;
  // The points (i, 0) are all different, so the refusal below comes from the 1024 limit and not
  // from a duplicate.
  for (int32_t i = 0; i < 1024; ++i) border_.points[i] = {static_cast<uint16_t>(i), 0};
  UserPolygon polygon(border_, &messages_);
  int32_t selected = -1;
  messages_.Expect("Maximum points are 1024,\nnew point can not be sdded.\n");
  EXPECT_FALSE(polygon.Add("200,200", selected));
  EXPECT_EQ(polygon.Count(), 1024);

  // A damaged count beyond the record's points is held to them.
  border_.point_count = 5000;
  // A count of 5000 is held to the record's 1024 slots.
  EXPECT_EQ(UserPolygon(border_, &messages_).Count(), 1024);
}

// Each edit refuses a selection of -1 with its own message and leaves the points unchanged.
TEST_F(UserPolygonEdits, ReplaceDeleteAndMoveNeedASelection) {
  UserPolygon polygon = Polygon({{1, 1}, {2, 2}, {3, 3}});
  int32_t none = -1;
  messages_.Expect("Plese select a point for replacing.");
  EXPECT_FALSE(polygon.Replace("7,7", none));
  messages_.Expect("Plese select a point for deleting.");
  EXPECT_FALSE(polygon.Delete(none));
  messages_.Expect("Plese select a point for moving.");
  EXPECT_FALSE(polygon.MoveUp(none));
  messages_.Expect("Plese select a point for moving.");
  EXPECT_FALSE(polygon.MoveDown(none));
  EXPECT_EQ(Of(polygon), Stored({{1, 1}, {2, 2}, {3, 3}}));
}

// The duplicate check does not skip the point being replaced, so writing 2,2 over itself is
// refused too.
TEST_F(UserPolygonEdits, ReplaceRefusesAnyExistingPointItselfIncluded) {
  UserPolygon polygon = Polygon({{1, 1}, {2, 2}, {3, 3}});
  messages_.Expect("The point exists already");
  EXPECT_FALSE(polygon.Replace("2,2", 1));
  messages_.Expect("The point exists already");
  EXPECT_FALSE(polygon.Replace("3,3", 1));
  EXPECT_TRUE(polygon.Replace("8,9", 1));
  EXPECT_EQ(Of(polygon), Stored({{1, 1}, {8, 9}, {3, 3}}));
}

// Answering No leaves the points as they were. Answering Yes removes the point and clears the
// selection to -1.
TEST_F(UserPolygonEdits, DeleteAsksFirst) {
  UserPolygon polygon = Polygon({{1, 1}, {2, 2}, {3, 3}});
  int32_t selected = 1;
  messages_.Expect("Delete the point?", MessageResult::No);
  EXPECT_FALSE(polygon.Delete(selected));
  EXPECT_EQ(polygon.Count(), 3);
  messages_.Expect("Delete the point?", MessageResult::Yes);
  EXPECT_TRUE(polygon.Delete(selected));
  EXPECT_EQ(Of(polygon), Stored({{1, 1}, {3, 3}}));
  EXPECT_EQ(selected, -1);

  messages_.Expect("Delete all of points?", MessageResult::No);
  EXPECT_FALSE(polygon.DeleteAll(selected));
  messages_.Expect("Delete all of points?", MessageResult::Yes);
  EXPECT_TRUE(polygon.DeleteAll(selected));
  EXPECT_EQ(polygon.Count(), 0);
}

// Moving 1,1 down twice gives 2,2 3,3 1,1, with the selection following it to index 2. At either
// end the move is refused with a message.
TEST_F(UserPolygonEdits, MovesSwapWithTheNeighbourAndStopAtTheEnds) {
  UserPolygon polygon = Polygon({{1, 1}, {2, 2}, {3, 3}});
  int32_t selected = 0;
  messages_.Expect("Can not move the point.");
  EXPECT_FALSE(polygon.MoveUp(selected));
  EXPECT_TRUE(polygon.MoveDown(selected));
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(polygon.MoveDown(selected));
  EXPECT_EQ(selected, 2);
  messages_.Expect("Can not move the point.");
  EXPECT_FALSE(polygon.MoveDown(selected));
  EXPECT_EQ(Of(polygon), Stored({{2, 2}, {3, 3}, {1, 1}}));
  EXPECT_TRUE(polygon.MoveUp(selected));
  EXPECT_EQ(Of(polygon), Stored({{2, 2}, {1, 1}, {3, 3}}));
}

TEST_F(UserPolygonEdits, LibraryPointsReplaceAllButAnEmptyResult) {
  UserPolygon polygon = Polygon({{1, 1}, {2, 2}, {3, 3}});
  // An empty list leaves the three points in place.
  polygon.LoadFrom(PolygonPointList());
  EXPECT_EQ(polygon.Count(), 3);
  PolygonPointList result;
  result.AppendPoint(0, 0);
  result.AppendPoint(65024, 0);
  result.AppendPoint(65024, 65024);
  result.AppendPoint(0, 65024);
  polygon.LoadFrom(result);
  // Library points are taken as raw stored values and are not put through StoredUserPoint.
  EXPECT_EQ(Of(polygon), (Points{{0, 0}, {65024, 0}, {65024, 65024}, {0, 65024}}));
}

// With fewer than three points the editor stays open. After a third point is added, Confirm writes
// the count and the points into border_.
TEST_F(UserPolygonEdits, OkWritesOnlyAChangedPolygonOfThreePointsOrMore) {
  UserPolygon polygon = Polygon({{1, 1}, {2, 2}});
  messages_.Expect("You must add at least 3 points.");
  EXPECT_EQ(polygon.Confirm(border_), EditEnding::kStayOpen);
  int32_t selected = 1;
  ASSERT_TRUE(polygon.Add("3,3", selected));
  const model::Border before = border_;
  EXPECT_EQ(polygon.Confirm(border_), EditEnding::kWritten);
  EXPECT_EQ(border_.point_count, 3);
  EXPECT_EQ(border_.points[2], StoredUserPoint({3, 3}));
  EXPECT_FALSE(border_.Equals(before));

  // The same points again: nothing to write.
  UserPolygon same(border_, &messages_);
  // A polygon made from the record just written has nothing new, so Confirm cancels.
  EXPECT_EQ(same.Confirm(border_), EditEnding::kCancelled);
}

}  // namespace
}  // namespace vellumora::editors
