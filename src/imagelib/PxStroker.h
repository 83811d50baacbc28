#pragma once

#include <cstdint>
#include <vector>

#include "imagelib/PxRasterCanvas.h"

namespace vellumora::imagelib {

// Geometry for the metafile player: curves as polylines, wide lines as polygons to fill, and
// dashes cut out of lines.
class PxStroker {
 public:
  enum class Cap { kRound, kSquare, kFlat };

  // Points of a full ellipse in the box, `segments` of them.
  static PxPolyline Ellipse(double left, double top, double right, double bottom, int segments);
  // Points along the ellipse in the box from the angle of `start` to that of `end` (seen from
  // the centre), counterclockwise on the screen unless `clockwise`; a full turn when the two
  // angles meet.
  static PxPolyline Arc(double left, double top, double right, double bottom, PxPointF start,
                        PxPointF end, bool clockwise, int segments);
  // Points of a cubic curve after p0 (p0 itself is left out).
  static void Bezier(PxPointF p0, PxPointF p1, PxPointF p2, PxPointF p3, int segments,
                     PxPolyline* out);
  // Segments for a curve of the given length in pixels.
  static int SegmentsFor(double length);

  // The outline of a line of `width` through the points, as polygons that the winding rule
  // fills to the line: one for each segment and a round one at each joint.
  static std::vector<PxPolyline> Outline(const PxPolyline& points, bool closed, double width,
                                         Cap cap);
  // The most points Outline makes for a line of that many points, known before it is made.
  static uint64_t OutlineSize(size_t points, bool closed, double width, Cap cap);
  // A rectangle of the raster's coordinates.
  struct Window {
    double left, top, right, bottom;
  };
  // The dashes of a line: `pattern` lengths alternate between drawn and left out. Only the
  // dashes inside `visible` are cut (the pattern still runs on outside it), so that a line
  // reaching far beyond the picture costs no more than its visible part.
  static std::vector<PxPolyline> Dashes(const PxPolyline& points, bool closed,
                                        const std::vector<double>& pattern, const Window& visible);
};

}  // namespace vellumora::imagelib
