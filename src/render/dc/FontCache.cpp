#include "render/dc/FontCache.h"

#include <algorithm>
#include <cmath>

#include "render/dc/DisplayText.h"
#include "render/dc/GdiConstants.h"

namespace vellumora::render {
namespace {

// Enough different fonts for any sheet; a run that somehow uses more starts over.
constexpr size_t kMaxCachedFonts = 64;
constexpr int kReferencePixelSize = 1000;
constexpr int32_t kMaxCharacterHeight = 100000;

QFont MakeQFont(const LogFont& log_font, int pixel_size) {
  QString family = DecodeDisplayText(log_font.face);
  QFont font(family.isEmpty() ? QString(kDefaultFontFace) : family);
  font.setPixelSize(pixel_size);
  int weight = log_font.weight <= 0 ? kFwNormal : std::clamp<int32_t>(log_font.weight, 1, 1000);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(log_font.italic);
  font.setUnderline(log_font.underline);
  font.setStrikeOut(log_font.strike_out);
  // Advances as the outlines give them: no hinting, no kerning, so widths scale linearly with
  // the size and add up character by character.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

int32_t CeilUnits(double value) { return static_cast<int32_t>(std::ceil(value - 1e-6)); }

}  // namespace

DcSize ResolvedFont::Extent(const QString& text) const {
  return DcSize{static_cast<int32_t>(std::lround(metrics.horizontalAdvance(text))),
                text_metric.height};
}

const ResolvedFont& FontCache::Resolve(const LogFont& log_font) {
  auto found = fonts_.find(log_font);
  if (found != fonts_.end()) return *found->second;
  if (fonts_.size() >= kMaxCachedFonts) fonts_.clear();

  int32_t em = kDefaultCharacterHeight;
  if (log_font.height < 0) {
    em = log_font.height == INT32_MIN ? kMaxCharacterHeight : -log_font.height;
  } else if (log_font.height > 0) {
    // A cell height: find the character height whose ascent plus descent makes it.
    QFontMetricsF reference(MakeQFont(log_font, kReferencePixelSize));
    double cell = reference.ascent() + reference.descent();
    // In double: a height from a file may be any int32.
    const double scaled = static_cast<double>(log_font.height) * kReferencePixelSize / cell;
    em = cell > 0 ? static_cast<int32_t>(std::min<double>(std::round(scaled), kMaxCharacterHeight))
                  : log_font.height;
  }
  em = std::clamp<int32_t>(em, 1, kMaxCharacterHeight);

  auto resolved = std::make_unique<ResolvedFont>(MakeQFont(log_font, em));
  TextMetric& tm = resolved->text_metric;
  tm.ascent = CeilUnits(resolved->metrics.ascent());
  tm.descent = CeilUnits(resolved->metrics.descent());
  tm.height = tm.ascent + tm.descent;
  tm.internal_leading = std::max<int32_t>(0, tm.height - em);
  tm.ave_char_width = static_cast<int32_t>(std::lround(resolved->metrics.averageCharWidth()));
  tm.weight = log_font.weight <= 0 ? kFwNormal : log_font.weight;
  return *fonts_.emplace(log_font, std::move(resolved)).first->second;
}

}  // namespace vellumora::render
