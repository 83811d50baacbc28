#pragma once

#include "pages/LabelPreviewBox.h"
#include "pages/PageWidget.h"
#include "pages/single/SinglePageView.h"
#include "pages/single/SingleProjectPage.h"
#include "render/layout/TextBlock.h"

class QLabel;

namespace vellumora::controls {
class LabelRichEdit;
class TextStatic;
class TipBitmapButton;
class ZorderPopup;
}  // namespace vellumora::controls

namespace vellumora::pages {

// The "Single" tab: the label text, the summaries of the project's records with the buttons
// that edit them, and a live preview of one label.
class SheetMainPgSingle : public PageWidget, public SinglePageView, public LabelPreviewSource {
  Q_OBJECT

 public:
  // Control ids of the page.
  enum Control {
    kIdLabelText = 1022,
    kIdPreview = 1064,
    kIdResize = 1066,
    kIdPlaceSummary = 1008,
    kIdPlaceButton = 1009,
    kIdTraceSummary = 1013,
    kIdTraceButton = 1014,
    kIdFontSummary = 1006,
    kIdFontButton = 1007,
    kIdAlignSummary = 1010,
    kIdAlignButton = 1023,
    kIdZorderSummary = 1030,
    kIdZorderButton = 1029,
    kIdCommonCaption = 1165,
    kIdCommonSummary = 1034,
    kIdCommonButton = 1040,
    kIdPickButton = 1033,
  };
  static constexpr const char* kNoProjectText = "No project to draw";
  // The line under the label text that says when it does not fit the label.
  static constexpr const char* kOverflowName = "overflow";

  SheetMainPgSingle(const PageServices& services, QWidget* parent = nullptr);

  // PageWidget
  MainPage& Page() override { return page_; }
  QString TabCaption() const override { return QStringLiteral("Single"); }

  SingleProjectPage& Logic() { return page_; }

  // SinglePageView
  std::string EditorText() const override;
  void SetEditorText(std::string_view text) override;
  void ShowSummaries(const model::BaseSingle& project) override;
  void ResetControls() override;
  void EnableControls(bool enable) override;
  void RepaintPreview() override;

  // LabelPreviewSource
  bool PreviewHasProject() const override;
  util::ColorRef PreviewPaperColor() const override;
  int32_t PreviewLabelWidth() const override;
  int32_t PreviewLabelHeight() const override;
  void DrawPreviewLabel(render::Dc& dc, int32_t width, int32_t height) override;
  void PreviewScaled(int percent) override;

  QSize sizeHint() const override;

 private:
  void BuildControls();
  controls::TextStatic* AddSummaryRow(const char* caption, int summary_id, int button_id,
                                      int bitmap, const char* tip, int& y, int height,
                                      void (SingleProjectPage::*handler)());
  void ShowPickList();
  // The editor's text measured in the label as the print runs measure it.
  render::TextBlock MeasureEditorText(int32_t width, int32_t height) const;
  void ShowOverflow();

  SingleProjectPage page_;
  controls::LabelRichEdit* label_text_ = nullptr;
  LabelPreviewBox* preview_ = nullptr;
  QLabel* resize_ = nullptr;
  QLabel* overflow_ = nullptr;
  controls::TextStatic* place_ = nullptr;
  controls::TextStatic* trace_ = nullptr;
  controls::TextStatic* font_ = nullptr;
  controls::TextStatic* align_ = nullptr;
  controls::TextStatic* zorder_ = nullptr;
  QLabel* common_caption_ = nullptr;
  controls::TextStatic* common_summary_ = nullptr;
  controls::TipBitmapButton* common_button_ = nullptr;
  controls::TipBitmapButton* pick_button_ = nullptr;
  controls::ZorderPopup* pick_list_ = nullptr;
  std::vector<QWidget*> project_controls_;  // enabled only with a project
};

}  // namespace vellumora::pages
