// Generates, measures and places the text of N Format labels in a row, as a print run's layout
// does, with a measurer of fixed advances. Reports labels per second; the complexity fit over
// 10k and 100k labels shows whether a label's cost stays flat as the run grows (the counting
// cells carry their value from label to label).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "model/Align.h"
#include "model/CrtRandom.h"
#include "model/FormatRowArray.h"
#include "model/FormatTextBlock.h"
#include "model/TextMeasurer.h"

namespace {

using namespace vellumora::model;

class FixedAdvance : public TextMeasurer {
 public:
  TextExtent Measure(std::string_view line) override {
    return {static_cast<int32_t>(line.size()) * 9, 14};
  }
};

void SetCell(FormatRowArray& grid, int32_t row, int32_t column, uint8_t kind, const char* text,
             uint8_t letter_case = 0) {
  FormatCell& cell = *grid.GetCell(row, column);
  cell.kind = kind;
  cell.text = text;
  cell.letter_case = letter_case;
}

// A typical serial-number label: a counter, a random code, a lot number; and a counter whose
// base is too large for its additions to be exact, the case a closed formula would get wrong.
FormatRowArray TypicalGrid() {
  FormatRowArray grid;
  for (int i = 0; i < 4; ++i) grid.AddRow();
  SetCell(grid, 0, 0, FormatCell::kNormalText, "No.");
  SetCell(grid, 0, 1, FormatCell::kChangeNumber, "1 ~ 1 = 6");
  SetCell(grid, 1, 0, FormatCell::kNormalText, "Code:");
  SetCell(grid, 1, 1, FormatCell::kRandomMixed, "8 ~ 8 = 0", FormatCell::kUpperCase);
  SetCell(grid, 2, 0, FormatCell::kNormalText, "Lot");
  SetCell(grid, 2, 1, FormatCell::kRandomNumber, "4 ~ 6 = 6");
  SetCell(grid, 2, 2, FormatCell::kRandomLetters, "2 ~ 2 = 0");
  SetCell(grid, 3, 0, FormatCell::kChangeNumber, "+9007199254740993 ~ -3 = 16");
  grid.SetColumnLeading(0, true);
  return grid;
}

void BM_FormatLabelTexts(benchmark::State& state) {
  const int32_t labels = static_cast<int32_t>(state.range(0));
  const FormatRowArray grid = TypicalGrid();
  const Align align;
  FixedAdvance measurer;
  for (auto _ : state) {
    CrtRandom random;
    FormatLabelItem item;
    int64_t overflows = 0;
    for (int32_t n = 0; n < labels; ++n) {
      overflows += item.MeasureText(measurer, grid, n, align, 262, 100, 1.0, random);
    }
    benchmark::DoNotOptimize(overflows);
  }
  state.counters["labels/s"] = benchmark::Counter(static_cast<double>(labels),
                                                  benchmark::Counter::kIsIterationInvariantRate);
  state.SetComplexityN(labels);
}

BENCHMARK(BM_FormatLabelTexts)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
