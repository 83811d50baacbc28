/*
 * Paints the small button pictures on a 16 x 16 coordinate area with QPainter, plus the navigation
 * arrows of button strips. Small helpers build closed paths (Polygon, Rect) and paint them with a
 * fill and an outline (Fill). Shape helpers such as Folder, Page, Table and Star combine these,
 * and DrawButtonGlyph picks one drawing per id, sending any id without a case to Neutral. Nothing
 * scales the coordinates, so a caller that wants a larger picture must scale the painter first.
 * DrawButtonGlyph leaves the painter's pen, brush and font as the last step set them, while
 * DrawStripGlyph saves and restores the painter around its drawing.
 */
#include "controls/ButtonGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace vellumora::controls {
namespace {

// Shared palette. kInk outlines most shapes, and kFolder with kFolderEdge serve every folder
// drawing.
const QColor kInk(32, 32, 32);
const QColor kBlue(31, 78, 158);
const QColor kGreen(30, 130, 50);
const QColor kRed(192, 40, 30);
const QColor kFolder(232, 194, 90);
const QColor kFolderEdge(150, 115, 30);
const QColor kPaper(255, 255, 255);

// Sets the pen and brush on the painter and leaves them set, so a later drawLine or drawRect that
// sets no pen of its own inherits them.
void Fill(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& edge,
          double width = 1.0) {
  p.setPen(QPen(edge, width));
  p.setBrush(fill);
  p.drawPath(path);
}

// closeSubpath makes the outline also stroke the edge from the last point back to the first.
QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  path.closeSubpath();
  return path;
}

QPainterPath Rect(double x, double y, double w, double h) {
  QPainterPath path;
  path.addRect(x, y, w, h);
  return path;
}

// The back body with its tab is drawn first and the lighter front flap second, so the flap covers
// the lower part of the back.
void Folder(QPainter& p) {
  Fill(p, Polygon({{1.5, 4.5}, {6, 4.5}, {7.5, 6}, {14.5, 6}, {14.5, 13.5}, {1.5, 13.5}}), kFolder,
       kFolderEdge);
  Fill(p, Polygon({{3.5, 8.5}, {15.5, 8.5}, {13.5, 13.5}, {1.5, 13.5}}), kFolder.lighter(115),
       kFolderEdge);
}

// The outline cuts a 3-unit corner off the top right. Ruled lines start 4 below the top and repeat
// every 2.5 while they stay above the bottom minus 1. For Page(2.5, 1.5, 11, 13) the limit is
// 13.5, giving lines at 5.5, 8, 10.5 and 13.
void Page(QPainter& p, double x, double y, double w, double h) {
  Fill(p, Polygon({{x, y}, {x + w - 3, y}, {x + w, y + 3}, {x + w, y + h}, {x, y + h}}), kPaper,
       kInk);
  p.setPen(QPen(QColor(120, 120, 120), 1));
  for (double line = y + 4; line < y + h - 1; line += 2.5) {
    p.drawLine(QPointF(x + 2, line), QPointF(x + w - 2, line));
  }
}

// Flat caps end each stroke exactly r from the centre, so the cross spans 2r in both directions.
void Plus(QPainter& p, double cx, double cy, double r, const QColor& color) {
  p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(cx - r, cy), QPointF(cx + r, cy));
  p.drawLine(QPointF(cx, cy - r), QPointF(cx, cy + r));
}

void Minus(QPainter& p, double cx, double cy, double r, const QColor& color) {
  p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(cx - r, cy), QPointF(cx + r, cy));
}

// Four 5-unit squares fill 1.5 to 11.5 on both axes. Cases 344 and 347 place a sign centred near
// (12, 12) over the lower right square.
void Swatch(QPainter& p) {
  Fill(p, Rect(1.5, 1.5, 5, 5), QColor(220, 50, 50), kInk);
  Fill(p, Rect(6.5, 1.5, 5, 5), QColor(60, 170, 60), kInk);
  Fill(p, Rect(1.5, 6.5, 5, 5), QColor(50, 90, 210), kInk);
  Fill(p, Rect(6.5, 6.5, 5, 5), QColor(240, 210, 60), kInk);
}

