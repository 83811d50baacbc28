#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/layout/LayoutGrid.h"

namespace vellumora::render {

// One row of label places on a sheet, left to right.
template <typename Item>
struct LayoutRow {
  std::vector<Item> items;
};

// One sheet: its rows, top to bottom.
template <typename Item>
struct LayoutPage {
  std::vector<LayoutRow<Item>> rows;
};

// How many sheets places 0 .. total - 1 fill on the grid. The grid must not be empty.
inline int64_t SheetsOfPlaces(const LayoutGrid& grid, int64_t total) {
  if (total <= 0) return 0;
  return (total - 1) / grid.PerPage() + 1;
}

// Lays out the places of one sheet of the run of places 0 .. total - 1: each item gets its
// rectangle and is skipped when it lies before `start` (a skipped place keeps its spot on the
// sheet but is never drawn); then fill(item, i) completes it, i being the place's number in the
// run. Each sheet is laid out alike whichever comes first, so a sheet laid out alone is the
// sheet of the whole run. The grid must not be empty and the sheet must lie within the run.
template <typename Item, typename Fill>
LayoutPage<Item> LayOutSheet(const LayoutGrid& grid, int64_t total, int64_t start, int64_t sheet,
                             Fill&& fill) {
  LayoutPage<Item> page;
  LayoutGrid::Walker walker(grid);
  const int64_t first = sheet * grid.PerPage();
  const int64_t end = std::min(total, first + grid.PerPage());
  for (int64_t i = first; i < end; ++i) {
    bool new_page = false;
    bool new_row = false;
    const LabelRectMm rect = walker.Next(i, &new_page, &new_row);
    if (new_row) page.rows.emplace_back();
    Item& item = page.rows.back().items.emplace_back();
    item.rect = rect;
    item.skip = i < start;
    fill(item, i);
  }
  return page;
}

// Lays places 0 .. total - 1 out on the grid's sheets, sheet after sheet, as LayOutSheet does.
template <typename Item, typename Fill>
void LayOutPlaces(const LayoutGrid& grid, int64_t total, int64_t start,
                  std::vector<LayoutPage<Item>>& pages, Fill&& fill) {
  const int64_t sheets = SheetsOfPlaces(grid, total);
  for (int64_t sheet = 0; sheet < sheets; ++sheet)
    pages.push_back(LayOutSheet<Item>(grid, total, start, sheet, fill));
}

}  // namespace vellumora::render
