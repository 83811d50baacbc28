// Pictures of the place, trace, align and z-order editors, for looking at.

#include <QTableWidget>

#include "editors/EditorServices.h"
#include "editors/align/DlgEditAlign.h"
#include "editors/place/DlgEditPlace.h"
#include "editors/trace/DlgTrace.h"
#include "editors/trace/DlgTraceMultiple.h"
#include "editors/zorder/DlgEditZorder.h"
#include "support/ShotRegistry.h"

namespace {

using namespace vellumora;

// Each dialog lives in its own braced block, so it is destroyed right after its picture is taken
// and before the next model is filled in.
VELLUMORA_SHOTS(ShootBasicEditors) {
  model::Place place;
  {
    editors::DlgEditPlace dialog(place, editors::EditorServices{});
    context.shooter.Shoot(&dialog, "place-editor");
  }
  model::TraceSF trace;
  trace.start_row = 1;
  // Counting by rows, with 4 rows from start row 1, gives the trace editor non-default values to
  // show.
  trace.count_kind = model::TraceSF::kByRows;
  trace.row_count = 4;
  {
    editors::DlgTrace dialog(trace, true, {}, {});
    context.shooter.Shoot(&dialog, "trace-editor");
  }
  model::TraceM multiple;
  multiple.start_by_place = 1;
  multiple.start_place = 4;
  multiple.first_record = 2;
  multiple.last_record = 20;
  {
    editors::DlgTraceMultiple dialog(multiple, {}, {});
    context.shooter.Shoot(&dialog, "trace-multiple-editor");
  }
  model::Align align;
  align.horizontal = model::Align::kLeft;
  align.horizontal_margin = 2.5;
  align.line_gap = 0.5;
  {
    editors::DlgEditAlign dialog(align, false, {});
    context.shooter.Shoot(&dialog, "align-editor");
  }
  model::Base project;
  project.common.border.used = 1;
  project.common.images[0].used = 1;
  // Exchanging the border and text positions, after marking the border and the first image used,
  // makes the z-order editor show a changed order.
  std::swap(project.zorder.positions[model::Zorder::kItemBorder],
            project.zorder.positions[model::Zorder::kItemText]);
  {
    editors::DlgEditZorder dialog(project.zorder, project, {});
    // Row 8 is the ninth row of the first QTableWidget found; findChild returns null if the dialog
    // has no table, so this line depends on there being one.
    dialog.findChild<QTableWidget*>()->selectRow(8);
    context.shooter.Shoot(&dialog, "zorder-editor");
  }
}

}  // namespace
