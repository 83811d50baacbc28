/*
 * Paints one text run on the raster canvas. It fills the opaque box or text cell, selects the font
 * in the rasterizer, sums the character advances, and moves the reference point by the alignment
 * along the turned baseline. It then draws each glyph pixel by pixel through a clip test and adds
 * underline and strike-out bands. Each step is charged to the canvas work budget. The rasterizer's
 * counters are read before a call and again after it, so that only what the call loaded, rendered
 * or looked up is charged. Once a charge fails, painting stops and 0 is returned.
 */
#include "imagelib/PxMetaTextPainter.h"

#include <cmath>

#include "imagelib/PxFontRasterizer.h"

namespace vellumora::imagelib {
namespace {

// Text alignment flags of a metafile's text-align record.
constexpr uint32_t kAlignRight = 2;
// Centre includes the right bit, so align & 6 is 0 for left, 2 for right, 6 for centre.
constexpr uint32_t kAlignCentre = 6;
constexpr uint32_t kAlignBottom = 8;
// Baseline includes the bottom bit, so align & 24 is 0 for top, 8 for bottom, 24 for baseline.
constexpr uint32_t kAlignBaseline = 24;
// Work (see PxRasterCanvas) of placing one glyph, of each pixel of its bitmap, of a glyph
// FreeType loads and of each pixel it renders, and of asking fontconfig for a face.
constexpr uint64_t kWorkPerGlyph = 200;
constexpr uint64_t kWorkPerGlyphPixel = 1;
constexpr uint64_t kWorkPerGlyphLoad = 4000;
constexpr uint64_t kWorkPerRenderedPixel = 1;
constexpr uint64_t kWorkPerFontLookup = 300000;

// The work of the glyphs FreeType loaded and rendered since `loads` and `pixels`.
uint64_t FreeTypeWork(const PxFontRasterizer& fonts, uint64_t loads, uint64_t pixels) {
  // Charges the growth of both counters since the values read before the call.
  return (fonts.Loads() - loads) * kWorkPerGlyphLoad +
         (fonts.RenderedPixels() - pixels) * kWorkPerRenderedPixel;
}

// Moves p by a units along the baseline and d units in the direction below it.
PxPointF Offset(PxPointF p, PxPointF along, double a, PxPointF down, double d) {
  return {p.x + along.x * a + down.x * d, p.y + along.y * a + down.y * d};
}

// The band from `from` to `to` (along the baseline) between the offsets `near` and `far`
// below it.
PxPolyline Band(PxPointF start, PxPointF along, PxPointF down, double from, double to, double near,
                double far) {
  // Corners go start-near, end-near, end-far, start-far, so the four points form a closed
  // quadrilateral even when the baseline is turned.
  return {Offset(start, along, from, down, near), Offset(start, along, to, down, near),
          Offset(start, along, to, down, far), Offset(start, along, from, down, far)};
}

PxPolyline Box(const std::array<double, 4>& b) {
  // The array holds left, top, right and bottom, as in PxTextRun.
  return {{b[0], b[1]}, {b[2], b[1]}, {b[2], b[3]}, {b[0], b[3]}};
}

}  // namespace

double PxMetaTextPainter::Paint(PxRasterCanvas* canvas, PxFontRasterizer* fonts,
                                const PxMetaFont& font, const PxTextRun& run) {
  PxBrushPaint background;
  background.colour = run.background;
  // Filled before the empty-text check, so a record with only an opaque rectangle still paints it.
  if (run.opaque_box) canvas->FillPolygons({Box(*run.opaque_box)}, false, background);
  if (run.text.empty()) return 0;
  const uint64_t lookups = fonts->Lookups();
  const bool selected = fonts->Select(font, run.height, run.width, run.angle);
  // Font lookups are charged even when selection fails; both cases return 0 without drawing.
  if (!canvas->SpendWork((fonts->Lookups() - lookups) * kWorkPerFontLookup) || !selected) return 0;
  std::vector<double> advances = run.advances;
  // Missing advances become -1 so the font's own advance is used, and extra ones are dropped: 3
  // characters with {5} become {5, -1, -1}.
  advances.resize(run.text.size(), -1);
  double total = 0;
  for (size_t i = 0; i < run.text.size(); ++i) {
    const uint64_t loads = fonts->Loads();
    if (advances[i] < 0 || !std::isfinite(advances[i])) advances[i] = fonts->Advance(run.text[i]);
    if (!canvas->SpendWork(kWorkPerGlyph + FreeTypeWork(*fonts, loads, fonts->RenderedPixels()))) {
      return 0;
    }
    total += advances[i];
  }
  // Raster y grows downwards, so a counterclockwise angle gives a negative y. At angle 0, along is
  // (1,0) and down is (0,1); at a quarter turn, along is (0,-1) and down is (1,0).
  const PxPointF along{std::cos(run.angle), -std::sin(run.angle)};
  const PxPointF down{std::sin(run.angle), std::cos(run.angle)};
  const uint32_t horizontal = run.align & kAlignCentre;
  const uint32_t vertical = run.align & kAlignBaseline;
  // With total 90, centre gives -45, right gives -90 and left gives 0.
  const double shift = horizontal == kAlignCentre  ? -total / 2
                       : horizontal == kAlignRight ? -total
                                                   : 0;
  // Top moves the baseline down by the ascent and bottom moves it up by the descent, so the
  // reference ends on the cell's top or bottom edge.
  const double drop = vertical == kAlignBaseline ? 0
                      : vertical == kAlignBottom ? -fonts->Descent()
                                                 : fonts->Ascent();
  const PxPointF start = Offset(run.reference, along, shift, down, drop);
  // An opaque box already covers the background, so the cell band is only filled without one.
  if (run.opaque && !run.opaque_box) {
    canvas->FillPolygons({Band(start, along, down, 0, total, -fonts->Ascent(), fonts->Descent())},
                         false, background);
  }
  // Tests each pixel's centre against the clip box; right and bottom are exclusive.
  auto put = [&](int32_t x, int32_t y) {
    if (run.clip_box) {
      const auto& b = *run.clip_box;
      if (x + 0.5 < b[0] || x + 0.5 >= b[2] || y + 0.5 < b[1] || y + 0.5 >= b[3]) return;
    }
    canvas->SetPixel(x, y, run.colour);
  };
  double at = 0;
  for (size_t i = 0; i < run.text.size(); ++i) {
    const PxPointF origin = Offset(start, along, at, down, 0);
    const uint64_t loads = fonts->Loads();
    const uint64_t rendered = fonts->RenderedPixels();
    const PxFontRasterizer::Drawn drawn = fonts->Draw(run.text[i], origin.x, origin.y, put);
    // Glyph pixels plus a per-row cost for each bitmap row the rasterizer walked.
    const uint64_t work = drawn.pixels * kWorkPerGlyphPixel + drawn.rows * canvas->RowWork();
    if (!canvas->SpendWork(work + FreeTypeWork(*fonts, loads, rendered))) return 0;
    at += advances[i];
  }
  PxBrushPaint ink;
  ink.colour = run.colour;
  // Each line is a band of stroke thickness centred on its offset below the baseline.
  const double half = fonts->StrokeThickness() / 2;
  for (const auto& [wanted, offset] : {std::pair{font.underline, fonts->UnderlineOffset()},
                                       std::pair{font.strike_out, fonts->StrikeOutOffset()}}) {
    if (!wanted) continue;
    canvas->FillPolygons({Band(start, along, down, 0, total, offset - half, offset + half)}, false,
                         ink);
  }
  // The total is returned even when no glyph pixel fell inside the raster.
  return total;
}

}  // namespace vellumora::imagelib