// The arrow's head spans the full 1.5 to 14.5 width and its shaft spans 5.5 to 10.5. The down
// arrow is the same outline mirrored top to bottom.
void Arrow(QPainter& p, bool up, const QColor& color) {
  QPainterPath path =
      up ? Polygon({{8, 1.5}, {14.5, 8}, {10.5, 8}, {10.5, 14.5}, {5.5, 14.5}, {5.5, 8}, {1.5, 8}})
         : Polygon({{8, 14.5}, {14.5, 8}, {10.5, 8}, {10.5, 1.5}, {5.5, 1.5}, {5.5, 8}, {1.5, 8}});
  Fill(p, path, color, color.darker(140));
}

// Uses a fresh default font, made bold at the given pixel size, and centres the text in the whole
// 16 x 16 area.
void TextGlyph(QPainter& p, const QString& text, const QColor& color, int pixel_size) {
  QFont font;
  font.setBold(true);
  font.setPixelSize(pixel_size);
  p.setFont(font);
  p.setPen(color);
  p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
}

// Three 5 x 7 cells side by side cover x 0.5 to 15.5. The cell whose index equals highlighted is
// yellow, and a value outside 0..2 highlights none.
void Table(QPainter& p, int highlighted) {
  for (int column = 0; column < 3; ++column) {
    QColor fill = column == highlighted ? QColor(250, 220, 120) : kPaper;
    Fill(p, Rect(0.5 + column * 5, 4.5, 5, 7), fill, kInk);
  }
}

// Body, then tip, then end cap. Each later part shares an edge with the body and is drawn after
// it, so its outline sits on top.
void Pencil(QPainter& p) {
  Fill(p, Polygon({{11, 2}, {14, 5}, {6, 13}, {3, 10}}), QColor(240, 190, 60), kInk);
  Fill(p, Polygon({{3, 10}, {6, 13}, {1.5, 14.5}}), QColor(240, 220, 180), kInk);
  Fill(p, Polygon({{11, 2}, {14, 5}, {15, 4}, {12, 1}}), QColor(230, 120, 140), kInk);
}

// Two quadratic curves between (1, 8) and (15, 8) make the almond outline, one bulging up through
// control point (8, 1) and one down through (8, 15). The iris of radius 3 is painted over it.
void Eye(QPainter& p) {
  QPainterPath outline;
  outline.moveTo(1, 8);
  outline.quadTo(8, 1, 15, 8);
  outline.quadTo(8, 15, 1, 8);
  Fill(p, outline, kPaper, kInk);
  QPainterPath iris;
  iris.addEllipse(QPointF(8, 8), 3, 3);
  Fill(p, iris, kBlue, kInk);
}

// Ten vertices alternate between radius 7 and radius 3, 36 degrees apart, starting straight up
// from a centre at (8, 8.5). The first point is (8, 1.5); the second, at radius 3 and -54 degrees,
// is about (9.76, 6.07).
void Star(QPainter& p, const QColor& fill) {
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    double radius = i % 2 == 0 ? 7.0 : 3.0;
    double angle = -M_PI / 2 + i * M_PI / 5;
    star << QPointF(8 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
  }
  QPainterPath path;
  path.addPolygon(star);
  path.closeSubpath();
  Fill(p, path, fill, kInk);
}

// A neutral mark for buttons whose purpose is not known here.
void Neutral(QPainter& p, int id) {
  QPainterPath path;
  switch (id % 4) {
    case 0:
      path.addEllipse(QPointF(8, 8), 5, 5);
      break;
    case 1:
      path = Polygon({{8, 2}, {14, 8}, {8, 14}, {2, 8}});
      break;
    case 2:
      path = Polygon({{8, 2}, {14, 13}, {2, 13}});
      break;
    default:
      path = Rect(3, 3, 10, 10);
      break;
  }
  Fill(p, path, QColor(150, 160, 180), kInk);
}

