// Drawings of the kinds people export to metafiles, written as SVG for Inkscape and as
// PostScript for pstoedit: thousands of shapes, outlines of many points, curves, dashes and
// text. Shared by the tests that decode the exports and by the benchmark that times them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "CraftedMetafiles.h"

namespace vellumora::imagelib::drawings {

// Pseudo-random numbers for the drawings, the same every run.
class Random {
 public:
  // Turns a 24-bit draw k into a fraction k / 2^24 in [0, 1) and scales it. For example,
  // Uniform(0, 10) with k = 8388608 gives 5.
  double Uniform(double low, double high) {
    return low + (high - low) * dice_.Next(1 << 24) / static_cast<double>(1 << 24);
  }
  // n must be positive, because Next takes the remainder by it.
  int Below(int n) { return static_cast<int>(dice_.Next(static_cast<uint32_t>(n))); }
  std::string Colour() {
    char text[8];
    // A 24-bit value as '#' and six hex digits, which with the terminating zero fills the eight
    // bytes exactly.
    std::snprintf(text, sizeof text, "#%06x", dice_.Next(1 << 24));
    return text;
  }

 private:
  // Every Random starts the dice from the same state, so each drawing function makes the same text
  // for the same arguments.
  crafted::Dice dice_;
};

// Coordinates are written with two decimals, so 3.14159 becomes "3.14". This keeps the drawings
// short and the same from run to run.
inline std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

inline std::string SvgHeader(int width, int height) {
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  // The viewBox equals the size, so one user unit is one pixel. A full-size rectangle gives the
  // picture a background.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
         "\" viewBox=\"0 0 " + w + " " + h + "\">\n<rect x=\"0\" y=\"0\" width=\"" + w +
         "\" height=\"" + h + "\" fill=\"#f0f4ff\"/>\n";
}

struct Blobs {
  int shapes;
  int points;  // of each outline
  int width, height;
  double stroke;             // width of the outline, 0 for none
  bool curves;               // the points joined by cubic curves instead of lines
  double smallest, largest;  // radii
};

// Wobbly closed shapes, filled and outlined, each drawn through many points.
inline std::string BlobsSvg(const Blobs& b) {
  Random random;
  std::string svg = SvgHeader(b.width, b.height);
  for (int i = 0; i < b.shapes; ++i) {
    // Centres may lie near an edge, so shapes can spill past the picture.
    const double cx = random.Uniform(0, b.width), cy = random.Uniform(0, b.height);
    const double r = random.Uniform(b.smallest, b.largest);
    int lobes[3];
    double depth[3], phase[3];
    for (int m = 0; m < 3; ++m) {
      // Three sine waves of 2 to 9 lobes each, with depth and phase drawn once per shape, make the
      // outline wobble.
      lobes[m] = 2 + random.Below(8);
      depth[m] = random.Uniform(0.02, 0.2);
      phase[m] = random.Uniform(0, 6.28);
    }
    std::vector<std::string> points;
    for (int j = 0; j < b.points; ++j) {
      const double t = 2 * std::numbers::pi * j / b.points;
      // The radius factor is 1, plus up to 1% of noise, plus three sines of depth at most 0.2. It
      // therefore stays between 0.39 and 1.61 and never reaches the centre.
      double rr = 1 + random.Uniform(-0.01, 0.01);
      for (int m = 0; m < 3; ++m) rr += depth[m] * std::sin(lobes[m] * t + phase[m]);
      points.push_back(Number(cx + r * rr * std::cos(t)) + "," + Number(cy + r * rr * std::sin(t)));
    }
    std::string d = "M " + points[0];
    // Points after the first are taken three at a time as two controls and an end. Leftovers are
    // dropped: with 1500 points the last curve ends at point 1497, and points 1498 and 1499 go
    // unused.
    for (size_t j = 1; b.curves && j + 2 < points.size(); j += 3) {
      d += " C " + points[j] + " " + points[j + 1] + " " + points[j + 2];
    }
    for (size_t j = 1; !b.curves && j < points.size(); ++j) d += " L " + points[j];
    // Z closes the outline back to the first point, whatever point the curves ended on.
    svg += "<path d=\"" + d + " Z\" fill=\"" + random.Colour() + "\"";
    if (b.stroke > 0) svg += " stroke=\"#000000\" stroke-width=\"" + Number(b.stroke) + "\"";
    svg += "/>\n";
  }
  return svg + "</svg>\n";
}

// A map: cells with jagged shared borders, rivers of curves, roads (some dashed) and names.
inline std::string MapSvg(int width, int height, int columns, int rows, int jags) {
  Random random;
  std::string svg = SvgHeader(width, height);
  const double cw = static_cast<double>(width) / columns;
  const double ch = static_cast<double>(height) / rows;
  struct P {
    double x, y;
  };
  std::vector<std::vector<P>> nodes(columns + 1, std::vector<P>(rows + 1));
  for (int i = 0; i <= columns; ++i) {
    for (int j = 0; j <= rows; ++j) {
      // Only inner nodes move, by up to a quarter cell, so the outer cells keep straight frame
      // edges and the map fills the picture.
      const bool inner_x = i > 0 && i<columns, inner_y = j> 0 && j < rows;
      nodes[i][j] = {i * cw + (inner_x ? random.Uniform(-cw / 4, cw / 4) : 0),
                     j * ch + (inner_y ? random.Uniform(-ch / 4, ch / 4) : 0)};
    }
  }
  const double amplitude = std::min(cw, ch) / 12;
  // The jagged border from a towards b, without b.
  auto border = [&](P a, P b) {
    std::vector<P> line;
    for (int k = 0; k < jags; ++k) {
      // Point k = 0 is node a, unmoved. The jags - 1 points after it are jittered by up to a
      // twelfth of the smaller cell side, and b itself is left for the border that follows.
      const double t = static_cast<double>(k) / jags;
      P p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      if (k > 0)
        p = {p.x + random.Uniform(-amplitude, amplitude),
             p.y + random.Uniform(-amplitude, amplitude)};
      line.push_back(p);
    }
    return line;
  };
  // Each border is made once and read by the cells on both sides, so neighbours share exactly the
  // same jagged line and leave no gap.
  std::vector<std::vector<std::vector<P>>> across(columns, std::vector<std::vector<P>>(rows + 1));
  std::vector<std::vector<std::vector<P>>> down(columns + 1, std::vector<std::vector<P>>(rows));
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j <= rows; ++j) across[i][j] = border(nodes[i][j], nodes[i + 1][j]);
  }
  for (int i = 0; i <= columns; ++i) {
    for (int j = 0; j < rows; ++j) down[i][j] = border(nodes[i][j], nodes[i][j + 1]);
  }
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      std::vector<P> cell = across[i][j];
      cell.insert(cell.end(), down[i + 1][j].begin(), down[i + 1][j].end());
      // The bottom border runs left to right, so it is reversed after its end node is added.
      // Leaving out the last reversed point drops nodes[i][j+1], which the left border then
      // supplies; each corner thus appears once, and a cell has 4 * jags points.
      std::vector<P> back = across[i][j + 1];
      back.push_back(nodes[i + 1][j + 1]);
      cell.insert(cell.end(), back.rbegin(), back.rend() - 1);
      back = down[i][j];
      back.push_back(nodes[i][j + 1]);
      cell.insert(cell.end(), back.rbegin(), back.rend() - 1);
      std::string d = "M";
      for (const P& p : cell) d += " " + Number(p.x) + "," + Number(p.y);
      svg += "<path d=\"" + d + " Z\" fill=\"" + random.Colour() +
             "\" stroke=\"#606060\" stroke-width=\"1.5\"/>\n";
    }
  }
  // Rivers are 60 cubic segments of random steps. Each step's range leans positive, so rivers
  // drift right and down.
  for (int r = 0; r < 40; ++r) {
    double x = random.Uniform(0, width), y = random.Uniform(0, height);
    std::string d = "M " + Number(x) + "," + Number(y);
    for (int k = 0; k < 60; ++k) {
      d += " C";
      for (int m = 0; m < 3; ++m) {
        x += random.Uniform(-width / 80.0, width / 60.0);
        y += random.Uniform(-height / 80.0, height / 60.0);
        d += " " + Number(x) + "," + Number(y);
      }
    }
    svg += "<path d=\"" + d + "\" fill=\"none\" stroke=\"#3070d0\" stroke-width=\"" +
           Number(random.Uniform(1, 4)) + "\"/>\n";
  }
  // Roads are 41-point polylines. Every third road is dashed 6 on, 3 off, and widths run from 1 to
  // 3.
  for (int r = 0; r < 60; ++r) {
    double x = random.Uniform(0, width), y = random.Uniform(0, height);
    std::string points = Number(x) + "," + Number(y);
    for (int k = 0; k < 40; ++k) {
      x += random.Uniform(-width / 40.0, width / 40.0);
      y += random.Uniform(-height / 40.0, height / 40.0);
      points += " " + Number(x) + "," + Number(y);
    }
    svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"#c03020\" stroke-width=\"" +
           std::to_string(1 + random.Below(3)) + "\"" +
           (r % 3 == 0 ? " stroke-dasharray=\"6,3\"" : "") + "/>\n";
  }
  const int sizes[] = {8, 10, 12, 16, 24};
  // 300 labels, with the font size cycling through the five sizes.
  for (int t = 0; t < 300; ++t) {
    svg += "<text x=\"" + Number(random.Uniform(0, width)) + "\" y=\"" +
           Number(random.Uniform(0, height)) + "\" font-family=\"Liberation Sans\" font-size=\"" +
           std::to_string(sizes[t % 5]) + "\" fill=\"#202020\">Town " + std::to_string(t) +
           " Marktplatz</text>\n";
  }
  return svg + "</svg>\n";
}

