#pragma once

#include <cstdint>
#include <vector>

#include "render/layout/LayoutGrid.h"
#include "render/layout/LayoutPages.h"
#include "render/printers/PaperSetup.h"

namespace vellumora::render {

// What the three layouts share: the grid's size, whether the border's rings take room, and the
// project and paper they were built from (not owned: both must outlive the layout).
template <typename ProjectType>
class PrintLayoutBase {
 public:
  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  bool RingsCounted() const { return rings_counted_; }
  const ProjectType* Project() const { return project_; }
  const PaperSetup* Paper() const { return paper_; }

 protected:
  // Keeps the project and the paper and answers the grid of the project's place on the paper.
  LayoutGrid StartBuild(const PaperSetup& paper, const ProjectType& project) {
    project_ = &project;
    paper_ = &paper;
    LayoutGrid grid(paper, project.place);
    columns_ = grid.Columns();
    rows_ = grid.Rows();
    rings_counted_ = BorderRingsCounted(project.common.border);
    return grid;
  }

 private:
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  bool rings_counted_ = false;
  const ProjectType* project_ = nullptr;
  const PaperSetup* paper_ = nullptr;
};

// A layout that lays its whole run out when it is built and keeps every sheet's places: the
// Single and Format layouts, whose runs are counts the user types and are capped
// (kMaxLabelsPerRun).
template <typename Item, typename ProjectType>
class KeptPagesLayout : public PrintLayoutBase<ProjectType> {
 public:
  const std::vector<LayoutPage<Item>>& Pages() const { return pages_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }

 protected:
  std::vector<LayoutPage<Item>> pages_;
};

}  // namespace vellumora::render
