/*
 * Declares the Multiple tab widget, which plays three roles. It is a PageWidget that hands out its
 * logic object, the MultiplePageView that this logic drives, and the LabelPreviewSource that its
 * preview box draws from. The logic object page_ is a member that is built together with the
 * widget and lives as long as it does. The child widget pointers are filled in while the controls
 * are built, and each child has this widget as its Qt parent.
 */
#pragma once

#include <vector>

#include "pages/LabelPreviewBox.h"
#include "pages/PageWidget.h"
#include "pages/PropertyRows.h"
#include "pages/multiple/MultiplePageView.h"
#include "pages/multiple/MultipleProjectPage.h"

class QCheckBox;
class QLabel;

namespace vellumora::controls {
class ButtonStrip;
class KeyEdit;
class LabelRichEdit;
class TipBitmapButton;
}  // namespace vellumora::controls

namespace vellumora::pages {

// The "Multiple" tab: the summaries of the project's records with the buttons that edit them,
// the record editor with its number, count and navigation strip, the record buttons, and a
// live preview of the shown record's label.
class SheetMainPgMultiple : public PageWidget, public MultiplePageView, public LabelPreviewSource {
  Q_OBJECT

 public:
  // Ids given to the child widgets through controls::SetControlId.
  enum Control {
    kIdRecordText = 1022,
    kIdPreview = 1064,
    kIdResize = 1066,
    kIdRecordNumber = 1086,
    kIdRecordCount = 1018,
    kIdAddRecord = 1015,
    kIdSaveRecord = 1017,
    kIdDeleteRecord = 1016,
    kIdClearInput = 1019,
    kIdManageRecords = 1020,
    kIdAutoSave = 1195,
  };
  // ResetControls puts this text in the label under the preview.
  static constexpr const char* kNoProjectText = "No project to draw";

  SheetMainPgMultiple(const PageServices& services, QWidget* parent = nullptr);

  // PageWidget
  MainPage& Page() override { return page_; }
  QString TabCaption() const override { return QStringLiteral("Multiple"); }

  // Direct access to the page logic and to the navigation strip, from outside the view interface.
  MultipleProjectPage& Logic() { return page_; }
  controls::ButtonStrip* Strip() const { return strip_; }

  // MultiplePageView
  std::string EditorText() const override;
  void SetEditorText(std::string_view text) override;
  void ShowSummaries(const model::BaseMultiple& project) override;
  void ResetControls() override;
  void EnableControls(bool enable) override;
  void RepaintPreview() override;
  void ShowRecordNumber(std::string_view number) override;
  void ShowRecordCount(std::string_view count) override;
  void EnableStrip(bool backward, bool forward) override;
  void SetAutoSave(bool on) override;
  std::optional<RecordPosition> RunRecordPosition(int32_t current, int32_t count) override;
  bool RunRecordManager(model::BaseMultiple& project) override;
  void RunRecordFileManager(const std::string& reference_path) override;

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
  void BuildRecordControls();

  // Built in the constructor from the services, with this widget as its view, before BuildControls
  // creates any control.
  MultipleProjectPage page_;
  // Null until BuildControls runs; the view methods rely on the constructor having run it.
  PropertyRows* rows_ = nullptr;
  controls::LabelRichEdit* record_text_ = nullptr;
  controls::KeyEdit* record_number_ = nullptr;
  QLabel* record_count_ = nullptr;
  controls::ButtonStrip* strip_ = nullptr;
  QCheckBox* auto_save_ = nullptr;
  LabelPreviewBox* preview_ = nullptr;
  QLabel* resize_ = nullptr;
  std::vector<QWidget*> record_controls_;  // enabled only with a project
};

}  // namespace vellumora::pages
