#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <optional>

#include "model/Image.h"
#include "pages/preview/PreviewPageRender.h"
#include "pages/preview/PreviewPaging.h"
#include "pages/preview/PreviewScrollAxis.h"
#include "pages/preview/PreviewServices.h"
#include "pages/preview/PreviewedLayout.h"
#include "render/drawing/LabelImageSet.h"
#include "settings/AppOptions.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QScrollBar;

namespace vellumora::controls {
class ButtonStrip;
class HideButton;
class TipBitmapButton;
}  // namespace vellumora::controls

namespace vellumora::pages {

// The preview sheet's "Preview" page: one sheet of the layout at one pixel per hundredth of an
// inch, with paging, scroll bars, the drawing choices and the image editor. A page is drawn
// once for each page and set of looks, then only copied while scrolling.
class SheetPreviewPgGragh : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kEditImageId = 1025;
  static constexpr int kHelpId = 1019;
  static constexpr int kPreviewLookingId = 1020;
  static constexpr int kDrawRealPageId = 1244;
  static constexpr int kDrawEdgeLinesId = 1245;
  static constexpr int kHideEdgesId = 1246;
  static constexpr int kFalseBorderId = 1235;
  static constexpr int kImageComboId = 1194;
  static constexpr int kPageTextId = 1085;
  static constexpr int kVerticalScrollId = 1084;
  static constexpr int kHorizontalScrollId = 1083;
  static constexpr const char* kHelpTopic = "project/preview.htm";
  // The line that says when texts of the page do not fit their labels (and are cut there).
  static constexpr const char* kOverflowName = "overflow";

  SheetPreviewPgGragh(const PreviewServices& services, QWidget* parent = nullptr);
  ~SheetPreviewPgGragh() override;

  // The layout to show and the project page's four label images (not owned; ReloadImage loads
  // into them). Starts at page 0.
  void SetLayout(const PreviewedLayout& layout, render::LabelImageSet& images);

  // Loads that Image record's bitmap again into the page's slots and draws again; called by the
  // image editor after it wrote the record. Records of other projects are ignored.
  void ReloadImage(const model::Image& image);

  // An Image record was edited from here.
  bool IsChanged() const { return changed_; }

  int32_t DrawMode() const { return draw_mode_; }
  void SetDrawMode(int32_t mode);
  bool FalseBorder() const { return false_border_; }
  void SetFalseBorder(bool draw);

  const PreviewPaging& Paging() const { return paging_; }
  // Runs a paging command as its strip button does.
  void RunPagingCommand(int command_id);

  // Where the page bitmap is shown, in page coordinates.
  QRect DrawingArea() const { return area_; }
  const PreviewScrollAxis& HorizontalAxis() const { return horizontal_; }
  const PreviewScrollAxis& VerticalAxis() const { return vertical_; }
  // The current page's picture, drawn now if needed (null when there is nothing to draw).
  const QImage& PageImage();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void CreateControls();
  void LayoutControls();
  void ResetScrollBars();
  void UpdatePaging();
  void FillImageChoices();
  void Redraw();
  void OnDrawModeClicked(int mode);
  void OnFalseBorderToggled(bool checked);
  void OnEditImage();
  void OnHelp();
  void OnPreviewLooking();
  void OnHorizontalScroll(int value);
  void OnVerticalScroll(int value);
  PreviewLook CurrentLook() const;

  PreviewServices services_;
  settings::AppOptions fallback_options_;
  settings::AppOptions* options_ = nullptr;  // the services' options or the fallback
  PreviewedLayout layout_;
  render::LabelImageSet no_images_;  // the slots until a layout comes
  render::LabelImageSet* images_ = &no_images_;
  PreviewPaging paging_;
  PreviewScrollAxis horizontal_;
  PreviewScrollAxis vertical_;
  int32_t draw_mode_ = kDrawRealPage;
  bool false_border_ = false;
  bool changed_ = false;
  QRect area_;

  // The page picture and the looks it was drawn with.
  QImage page_image_;
  std::optional<PreviewLook> drawn_look_;

  controls::TipBitmapButton* edit_image_ = nullptr;
  controls::TipBitmapButton* help_ = nullptr;
  controls::TipBitmapButton* looking_ = nullptr;
  std::array<QRadioButton*, 3> modes_{};
  QButtonGroup* mode_group_ = nullptr;
  QCheckBox* false_border_box_ = nullptr;
  QComboBox* image_combo_ = nullptr;
  QLabel* page_text_ = nullptr;
  QLabel* overflow_text_ = nullptr;
  QScrollBar* vertical_bar_ = nullptr;
  QScrollBar* horizontal_bar_ = nullptr;
  controls::ButtonStrip* strip_ = nullptr;
  controls::HideButton* hide_ = nullptr;
};

}  // namespace vellumora::pages
