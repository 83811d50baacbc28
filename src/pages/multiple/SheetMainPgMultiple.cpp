/*
 * Builds the Multiple tab's widgets at fixed pixel positions and forwards their signals to the
 * page logic in page_, which drives them back through the view methods: editor text, record number
 * and count, strip enabling and the dialogs. The constructor builds, resets and disables
 * everything, so the tab starts as if no project were open. The record buttons, the record number
 * box and the strip are kept in record_controls_, so EnableControls switches them together. The
 * preview box pulls its label size, paper colour and drawing from this class as its preview
 * source, and it draws from the live editor text.
 */
#include "pages/multiple/SheetMainPgMultiple.h"

#include <QCheckBox>
#include <QLabel>

#include "controls/ButtonStrip.h"
#include "controls/ControlId.h"
#include "controls/HideButton.h"
#include "controls/KeyEdit.h"
#include "controls/LabelRichEdit.h"
#include "controls/ProjectSummaries.h"
#include "controls/TipBitmapButton.h"
#include "controls/WindowText.h"
#include "pages/LabelPreviewDrawing.h"
#include "pages/multiple/DlgAddRecordPos.h"
#include "tools/record_manager/DlgMngRecord.h"
#include "util/Units.h"

namespace vellumora::pages {
namespace {

constexpr int kPageWidth = 600;
constexpr int kPageHeight = 420;
// The editor starts 18 pixels below the property rows, leaving room for its caption, which
// BuildRecordControls places at kEditorTop - 18.
constexpr int kEditorTop = PropertyRows::kBottom + 18;
constexpr int kEditorWidth = 290;
constexpr int kEditorHeight = 140;
// The button column starts after the editor's 10-pixel left margin, its 290-pixel width and an
// 8-pixel gap: x = 308.
constexpr int kButtonsLeft = 10 + kEditorWidth + 8;
constexpr int kPreviewLeft = 350;
// Order of the navigation buttons in the strip. EnableStrip enables the first three together as
// backward and the last three as forward.
constexpr int kStripCommands[] = {
    MultipleProjectPage::kCmdFirst,     MultipleProjectPage::kCmdBack10,
    MultipleProjectPage::kCmdPrevious,  MultipleProjectPage::kCmdNext,
    MultipleProjectPage::kCmdForward10, MultipleProjectPage::kCmdLast};

// Hands the page's message, file and help services on to the record manager dialog.
tools::RecordManagerServices ManagerServices(const PageServices& services) {
  return {services.messages, services.files, services.help};
}

}  // namespace

SheetMainPgMultiple::SheetMainPgMultiple(const PageServices& services, QWidget* parent)
    : PageWidget(parent), page_(services, *this) {
  FillWithDialogColour();
  BuildControls();
  ResetControls();
  EnableControls(false);
  // ResetControls sets 0 and EnableControls(false) then clears the box, so this is the text the
  // number box shows at start.
  record_number_->setText(QStringLiteral("0000"));
}

QSize SheetMainPgMultiple::sizeHint() const { return QSize(kPageWidth, kPageHeight); }

void SheetMainPgMultiple::BuildControls() {
  // The rows edit the project's common settings through handlers taken from page_. rows_ must
  // exist before the constructor calls ResetControls and EnableControls, which use it.
  rows_ = new PropertyRows(this, &page_.Project().common, HandlersOf(page_));
  BuildRecordControls();

  // The preview box takes this page as its source and calls back into the LabelPreviewSource
  // methods below.
  preview_ = new LabelPreviewBox(*this, this);
  controls::SetControlId(preview_, kIdPreview);
  // Fills the width right of kPreviewLeft less a 10-pixel margin: 600 - 350 - 10 = 240 pixels.
  preview_->setGeometry(kPreviewLeft, kEditorTop, kPageWidth - kPreviewLeft - 10, kEditorHeight);
  // Under the preview, this label shows the preview scale from PreviewScaled, or the no-project
  // text after ResetControls.
  resize_ = new QLabel(this);
  controls::SetControlId(resize_, kIdResize);
  resize_->setAlignment(Qt::AlignCenter);
  resize_->setGeometry(kPreviewLeft, kEditorTop + kEditorHeight + 4, kPageWidth - kPreviewLeft - 10,
                       18);

  auto* hide = new controls::HideButton(this);
  hide->setGeometry(kPageWidth - 12, kPageHeight - 12, 8, 8);
}

void SheetMainPgMultiple::BuildRecordControls() {
  auto* caption = new QLabel(QStringLiteral("Record text"), this);
  caption->setGeometry(10, kEditorTop - 18, 200, 16);
  record_text_ = new controls::LabelRichEdit(this);
  controls::SetControlId(record_text_, kIdRecordText);
  record_text_->setGeometry(10, kEditorTop, kEditorWidth, kEditorHeight);
  // Each edit is reported to the page logic as it happens.
  connect(record_text_, &QPlainTextEdit::textChanged, this, [this] { page_.RecordTextChanged(); });

  // The strip sits 6 pixels below the editor, from its left edge, at its own size.
  strip_ = new controls::ButtonStrip(this);
  strip_->CreateHorizontalStrip(this, 10, kEditorTop + kEditorHeight + 6, 14, 15, 277,
                                kStripCommands);
  connect(strip_, &controls::ButtonStrip::Command, this,
          [this](int command) { page_.StripCommand(command); });
  // The number box, the "of" label, the count and the auto save box are placed from the strip's
  // actual geometry, so they follow wherever the strip ends.
  const int strip_right = strip_->geometry().right() + 8;
  const int row_top = strip_->geometry().top() + 2;
  record_number_ = new controls::KeyEdit(this);
  controls::SetControlId(record_number_, kIdRecordNumber);
  record_number_->setGeometry(strip_right, row_top, 56, 20);
  connect(record_number_, &controls::KeyEdit::EnterPressed, this,
          [this] { page_.RecordNumberEntered(record_number_->text().toStdString()); });
  auto* of = new QLabel(QStringLiteral("of"), this);
  of->setGeometry(strip_right + 60, row_top + 2, 16, 16);
  record_count_ = new QLabel(this);
  controls::SetControlId(record_count_, kIdRecordCount);
  record_count_->setGeometry(strip_right + 78, row_top + 2, 60, 16);

  // One record button: its control id, bitmap, tip and the page method that a click calls.
  struct Button {
    int id;
    int bitmap;
    const char* tip;
    void (MultipleProjectPage::*handler)();
  };
  const Button buttons[] = {
      {kIdAddRecord, 288, "Add as a new record", &MultipleProjectPage::AddRecord},
      {kIdSaveRecord, 250, "Save the record", &MultipleProjectPage::SaveRecord},
      {kIdDeleteRecord, 271, "Delete the record", &MultipleProjectPage::DeleteRecord},
      {kIdClearInput, 258, "Clear input area", &MultipleProjectPage::ClearInput},
      {kIdManageRecords, 339, "Edit,modify and view all records",
       &MultipleProjectPage::ManageRecords},
  };
  int y = kEditorTop;
  // The buttons stack down from the editor top, each placed 4 pixels below the previous button's
  // hinted height.
  for (const Button& b : buttons) {
    auto* button = new controls::TipBitmapButton(b.bitmap, b.tip, this);
    controls::SetControlId(button, b.id);
    button->setGeometry(QRect(QPoint(kButtonsLeft, y), button->sizeHint()));
    connect(button, &QAbstractButton::clicked, this,
            [this, handler = b.handler] { (page_.*handler)(); });
    record_controls_.push_back(button);
    y += button->sizeHint().height() + 4;
  }
  auto_save_ = new QCheckBox(QStringLiteral("Auto save"), this);
  controls::SetControlId(auto_save_, kIdAutoSave);
  auto_save_->setGeometry(strip_right + 140, row_top, 90, 20);
  connect(auto_save_, &QCheckBox::toggled, this, [this](bool on) { page_.AutoSaveToggled(on); });
  // The number box and strip join the record buttons, so EnableControls switches them with the
  // buttons. The auto save box and the count label are not in this list.
  record_controls_.insert(record_controls_.end(), {record_number_, strip_});
}

std::string SheetMainPgMultiple::EditorText() const { return record_text_->Text(); }

void SheetMainPgMultiple::SetEditorText(std::string_view text) { record_text_->SetText(text); }

void SheetMainPgMultiple::ShowSummaries(const model::BaseMultiple& project) {
  controls::ShowMultipleSummaries(project, rows_->Summaries());
  rows_->ShowCommon(project.common);
}

void SheetMainPgMultiple::ResetControls() {
  rows_->Reset();
  record_text_->SetText("");
  record_number_->setText(QStringLiteral("0"));
  resize_->setText(QString::fromUtf8(kNoProjectText));
}

void SheetMainPgMultiple::EnableControls(bool enable) {
  rows_->Enable(enable);
  for (QWidget* control : record_controls_) controls::EnableAndRedraw(control, enable);
  record_text_->Enable(enable);
  // Disabling also blanks the number and count, so no record position stays on show after the
  // controls are disabled.
  if (!enable) {
    record_number_->clear();
    record_count_->clear();
  }
}

void SheetMainPgMultiple::RepaintPreview() {
  // Sets the page's redraw flag and then schedules a repaint of the preview box; update() only
  // queues the repaint.
  page_.SetRedrawFlag(true);
  preview_->update();
}

void SheetMainPgMultiple::ShowRecordNumber(std::string_view number) {
  controls::SetWindowText(record_number_, number);
}

void SheetMainPgMultiple::ShowRecordCount(std::string_view count) {
  controls::SetWindowText(record_count_, count);
}

void SheetMainPgMultiple::EnableStrip(bool backward, bool forward) {
  for (int command : {MultipleProjectPage::kCmdFirst, MultipleProjectPage::kCmdBack10,
                      MultipleProjectPage::kCmdPrevious}) {
    strip_->EnableButton(command, backward);
  }
  for (int command : {MultipleProjectPage::kCmdNext, MultipleProjectPage::kCmdForward10,
                      MultipleProjectPage::kCmdLast}) {
    strip_->EnableButton(command, forward);
  }
}

void SheetMainPgMultiple::SetAutoSave(bool on) { auto_save_->setChecked(on); }

std::optional<RecordPosition> SheetMainPgMultiple::RunRecordPosition(int32_t current,
                                                                     int32_t count) {
  DlgAddRecordPos dialog(current, count, this);
  // Any result other than acceptance, including closing the window, gives nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

bool SheetMainPgMultiple::RunRecordManager(model::BaseMultiple& project) {
  return tools::DlgMngRecord::RunForProject(project, ManagerServices(page_.Services()), this);
}

void SheetMainPgMultiple::RunRecordFileManager(const std::string& reference_path) {
  tools::DlgMngRecord::RunForFile(reference_path, ManagerServices(page_.Services()), this);
}

// HasProject answers an int; any nonzero value counts as a project.
bool SheetMainPgMultiple::PreviewHasProject() const { return page_.HasProject() != 0; }

util::ColorRef SheetMainPgMultiple::PreviewPaperColor() const {
  return PreviewPaperColorOf(page_.Services().options);
}

int32_t SheetMainPgMultiple::PreviewLabelWidth() const {
  // Label sizes are held in millimetres and handed to the preview in hundredths of an inch.
  return util::MmToHundredthsInch(page_.Project().place.label_width);
}

int32_t SheetMainPgMultiple::PreviewLabelHeight() const {
  return util::MmToHundredthsInch(page_.Project().place.label_height);
}

void SheetMainPgMultiple::DrawPreviewLabel(render::Dc& dc, int32_t width, int32_t height) {
  // Draws from the editor's current text rather than from a stored record, so the preview shows
  // edits that have not been saved.
  DrawPreviewLabelOf(dc, page_.Project(), EditorText(), page_.LabelImages(), width, height);
}

void SheetMainPgMultiple::PreviewScaled(int percent) { ShowPreviewScale(resize_, percent); }

}  // namespace vellumora::pages
