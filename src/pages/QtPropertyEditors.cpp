#include "pages/QtPropertyEditors.h"

namespace vellumora::pages {

QtPropertyEditors::QtPropertyEditors(QWidget* parent, const editors::EditorServices& services)
    : parent_(parent), services_(services) {}

bool QtPropertyEditors::EditPlace(model::Place& place) {
  (void)place;
  return false;
}

bool QtPropertyEditors::EditTraceSF(model::TraceSF& trace) {
  (void)trace;
  return false;
}

bool QtPropertyEditors::EditAlign(model::Align& align, bool full_horizontal_list) {
  (void)align;
  (void)full_horizontal_list;
  return false;
}

bool QtPropertyEditors::EditZorder(model::Zorder& zorder) {
  (void)zorder;
  return false;
}

bool QtPropertyEditors::EditBorder(model::Border& border) {
  (void)border;
  return false;
}

bool QtPropertyEditors::EditBackground(model::Border& border, model::Bkgnd& bkgnd, MainPage& page,
                                       double label_width_mm, double label_height_mm) {
  (void)border;
  (void)bkgnd;
  (void)page;
  (void)label_width_mm;
  (void)label_height_mm;
  return false;
}

bool QtPropertyEditors::EditImage(model::Image& image, int project_kind, int index,
                                  const ImageReload& reload) {
  (void)image;
  (void)project_kind;
  (void)index;
  (void)reload;
  return false;
}

bool QtPropertyEditors::ImportLabelSheet(model::Place& place) {
  (void)place;
  return false;
}

}  // namespace vellumora::pages
