#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "model/Base.h"
#include "model/CommonProps.h"
#include "model/Place.h"
#include "model/Zorder.h"
#include "render/dc/Brush.h"
#include "render/dc/Dc.h"
#include "render/drawing/LabelImageSet.h"
#include "render/drawing/LabelShapes.h"
#include "render/drawing/TextClipper.h"

namespace vellumora::render {

// How the false border (an outline of each label's rectangle, for the preview) looks: the
// application options' thickness and colour.
struct FalseBorderStyle {
  int32_t thickness = 1;
  ColorRef color = 0;
};

// What the labels of one run share: the project's Place, Zorder and common properties and the
// run's four label images (none owned; they must outlive the painter), the background brush,
// made once from the Bkgnd record, the false border's look, and how the run's lasting texts
// (a layout's lines, a Format grid's fixed texts: they too must outlive the painter) are cut
// to what their labels show.
class LabelPainter {
 public:
  LabelPainter(const model::Place& place, const model::Zorder& zorder,
               const model::CommonProps& common, const LabelImageSet& images,
               FalseBorderStyle false_border = {});
  // The records of a project.
  LabelPainter(const model::Base& project, const LabelImageSet& images,
               FalseBorderStyle false_border = {})
      : LabelPainter(project.place, project.zorder, project.common, images, false_border) {}

  const model::Place& Place() const { return place_; }
  const model::Zorder& Zorder() const { return zorder_; }
  const model::CommonProps& Common() const { return common_; }
  const LabelImageSet& Images() const { return images_; }
  // None when the background is not used or its brush could not be made.
  const std::optional<Brush>& BackgroundBrush() const { return background_; }
  const FalseBorderStyle& FalseBorder() const { return false_border_; }
  // What the text drawing keeps from label to label; drawing changes it, not what is drawn.
  TextClipper& Clipper() const { return clipper_; }

 private:
  const model::Place& place_;
  const model::Zorder& zorder_;
  const model::CommonProps& common_;
  const LabelImageSet& images_;
  std::optional<Brush> background_;
  FalseBorderStyle false_border_;
  mutable TextClipper clipper_;
};

// Draws the label text with its top-left corner at (x, y) (the label's outer corner).
using LabelTextDrawer = std::function<void(Dc& dc, int32_t x, int32_t y, bool y_up)>;

// One label at (x, y) in hundredths of an inch, its size from the Place record: the background,
// then the ten drawing positions in the Zorder's order (images 1-4, marks 1-4 which draw
// nothing, the border, the text), then, when asked, the false border. The text layer calls
// draw_text with the label's rectangle as clip, so text never shows outside its label.
void DrawLabelLayers(Dc& dc, int32_t x, int32_t y, const LabelPainter& painter, bool y_up,
                     bool draw_false_border, const LabelTextDrawer& draw_text);

}  // namespace vellumora::render
