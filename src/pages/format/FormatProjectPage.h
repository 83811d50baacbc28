#pragma once

#include <array>
#include <span>
#include <string>

#include "model/BaseFormat.h"
#include "model/CrtRandom.h"
#include "pages/FileProjectPage.h"
#include "pages/ProjectPage.h"
#include "render/layout/FormatPrintLayout.h"

namespace vellumora::pages {

class FormatPageView;

// The Format page apart from its window: one Format project (its label images are the base's),
// the cell grid's rows, the project commands, the property and row buttons and the modified state.
// The window (SheetMainPgFormat) shows what this asks through FormatPageView.
class FormatProjectPage : public FileProjectPage<model::BaseFormat> {
 public:
  static constexpr const char* kKind = "Format";
  static constexpr const char* kFilter = "format file (*.vqf)|*.vqf|all file (*.*)|*.*||";
  static constexpr const char* kExtension = "vqf";
  static constexpr const char* kTemplateName = "default.vqf";

  static constexpr const char* kFormatError = "Error in format,please check first";
  static constexpr const char* kCannotMove = "Can not move the row";
  static constexpr const char* kRowsFull = "Can not add row,maximum rows are 8";
  static constexpr const char* kAddQuestion = "Add a new row to the end?";
  static constexpr const char* kNoRowToDelete = "No row to delete";
  static constexpr const char* kDeleteQuestion = "Delete the selected row?";
  static constexpr const char* kCannotDelete = "Can not delete the row";
  static constexpr const char* kNoDataToCheck = "No data to check about";
  static constexpr const char* kPreviewCaption = "Preview format printing";

  FormatProjectPage(const PageServices& services, FormatPageView& view);

  // MainPage. A file holding more rows than the grid can show is refused at open, like any
  // file that cannot be read.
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

  // The row buttons.
  void MoveRowUp() { MoveRow(-1); }
  void MoveRowDown() { MoveRow(1); }
  void AddRow();
  void DeleteRow();
  void CheckFormat();
  void ModifyLeading();
  // Sets or clears the leading flag of a column in every row.
  void SetColumnLeading(int column, bool on);
  // A control of the grid was clicked: a cell button opens that cell's properties.
  void GridCommand(int id);
  void EditCell(int row, int column);

  void ReopenLastProject(settings::SettingsFile& settings) override;
  void StoreLastProject(settings::SettingsFile& settings) const override;

  const model::BaseFormat& Project() const { return project_; }
  model::BaseFormat& Project() { return project_; }

 protected:
  const char* KindName() const override { return kKind; }
  model::Base& ProjectBase() override { return project_; }
  // The page has no live preview.
  void RepaintLivePreview() override {}

 private:
  // FileProjectPage
  void TakeTypedText() override { TakeGridTexts(); }
  void ShowOpenedProject() override;
  void ResetToNoProject() override;
  void ApplyEnabling() override;
  // The grid's texts into the project; the page is modified when a text changed.
  void TakeGridTexts();
  // Summaries, and the grid rebuilt from the project's rows.
  void Refresh();
  void RecordEdited();
  void MoveRow(int offset);
  // The checks before a preview or close-up lays the project out on the paper: the label
  // geometry, a run that prints something, the grid taken over, no invalid cell; false (after
  // telling why) when one refused.
  bool ReadyToLayOut(const render::PaperSetup& paper);
  bool BuildLayout(const render::PaperSetup& paper, render::LabelMeasurer& measurer,
                   render::FormatPrintLayout& layout);
  bool Ask(const char* question) const;
  // The generator of the texts: the program's one, or the page's own when none was given.
  model::CrtRandom& Random();

  FormatPageView& view_;
  model::CrtRandom own_random_;
};

}  // namespace vellumora::pages