// PostScript of rectangles, circles, curves, text and stars in a page of the size, with line
// widths and dashes, and long wandering lines of 1,500 points.
inline std::string DrawingPs(int width, int height, int shapes, int long_lines) {
  Random random;
  std::string ps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + std::to_string(width) + " " +
                   std::to_string(height) + "\n%%EndComments\n";
  // The page is first filled with a pale colour, as a closed rectangle path.
  ps += "0.95 0.95 0.9 setrgbcolor 0 0 moveto " + std::to_string(width) + " 0 rlineto 0 " +
        std::to_string(height) + " rlineto " + std::to_string(-width) +
        " 0 rlineto closepath fill\n";
  const double widths[] = {0.5, 1, 2, 4};
  const int font_sizes[] = {6, 9, 12, 18, 30};
  for (int i = 0; i < shapes; ++i) {
    const double x = random.Uniform(0, width), y = random.Uniform(0, height);
    const double s = random.Uniform(width / 300.0, width / 20.0);
    ps += Number(random.Uniform(0, 1)) + " " + Number(random.Uniform(0, 1)) + " " +
          Number(random.Uniform(0, 1)) + " setrgbcolor " + Number(widths[random.Below(4)]) +
          " setlinewidth ";
    // One shape in five gets a random dash. The others reset the dash with an empty array, so
    // dashes do not carry over.
    ps += random.Below(5) == 0 ? "[" + std::to_string(2 + random.Below(7)) + " " +
                                     std::to_string(2 + random.Below(4)) + "] 0 setdash\n"
                               : "[] 0 setdash\n";
    const std::string at = Number(x) + " " + Number(y);
    switch (i % 5) {
      // The rectangle is s wide and 0.7 s high. gsave and grestore keep the path after fill, so
      // the same outline is then stroked in black.
      case 0:
        ps += "newpath " + at + " moveto " + Number(s) + " 0 rlineto 0 " + Number(s * 0.7) +
              " rlineto " + Number(-s) +
              " 0 rlineto closepath gsave fill grestore 0 setgray stroke\n";
        break;
      case 1:
        ps += "newpath " + at + " " + Number(s / 2) +
              " 0 360 arc closepath gsave fill grestore 0 setgray stroke\n";
        break;
      case 2: {
        ps += "newpath " + at + " moveto";
        // The six numbers alternate between x and y offsets (even k is x, odd k is y), giving two
        // controls and an end for curveto.
        for (int k = 0; k < 6; ++k) ps += " " + Number(random.Uniform(-s, s) + (k % 2 ? y : x));
        ps += " curveto stroke\n";
        break;
      }
      case 3:
        ps += "/Helvetica findfont " + std::to_string(font_sizes[random.Below(5)]) +
              " scalefont setfont " + at + " moveto (Label " + std::to_string(i) + " text) show\n";
        break;
      // A closed path of eight random points, filled, then stroked in the same colour, since no
      // setgray comes before it.
      default:
        ps += "newpath " + at + " moveto";
        for (int k = 0; k < 8; ++k) {
          ps += " " + Number(x + random.Uniform(-s, s)) + " " + Number(y + random.Uniform(-s, s)) +
                " lineto";
        }
        ps += " closepath gsave fill grestore stroke\n";
        break;
    }
  }
  for (int i = 0; i < long_lines; ++i) {
    double x = random.Uniform(0, width), y = random.Uniform(0, height);
    ps += "0 0 0.6 setrgbcolor 1 setlinewidth [] 0 setdash newpath " + Number(x) + " " + Number(y) +
          " moveto";
    for (int k = 0; k < 1500; ++k) {
      // Each of the 1500 steps moves by up to 3 units and is clamped, so the line stays on the
      // page.
      x = std::clamp(x + random.Uniform(-3, 3), 0.0, static_cast<double>(width));
      y = std::clamp(y + random.Uniform(-3, 3), 0.0, static_cast<double>(height));
      ps += " " + Number(x) + " " + Number(y) + " lineto";
    }
    ps += " stroke\n";
  }
  return ps + "showpage\n";
}

