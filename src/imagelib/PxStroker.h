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
  // Segments for the cubic curve of these control points (pixels): as few as keep every
  // segment within a quarter pixel of the curve, at most 16.
  static int BezierSegments(PxPointF p0, PxPointF p1, PxPointF p2, PxPointF p3);

  // The outline of a line of `width` through the points, as polygons that the winding rule
  // fills to the line, added to `polygons`: one for each segment, the round wedge that closes
  // each joint on the outer side of its turn, and the caps. Returns the points made; once they
  // are more than `most_points` it stops there.
  static uint64_t Outline(const PxPolyline& points, bool closed, double width, Cap cap,
                          uint64_t most_points, std::vector<PxPolyline>* polygons);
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
