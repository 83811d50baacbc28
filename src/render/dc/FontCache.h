#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

#include "render/dc/DcGeometry.h"
#include "render/dc/LogFont.h"

namespace vellumora::render {

// Text metrics of the selected font, in logical units.
struct TextMetric {
  int32_t height = 0;  // ascent + descent: the cell height
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t internal_leading = 0;  // cell height minus character height
  int32_t ave_char_width = 0;
  int32_t weight = 0;
};

// A font made from a LogFont at its logical size: the Qt font's pixel size is the character
// height in logical units, and the device context draws it through a pure scale to device
// pixels. Measuring therefore gives the same logical extents on every device (screen, preview
// image, PDF page, recording), and unhinted outlines make the drawn text exactly that wide.
struct ResolvedFont {
  QFont font;
  QFontMetricsF metrics;
  TextMetric text_metric;

  explicit ResolvedFont(const QFont& f) : font(f), metrics(f) {}
  // GetTextExtentPoint32: the advance width of the text, and the cell height.
  DcSize Extent(const QString& text) const;
};

// The fonts one device context has used, made once each.
class FontCache {
 public:
  const ResolvedFont& Resolve(const LogFont& log_font);

 private:
  std::map<LogFont, std::unique_ptr<ResolvedFont>> fonts_;
};

// The face a LogFont without a face name gets.
inline constexpr const char* kDefaultFontFace = "Arial";
// The character height of a LogFont of height 0.
inline constexpr int32_t kDefaultCharacterHeight = 13;

}  // namespace vellumora::render
