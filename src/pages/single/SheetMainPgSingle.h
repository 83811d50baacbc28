#pragma once

#include "pages/LabelPreviewBox.h"
#include "pages/PageWidget.h"
#include "pages/PropertyRows.h"
#include "pages/single/SinglePageView.h"
#include "pages/single/SingleProjectPage.h"

class QLabel;

namespace vellumora::controls {
class LabelRichEdit;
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
    kIdPlaceSummary = PropertyRows::kIdPlaceSummary,
    kIdPlaceButton = PropertyRows::kIdPlaceButton,
    kIdTraceSummary = PropertyRows::kIdTraceSummary,
    kIdTraceButton = PropertyRows::kIdTraceButton,
    kIdFontSummary = PropertyRows::kIdFontSummary,
    kIdFontButton = PropertyRows::kIdFontButton,
    kIdAlignSummary = PropertyRows::kIdAlignSummary,
    kIdAlignButton = PropertyRows::kIdAlignButton,
    kIdZorderSummary = PropertyRows::kIdZorderSummary,
    kIdZorderButton = PropertyRows::kIdZorderButton,
    kIdCommonCaption = PropertyRows::kIdCommonCaption,
    kIdCommonSummary = PropertyRows::kIdCommonSummary,
    kIdCommonButton = PropertyRows::kIdCommonButton,
    kIdPickButton = PropertyRows::kIdPickButton,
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
  void ShowOverflow();

  SingleProjectPage page_;
  controls::LabelRichEdit* label_text_ = nullptr;
  LabelPreviewBox* preview_ = nullptr;
  QLabel* resize_ = nullptr;
  QLabel* overflow_ = nullptr;
  PropertyRows* rows_ = nullptr;
};

}  // namespace vellumora::pages
