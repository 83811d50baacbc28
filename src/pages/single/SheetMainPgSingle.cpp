/*
 * Builds the "Single" tab at fixed positions on a 600x420 page. page_, the SingleProjectPage
 * logic, drives the controls through the SinglePageView methods here. The LabelPreviewBox pulls
 * its label size, paper colour and drawing through the LabelPreviewSource methods. Typing in the
 * label editor calls page_.LabelTextChanged, which comes back through RepaintPreview to repaint
 * the box and recompute the overflow notice. The constructor builds the controls before it resets
 * them and leaves them disabled until a project is shown.
 */
#include "pages/single/SheetMainPgSingle.h"

#include <QLabel>
#include <QPalette>

#include "controls/ControlId.h"
#include "controls/HideButton.h"
#include "controls/LabelRichEdit.h"
#include "controls/ProjectSummaries.h"
#include "pages/LabelPreviewDrawing.h"
#include "util/Units.h"

namespace vellumora::pages {
namespace {

constexpr int kPageWidth = 600;
constexpr int kPageHeight = 420;
constexpr int kEditorTop = 226;
constexpr int kEditorHeight = 164;

}  // namespace

SheetMainPgSingle::SheetMainPgSingle(const PageServices& services, QWidget* parent)
    : PageWidget(parent), page_(services, *this) {
  FillWithDialogColour();
  BuildControls();
  ResetControls();
  EnableControls(false);
}

QSize SheetMainPgSingle::sizeHint() const { return QSize(kPageWidth, kPageHeight); }

void SheetMainPgSingle::BuildControls() {
  // The rows edit the project's common record and report to page_ through its handlers.
  rows_ = new PropertyRows(this, &page_.Project().common, HandlersOf(page_));

  auto* text_caption = new QLabel(QStringLiteral("Label text"), this);
  // The caption sits 18 px above the editor.
  text_caption->setGeometry(10, kEditorTop - 18, 200, 16);
  label_text_ = new controls::LabelRichEdit(this);
  controls::SetControlId(label_text_, kIdLabelText);
  label_text_->setGeometry(10, kEditorTop, 330, kEditorHeight);
  connect(label_text_, &QPlainTextEdit::textChanged, this, [this] { page_.LabelTextChanged(); });

  overflow_ = new QLabel(this);
  overflow_->setObjectName(kOverflowName);
  QPalette warning = overflow_->palette();
  warning.setColor(QPalette::WindowText, QColor(0xA0, 0, 0));
  overflow_->setPalette(warning);
  // Under the editor with a 4 px gap; the scale label takes the same row under the preview.
  overflow_->setGeometry(10, kEditorTop + kEditorHeight + 4, 330, 18);

  preview_ = new LabelPreviewBox(*this, this);
  controls::SetControlId(preview_, kIdPreview);
  // The preview runs from x 350 to 10 px short of the right edge: 600 - 360 = 240 px wide.
  preview_->setGeometry(350, kEditorTop, kPageWidth - 360, kEditorHeight);
  resize_ = new QLabel(this);
  controls::SetControlId(resize_, kIdResize);
  resize_->setAlignment(Qt::AlignCenter);
  resize_->setGeometry(350, kEditorTop + kEditorHeight + 4, kPageWidth - 360, 18);

  auto* hide = new controls::HideButton(this);
  // An 8x8 button 4 px in from the bottom-right corner.
  hide->setGeometry(kPageWidth - 12, kPageHeight - 12, 8, 8);
}

std::string SheetMainPgSingle::EditorText() const { return label_text_->Text(); }

void SheetMainPgSingle::SetEditorText(std::string_view text) { label_text_->SetText(text); }

void SheetMainPgSingle::ShowSummaries(const model::BaseSingle& project) {
  controls::ShowSingleSummaries(project, rows_->Summaries());
  rows_->ShowCommon(project.common);
}

void SheetMainPgSingle::ResetControls() {
  rows_->Reset();
  label_text_->SetText("");
  resize_->setText(QString::fromUtf8(kNoProjectText));
  overflow_->clear();
}

void SheetMainPgSingle::EnableControls(bool enable) {
  rows_->Enable(enable);
  label_text_->Enable(enable);
}

void SheetMainPgSingle::RepaintPreview() {
  // The page is marked for redraw before the box's repaint is scheduled, and the overflow notice
  // is recomputed from the current editor text.
  page_.SetRedrawFlag(true);
  preview_->update();
  ShowOverflow();
}

void SheetMainPgSingle::ShowOverflow() {
  // Without a project the notice is empty, which clears the line.
  const std::string notice =
      page_.HasProject() != 0 ? PreviewTextOverflow(page_.Project(), EditorText()).Notice() : "";
  overflow_->setText(QString::fromStdString(notice));
}

bool SheetMainPgSingle::PreviewHasProject() const { return page_.HasProject() != 0; }

util::ColorRef SheetMainPgSingle::PreviewPaperColor() const {
  return PreviewPaperColorOf(page_.Services().options);
}

int32_t SheetMainPgSingle::PreviewLabelWidth() const {
  // The preview box takes label sizes in hundredths of an inch; the place record holds
  // millimetres.
  return util::MmToHundredthsInch(page_.Project().place.label_width);
}

int32_t SheetMainPgSingle::PreviewLabelHeight() const {
  return util::MmToHundredthsInch(page_.Project().place.label_height);
}

void SheetMainPgSingle::DrawPreviewLabel(render::Dc& dc, int32_t width, int32_t height) {
  // The editor text is drawn, not the saved project text, so unsaved typing shows at once.
  DrawPreviewLabelOf(dc, page_.Project(), EditorText(), page_.LabelImages(), width, height);
}

void SheetMainPgSingle::PreviewScaled(int percent) { ShowPreviewScale(resize_, percent); }

}  // namespace vellumora::pages