// The drawings the export tests use, by name: SVG ones go through Inkscape (to the types
// listed), PostScript ones through pstoedit (to EMF).
struct Source {
  std::string name;
  bool postscript;
  std::vector<std::string> types;
  // Each entry's lambdas capture nothing, so they convert to this plain function pointer.
  std::string (*make)();
};

inline std::vector<Source> Sources() {
  return {
      {"blobs-thin",
       false,
       {"wmf", "emf"},
       [] {
         // In field order these are shapes, points, width, height, stroke, curves, and the
         // smallest and largest radius.
         return BlobsSvg({150, 1500, 499, 299, 1, false, 10, 60});
       }},
      {"blobs-wide",
       false,
       {"wmf", "emf"},
       [] {
         return BlobsSvg({150, 1500, 499, 299, 3, true, 10, 150});
       }},
      {"blobs-thick",
       false,
       {"emf"},
       [] {
         return BlobsSvg({150, 1500, 499, 299, 10, true, 10, 150});
       }},
      {"map", false, {"wmf", "emf"}, [] { return MapSvg(1600, 1200, 38, 24, 27); }},
      {"blobs-10000",
       false,
       {"emf"},
       [] {
         // 24 points with curves make seven cubics ending at point 21, and the last two points go
         // unused.
         return BlobsSvg({10000, 24, 4000, 3018, 2, true, 10, 80});
       }},
      {"pstoedit-small", true, {"emf"}, [] { return DrawingPs(500, 300, 3000, 20); }},
      {"pstoedit-large", true, {"emf"}, [] { return DrawingPs(4000, 3000, 8000, 100); }},
  };
}

}  // namespace vellumora::imagelib::drawings
