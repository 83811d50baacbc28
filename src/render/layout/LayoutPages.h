#pragma once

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

// Lays places 0 .. total - 1 out on the grid's sheets: each item gets its rectangle and is
// skipped when it lies before `start` (a skipped place keeps its spot on the sheet but is never
// drawn); then fill(item, i) completes it. The grid must not be empty.
template <typename Item, typename Fill>
void LayOutPlaces(const LayoutGrid& grid, int64_t total, int64_t start,
                  std::vector<LayoutPage<Item>>& pages, Fill&& fill) {
  LayoutGrid::Walker walker(grid);
  for (int64_t i = 0; i < total; ++i) {
    bool new_page = false;
    bool new_row = false;
    LabelRectMm rect = walker.Next(i, &new_page, &new_row);
    if (new_page) pages.emplace_back();
    if (new_row) pages.back().rows.emplace_back();
    Item& item = pages.back().rows.back().items.emplace_back();
    item.rect = rect;
    item.skip = i < start;
    fill(item, i);
  }
}

}  // namespace vellumora::render