// index 0 to 5 decides the shape: 3 and above point forward, 1 and 4 draw two heads, and 0 and 5
// add a bar. Each head is as long along the strip as it is wide across. It is sized so the heads
// and bar fit lengthwise, at most 0.55 of the cross size, and the mark is centred. For a 20 x 12
// horizontal area at index 5: head = min(20 / 2.5, 6.6) = 6.6, total 8.6, start 5.7, so the head
// runs 5.7 to 12.3 and the bar starts at 12.8.
void NavigationArrows(QPainter& p, int index, QSizeF size, bool vertical) {
  // first, 10 back, previous, next, 10 on, last (vertical: top, up 10, up, down, down 10,
  // bottom): a bar for the ends, two heads for the tens, one head for a single step.
  bool forward = index >= 3;
  int heads = (index == 1 || index == 4) ? 2 : 1;
  bool bar = index == 0 || index == 5;
  double along = vertical ? size.height() : size.width();
  double across = vertical ? size.width() : size.height();
  double head = std::min(along / (heads + (bar ? 1.5 : 0.5)), across * 0.55);
  double total = head * heads + (bar ? 2.0 : 0.0);
  double start = (along - total) / 2;
  double mid = across / 2;
  // Maps (along, across) to (x, y), or swaps them for vertical, so one body of code draws both
  // orientations.
  auto point = [&](double a, double c) { return vertical ? QPointF(c, a) : QPointF(a, c); };
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  double a = start;
  // A backward bar comes before the heads. Advancing 2.0 (a 1.5 bar plus a 0.5 gap) matches the
  // 2.0 reserved in total.
  if (bar && !forward) {
    p.drawRect(vertical ? QRectF(mid - head / 2, a, head, 1.5)
                        : QRectF(a, mid - head / 2, 1.5, head));
    a += 2.0;
  }
  for (int i = 0; i < heads; ++i) {
    QPolygonF triangle;
    // Forward triangles point toward larger along values; backward ones point toward the start.
    if (forward) {
      triangle << point(a, mid - head / 2) << point(a + head, mid) << point(a, mid + head / 2);
    } else {
      triangle << point(a + head, mid - head / 2) << point(a, mid)
               << point(a + head, mid + head / 2);
    }
    p.drawPolygon(triangle);
    a += head;
  }
  // A forward bar follows the heads after a 0.5 gap.
  if (bar && forward) {
    p.drawRect(vertical ? QRectF(mid - head / 2, a + 0.5, head, 1.5)
                        : QRectF(a + 0.5, mid - head / 2, 1.5, head));
  }
}

}  // namespace

