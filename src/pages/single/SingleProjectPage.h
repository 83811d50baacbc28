#pragma once

#include <array>
#include <span>
#include <string>

#include "model/BaseSingle.h"
#include "pages/CommonPropertyEdit.h"
#include "pages/FileProjectPage.h"
#include "pages/MainPage.h"
#include "pages/PageServices.h"
#include "pages/ProjectPage.h"
#include "pages/preview/ImageEditLauncher.h"
#include "render/drawing/LabelImageSet.h"
#include "render/layout/SinglePrintLayout.h"

namespace vellumora::pages {

class SinglePageView;

// The Single page apart from its window: one Single project with its four label images, the
// project commands, the property buttons and the modified state. The window (SheetMainPgSingle)
// shows what this asks through SinglePageView.
class SingleProjectPage : public FileProjectPage<model::BaseSingle> {
 public:
  static constexpr const char* kKind = "Single";
  static constexpr const char* kFilter = "single file (*.vqs)|*.vqs|all file (*.*)|*.*||";
  static constexpr const char* kExtension = "vqs";
  static constexpr const char* kTemplateName = "default.vqs";

  static constexpr const char* kPreviewCaption = "Preview single printing";
  static constexpr const char* kMarksReserved = pages::kMarksReserved;

  SingleProjectPage(const PageServices& services, SinglePageView& view);

  // MainPage
  int PrintProject(const render::PaperSetup& paper, int to_printer) override;
  int ShowCloseUp(const render::PaperSetup& paper) override;
  int IsModified() const override;

  // The project command beyond the file ones.
  void ImportLabels() override;

  // The property buttons and the pick list.
  void EditPlace();
  void EditTrace();
  void EditFont();
  void EditAlign();
  void EditZorder();
  void EditCommonProperty();
  void CommonPropertyPicked();
  // The label text was edited: only the preview follows.
  void LabelTextChanged();

  void ReopenLastProject(settings::SettingsFile& settings) override;
  void StoreLastProject(settings::SettingsFile& settings) const override;

  const model::BaseSingle& Project() const { return project_; }
  model::BaseSingle& Project() { return project_; }
  std::string EditorText() const;

 protected:
  const char* KindName() const override { return kKind; }
  model::Base& ProjectBase() override { return project_; }
  void RepaintLivePreview() override;

 private:
  // FileProjectPage
  void TakeTypedText() override;
  void ShowOpenedProject() override;
  void ResetToNoProject() override;
  void ApplyEnabling() override;
  // A property record was confirmed in its editor.
  void RecordEdited(bool repaint);
  // The geometry check and the layout of a preview or close-up; false when either refused.
  bool BuildLayout(const render::PaperSetup& paper, render::SinglePrintLayout& layout);

  SinglePageView& view_;
};

}  // namespace vellumora::pages
