#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <cstdint>

namespace vellumora::render {

// Advances of pieces of text in one font, in 1/64 of a logical unit (the font engine's own
// step), remembered up to a bound: a long text repeats its characters and words.
class ChunkAdvances {
 public:
  explicit ChunkAdvances(const QFontMetricsF& metrics) : metrics_(metrics) {}
  // -1 when the advance is not a whole number of 64ths (nothing can then be added up exactly).
  int64_t Of(const QString& piece);
  // The same without remembering it (a whole line is seldom measured twice).
  int64_t Measure(const QString& text) const;

 private:
  QFontMetricsF metrics_;
  QHash<QString, int64_t> known_;
};

}  // namespace vellumora::render
