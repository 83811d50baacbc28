#pragma once

#include <functional>

#include "model/Align.h"
#include "model/Bkgnd.h"
#include "model/Border.h"
#include "model/FormatCell.h"
#include "model/FormatRowArray.h"
#include "model/Image.h"
#include "model/Place.h"
#include "model/TraceM.h"
#include "model/TraceSF.h"
#include "model/Zorder.h"
#include "pages/preview/ImageEditLauncher.h"
#include "render/printjob/PrintRangeCheck.h"

namespace vellumora::model {
struct Base;
}

namespace vellumora::pages {

class MainPage;

// Opens the dialogs that edit one record of a project in place, for the project pages' property
// buttons. Each runs modally and answers true when the user confirmed (the record then holds
// the new values) and false when the dialog was cancelled or does not exist.
class PropertyEditors {
 public:
  virtual ~PropertyEditors() = default;

  virtual bool EditPlace(model::Place& place) = 0;
  // The print range of a Single project. sheet: the columns and rows of labels of the project's
  // place on the current paper, which the start must lie within (empty when not known).
  virtual bool EditTraceSF(model::TraceSF& trace, render::SheetGrid sheet) = 0;
  // full_horizontal_list: every horizontal mode is offered; without it only "left" and
  // "center-left" (the Format page asks so: its generated rows stay left-aligned).
  virtual bool EditAlign(model::Align& align, bool full_horizontal_list) = 0;
  virtual bool EditZorder(model::Zorder& zorder) = 0;
  virtual bool EditBorder(model::Border& border) = 0;
  // The same for a label of that size in millimetres, so that adjustments leaving nothing of
  // the label are refused; editors that do not look at the size edit as above.
  virtual bool EditBorderOfLabel(model::Border& border, double label_width_mm,
                                 double label_height_mm) {
    (void)label_width_mm;
    (void)label_height_mm;
    return EditBorder(border);
  }
  // The label's size in millimetres lets the dialog preview the background.
  virtual bool EditBackground(model::Border& border, model::Bkgnd& bkgnd, MainPage& page,
                              double label_width_mm, double label_height_mm) = 0;
  // project_kind: 0 Single, 1 Multiple, 2 Format; index 0..3. The editor calls reload after
  // each write of the record, so whoever shows the image loads it again.
  virtual bool EditImage(model::Image& image, int project_kind, int index,
                         const ImageReload& reload) = 0;
  // The label-sheet import: on OK the chosen sheet's geometry is in place.
  virtual bool ImportLabelSheet(model::Place& place) = 0;
  // The print range of a Format project (EditTraceSF is the Single project's).
  virtual bool EditFormatTrace(model::TraceSF& trace, render::SheetGrid sheet) {
    return EditTraceSF(trace, sheet);
  }
  // The print range of a Multiple project: its start and the records printed.
  virtual bool EditTraceMultiple(model::TraceM& trace, render::SheetGrid sheet) {
    (void)trace;
    (void)sheet;
    return false;
  }
  // The drawing order, with the project whose items it orders: the editor names them and says
  // which are in use. Editors that do not look at the project edit as EditZorder.
  virtual bool EditProjectZorder(model::Zorder& zorder, const model::Base& project) {
    (void)project;
    return EditZorder(zorder);
  }

  // The Format page's cell tools. The properties of the cell at (row, column), both 0-based:
  // true when the cell was changed.
  virtual bool EditFormatCell(model::FormatCell& cell, int row, int column) {
    (void)cell;
    (void)row;
    (void)column;
    return false;
  }
  // Shows every row's cells with their properties and marks the invalid ones; changes nothing.
  virtual void CheckFormat(const model::FormatRowArray& rows) { (void)rows; }
  // Sets or clears the leading flag of whole columns: set_leading(column, on) runs for each
  // action the user confirms.
  virtual void ModifyLeading(const std::function<void(int column, bool on)>& set_leading) {
    (void)set_leading;
  }
};

}  // namespace vellumora::pages