// Each case draws in the 16 x 16 area. Ids 190 and 359 share one drawing, and any id without a
// case goes to Neutral.
void DrawButtonGlyph(QPainter& p, int id) {
  switch (id) {
    case 136:
      Page(p, 2.5, 1.5, 11, 13);
      break;
    case 137:
      Folder(p);
      break;
    case 139: {  // calculate
      Fill(p, Rect(2.5, 0.5, 11, 15), QColor(90, 100, 120), kInk);
      Fill(p, Rect(4, 2, 8, 3), QColor(200, 230, 200), kInk);
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      // A 3 x 3 grid of 2 x 2 white keys at a 3-unit pitch from (4, 7) covers x 4 to 12 and y 7 to
      // 15, below the display strip.
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
          p.drawRect(QRectF(4 + column * 3, 7 + row * 3, 2, 2));
      }
      break;
    }
    case 190:
    case 359: {  // help
      QPainterPath circle;
      circle.addEllipse(QPointF(8, 8), 7, 7);
      Fill(p, circle, kBlue, kBlue.darker(150));
      // The text is drawn after the circle so it sits on top; TextGlyph sets its own pen and font.
      TextGlyph(p, "?", Qt::white, 12);
      break;
    }
    case 246:  // check
      // Round caps and joins give the 3-unit tick rounded ends and a rounded corner.
      p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
      break;
    case 250: {  // save
      Fill(p, Rect(1.5, 1.5, 13, 13), kBlue, kInk);
      Fill(p, Rect(4.5, 1.5, 7, 5), kPaper, kInk);
      Fill(p, Rect(4.5, 9.5, 7, 5), QColor(190, 190, 190), kInk);
      break;
    }
    case 251:
      // Right-pointing arrow. Case 274 draws the same outline mirrored left to right (x becomes 16
      // - x).
      Fill(p, Polygon({{2, 5.5}, {9, 5.5}, {9, 2}, {15, 8}, {9, 14}, {9, 10.5}, {2, 10.5}}), kGreen,
           kGreen.darker(150));
      break;
    case 258:  // clear
      Fill(p, Polygon({{6, 3}, {14, 3}, {10, 13}, {2, 13}}), QColor(245, 170, 180), kInk);
      Fill(p, Polygon({{2, 13}, {4.4, 7}, {12.4, 7}, {10, 13}}), kPaper, kInk);
      break;
    case 261: {  // look for
      QPainterPath lens;
      lens.addEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
      Fill(p, lens, QColor(210, 230, 250), kInk, 1.5);
      p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(10, 10), QPointF(14, 14));
      break;
    }
    case 264:
      Pencil(p);
      break;
    case 271:  // delete
      p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(3, 3), QPointF(13, 13));
      p.drawLine(QPointF(13, 3), QPointF(3, 13));
      break;
    case 274:
      Fill(p, Polygon({{14, 5.5}, {7, 5.5}, {7, 2}, {1, 8}, {7, 14}, {7, 10.5}, {14, 10.5}}),
           kGreen, kGreen.darker(150));
      break;
    case 278:
      Page(p, 1.5, 2.5, 13, 11);
      break;
    case 285:
      Star(p, QColor(245, 200, 40));
      break;
    case 288:  // add
      Plus(p, 8, 8, 6, kGreen);
      break;
    case 291:  // cell properties
      // Table highlights column 2 here and column 0 in case 294.
      Table(p, 2);
      break;
    case 294:  // the cell before
      Table(p, 0);
      break;
    case 297:
      Arrow(p, true, kBlue);
      break;
    case 300:
      Arrow(p, false, kBlue);
      break;
    case 303:  // leading zeros
      TextGlyph(p, "00", kBlue, 11);
      break;
    case 309: {  // edit: the ellipsis of "more..."
      p.setPen(Qt::NoPen);
      p.setBrush(kInk);
      // Three dots of radius 1.6 at x 3.5, 8 and 12.5, all on y 11.
      for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(3.5 + i * 4.5, 11), 1.6, 1.6);
      break;
    }
    case 315: {  // library tiles
      Fill(p, Rect(1.5, 1.5, 6, 6), QColor(220, 90, 70), kInk);
      Fill(p, Rect(8.5, 1.5, 6, 6), QColor(90, 170, 90), kInk);
      Fill(p, Rect(1.5, 8.5, 6, 6), QColor(80, 120, 210), kInk);
      Fill(p, Rect(8.5, 8.5, 6, 6), QColor(240, 200, 70), kInk);
      break;
    }
    case 330: {  // pick from a list
      Fill(p, Rect(1.5, 2.5, 9, 11), kPaper, kInk);
      p.setPen(QPen(QColor(120, 120, 120), 1));
      for (int row = 0; row < 3; ++row)
        p.drawLine(QPointF(3, 5.5 + row * 3), QPointF(9, 5.5 + row * 3));
      // A small downward triangle to the right of the list box.
      Fill(p, Polygon({{11, 7}, {15.5, 7}, {13.25, 10}}), kInk, kInk);
      break;
    }
    case 333: {  // open a pattern file
      Folder(p);
      p.setPen(Qt::NoPen);
      p.setBrush(kInk);
      // i % 2 staggers the three squares at (6, 9.5), (8.5, 11.5) and (11, 9.5), over the folder's
      // front flap.
      for (int i = 0; i < 3; ++i) p.drawRect(QRectF(6 + i * 2.5, 9.5 + (i % 2) * 2, 1.5, 1.5));
      break;
    }
    case 339:  // all records
      // The back page is drawn first so the front page overlaps it.
      Page(p, 5.5, 0.5, 10, 12);
      Page(p, 1.5, 3.5, 10, 12);
      break;
    case 344:
      Swatch(p);
      // The sign is centred at (12, 12) over the swatch's lower right square; Minus in case 347
      // uses y 12.5.
      Plus(p, 12, 12, 3.5, kGreen);
      break;
    case 347:
      Swatch(p);
      Minus(p, 12, 12.5, 3.5, kRed);
      break;
    case 350:  // pick a colour
      Fill(p, Polygon({{10, 2}, {14, 6}, {12.5, 7.5}, {8.5, 3.5}}), kInk, kInk);
      Fill(p, Polygon({{9.5, 5.5}, {10.5, 6.5}, {4, 13}, {2, 14}, {3, 12}}), QColor(200, 220, 240),
           kInk);
      break;
    case 353:
      Eye(p);
      break;
    case 356: {  // user polygon
      QPainterPath outline = Polygon({{2, 13}, {4, 3}, {9, 6}, {14, 2}, {13, 12}});
      Fill(p, outline, QColor(200, 225, 250), kBlue, 1.2);
      p.setPen(Qt::NoPen);
      p.setBrush(kRed);
      // Each of the outline's five vertices gets a 2.4 square centred on it, drawn after the fill
      // so it sits on top.
      for (QPointF point :
           {QPointF(2, 13), QPointF(4, 3), QPointF(9, 6), QPointF(14, 2), QPointF(13, 12)}) {
        p.drawRect(QRectF(point.x() - 1.2, point.y() - 1.2, 2.4, 2.4));
      }
      break;
    }
    case 361: {  // replace
      p.setPen(QPen(kBlue, 2));
      p.drawLine(QPointF(2, 5), QPointF(12, 5));
      p.drawLine(QPointF(4, 11), QPointF(14, 11));
      Fill(p, Polygon({{11, 2}, {15, 5}, {11, 8}}), kBlue, kBlue);
      Fill(p, Polygon({{5, 8}, {1, 11}, {5, 14}}), kBlue, kBlue);
      break;
    }
    case 364: {  // ruler
      Fill(p, Polygon({{0.5, 10}, {10, 0.5}, {15.5, 6}, {6, 15.5}}), QColor(245, 215, 90), kInk);
      p.setPen(QPen(kInk, 1));
      for (int i = 1; i < 6; ++i) {
        // Ticks step 1.9 along the upper left edge from (0.5, 10) and run at 45 degrees into the
        // ruler, alternating 1.8 and 3.0 long. For i = 2 the base is (4.3, 6.2) and the tick ends
        // near (6.4, 8.3).
        QPointF base(0.5 + i * 1.9, 10 - i * 1.9);
        double tick = i % 2 == 0 ? 3.0 : 1.8;
        p.drawLine(base, base + QPointF(tick * 0.7, tick * 0.7));
      }
      break;
    }
    case 367: {  // group images
      Folder(p);
      // The picture is painted over the folder's front flap.
      Fill(p, Rect(5.5, 8.5, 7, 5), QColor(120, 180, 240), kInk);
      break;
    }
    default:
      Neutral(p, id);
      break;
  }
}

// Translating by (1, 2) and shrinking by 2 and 4 leaves a margin of 1 left and right and 2 top and
// bottom. expandedTo keeps the area at least 1 x 1, so the head size cannot reach zero or below.
// Strip id 281 gets the vertical layout and every other id the horizontal one. save and restore
// keep the translation from reaching the caller's painter.
void DrawStripGlyph(QPainter& painter, int strip_id, int index, QSize size) {
  painter.save();
  painter.translate(1, 2);
  NavigationArrows(painter, index, QSizeF(size.width() - 2, size.height() - 4).expandedTo({1, 1}),
                   strip_id == 281);
  painter.restore();
}

}  // namespace vellumora::controls
