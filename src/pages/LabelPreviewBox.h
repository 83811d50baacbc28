#pragma once

#include <QWidget>
#include <cstdint>

#include "util/ColorRef.h"
#include "util/Rect.h"

class QLabel;

namespace vellumora::settings {
struct AppOptions;
}

namespace vellumora::render {
class Dc;
}

namespace vellumora::pages {

// Where the live preview puts one label: the drawing area inside the frames, the rectangle the
// label's picture is copied to, and the scale (at most 1) with its per cent.
struct LabelPreviewGeometry {
  util::Rect area;
  util::Rect target;
  double scale = 1.0;
  int percent = 100;
};

// The four frames lie at insets 0 to 3; the drawing area lies 8 inside the innermost one.
inline constexpr int kPreviewFrameInset = 3 + 8;
// A label beyond this many hundredths of an inch on a side (a damaged file) is not drawn.
inline constexpr int32_t kMaxPreviewLabelSide = 20000;

// A label of width x height (hundredths of an inch, one pixel each) in a preview box whose
// outer rectangle is frame: scaled down to fit the area when it is larger, centred either way.
LabelPreviewGeometry ComputeLabelPreview(const util::Rect& frame, int32_t width, int32_t height);

// What a project page shows in its live preview.
class LabelPreviewSource {
 public:
  virtual ~LabelPreviewSource() = default;
  virtual bool PreviewHasProject() const = 0;
  virtual util::ColorRef PreviewPaperColor() const = 0;
  // The label's size in hundredths of an inch.
  virtual int32_t PreviewLabelWidth() const = 0;
  virtual int32_t PreviewLabelHeight() const = 0;
  // Draws one label with its top-left corner at (0, 0) on a bitmap already filled with the
  // paper colour: one pixel per hundredth of an inch, or, for a label larger than the preview,
  // scaled down by the device context's mapping (y still down). The drawing keeps the mapping
  // it finds.
  virtual void DrawPreviewLabel(render::Dc& dc, int32_t width, int32_t height) = 0;
  // The scale the label was shown at, after each paint with a project.
  virtual void PreviewScaled(int percent) = 0;
};

// The paper colour the live previews draw on: the options' one, white without options.
util::ColorRef PreviewPaperColorOf(const settings::AppOptions* options);
// "Resize n%" under a live preview; the label is set only when the text changes.
void ShowPreviewScale(QLabel* label, int percent);

// The live preview of a project page (control 1064): four nested frames and, inside them, one
// label drawn at one pixel per hundredth of an inch, or drawn scaled down when it does not fit.
class LabelPreviewBox : public QWidget {
  Q_OBJECT

 public:
  explicit LabelPreviewBox(LabelPreviewSource& source, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LabelPreviewSource& source_;
};

}  // namespace vellumora::pages
