// The polygon library's point list and its four generators: exact outlines for the cases the
// user can check by eye, and a sweep over every tab with extreme parameters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "editors/polygon/FunGenerator.h"
#include "editors/polygon/HouseGenerator.h"
#include "editors/polygon/PolygonPointList.h"
#include "editors/polygon/StandardGenerator.h"
#include "editors/polygon/TopBottomGenerator.h"

namespace vellumora::editors {
namespace {

using Points = std::vector<model::BorderPoint>;

Points Listed(const PolygonPointList& list) {
  return Points(list.Points().begin(), list.Points().end());
}

TEST(PolygonPointList, AppendKeepsTheSecondRepeatClampsAndStopsAt1024) {
  PolygonPointList list;
  list.AppendPoint(5, 5);
  list.AppendPoint(5, 5);  // the second point is kept even when it repeats the first
  list.AppendPoint(5, 5);  // from the third on a repeat is dropped
  list.AppendPoint(-20, 70000);
  EXPECT_EQ(Listed(list), (Points{{5, 5}, {5, 5}, {0, 65024}}));

  PolygonPointList full;
  for (int32_t i = 0; i < 1024; ++i) full.AppendPoint(i, i);
  EXPECT_FALSE(full.Overflowed());
  full.AppendPoint(1023, 1023);  // a repeat would have been dropped anyway
  EXPECT_FALSE(full.Overflowed());
  full.AppendPoint(9, 9);
  EXPECT_TRUE(full.Overflowed());
  EXPECT_EQ(full.Count(), 1024);
  EXPECT_EQ(full.Points().back(), (model::BorderPoint{1023, 1023}));
}

TEST(PolygonPointList, StretchMovesTheFarthestPointOfEachSideToTheEdge) {
  PolygonPointList list;
  list.AppendPoint(16256, 32512);  // a quarter of the way in on the left
  list.AppendPoint(32512, 24384);
  list.AppendPoint(40640, 32512);
  list.AppendPoint(32512, 48768);
  list.StretchToEdges(32512, 32512);
  EXPECT_EQ(Listed(list), (Points{{0, 32512}, {32512, 0}, {65024, 32512}, {32512, 65024}}));

  // No point lies right of the centre line: that side has no extent and stays as it was
  // instead of dividing by zero.
  PolygonPointList flat;
  flat.AppendPoint(32512, 10000);
  flat.AppendPoint(16256, 32512);
  flat.AppendPoint(32512, 50000);
  flat.StretchToEdges(32512, 32512);
  EXPECT_EQ(Listed(flat), (Points{{32512, 0}, {0, 32512}, {32512, 65024}}));
}

TEST(PolygonGenerators, HouseTables) {
  settings::PolygonLibHouse house;
  house.flags = {false, false, true, false};  // chimney
  house.selected = 3;                         // "no edge"
  EXPECT_EQ(Listed(GenerateHouse(house)), (Points{{0, 10280},
                                                  {32896, 0},
                                                  {43820, 3495},
                                                  {43820, 0},
                                                  {54100, 0},
                                                  {54100, 6784},
                                                  {65024, 10280},
                                                  {65024, 65024},
                                                  {0, 65024}}));
  house.flags = {false, false, false, false};
  house.selected = 2;  // "Slash edge"
  EXPECT_EQ(Listed(GenerateHouse(house)),
            (Points{{0, 10280}, {32896, 0}, {65024, 10280}, {59884, 65024}, {5140, 65024}}));
  house.flags = {true, true, false, true};  // sliding, sharp roof, thick edge
  house.selected = 0;                       // "Normal edge"
  EXPECT_EQ(Listed(GenerateHouse(house)), (Points{{0, 20560},
                                                  {7710, 0},
                                                  {65024, 20560},
                                                  {65024, 30840},
                                                  {59884, 30840},
                                                  {59884, 65024},
                                                  {5140, 65024},
                                                  {5140, 30840},
                                                  {0, 30840}}));
}

TEST(PolygonGenerators, StandardWithoutTeethIsTheGridClockwiseFromTopRight) {
  settings::PolygonLibStandard standard;
  standard.use = {false, false, false, false};
  for (int32_t shape = kStandardRectangle; shape <= kStandardRound; ++shape) {
    standard.selected = shape;
    EXPECT_EQ(Listed(GenerateStandard(standard)),
              (Points{{65024, 0}, {65024, 65024}, {0, 65024}, {0, 0}}))
        << "shape " << shape;
  }
}

TEST(PolygonGenerators, StandardTeethStandOutFromTheInnerLine) {
  // Two triangles of depth 4 (1028) along the top only; the other sides run along the grid.
  settings::PolygonLibStandard standard;
  standard.selected = kStandardTriangle;
  standard.use = {false, true, false, false};
  standard.count = {3, 2, 3, 5};
  standard.depth = {4, 4, 4, 4};
  EXPECT_EQ(Listed(GenerateStandard(standard)), (Points{{0, 1028},
                                                        {16256, 0},
                                                        {32512, 1028},
                                                        {48768, 0},
                                                        {65024, 1028},
                                                        {65024, 65024},
                                                        {0, 65024},
                                                        {0, 1028}}));
}

TEST(PolygonGenerators, TopAndBottomWaves) {
  settings::PolygonLibUpDown up_down;
  WaveEdge line{WaveEdge::kLine, 3, 10, WaveEdge::kNoMove};
  StoreWaveEdges(line, line, up_down);
  EXPECT_EQ(Listed(GenerateTopBottom(up_down)),
            (Points{{0, 0}, {65024, 0}, {65024, 65024}, {0, 65024}}));

  // A square wave of one wave is one of two: low, up in the middle, high to the end; the bottom
  // line comes back from right to left.
  const Points square{{0, 0}, {32512, 0}, {32512, 2570}, {65024, 2570}, {65024, 65024}, {0, 65024}};
  for (int32_t count : {1, 2}) {
    StoreWaveEdges(WaveEdge{WaveEdge::kSquare, count, 10, WaveEdge::kNoMove}, line, up_down);
    EXPECT_EQ(Listed(GenerateTopBottom(up_down)), square) << "count " << count;
  }
  // Stored as the settings keep them: both waves, then the top's count and height; both moves,
  // then the bottom's count and height.
  StoreWaveEdges(WaveEdge{1, 2, 3, 4}, WaveEdge{5, 6, 7, 8}, up_down);
  EXPECT_EQ(up_down.top, (std::array<int32_t, 4>{1, 5, 2, 3}));
  EXPECT_EQ(up_down.bottom, (std::array<int32_t, 4>{4, 8, 6, 7}));
  EXPECT_EQ(TopWaveEdge(up_down).move, 4);
  EXPECT_EQ(BottomWaveEdge(up_down).height, 7);
}

TEST(PolygonGenerators, StarOfThreeHasFourPoints) {
  settings::PolygonLibFun fun;
  fun.selected = kFunStar;
  fun.count = 3;
  fun.depth = 50;
  EXPECT_EQ(Listed(GenerateFun(fun)), (Points{{32512, 0},
                                              {21017, 21017},
                                              {0, 32511},
                                              {21017, 44006},
                                              {32511, 65024},
                                              {44006, 44006},
                                              {65024, 32512},
                                              {44006, 21017}}));
}

TEST(PolygonGenerators, StretchedFunShapesTouchEveryEdge) {
  for (int32_t shape :
       {kFunEquivalent, kFunStar, kFunPropeller, kFunSharpFlower, kFunRoundFlower}) {
    for (double rotation : {0.0, 37.5, -200.0}) {
      SCOPED_TRACE(::testing::Message() << "shape " << shape << " rotation " << rotation);
      settings::PolygonLibFun fun{shape, 7, rotation, 40};
      const PolygonPointList list = GenerateFun(fun);
      ASSERT_GE(list.Count(), 3);
      auto [min_x, max_x] = std::minmax_element(
          list.Points().begin(), list.Points().end(),
          [](const model::BorderPoint& a, const model::BorderPoint& b) { return a.x < b.x; });
      auto [min_y, max_y] = std::minmax_element(
          list.Points().begin(), list.Points().end(),
          [](const model::BorderPoint& a, const model::BorderPoint& b) { return a.y < b.y; });
      EXPECT_EQ(min_x->x, 0);
      EXPECT_EQ(max_x->x, 65024);
      EXPECT_EQ(min_y->y, 0);
      EXPECT_EQ(max_y->y, 65024);
    }
  }
}

// Every outline is a polygon of 3 to 1024 points on the grid, whatever is typed; one that
// would need more says so.
void ExpectSound(const PolygonPointList& list) {
  EXPECT_GE(list.Count(), 3);
  EXPECT_LE(list.Count(), 1024);
  for (const model::BorderPoint& p : list.Points()) {
    ASSERT_LE(p.x, 65024);
    ASSERT_LE(p.y, 65024);
  }
  if (!list.Overflowed()) return;
  EXPECT_EQ(list.Count(), 1024);
}

TEST(PolygonGenerators, SweepOfEveryTabWithExtremeParameters) {
  const int32_t counts[] = {std::numeric_limits<int32_t>::min(), -5, 0, 1, 2, 3, 7, 100, 101,
                            std::numeric_limits<int32_t>::max()};
  const int32_t depths[] = {-1, 0, 1, 50, 100, 254, 255, 100000};
  bool standard_overflowed = false;
  for (int32_t count : counts) {
    for (int32_t depth : depths) {
      SCOPED_TRACE(::testing::Message() << "count " << count << " depth " << depth);
      for (int32_t shape = kStandardRectangle; shape <= kStandardRound; ++shape) {
        for (int32_t uses = 0; uses < 16; uses += 5) {
          settings::PolygonLibStandard standard;
          standard.selected = shape;
          standard.count = {count, count, count, count};
          standard.depth = {depth, depth, 1, depth};
          standard.separation = {depth, 0, 99, -3};
          standard.degree = {depth, 0, 95, 170};
          for (size_t i = 0; i < 4; ++i) standard.use[i] = (uses >> i) & 1;
          const PolygonPointList list = GenerateStandard(standard);
          ExpectSound(list);
          standard_overflowed = standard_overflowed || list.Overflowed();
        }
      }
      for (int32_t wave = WaveEdge::kSine; wave <= WaveEdge::kLine; ++wave) {
        for (int32_t move = WaveEdge::kNoMove; move <= WaveEdge::kMoveOne; ++move) {
          settings::PolygonLibUpDown up_down;
          StoreWaveEdges(WaveEdge{wave, count, depth, move},
                         WaveEdge{(wave + 1) % 5, count, depth, move}, up_down);
          ExpectSound(GenerateTopBottom(up_down));
        }
      }
      for (int32_t shape = kFunHeart; shape <= kFunRoundFlower; ++shape) {
        for (double rotation : {0.0, -720.5, 1e9, 1e300}) {
          ExpectSound(GenerateFun(settings::PolygonLibFun{shape, count, rotation, depth}));
        }
      }
      for (int32_t bits = 0; bits < 16; ++bits) {
        for (int32_t edge = 0; edge < 4; ++edge) {
          settings::PolygonLibHouse house;
          for (size_t i = 0; i < 4; ++i) house.flags[i] = (bits >> i) & 1;
          house.selected = edge;
          ExpectSound(GenerateHouse(house));
        }
      }
    }
  }
  // A hundred rectangular teeth on every side need more points than a border holds.
  EXPECT_TRUE(standard_overflowed);
}

}  // namespace
}  // namespace vellumora::editors
