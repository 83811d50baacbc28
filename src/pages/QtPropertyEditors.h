/*
 * Declares the Qt implementation of PropertyEditors that the pages call to edit a project's
 * properties. Each Edit or Import method takes the model object by reference and returns a bool,
 * and the Format page records an edit only when that bool is true. CheckFormat and ModifyLeading
 * return nothing. ModifyLeading reports each column change through its set_leading callback, which
 * the Format page uses to flag that column in every row.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include "editors/EditorServices.h"
#include "pages/PropertyEditors.h"

namespace vellumora::pages {

// The property editors as the program shows them: each a modal dialog over the page's window.
class QtPropertyEditors : public PropertyEditors {
 public:
  QtPropertyEditors(QWidget* parent, const editors::EditorServices& services);

  bool EditPlace(model::Place& place) override;
  bool EditTraceSF(model::TraceSF& trace, render::SheetGrid sheet) override;
  bool EditAlign(model::Align& align, bool full_horizontal_list) override;
  bool EditZorder(model::Zorder& zorder) override;
  bool EditBorder(model::Border& border) override;
  bool EditBorderOfLabel(model::Border& border, double label_width_mm,
                         double label_height_mm) override;
  bool EditBackground(model::Border& border, model::Bkgnd& bkgnd, MainPage& page,
                      double label_width_mm, double label_height_mm) override;
  bool EditImage(model::Image& image, int project_kind, int index,
                 const ImageReload& reload) override;
  bool ImportLabelSheet(model::Place& place) override;
  bool EditFormatTrace(model::TraceSF& trace, render::SheetGrid sheet) override;
  bool EditTraceMultiple(model::TraceM& trace, render::SheetGrid sheet) override;
  bool EditProjectZorder(model::Zorder& zorder, const model::Base& project) override;
  bool EditFormatCell(model::FormatCell& cell, int row, int column) override;
  void CheckFormat(const model::FormatRowArray& rows) override;
  void ModifyLeading(const std::function<void(int column, bool on)>& set_leading) override;

 private:
  // Reads as null once the parent widget is destroyed, instead of dangling.
  QPointer<QWidget> parent_;
  editors::EditorServices services_;
};

}  // namespace vellumora::pages
